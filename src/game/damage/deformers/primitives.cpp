/*
 * Gives triangles and tetrahedra an identity that does not depend on the order of their corners.
 * The constructor sorts the corners with CompareVector3, and both Equals and GetHashCode rely on
 * that order, so changing p afterwards breaks lookups in a Counter.
 */
#include "game/damage/deformers/primitives.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game::Facetra {
namespace {

/// Towards zero, like a cast, but without leaving the range of an int.
int truncated(float value) {
    constexpr float limit = 2147483520.f; // The largest float below 2^31.
    // Clamping leaves NaN as it is, and casting it to int would be undefined.
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(value, -limit, limit));
}

} // namespace

int Function::CompareVector3(Vec3 p0, Vec3 p1) {
    for (int axis = 0; axis < 3; ++axis) {
        if (p0[axis] > p1[axis])
            return 1;
        if (p0[axis] < p1[axis])
            return -1;
    }
    return 0;
}

std::vector<Vec3> Function::ConvertTrianglesToList(const std::vector<Triangle>& triangles) {
    std::vector<Vec3> points;
    points.reserve(triangles.size() * 3);
    for (const Triangle& triangle : triangles)
        points.insert(points.end(), triangle.p.begin(), triangle.p.end());
    return points;
}

Triangular::Triangular(std::vector<Vec3> corners) : p(std::move(corners)) {
    std::ranges::sort(p, [](Vec3 a, Vec3 b) { return Function::CompareVector3(a, b) < 0; });
}

bool Triangular::Equals(const Triangular& other) const {
    // Keeps std::equal from reading past the end of the other corners.
    if (other.p.size() < p.size())
        return false;
    return std::equal(p.begin(), p.end(), other.p.begin());
}

// Needs at least three corners. For (1,2,3), (4,5,6), (7,8,9) it is 1 ^ 5 ^ 9 = 13. Different
// shapes may collide, and the map then tells them apart with Equals.
int Triangular::GetHashCode() const {
    return truncated(p[0].x) ^ truncated(p[1].y) ^ truncated(p[2].z);
}

bool Triangular::ShareVertex(const Triangular& other) const {
    return std::ranges::any_of(p, [&](Vec3 corner) { return std::ranges::find(other.p, corner) != other.p.end(); });
}

} // namespace game::Facetra
