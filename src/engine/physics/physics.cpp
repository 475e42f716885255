/*
 * Answers questions about the physical world by passing them to the simulation and its collision
 * world. The overlap queries and raycastAll visit candidate proxies, filter them by layer and
 * trigger and then test the shape itself, while sphereCast hands the same filter to castNearest.
 */
#include "engine/physics/physics.hpp"

#include "engine/physics/simulation/simulation.hpp"

namespace engine {
namespace {

CollisionWorld& world() {
    return engineSystem<Simulation>().collisions();
}

auto matching(LayerMask mask, Triggers triggers) {
    return [=](const Collider& collider) {
        return (mask & layerMask(collider.object().layer())) && (triggers == Triggers::Hit || !collider.isTrigger());
    };
}

std::vector<Collider*> overlap(const Shape& shape, const Pose& pose, LayerMask mask, Triggers triggers) {
    std::vector<Collider*> found;
    world().visit(shape.bounds().transformed(pose.matrix()), [&](const ColliderProxy& proxy) {
        // The filter runs first as it is the cheaper test. The query shape is then brought into
        // the proxy's own space.
        if (matching(mask, triggers)(proxy.collider) && proxy.shape->overlaps(shape, proxy.pose.inverse() * pose))
            found.push_back(&proxy.collider);
    });
    // The visit's order depends on how the world stores its proxies; sorting by id makes the
    // result repeatable.
    std::ranges::sort(found, {}, &Collider::instanceId);
    return found;
}

} // namespace

Vec3 Physics::gravity() {
    return engineSystem<Simulation>().gravity();
}

void Physics::setGravity(Vec3 gravity) {
    engineSystem<Simulation>().setGravity(gravity);
}

bool Physics::layersCollide(int a, int b) {
    return world().layersCollide(a, b);
}

void Physics::setLayersCollide(int a, int b, bool collide) {
    world().setLayersCollide(a, b, collide);
}

std::vector<RayHit> Physics::raycastAll(const Ray& ray, float maxDistance, LayerMask mask, Triggers triggers) {
    // With a unit direction, distances along the ray are in metres whatever length the caller
    // passed.
    const Ray unit{ray.origin, normalized(ray.direction)};
    std::vector<RayHit> hits;
    world().visit(unit, 0, maxDistance, [&](const ColliderProxy& proxy) {
        if (matching(mask, triggers)(proxy.collider))
            if (const auto hit = CollisionWorld::cast(proxy, unit, 0, maxDistance))
                hits.push_back(*hit);
    });
    std::ranges::stable_sort(hits, {}, &RayHit::distance);
    return hits;
}

std::optional<RayHit> Physics::sphereCast(const Ray& ray, float radius, float maxDistance, LayerMask mask,
                                          Triggers triggers) {
    return world().castNearest({ray.origin, normalized(ray.direction)}, radius, maxDistance, matching(mask, triggers));
}

std::vector<Collider*> Physics::overlapSphere(Vec3 center, float radius, LayerMask mask, Triggers triggers) {
    // A capsule without length is a sphere.
    return overlap(*makeCapsuleShape(radius, 0), {center}, mask, triggers);
}

std::vector<Collider*> Physics::overlapBox(const Pose& pose, Vec3 halfExtents, LayerMask mask, Triggers triggers) {
    // A negative half extent counts by its size, so a box given by mirrored corners still works.
    return overlap(*makeBoxShape(abs(halfExtents)), pose, mask, triggers);
}

} // namespace engine
