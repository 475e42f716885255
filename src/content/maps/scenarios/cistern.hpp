#pragma once

#include <memory>

namespace game {
struct ScenarioData;
}

/// The fuel tanks: across the proving ground's skid pad, each level lines the way to its finish with gates of fuel
/// tanks that blow up when struck hard; the gates narrow and come closer as the levels go on.
namespace content::cistern {

inline constexpr const char* sceneName = "CisternScenario";
inline constexpr int levelCount = 5;

std::shared_ptr<const game::ScenarioData> scenario();
void build();

} // namespace content::cistern
