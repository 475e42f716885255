#pragma once

#include <memory>

namespace game {
struct ScenarioData;
}

/// The two straight runs on the endless road along +Z: through the city, with traffic and no clock, and by night,
/// against the clock with time bonuses on the road.
namespace content::straight_runs {

inline constexpr const char* citySceneName = "EndlesCity";
inline constexpr const char* nightSceneName = "EndlesRoadNight";
inline constexpr int levelCount = 5;
inline constexpr float pieceLength = 400; ///< Metres of one road piece.
inline constexpr float laneWidth = 3;     ///< The lanes' middles are at X -3, 0 and 3.

std::shared_ptr<const game::ScenarioData> cityScenario();
std::shared_ptr<const game::ScenarioData> nightScenario();
void buildCity();
void buildNight();

} // namespace content::straight_runs
