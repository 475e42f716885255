#pragma once

#include <memory>

namespace game {
struct ScenarioData;
}

/// The arena scenario: in the arena's bowl, each level asks the player to destroy ten bot cars, among lava pools,
/// explosive barrels and saws that hurt the bots as much as the player.
namespace content::arena_scenario {

inline constexpr const char* sceneName = "arena scenario";
inline constexpr int levelCount = 3;

std::shared_ptr<const game::ScenarioData> scenario();
void build();

} // namespace content::arena_scenario
