#pragma once

#include "content/cars/driving_assets.hpp"
#include "content/maps/kit/route.hpp"
#include "content/maps/kit/scenery.hpp"

namespace content {

/// Metres that the land must lie below anything paved; a gravel verge leads down to it.
inline constexpr float pavingHeight = 0.1f;

enum class CenterLine { None, Dashed };

struct RoadStyle {
    float width = 10; ///< Metres.
    bool edgeLines = true;
    CenterLine centerLine = CenterLine::Dashed;
    Stuff::Slot surface = Stuff::Asphalt; ///< Gravel for a dirt track; then it wants no lines.
    Ground ground = Ground::Asphalt;      ///< What the wheels take it for.
};

/// Asphalt along the route. Where it meets other paving, both must be at one height.
void addRoad(engine::Object& map, const Route& route, const RoadStyle& style = {});
/// Paves the inside of a level, closed route that runs clockwise.
void addPavedArea(engine::Object& map, const Route& edge, Stuff::Slot surface = Stuff::Asphalt);

/// A bed of grass, a kerb high, on paving at height 0.
void addLawn(engine::Object& map, const engine::Rect& area);
/// The edge of an area, level at a height, with round corners.
Route edgeOf(const engine::Rect& area, float cornerRadius, float height = 0);

/// A low red and white kerb with the route as its middle.
void addKerb(engine::Object& map, const Route& route);
/// A row of concrete blocks, white and `color` in turn.
void addBarrier(engine::Object& map, const Route& route, engine::Color color = Livery::red);
enum class Side { Left = -1, Right = 1 };
/// A steel rail on posts, for that side of a road that runs the route's way.
void addGuardRail(engine::Object& map, const Route& route, Side side);

} // namespace content
