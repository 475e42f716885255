#pragma once

#include "engine/core/ref.hpp"
#include "engine/math/vector.hpp"

namespace engine {
class Transform;
}

namespace game {

/// One hit, as the things that dent hand it on.
struct DamageData {
    engine::Vec3 DamagePoint; ///< In the world.
    engine::Vec3 DamageForce; ///< For a contact, the relative velocity in m/s.
    engine::Vec3 Normal;      ///< Of the surface that was hit.
    bool fromStayCollision = false;
    float damageFactor = 1;                           ///< Scales the hit's effect.
    engine::Ref<engine::Transform> DamagedObjectRoot; ///< Of what did it; none if unknown.
};

} // namespace game
