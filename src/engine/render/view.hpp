#pragma once

#include "engine/math/geometry.hpp"
#include "engine/math/rotation.hpp"

#include <array>

namespace engine {

/// The space that a projection sees.
class Frustum {
public:
    Frustum() = default;
    explicit Frustum(const Mat4& worldToClip);

    /// May also be true for a box just outside an edge.
    bool touches(const Bounds& bounds) const;

private:
    std::array<Vec4, 6> planes_;
};

/// What a camera sees at the moment it is drawn.
struct View {
    Pose pose;
    Mat4 worldToClip;
    Frustum frustum;
    Vec2 pixelSize;
    bool orthographic = false;

    Vec3 position() const { return pose.position; }
    Vec3 right() const { return pose.rotation * Axis::right; }
    Vec3 up() const { return pose.rotation * Axis::up; }
    Vec3 forward() const { return pose.rotation * Axis::forward; }
};

} // namespace engine
