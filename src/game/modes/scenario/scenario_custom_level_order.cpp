/*
 * Works out which scene a run plays at each of its places. A run may have a custom order, from a
 * fixed table or from the data of its time-limited event, and that order counts only if it fits
 * the scenario's scenes; otherwise they are played as listed. Looking up a single scene goes
 * through the same order, so both answers agree.
 */
#include "game/modes/scenario/scenario_custom_level_order.hpp"

#include "engine/core/log.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/state/entry_lookup.hpp"
#include "game/state/game_context.hpp"

#include <numeric>

namespace game {
namespace {

using namespace engine;

/// None for a run that plays the scenes as they are listed; empty for an event that the table does not know.
std::optional<std::vector<int>> customOrder(const ScenarioArgs& run) {
    const std::string& name = run.ScenarioData->ScenarioName;
    if (name == "EndlesRaceBot")
        return std::vector{0, 5, 8, 7, 2, 3, 6, 9, 4, 1};
    if (!run.TimeLimitedEvent)
        return std::nullopt;
    const auto& events = GameContext::Instance->PlayerProgress().TimeLimitedEventsData.Events;
    const auto* event = findEntry(events, &TimeLimitedEventsData::EventData::ScenarioName, name);
    // An unknown event gives an empty order rather than none, so that the caller finds that it
    // does not fit and logs it.
    return event ? event->LevelsOrder : std::vector<int>();
}

bool fits(const std::vector<int>& order, int sceneCount) {
    const auto isScene = [sceneCount](int index) { return index >= 0 && index < sceneCount; };
    // The size is tested first, because the range checked after it must lie within the order.
    // Entries past the scene count are ignored and a scene may repeat. The fixed table of ten fits
    // ten scenes, but not eight, since its third entry is 8.
    return std::ssize(order) >= sceneCount && std::all_of(order.begin(), order.begin() + sceneCount, isScene);
}

} // namespace

std::vector<int> ScenarioCustomLevelOrder::GetScenarioLevelOrder(const ScenarioArgs& scenarioArgs) const {
    if (!scenarioArgs.ScenarioData)
        return {};
    const int sceneCount = scenarioArgs.ScenarioData->GetMaxLevelIndex() + 1;
    if (const auto order = customOrder(scenarioArgs)) {
        if (fits(*order, sceneCount))
            return *order;
        Log::error("The level order of \"{}\" does not fit its {} scenes", scenarioArgs.ScenarioData->ScenarioName,
                   sceneCount);
    }
    std::vector<int> listed(sceneCount);
    std::iota(listed.begin(), listed.end(), 0);
    return listed;
}

std::string ScenarioCustomLevelOrder::sceneAt(const ScenarioArgs& scenarioArgs, int position) const {
    const ScenarioData* scenario = scenarioArgs.ScenarioData.get();
    if (!scenario || scenario->Scenes().empty()) {
        Log::error("The scenario \"{}\" has no scenes", scenario ? scenario->ScenarioName : "");
        return {};
    }
    const std::vector<int> order = GetScenarioLevelOrder(scenarioArgs);
    // Both lookups stay in range through the clamp and the fitted order: with the fixed table and
    // ten scenes, position 12 becomes 9, whose entry is 1, the second scene listed.
    return scenario->Scenes()[order[std::clamp(position, 0, scenario->GetMaxLevelIndex())]];
}

} // namespace game
