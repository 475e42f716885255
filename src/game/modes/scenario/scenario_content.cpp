/*
 * Arranges a scene for the level being played. The switcher moves the spawn and finish points and
 * sets every listed object on or off, while the disabler only ever turns objects off, using the
 * same level test. Both raise OnInitializationCompleted once the objects are set. ScenarioInit
 * works one step higher and turns on the content that belongs to the current scenario.
 */
#include "game/modes/scenario/scenario_content.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/text/format.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"

namespace game {

using namespace engine;

// For content of level 3 at index 5, Sequential gives false and any other mode true, since there
// content stays from its level onwards.
bool ScenarioContent::isShownAt(int levelIndex, SwitchScenarioMode mode) const {
    return mode == SwitchScenarioMode::Sequential ? levelIndex == _level : levelIndex >= _level;
}

void ScenarioContentSwitcher::Initialize(int levelIndex) {
    _levelIndex = levelIndex;
    const auto points = std::ranges::find(_spawnPointPositions, levelIndex, &SpawnPoints::Level);
    if (points == _spawnPointPositions.end()) {
        Log::error("[ScenarioContentSwitcher] No SpawnPoints found for Level ID: {}!", levelIndex);
        // Leaves before the contents are touched, so without spawn points for the level
        // OnInitializationCompleted is not raised.
        return;
    }
    if (_spawnPoint && points->SpawnPoint())
        moveTo(*_spawnPoint, points->SpawnPoint()->transform());
    if (_finishPoint && points->FinishPoint())
        moveTo(*_finishPoint, points->FinishPoint()->transform());
    for (const ScenarioContent& content : _scenarioContents) {
        // An object listed under several contents ends up in the state set by the last of them.
        const bool shown = content.isShownAt(levelIndex, _displayMode);
        for (const auto& thing : content.Content())
            if (thing)
                thing->setActive(shown);
    }
    OnInitializationCompleted.raise();
}

void ScenarioContentSwitcher::moveTo(Transform& point, const Transform& place) const {
    point.setPosition(place.position());
    if (_alowRotation)
        point.setRotation(place.rotation());
    // Position and rotation are copied in world space but scale is local, so the sizes match only
    // under equally scaled parents.
    if (_alowScale)
        point.setLocalScale(place.localScale());
}

void ScenarioContentDisabler::Initialize(int levelIndex) {
    _levelIndex = levelIndex;
    for (const ScenarioContent& content : _scenarioContents) {
        const bool hidden = content.isShownAt(levelIndex, _displayMode);
        Log::info("{}  {}", levelIndex, toText(hidden));
        // Objects of other levels are left as they are, not turned on.
        if (!hidden)
            continue;
        for (const auto& thing : content.Content())
            if (thing)
                thing->setActive(false);
    }
    OnInitializationCompleted.raise();
}

void ScenarioInit::onStart() {
    const auto& run = GameContext::Instance->SessionData.ScenarioArgs;
    std::shared_ptr<const ScenarioData> current = run ? run->ScenarioData : nullptr;
    if (!current && gameplayManager::instance)
        current = gameplayManager::instance->DefaultScenarioData;
    // Holders are matched by pointer, so an equal copy of the scenario's data would not be found.
    // Only the first match is turned on, and the others keep the state the scene gave them.
    const auto holder =
        std::ranges::find(scenarioDataContentHolders, current, &ScenarioDataContentHolder::scanarioData);
    if (holder != scenarioDataContentHolders.end() && holder->content)
        holder->content->setActive(true);
}

} // namespace game
