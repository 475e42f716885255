#pragma once

#include <memory>

namespace game {
struct ScenarioData;
}

/// The accident scenario: downtown, each level sends the car a few blocks up a street to its finish, while reckless
/// drivers shoot out of the side streets across its way. Its event plays the same levels in the event's order.
namespace content::accident {

inline constexpr const char* sceneName = "AccidentScenario";
inline constexpr int levelCount = 10;

std::shared_ptr<const game::ScenarioData> scenario();
/// The same levels, as the event plays them.
std::shared_ptr<const game::ScenarioData> crazyDriver();
void build();

} // namespace content::accident
