#pragma once

#include <string>
#include <vector>

namespace game {

class ScenarioArgs;

/// The order in which a run plays its scenario's levels.
class ScenarioCustomLevelOrder {
public:
    /// For each place in the run, an index into the scenario's scenes. An order that does not fit the scenario is
    /// logged, and the scenes are then played as they are listed.
    std::vector<int> GetScenarioLevelOrder(const ScenarioArgs& scenarioArgs) const;
    /// The scene at that place in the run, or at the nearest one. Empty, with an error, if there are no levels.
    std::string sceneAt(const ScenarioArgs& scenarioArgs, int position) const;
};

} // namespace game
