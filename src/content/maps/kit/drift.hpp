#pragma once

#include "content/maps/kit/scenery.hpp"

namespace content {

// Things that the wind carries along the heading of their place. They move, so keep them out from under what
// `batchStatic` merges.

/// A hot-air balloon whose basket hangs at the place, drifting at `speed` m/s. The badge on its envelope is always on
/// the side that the camera sees.
void addBalloon(engine::Object& sky, const Place& place, engine::Color color, float speed);
/// A ball of dry brush, the middle of its underside at the place, that the wind rolls over the ground until something
/// stops it. The seed shapes it.
void addTumbleweed(engine::Object& props, const Place& place, unsigned seed);

} // namespace content
