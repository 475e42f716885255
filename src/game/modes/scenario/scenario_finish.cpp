/*
 * Carries a level from its opening title to its result screen. A checkpoint reports the finish
 * through ScenarioUtils, whose completion event makes ScenarioUIController play the finish sound
 * and wait. When the wait is over, OnCompleteSound tells ScenarioProgressController to stop time,
 * hide the HUD, count the points and show the result. The two controllers know each other only
 * through that static event, so both must be enabled for a level to close. Small helpers for
 * retrying and for hiding objects complete the set.
 */
#include "game/modes/scenario/scenario_finish.hpp"

#include "engine/audio/audio.hpp"
#include "engine/core/object.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/text/format.hpp"
#include "engine/ui/controls/button.hpp"
#include "framework/localization/localization_manager.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/hud/views/scenario_views.hpp"
#include "game/menus/loading_screen.hpp"
#include "game/modes/scenario/fail_scenario_popup.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/modes/scenario/scenario_utils.hpp"
#include "game/progress/level_progress_service.hpp"
#include "game/progress/result_screen.hpp"
#include "game/services/game_analytics.hpp"
#include "game/softbody/collision/soft_collision_checker.hpp"
#include "game/sound/audio_controller.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/state/session_data_manager.hpp"
#include "game/state/time_manager.hpp"

namespace game {

using namespace engine;

namespace {

const ScenarioArgs* currentRun() {
    return GameContext::Instance->SessionData.ScenarioArgs.get();
}

std::string levelTitle(const ScenarioData& scenario, int levelIndex) {
    // Levels count from 0 but are shown from 1, and never above the number of scenes: with ten
    // scenes, index 0 shows 1 and index 12 shows 10.
    const int number = std::min(levelIndex + 1, static_cast<int>(scenario.Scenes().size()));
    std::string phrase;
    if (const auto& phrases = scenario.LevelPhrases; !phrases.empty())
        phrase =
            qtx::LocalizationManager::GetString(phrases[Random::global().range(0, static_cast<int>(phrases.size()))]);
    return formatText("{0} {1} \n {2}", qtx::LocalizationManager::GetString("Level"), number, phrase);
}

} // namespace

void ScenarioCheckpoint::onTriggerEnter(Collider& other) {
    if (other.object().get<softCollisionChecker>())
        CompleteLevel();
}

void ScenarioCheckpoint::CompleteLevel() {
    if (_isCarEnteredOnce)
        return;
    // Set before anything is reported, so that further colliders of the same car do not complete
    // the level again. It is not reset, so a checkpoint works once in its lifetime.
    _isCarEnteredOnce = true;
    for (const auto& confetti : _confettiParticles)
        if (confetti)
            confetti->setActive(true);
    ScenarioUtils::CompleteLevel();
    OnEnterCheckpoint.raise(*this);
}

void ScenarioProgressController::onEnable() {
    // The event is static and outlives this component, so each registration needs its removal in
    // onDisable; otherwise the event would still call a component that is disabled or gone.
    ScenarioUIController::OnCompleteSound.add(this, &ScenarioProgressController::HandleScenarioFinished);
}

void ScenarioProgressController::onDisable() {
    ScenarioUIController::OnCompleteSound.remove(this, &ScenarioProgressController::HandleScenarioFinished);
}

void ScenarioProgressController::Initialize(const ScenarioArgs& args) {
    _scenarioData = args.ScenarioData;
    _scenarioProgress = args.LevelIndex;
    Audio::setSuspended(false);
    LoadingScreen::ShowLoadScreen(false);
    // Without scenario data only the title is skipped; the sound and the loading cover have been
    // dealt with by then.
    if (_scenarioData && GameplayUiHolder::Instance)
        GameplayUiHolder::Instance->ScenarioLevelTextView->Show(levelTitle(*_scenarioData, args.LevelIndex));
}

void ScenarioProgressController::HandleScenarioFinished() {
    // Time may stop only now: the wait for the finish sound runs on game time and would not end at
    // a scale of 0.
    TimeManager::SetTimeScale(0);
    if (GameplayUiHolder::Instance)
        GameplayUiHolder::Instance->Hide();
    Audio::setMuted(true);
    GameContext& context = *GameContext::Instance;
    // The points are added first, so the level sent to analytics is the one reached with them.
    // Nothing is sent when the call returns false.
    if (LevelProgressService* levels = context.LevelProgressService.get(); levels && levels->AddFinishPointsForRace())
        GameAnalytics::SendLevelChangeEvent(GameAnalytics::LevelChangeSource::level_completed,
                                            levels->GetCurrentLevel());
    if (context.ResultScreenPresenter)
        context.ResultScreenPresenter->Show();
}

void ScenarioUIController::onEnable() {
    ScenarioUtils::OnCompleteLevel.add(this, &ScenarioUIController::onLevelCompleted);
    // A skip goes straight to the finish: it plays the sound and leads to the result, but leaves
    // the cutscene flag alone and does not raise OnCrossFinish.
    FailScenarioPopUp::OnClickSkip.add(this, &ScenarioUIController::FinishLevel);
}

void ScenarioUIController::onDisable() {
    ScenarioUtils::OnCompleteLevel.remove(this, &ScenarioUIController::onLevelCompleted);
    FailScenarioPopUp::OnClickSkip.remove(this, &ScenarioUIController::FinishLevel);
}

void ScenarioUIController::onLevelCompleted() {
    // Only completing the last level clears the cutscene flag: with ten scenes, that is index 9.
    if (const ScenarioArgs* run = currentRun();
        run && run->ScenarioData && run->LevelIndex == run->ScenarioData->GetMaxLevelIndex())
        SessionDataManager::SetBool(ShowCutsceneKey, false);
    FinishLevel();
    OnCrossFinish.raise();
}

void ScenarioUIController::FinishLevel() {
    if (_finishing)
        return;
    // Set before the wait begins, so that a second finish during those seconds starts neither
    // another sound nor another result screen.
    _finishing = true;
    if (fmodAudioController::instance)
        fmodAudioController::instance->PlayFinishSound();
    startRoutine(waitForSound());
}

Routine ScenarioUIController::waitForSound() {
    // Counted in game time, so at a time scale of 0.5 the three seconds last six real ones.
    co_await seconds(finishSoundSeconds);
    OnCompleteSound.raise();
}

void TryAgainButton::onCreate() {
    // Once, not at every enable: a listener per enable would reset the car once for each.
    if (_button)
        _button->clicked.add(this, &TryAgainButton::Respawn);
}

void TryAgainButton::Respawn() {
    // Time goes back to normal before the reset, whatever scale was in force.
    TimeManager::SetTimeScale(1);
    if (_timesUpPanel)
        _timesUpPanel->setActive(false);
    if (resetButton::instance)
        resetButton::instance->reset(InterstitialSource::none, false);
}

void FinishDisabler::onStart() {
    // Nothing here shows it again; a ScenarioSpeedWinLose that refers to the same object does so
    // when the speed is reached.
    if (_finish)
        _finish->setActive(false);
}

void FastFinishScenario::onCreate() {
    object().setActive(false);
}

} // namespace game
