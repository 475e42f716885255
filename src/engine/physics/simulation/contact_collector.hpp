#pragma once

#include "engine/physics/simulation/collision_world.hpp"

namespace engine {

/// Takes the contacts of one pair from Bullet and makes them fit to slide on.
///
/// Between any two shapes but boxes Bullet finds one point a step and relies on keeping the earlier ones, which a
/// sliding body leaves behind. It also sees each triangle of a mesh alone, so that every seam of a floor is a kerb.
class ContactCollector final : public btManifoldResult {
public:
    ContactCollector(const ColliderPair& pair, const btCollisionObjectWrapper& a, const btCollisionObjectWrapper& b)
        : btManifoldResult(&a, &b), a_(*pair.a), b_(*pair.b) {}

    /// Does Bullet's work for a hull that lies wholly over one face of a box, which it does badly if the box is huge.
    /// False for any other pair.
    bool collideWithFace(btPersistentManifold& manifold);
    /// After Bullet's turn: adds the corners of the side that the first shape lies on.
    void complete(btPersistentManifold& manifold);

private:
    void addContactPoint(const btVector3& normalOnB, const btVector3& pointOnB, btScalar separation) override;
    void addCorners(Vec3 normal, Vec3 ground);
    /// Whether the mesh falls away round the point, so that it can push in that direction.
    bool isExposed(Vec3 point, Vec3 direction) const;

    const ColliderProxy& a_;
    const ColliderProxy& b_;
};

} // namespace engine
