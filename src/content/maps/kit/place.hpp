#pragma once

#include "engine/math/rotation.hpp"

namespace content {

/// Where something stands on a map, and which way it faces.
struct Place {
    engine::Vec3 position;
    float heading = 0; ///< Degrees clockwise from +z.

    engine::Pose pose() const { return {position, engine::fromEuler(0, heading, 0)}; }
    /// The place so far to the right, up and ahead of this one, turned by so many degrees more.
    Place moved(engine::Vec3 offset, float turn = 0) const { return {pose().toWorld(offset), heading + turn}; }
};

} // namespace content
