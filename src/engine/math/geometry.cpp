/*
 * Builds and transforms axis-aligned boxes, and finds nearest points and corner weights on
 * segments and triangles, without keeping any state. The nearest point on a triangle is put
 * together from the segment query, run on its edges. Both triangle functions work with an
 * unnormalised normal and divide by its squared length, so they need no square root.
 */
#include "engine/math/geometry.hpp"

namespace engine {

Bounds Bounds::around(std::span<const Vec3> points) {
    if (points.empty())
        return {};
    Bounds bounds{points.front(), points.front()};
    for (const Vec3 point : points)
        bounds.include(point);
    return bounds;
}

Bounds Bounds::transformed(const Mat4& matrix) const {
    // The absolute columns say how far each local axis reaches along the world axes: a unit cube
    // turned 45 degrees about y becomes about 1.41 wide in x and z.
    const Mat3 reach(abs(Vec3(matrix[0])), abs(Vec3(matrix[1])), abs(Vec3(matrix[2])));
    return fromCenter(Vec3(matrix * Vec4(center(), 1)), reach * size());
}

Vec3 closestPointOnSegment(Vec3 point, Vec3 a, Vec3 b) {
    const float span = lengthSquared(b - a);
    return span > 0 ? lerp(a, b, dot(point - a, b - a) / span) : a;
}

Vec3 closestPointOnTriangle(Vec3 point, Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 normal = cross(b - a, c - a);
    const Vec3 corners[] = {a, b, c, a};
    float nearest = infinity;
    Vec3 result;
    // The answer lies on an edge that the point is outside of, or else straight below the point.
    for (int edge = 0; edge < 3; ++edge) {
        const Vec3 from = corners[edge], to = corners[edge + 1];
        // A triangle without area has a zero normal, so no edge is skipped and the edges alone
        // give the answer. The division by the normal's length is then never reached.
        if (dot(cross(to - from, point - from), normal) > 0)
            continue;
        const Vec3 candidate = closestPointOnSegment(point, from, to);
        if (const float gap = lengthSquared(candidate - point); gap < nearest) {
            nearest = gap;
            result = candidate;
        }
    }
    return nearest < infinity ? result : point - normal * (dot(point - a, normal) / lengthSquared(normal));
}

Vec3 barycentric(Vec3 point, Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 normal = cross(b - a, c - a);
    const float area = lengthSquared(normal);
    if (area == 0)
        return {1, 0, 0};
    const float ofA = dot(cross(c - b, point - b), normal) / area;
    const float ofB = dot(cross(a - c, point - c), normal) / area;
    return {ofA, ofB, 1 - ofA - ofB};
}

} // namespace engine
