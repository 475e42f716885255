#pragma once

#include <memory>

namespace game {
struct ScenarioData;
}

/// The extreme track: on the proving ground's straight, each level is a run of jumps over gaps with a wall in them,
/// table tops, glass and humps to its finish; the gaps widen and the run grows as the levels go on.
namespace content::extreme_track {

inline constexpr const char* sceneName = "ExtremeTrack";
inline constexpr int levelCount = 5;

std::shared_ptr<const game::ScenarioData> scenario();
void build();

} // namespace content::extreme_track
