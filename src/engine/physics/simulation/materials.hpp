/*
 * Mixes the friction of two colliders' materials into one value for the pair, with a shared
 * default material for a collider that has none.
 */
#pragma once

#include "engine/physics/simulation/collision_world.hpp"

#include <algorithm>

namespace engine {

inline const PhysicsMaterial& materialOf(const ColliderProxy& proxy) {
    static const PhysicsMaterial standard;
    return proxy.collider.material ? *proxy.collider.material : standard;
}

inline float combine(float a, float b, PhysicsMaterial::Combine rule) {
    switch (rule) {
    case PhysicsMaterial::Combine::Minimum:
        return std::min(a, b);
    case PhysicsMaterial::Combine::Multiply:
        return a * b;
    case PhysicsMaterial::Combine::Maximum:
        return std::max(a, b);
    default:
        return (a + b) / 2;
    }
}

/// As two colliders' materials give it.
inline float frictionBetween(const ColliderProxy& a, const ColliderProxy& b) {
    const PhysicsMaterial &first = materialOf(a), &second = materialOf(b);
    // The rule with the greater enum value wins, so a pair gives the same friction in either
    // order.
    return combine(first.friction, second.friction, std::max(first.frictionCombine, second.frictionCombine));
}

} // namespace engine
