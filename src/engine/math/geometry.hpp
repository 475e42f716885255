#pragma once

#include "engine/math/vector.hpp"

#include <span>

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction = Axis::forward;

    Vec3 pointAt(float distance) const { return origin + direction * distance; }
};

/// An axis-aligned rectangle with y up.
struct Rect {
    Vec2 min;
    Vec2 max;

    static Rect fromSize(Vec2 corner, Vec2 size) { return {corner, corner + size}; }

    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    bool contains(Vec2 point) const { return all(greaterThanEqual(point, min)) && all(lessThan(point, max)); }
    /// Whether the two share some area; rectangles that only touch do not.
    bool overlaps(const Rect& other) const { return all(lessThan(min, other.max)) && all(lessThan(other.min, max)); }
    bool operator==(const Rect&) const = default;
};

/// An axis-aligned box.
struct Bounds {
    Vec3 min;
    Vec3 max;

    static Bounds fromCenter(Vec3 center, Vec3 size) { return {center - size * 0.5f, center + size * 0.5f}; }
    /// The smallest box round the points; a point at the origin when there are none.
    static Bounds around(std::span<const Vec3> points);

    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    Vec3 extents() const { return size() * 0.5f; }

    bool contains(Vec3 point) const { return intersects({point, point}); }
    bool intersects(const Bounds& other) const {
        return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y && max.y >= other.min.y &&
               min.z <= other.max.z && max.z >= other.min.z;
    }
    Vec3 closestPoint(Vec3 point) const { return glm::clamp(point, min, max); }

    void include(Vec3 point) { include({point, point}); }
    void include(const Bounds& other) { *this = {glm::min(min, other.min), glm::max(max, other.max)}; }
    /// Larger by `margin` on every side.
    Bounds grown(float margin) const { return {min - margin, max + margin}; }
    /// The box round this one after the transformation.
    Bounds transformed(const Mat4& matrix) const;

    bool operator==(const Bounds&) const = default;
};

Vec3 closestPointOnSegment(Vec3 point, Vec3 a, Vec3 b);
Vec3 closestPointOnTriangle(Vec3 point, Vec3 a, Vec3 b, Vec3 c);
/// The weights of the three corners that give `point`, which lies in their plane.
Vec3 barycentric(Vec3 point, Vec3 a, Vec3 b, Vec3 c);

} // namespace engine
