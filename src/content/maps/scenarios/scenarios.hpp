#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace game {
struct ScenarioData;
}

namespace content {

/// A scenario, and the builder of the scene that its levels are played in.
struct ScenarioScene {
    std::shared_ptr<const game::ScenarioData> (*scenario)();
    const char* sceneName;
    void (*build)();    ///< Null for an event that plays another scenario's scene.
    bool event = false; ///< Offered by the events window alone, not by a tile of the menus.
};

/// Every scenario that is played, events too.
std::span<const ScenarioScene> scenarioScenes();
/// Those that the menus offer; not the events.
std::vector<std::shared_ptr<const game::ScenarioData>> scenarioList();
/// The scenario that an event plays, if any scene plays it.
std::shared_ptr<const game::ScenarioData> eventScenario(std::string_view name);

/// Defines the scenes of the scenarios.
void registerScenarios();

} // namespace content
