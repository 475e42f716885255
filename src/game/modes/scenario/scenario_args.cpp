/*
 * Ties one run of a scenario to the player's saved progress, which counts completed levels.
 * Reading, clamping and raising that count all go through savedProgress, so changes land directly
 * in the player's progress data. LevelIndex is a separate copy that changes only in
 * CalculateLevelIndex, so call that again after CompleteLevel if the index is needed.
 * GameContext::Instance must exist before progress, scene or the session's car is asked for.
 */
#include "game/modes/scenario/scenario_args.hpp"

#include "engine/core/log.hpp"
#include "engine/text/format.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/modes/scenario/scenario_utils.hpp"
#include "game/state/game_context.hpp"

namespace game {
namespace {

using namespace engine;

int& savedProgress(const ScenarioData& scenario) {
    return GameContext::Instance->PlayerProgress().RaceProgressData.GetRaceProgress(scenario.ScenarioName).Progress;
}

} // namespace

int ScenarioArgs::GetProgress() const {
    return ScenarioData ? savedProgress(*ScenarioData) : 0;
}

void ScenarioArgs::CalculateLevelIndex() {
    if (!ScenarioData)
        return;
    int& progress = savedProgress(*ScenarioData);
    if (progress < 0)
        Log::error("The saved progress of \"{}\" is {}; it starts again", ScenarioData->ScenarioName, progress);
    const int lastLevel = ScenarioData->GetMaxLevelIndex();
    // One past the last level is allowed and means that all are completed. With a last index of 9,
    // a saved 12 becomes 10 and LevelIndex 9; a saved -2 becomes 0 for both. The last index must
    // not be under -1, as std::clamp needs its upper bound to be no less than the lower.
    progress = std::clamp(progress, 0, lastLevel + 1);
    LevelIndex = std::max(std::min(progress, lastLevel), 0);
}

std::string ScenarioArgs::GetScene() const {
    return GameContext::Instance->ScenarioCustomLevelOrder.sceneAt(*this, GetProgress());
}

void ScenarioArgs::CompleteLevel() {
    if (!ScenarioData)
        return;
    // Checked before counting, so that replaying a finished scenario does not raise the count.
    const bool completed = ScenarioUtils::IsScenarioCompleted(*ScenarioData);
    Log::info("Progress {} LevelCompleted| {}", GetProgress(), toText(completed));
    if (!completed)
        ++savedProgress(*ScenarioData);
}

// The run's own override wins, then the scenario's car if it is forced or the menu asks, and last
// the session's current car.
int ScenarioArgs::GetPlayerCarId(bool inGameMenu) const {
    if (PlayerCarOverride)
        return *PlayerCarOverride;
    if (ScenarioData && (ScenarioData->ForceCarSetter || inGameMenu))
        return ScenarioData->DefaultCarFromMenu;
    return GameContext::Instance->SessionData.CurCar;
}

ScenarioArgs::Builder& ScenarioArgs::Builder::WithScenarioData(std::shared_ptr<const game::ScenarioData> scenarioData) {
    _scenarioData = std::move(scenarioData);
    return *this;
}

ScenarioArgs::Builder& ScenarioArgs::Builder::WithPlayerCarId(int carId) {
    _playerCarIdOverride = carId;
    return *this;
}

ScenarioArgs::Builder& ScenarioArgs::Builder::AsTimeLimitedEvent() {
    _timeLimitedEvent = true;
    return *this;
}

std::shared_ptr<ScenarioArgs> ScenarioArgs::Builder::Build() const {
    // These fields are const and have to be given at construction. The builder keeps its values,
    // so it can build again.
    return std::make_shared<ScenarioArgs>(ScenarioArgs{.ScenarioData = _scenarioData,
                                                       .PlayerCarOverride = _playerCarIdOverride,
                                                       .TimeLimitedEvent = _timeLimitedEvent});
}

} // namespace game
