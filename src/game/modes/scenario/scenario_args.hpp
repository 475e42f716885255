#pragma once

#include <memory>
#include <optional>
#include <string>

namespace game {

struct ScenarioData;

/// One run of a scenario.
class ScenarioArgs {
public:
    class Builder;

    int LevelIndex = 0;                                           ///< The place of its level in the run's level order.
    const std::shared_ptr<const game::ScenarioData> ScenarioData; ///< Without one, the run has no levels.
    const std::optional<int> PlayerCarOverride;                   ///< The id of the car to drive in this run.
    const bool TimeLimitedEvent = false;                          ///< The run belongs to an event.

    /// The saved count of completed levels.
    int GetProgress() const;
    /// Takes `LevelIndex` from the saved progress, which it first brings within the scenario's levels.
    void CalculateLevelIndex();
    /// The scene of the first level that is not completed, or else of the last. Empty if there are no levels.
    std::string GetScene() const;
    /// Counts one more level as completed, unless all are.
    void CompleteLevel();
    int GetPlayerCarId(bool inGameMenu) const;
};

class ScenarioArgs::Builder {
public:
    Builder& WithScenarioData(std::shared_ptr<const game::ScenarioData> scenarioData);
    Builder& WithPlayerCarId(int carId);
    Builder& AsTimeLimitedEvent();
    std::shared_ptr<ScenarioArgs> Build() const;

private:
    std::shared_ptr<const game::ScenarioData> _scenarioData;
    std::optional<int> _playerCarIdOverride;
    bool _timeLimitedEvent = false;
};

} // namespace game
