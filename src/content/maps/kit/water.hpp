#pragma once

#include "content/meshes/outline.hpp"
#include "engine/math/geometry.hpp"

namespace engine {
class Object;
}

namespace content {

/// Still or flowing water over `area` of (x, z), with its surface at `surface` and `depth` metres of it below; the
/// ground there must lie lower. It is laid in tiles of 10 m. `flow` is the line, downstream, along which the ripples
/// drift; without one they drift along the area's length. Deep enough water drowns the car's engine.
void addWater(engine::Object& map, const engine::Rect& area, float surface, float depth, const Path& flow = {});

} // namespace content
