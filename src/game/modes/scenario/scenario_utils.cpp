/*
 * Drives a scenario run from its start, through each completed level, to the scene that follows.
 * StartScenario puts the run into the session; CompleteLevel, LoadNextScenarioScene and
 * HandleNextScenarioScene then work on that shared run and throw if there is none. Scenes load
 * asynchronously, so the session state and the loading screen are set up before a load is
 * requested. Completing a level and moving on to the next scene are separate calls.
 */
#include "game/modes/scenario/scenario_utils.hpp"

#include "engine/audio/audio.hpp"
#include "engine/ui/canvas.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/menus/loading_screen.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/services/game_analytics.hpp"
#include "game/services/levels_analytics.hpp"
#include "game/state/game_context.hpp"
#include "game/state/scene_loader_service.hpp"
#include "game/state/time_manager.hpp"

namespace game {
namespace {

using namespace engine;

SessionData& session() {
    return GameContext::Instance->SessionData;
}

PlayerProgress& record() {
    return GameContext::Instance->PlayerProgress();
}

ScenarioArgs& currentRun() {
    if (!session().ScenarioArgs)
        throw std::logic_error("No scenario has been started");
    return *session().ScenarioArgs;
}

void loadScene(std::string scene) {
    GameContext::Instance->SceneLoaderService->LoadSceneAsync(std::move(scene));
}

} // namespace

void ScenarioUtils::StartScenario(std::shared_ptr<ScenarioArgs> scenarioArgs, bool ingameMenu, bool sceneTransisiton) {
    // An empty spawn car, a time-limited event or a start from the pause menu leaves the session's
    // current car as it is.
    if (const std::optional<int> car = unifiedSpawnCar(); car && !scenarioArgs->TimeLimitedEvent && ingameMenu)
        session().CurCar = *car;
    GameAnalytics::TapSpawnFromPause = !ingameMenu;

    // The index is worked out before the run is put into the session and before its scene is asked
    // for.
    scenarioArgs->CalculateLevelIndex();
    session().ScenarioArgs = scenarioArgs;
    session().IsNowScenarioSession = true;
    if (sceneTransisiton) {
        const std::string scene = scenarioArgs->GetScene();
        LoadingScreen::ShowLoadScreen(true);
        loadScene(scene);
    }
}

void ScenarioUtils::CompleteLevel() {
    session().IsScenarioLevelCompleted = true;
    if (GameplayUiHolder::Instance)
        GameplayUiHolder::Instance->MainCanvas->setEnabled(false);
    ScenarioArgs& run = currentRun();
    run.CompleteLevel();
    // The two checks are independent: a time-limited run without scenario data still sends its
    // finish event.
    if (run.ScenarioData)
        GameAnalytics::SendLevelCompletedEvent(run.GetProgress(), run.ScenarioData->LocationAnalyticsName);
    if (run.TimeLimitedEvent)
        GameAnalytics::SendTleFinishEvent(run, GameAnalytics::TleFinishResult::completed);
    // Raised last, so that listeners find the level already counted and the completion flag set.
    OnCompleteLevel.raise();
}

void ScenarioUtils::LoadNextScenarioScene() {
    // This refers to the shared run, so the index sent to analytics below is the one
    // HandleNextScenarioScene has already raised. From index 2 with a last index of 5, the scene
    // at 3 is loaded and the event says 4.
    const ScenarioArgs& run = currentRun();
    TimeManager::SetTimeScale(1);
    const std::string scene =
        run.ScenarioData ? HandleNextScenarioScene(run.LevelIndex, *run.ScenarioData) : run.GetScene();
    if (run.ScenarioData) {
        LevelsAnalytics::SendLevelEvent(run.TimeLimitedEvent ? GameAnalytics::TLE_MODE_NAME
                                                             : GameAnalytics::SCENARIO_MODE_NAME,
                                        run.ScenarioData->LocationAnalyticsName, std::to_string(run.LevelIndex + 1));
        GameAnalytics::IsChangingSceneScenario = true;
    }
    // The next level's finish flow resumes it.
    Audio::setSuspended(true);
    session().IsNowScenarioSession = true;
    LoadingScreen::ShowLoadScreen(true);
    loadScene(scene);
}

std::string ScenarioUtils::HandleNextScenarioScene(int scenarioProgress, const ScenarioData& scenarioData) {
    ScenarioArgs& run = currentRun();
    const int lastLevel = scenarioData.GetMaxLevelIndex();
    // The argument only decides; the index that grows is the run's own. With a last index of 5, a
    // progress of 4 moves the run on, while 5 or more leaves it alone and gives the scene at 5.
    const int position = scenarioProgress < lastLevel ? ++run.LevelIndex : lastLevel;
    return GameContext::Instance->ScenarioCustomLevelOrder.sceneAt(run, position);
}

void ScenarioUtils::LoadSavedScenario() {
    // A scenario run wins if the session holds both; with neither, nothing is loaded.
    if (session().ScenarioArgs)
        loadScene(session().ScenarioArgs->GetScene());
    else if (session().FreeroamData)
        loadScene(session().FreeroamData->SceneName);
}

bool ScenarioUtils::IsScenarioCompleted(const ScenarioData& scenarioData) {
    // Progress has to go beyond the last index: with a last index of 9, a progress of 9 is
    // unfinished and 10 is completed.
    const int progress = record().RaceProgressData.GetRaceProgress(scenarioData.ScenarioName).Progress;
    return progress > scenarioData.GetMaxLevelIndex();
}

bool ScenarioUtils::IsCanGetScenarioDataVariantG(const ScenarioData* scenarioDataVariantG) {
    using enum ScenarioRacesSettingsData::ScenarioVariantEnum;
    return scenarioDataVariantG && record().ScenarioRacesSettingsData.ScenarioVariant == G;
}

} // namespace game
