#pragma once

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"

namespace game {

/// Marks a collider that moves, and measures how fast. It goes on the collider's own object.
class dynamicCollider final : public engine::Component {
public:
    engine::Vec3 velocity; ///< m/s. The first step measures from the world's origin.
    float speed = 0;       ///< m/s.

private:
    void onPhysicsStep() override {
        const engine::Vec3 position = transform().position();
        velocity = (position - std::exchange(posPrev, position)) / engine::Time::delta();
        speed = length(velocity);
    }

    engine::Vec3 posPrev;
};

} // namespace game
