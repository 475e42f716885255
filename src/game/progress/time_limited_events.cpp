/*
 * Lets a time-limited event play a scene's levels in its own order, taken from the table in the
 * save record. A changer finds the order by the event's name, turns the place in the run into a
 * level, and hands that level to the scene's content switcher and disabler. On an event's run the
 * entry point does so at the scene's start, after switching on the event's container; other runs
 * are left as they are.
 */
#include "game/progress/time_limited_events.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "framework/utils/logger.hpp"
#include "game/menus/loading_screen.hpp"
#include "game/modes/scenario/cutscene_camera.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_content.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"

#include <fmt/format.h>

namespace game {

using namespace engine;

// Points into the record's own table, so the result is for use at once: a change to Events can
// leave it dangling.
const std::vector<int>* TimeLimitedEventsLevelsOrderChangerBase::levelsOrderOf(std::string_view eventName) {
    const auto& events = GameContext::Instance->PlayerProgress().TimeLimitedEventsData.Events;
    const auto found = std::ranges::find(events, eventName, &TimeLimitedEventsData::EventData::EventName);
    return found == events.end() ? nullptr : &found->LevelsOrder;
}

// With the order {4, 2, 7}, index 1 gives 2; index 3 is past the end, so it is logged and comes
// back as 3. A missing or empty order returns the index without an error.
int TimeLimitedEventsLevelsOrderChangerBase::GetRemoteLevelIndex(int levelIndex) const {
    const std::vector<int>* order = GetRemoteLevelsOrder();
    if (!order || order->empty())
        return levelIndex;
    if (levelIndex >= 0 && levelIndex < std::ssize(*order)) {
        const int remote = (*order)[levelIndex];
        qtx::Logger::Log(fmt::format("[TLE] Level {} replaced with remote {}", levelIndex, remote));
        return remote;
    }
    Log::error("Level index {} is out of range of remote levels order. Remote levels order length: {}", levelIndex,
               order->size());
    return levelIndex;
}

void TimeLimitedEventsLevelsOrderChangerBase::InitLevelSystems(int newLevelIndex) {
    if (_scenarioContentSwitcher)
        _scenarioContentSwitcher->Initialize(newLevelIndex);
    if (_scenarioContentDisabler)
        _scenarioContentDisabler->Initialize(newLevelIndex);
}

void CrazyDriverLevelsOrderChanger::Initialize(const ScenarioArgs& args) {
    if (!args.TimeLimitedEvent)
        return;
    const int level = GetRemoteLevelIndex(args.LevelIndex);
    InitLevelSystems(level);
    // The flights are the scene's own levels': the event's level keeps the flight of the level that it plays.
    for (const Ref<CutsceneScenarioCamera>& camera : _cutsceneCameras)
        if (camera)
            camera->OverrideParameters(camera->LevelNumber() == level ? args.LevelIndex : -1, true);
}

void TimeLimitedEventsEnvironmentScenarioEntryPoint::onStart() {
    const SessionData& session = GameContext::Instance->SessionData;
    if (!session.IsNowScenarioSession || !session.ScenarioArgs || !session.ScenarioArgs->TimeLimitedEvent)
        return;
    if (_timeLimetedEventScenarioContainer)
        _timeLimetedEventScenarioContainer->setActive(true);
    if (_levelsOrderChanger)
        _levelsOrderChanger->InitLevelSystems(
            _levelsOrderChanger->GetRemoteLevelIndex(session.ScenarioArgs->LevelIndex));
    if (gameplayManager::instance && _spawnPoint)
        gameplayManager::instance->SetCustomSpawnPoint(*_spawnPoint);
    LoadingScreen::ShowLoadScreen(false);
}

} // namespace game
