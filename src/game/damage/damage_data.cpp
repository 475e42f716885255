#include "game/damage/damage_data.hpp"

#include "engine/core/transform.hpp"

#include <algorithm>

namespace game {

using namespace engine;

Vec3 dentDirection(const DamageData& hit, float maxForce, const Transform& dented) {
    constexpr float facingScale = 0.3f;
    constexpr float denting = 0.01f;
    const Vec3 force = clampLength(hit.DamageForce, maxForce);
    const Vec3 along = normalized(force);
    const float facing = std::clamp(dot(along, hit.Normal), 0.f, 1.f);
    // A push towards the world's origin counts twice, one away from it not at all.
    const float surfaceDot = facing * (dot(normalized(-hit.DamagePoint), along) + 1) * facingScale;
    return normalized(dented.directionToLocal(force) * (hit.damageFactor * surfaceDot * denting));
}

} // namespace game
