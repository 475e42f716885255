#pragma once

#include <memory>
#include <span>
#include <vector>

namespace game {
struct ScenarioData;
}

namespace content {

/// A scenario, and the builder of the scene that its levels are played in.
struct ScenarioScene {
    std::shared_ptr<const game::ScenarioData> (*scenario)();
    const char* sceneName;
    void (*build)();
};

/// Every scenario that the menus offer.
std::span<const ScenarioScene> scenarioScenes();
std::vector<std::shared_ptr<const game::ScenarioData>> scenarioList();

/// Defines the scenes of the scenarios.
void registerScenarios();

} // namespace content
