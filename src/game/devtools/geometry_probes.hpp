#pragma once

#include "engine/core/component.hpp"
#include "engine/math/vector.hpp"

namespace engine {
class Collider;
class MeshCollider;
class Rigidbody;
class SphereCollider;
} // namespace engine

namespace game {

// Probes of the geometry tests that the soft body's collision makes, for a developer to watch at work. Their marks
// show in the developer's drawing (`engine::DebugDraw`).

/// Tells whether its object lies inside a mesh, by a ray from each side along a body's motion, and moves it out to the
/// surface behind it when it does.
class raySideTest final : public engine::Component {
public:
    static constexpr float rayStart = 77.5f; ///< Metres from the point, ahead and behind, at which the rays start.
    static constexpr float rayLength = 77;   ///< Metres.
    /// Metres by which the two surface points may miss lying either side of the point on one line.
    static constexpr float onSegmentTolerance = 1e-3f;

    engine::Ref<engine::MeshCollider> col1;
    bool inside = false;
    engine::Ref<engine::Rigidbody> rigid; ///< Whose motion gives the rays' line.
    engine::Vec3 p1, p2, p3;              ///< The surface behind, the surface ahead, and the point.

    /// True when `nodePos` lies between two surface points of `col` on the line of the body's motion; `cPos` is then
    /// the one behind.
    bool checkInside(engine::Vec3 nodePos, engine::Vec3& cPos, const engine::Collider& col);

private:
    void onUpdate() override;
    void onLateUpdate() override;
};

/// Tells whether its sphere overlaps a collider, and where that collider's surface is nearest.
class checkClosestTest final : public engine::Component {
public:
    engine::Ref<engine::SphereCollider> sphere;
    engine::Ref<engine::Collider> col;
    engine::Vec3 pos;    ///< The collider's surface point within the sphere.
    engine::Vec3 normal; ///< The collider's surface there.
    bool inside = false;
    bool inside2 = false; ///< Between a trigger's enter and its exit.

    /// False, with both points at zero, when the sphere at its place and unturned does not overlap `col` where it is.
    static bool CheckSphereExtra(const engine::Collider& col, const engine::SphereCollider& sphere,
                                 engine::Vec3& closest, engine::Vec3& surfaceNormal);

private:
    void onUpdate() override;
    void onLateUpdate() override;
    void onTriggerEnter(engine::Collider&) override { inside2 = true; }
    void onTriggerExit(engine::Collider&) override { inside2 = false; }
};

} // namespace game
