#include "game/devtools/geometry_probes.hpp"

#include "engine/core/object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/effects/debug_draw.hpp"

namespace game {

using namespace engine;

namespace {

constexpr float markRadius = 0.2f;  // Metres.
constexpr float stillSpeed = 1e-5f; // m/s below which a body has no direction of motion.

} // namespace

bool raySideTest::checkInside(Vec3 nodePos, Vec3& cPos, const Collider& col) {
    if (!rigid || length(rigid->velocity()) < stillSpeed)
        return false;
    const Vec3 d = normalized(rigid->velocity());
    const std::optional<RayHit> ahead = col.raycast({nodePos + d * rayStart, -d}, rayLength);
    const std::optional<RayHit> behind = col.raycast({nodePos - d * rayStart, d}, rayLength);
    if (!ahead || !behind)
        return false;
    // The two distances add up to the span only for a point on it. Floats never make them equal exactly, as a test of
    // equality would ask, so a point on the span would almost never count: they are compared within a tolerance.
    const float around = distance(ahead->point, nodePos) + distance(behind->point, nodePos);
    if (std::abs(around - distance(behind->point, ahead->point)) > onSegmentTolerance)
        return false;
    cPos = behind->point;
    p1 = behind->point;
    p2 = ahead->point;
    p3 = nodePos;
    return true;
}

void raySideTest::onUpdate() {
    if (!col1)
        return;
    Vec3 found;
    inside = checkInside(transform().position(), found, *col1);
    if (inside)
        transform().setPosition(found);
}

void raySideTest::onLateUpdate() {
    if (!DebugDraw::isEnabled())
        return;
    DebugDraw::sphere(p1, markRadius);
    DebugDraw::sphere(p2, markRadius);
    DebugDraw::sphere(p3, markRadius, Color::green);
    DebugDraw::line(p3, p2, Color::red);
    DebugDraw::line(p3, p1, Color::green);
}

bool checkClosestTest::CheckSphereExtra(const Collider& col, const SphereCollider& sphere, Vec3& closest,
                                        Vec3& surfaceNormal) {
    closest = surfaceNormal = Vec3(0);
    const Vec3 center = sphere.transform().position();
    const std::optional<Penetration> overlap = col.penetration(center, sphere.radius());
    if (!overlap)
        return false;
    // The way that would take the collider out of the sphere.
    const Vec3 direction = -overlap->normal;
    closest = center + direction * (sphere.radius() - overlap->depth);
    surfaceNormal = -direction;
    return true;
}

void checkClosestTest::onUpdate() {
    inside = col && sphere && CheckSphereExtra(*col, *sphere, pos, normal);
}

void checkClosestTest::onLateUpdate() {
    if (DebugDraw::isEnabled())
        DebugDraw::line(transform().position(), pos);
}

} // namespace game
