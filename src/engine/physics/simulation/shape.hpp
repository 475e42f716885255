#pragma once

#include "engine/math/geometry.hpp"
#include "engine/math/rotation.hpp"

#include <memory>
#include <optional>

class btCollisionShape;

namespace engine {

/// A shape's surface as seen from a point.
struct Surface {
    float distance = infinity; ///< Below 0 from inside, or from behind a triangle.
    Vec3 normal;               ///< Outwards.
};

struct ShapeHit {
    float distance = 0;
    Vec3 normal;
    int triangle = -1;
};

/// A collider's geometry in metres, in its own frame.
///
/// Bullet finds the contacts between shapes. Points, rays and spheres are answered here, because wheels need exact
/// distances, where Bullet's casts iterate to a centimetre, and the soft body asks thousands of times a frame.
class Shape {
public:
    virtual ~Shape() = default;

    virtual const btCollisionShape& bullet() const = 0;
    virtual bool isConvex() const { return true; }
    virtual Bounds bounds() const = 0;
    /// The variance of its mass along an axis, over the square of its size there.
    virtual float spread() const { return 1 / 12.f; }

    /// Beyond `reach` the answer may be any distance that is not less than `reach`.
    virtual Surface nearestSurface(Vec3 point, float reach) const = 0;
    /// Moves a sphere, or at radius 0 a point, along a unit ray. Nothing if it starts inside.
    virtual std::optional<ShapeHit> cast(const Ray& ray, float radius, float maxDistance) const;
    /// Whether a convex shape, posed in this one's frame, overlaps it.
    virtual bool overlaps(const Shape& convex, const Pose& pose) const;
    /// Of a concave shape.
    virtual Vec3 triangleNormal(int /*triangle*/) const { return {}; }
};

std::unique_ptr<Shape> makeBoxShape(Vec3 halfExtents);
/// Along y, with `halfLength` from its centre to that of either cap. At 0 it is a sphere.
std::unique_ptr<Shape> makeCapsuleShape(float radius, float halfLength);
/// Reuses the memory of a `shape` that is a hull already.
void updateHullShape(std::unique_ptr<Shape>& shape, std::span<const Vec3> points, Vec3 scale);
std::unique_ptr<Shape> makeTriangleShape(std::span<const Vec3> vertices, std::span<const int> indices, Vec3 scale);

} // namespace engine
