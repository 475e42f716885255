#pragma once

#include "engine/physics/rigidbody.hpp"

namespace engine {
class SimpleWheel;
}

namespace game {

/// The drive of a bot or traffic car, on four plain wheels: rear drive, front steer, brakes on all four. Its brain
/// writes the inputs at any time; each physics step clamps them and writes them back.
class WheelColliderCarController : public engine::Component {
public:
    engine::Ref<engine::SimpleWheel> frontLeftWheel;
    engine::Ref<engine::SimpleWheel> frontRightWheel;
    engine::Ref<engine::SimpleWheel> rearLeftWheel;
    engine::Ref<engine::SimpleWheel> rearRightWheel;
    float motorTorque = 2000;            ///< N m on each rear wheel at full input.
    float brakeTorque = 3000;            ///< N m on each wheel at full input.
    float maxSteerAngle = 30;            ///< Degrees at full input.
    bool useHighSpeedSteerLimit = false; ///< Narrows the steer angle with speed.
    float highSpeedSteerAngle = 8;       ///< Degrees, reached at `speedThreshold`.
    float speedThreshold = 150;          ///< km/h.

    float motorInput = 0; ///< -1 backwards to 1 forwards.
    float steerInput = 0; ///< -1 left to 1 right.
    float brakeInput = 0; ///< 0..1.

    engine::Ref<engine::Rigidbody> Rigidbody;

    engine::SimpleWheel* FrontLeftWheel() const { return frontLeftWheel.get(); }
    engine::SimpleWheel* FrontRightWheel() const { return frontRightWheel.get(); }
    engine::SimpleWheel* RearLeftWheel() const { return rearLeftWheel.get(); }
    engine::SimpleWheel* RearRightWheel() const { return rearRightWheel.get(); }

    void SetMotorTorque(float newMotorTorque) { motorTorque = newMotorTorque; }
    /// The angle is kept within `maxSteerAngle`, the speed within 0..999 km/h.
    void SetSteerLimiting(bool limit, float highSpeedAngle, float threshold);

private:
    void onPhysicsStep() override;
    void ApplySteering(float speed);
    void ApplyMotorTroque();
    void ApplyBrakes();
};

} // namespace game
