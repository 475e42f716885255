#pragma once

#include "content/meshes/outline.hpp"
#include "engine/math/geometry.hpp"

#include <span>

namespace engine {
class Object;
}

namespace content {

class Terrain;

/// Still or flowing water over `area` of (x, z), with its surface at `surface` and `depth` metres of it below; the
/// ground there must lie lower. It is laid in tiles of 10 m. `flow` is the line, downstream, along which the ripples
/// drift; without one they drift along the area's length. Deep enough water drowns the car's engine.
void addWater(engine::Object& map, const engine::Rect& area, float surface, float depth, const Path& flow = {});

/// Where water meets the land: a pale line of foam at the water's edge, fading out over the water. The edge is found
/// along each way from `across`: each gives a point in the water and the way out of it to the bank, and consecutive
/// ones are joined.
struct ShoreProbe {
    engine::Vec2 inWater;
    engine::Vec2 outwards; ///< Of unit length.
};
void addShoreline(engine::Object& map, const Terrain& land, std::span<const ShoreProbe> across, float surface,
                  bool closed);

} // namespace content
