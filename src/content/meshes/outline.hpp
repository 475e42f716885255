#pragma once

#include "engine/math/geometry.hpp"

#include <array>
#include <vector>

namespace content {

/// A line through points in a plane. As a closed figure it does not repeat its first point.
using Outline = std::vector<engine::Vec2>;
/// A line through points in space.
using Path = std::vector<engine::Vec3>;

enum class Ends { Open, Closed };

// Figures run anticlockwise.
Outline circle(float radius, int sides = 16, engine::Vec2 center = {});
Outline rectangle(engine::Vec2 size, engine::Vec2 center = {});
/// A closed band of the given width along an open line.
Outline band(const Outline& line, float width);

/// Each corner becomes an arc that begins up to `reach` before it, with `steps` pieces to a right angle.
Outline rounded(const Outline& figure, float reach, int steps = 3, Ends ends = Ends::Closed);
/// Every side moves outwards by `margin`, which is small against the sides if it is negative.
Outline grown(const Outline& figure, float margin);

/// Positive for a figure that runs anticlockwise.
float signedArea(const Outline& figure);
bool contains(const Outline& figure, engine::Vec2 point);
engine::Rect boundsOf(const Outline& outline);
/// Anticlockwise triangles that fill a figure which does not cross itself.
std::vector<std::array<int, 3>> triangulate(const Outline& figure);

/// A smooth line through all of `points`, as points about `spacing` apart.
Path spline(const Path& points, float spacing, Ends ends = Ends::Open);

} // namespace content
