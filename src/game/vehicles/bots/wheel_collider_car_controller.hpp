#pragma once

#include "engine/physics/rigidbody.hpp"

namespace game {

/// The drive of a bot or traffic car. Its brain writes the inputs.
class WheelColliderCarController : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> Rigidbody;
    float motorInput = 0; ///< -1 backwards to 1 forwards.
    float steerInput = 0; ///< -1 left to 1 right.
};

} // namespace game
