#pragma once

#include "content/maps/kit/place.hpp"
#include "engine/math/vector.hpp"

namespace engine {
class Object;
}

namespace content {

/// Mud that ruts under the wheels and holds the car back. `size` is across and ahead, in metres; lay it on level
/// ground, where it stands a few centimetres proud. It costs a scene object for every 30 cm square.
void addMudPatch(engine::Object& map, const Place& place, engine::Vec2 size);

} // namespace content
