#pragma once

#include <memory>

namespace game {
struct ScenarioData;
}

/// The chase: on the mountain road, each level asks the car to reach its finish with police cars after it, more of
/// them and faster as the levels go on, and some coming down the road to cut it off.
namespace content::chase {

inline constexpr const char* sceneName = "ChaseScenario";
inline constexpr int levelCount = 5;

std::shared_ptr<const game::ScenarioData> scenario();
void build();

} // namespace content::chase
