#pragma once

#include "engine/physics/rigidbody.hpp"

namespace game {

class WheelColliderCarController;

/// Pushes a tilted car back upright.
class AutoStabilizer : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> rigidbody;
    float stabilityTorque = 5000;                  ///< N m, when it lies on its side.
    engine::Vec3 stabilityAxis = engine::Axis::up; ///< In the world.

    void Initialize(engine::Rigidbody& body, float torque);

private:
    void onPhysicsStep() override;
};

/// Twists a bot car free that pushes and steers and gets nowhere.
class CarStuckRotator : public engine::Component {
public:
    engine::Ref<WheelColliderCarController> carController;
    float rotationTorque = 3000;      ///< N m.
    float stuckSpeedThreshold = 1.5f; ///< m/s.
    float stuckTimeRequired = 0.5f;   ///< Seconds.

    /// Without a controller it logs an error and changes nothing.
    void Initialize(WheelColliderCarController* controller, float torque, float speedThreshold, float timeRequired);

private:
    void onPhysicsStep() override;

    float stuckTimer = 0;
};

} // namespace game
