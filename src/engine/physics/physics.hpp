#pragma once

#include "engine/physics/collider.hpp"

namespace engine {

enum class Triggers { Hit, Ignore };

/// The physical world as a whole. Queries see every collider where its transform is now.
class Physics {
public:
    /// m/s².
    static Vec3 gravity();
    static void setGravity(Vec3 gravity);

    /// Whether colliders on the two layers touch and trigger each other; at first all do.
    static bool layersCollide(int a, int b);
    static void setLayersCollide(int a, int b, bool collide);

    // A cast ignores a collider that it starts inside, and a ray the back of a triangle.
    static std::optional<RayHit> raycast(const Ray& ray, float maxDistance = infinity, LayerMask mask = allLayers,
                                         Triggers triggers = Triggers::Hit) {
        return sphereCast(ray, 0, maxDistance, mask, triggers);
    }
    /// The first hit on each collider, nearest first.
    static std::vector<RayHit> raycastAll(const Ray& ray, float maxDistance = infinity, LayerMask mask = allLayers,
                                          Triggers triggers = Triggers::Hit);
    /// The hit's distance is how far the sphere's centre gets.
    static std::optional<RayHit> sphereCast(const Ray& ray, float radius, float maxDistance = infinity,
                                            LayerMask mask = allLayers, Triggers triggers = Triggers::Hit);

    // Overlaps come in the order the colliders were made.
    static std::vector<Collider*> overlapSphere(Vec3 center, float radius, LayerMask mask = allLayers,
                                                Triggers triggers = Triggers::Hit);
    static std::vector<Collider*> overlapBox(const Pose& pose, Vec3 halfExtents, LayerMask mask = allLayers,
                                             Triggers triggers = Triggers::Hit);
};

} // namespace engine
