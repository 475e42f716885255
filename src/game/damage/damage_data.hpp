#pragma once

#include "engine/core/ref.hpp"
#include "engine/math/vector.hpp"

namespace engine {
class Transform;
}

namespace game {

/// One hit on a bot car, a prop or anything else that takes dents from a plain hit.
struct DamageData {
    engine::Vec3 DamagePoint; ///< In the world.
    engine::Vec3 DamageForce; ///< For a contact, the collision's relative velocity in m/s.
    engine::Vec3 Normal;      ///< Of the surface that was hit.
    bool fromStayCollision = false;
    float damageFactor = 1;                           ///< Scales the hit's effect.
    engine::Ref<engine::Transform> DamagedObjectRoot; ///< Of what did it; none if unknown.
};

/// Which way a hit pushes the points of what it dents, in the frame of `dented`: a unit vector, or zero for a hit that
/// only grazes the surface. A force beyond `maxForce` counts as that much.
engine::Vec3 dentDirection(const DamageData& hit, float maxForce, const engine::Transform& dented);

} // namespace game
