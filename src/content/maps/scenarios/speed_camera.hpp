#pragma once

#include <memory>

namespace game {
struct ScenarioData;
}

/// The speed camera: on the proving ground's straight, each level asks the car to pass its cameras faster than they
/// say, and then shows the way to its finish.
namespace content::speed_camera {

inline constexpr const char* sceneName = "speed camera";
inline constexpr int levelCount = 5;

std::shared_ptr<const game::ScenarioData> scenario();
void build();

} // namespace content::speed_camera
