/*
 * Turns a camera's matrix into six inward-facing planes and tests boxes against them.
 */
#include "engine/render/view.hpp"

namespace engine {

Frustum::Frustum(const Mat4& worldToClip) {
    const Mat4 rows = transpose(worldToClip);
    for (int axis = 0; axis < 3; ++axis) {
        planes_[2 * axis] = rows[3] + rows[axis];
        planes_[2 * axis + 1] = rows[3] - rows[axis];
    }
}

bool Frustum::touches(const Bounds& bounds) const {
    const Vec3 center = bounds.center();
    const Vec3 extents = bounds.extents();
    // Measures the corner farthest along the plane's normal. Only the sign counts, so planes need
    // no unit length.
    for (const Vec4& plane : planes_)
        if (dot(Vec3(plane), center) + dot(abs(Vec3(plane)), extents) + plane.w < 0)
            return false;
    return true;
}

} // namespace engine
