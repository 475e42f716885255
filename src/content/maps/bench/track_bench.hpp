#pragma once

namespace content {

inline constexpr const char* trackBenchSceneName = "track bench";

/// A testers' scene, opened from the hidden menu: a flat tank seen from the side, whose one track runs round its
/// wheels as the left and right keys drive it along a floor with bumps; holding both tips it up.
void registerTrackBench();

} // namespace content
