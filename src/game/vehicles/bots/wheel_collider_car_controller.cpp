/*
 * Turns the inputs of a bot's brain into steer angles and torques on its wheels. Each physics step
 * measures the speed first, because the steering may narrow with it, and then writes steering,
 * motor and brakes.
 */
#include "game/vehicles/bots/wheel_collider_car_controller.hpp"

#include "engine/physics/wheel.hpp"

namespace game {

using namespace engine;

namespace {

constexpr float msToKmh = 3.6f;
constexpr float maxSpeedThreshold = 999; ///< km/h.
constexpr float brakeDeadZone = 0.01f;

} // namespace

void WheelColliderCarController::SetSteerLimiting(bool limit, float highSpeedAngle, float threshold) {
    useHighSpeedSteerLimit = limit;
    // The bound is `maxSteerAngle` as it is now, so set that first; it must not be negative.
    highSpeedSteerAngle = std::clamp(highSpeedAngle, 0.f, maxSteerAngle);
    speedThreshold = std::clamp(threshold, 0.f, maxSpeedThreshold);
}

void WheelColliderCarController::onPhysicsStep() {
    const float speed = Rigidbody ? glm::length(Rigidbody->velocity()) * msToKmh : 0;
    ApplySteering(speed);
    ApplyMotorTroque();
    ApplyBrakes();
}

void WheelColliderCarController::ApplySteering(float speed) {
    steerInput = std::clamp(steerInput, -1.f, 1.f);
    float angle = maxSteerAngle;
    if (useHighSpeedSteerLimit) {
        // At 75 of 150 km/h t is 0.5, which gives 19 degrees between 30 and 8. A threshold of 0
        // keeps the full angle at any speed.
        const float t = speedThreshold > 0 ? std::clamp(speed / speedThreshold, 0.f, 1.f) : 0;
        angle = maxSteerAngle + (highSpeedSteerAngle - maxSteerAngle) * t;
    }
    for (SimpleWheel* wheel : {frontLeftWheel.get(), frontRightWheel.get()})
        if (wheel)
            wheel->steerAngle = steerInput * angle;
}

void WheelColliderCarController::ApplyMotorTroque() {
    motorInput = std::clamp(motorInput, -1.f, 1.f);
    for (SimpleWheel* wheel : {rearLeftWheel.get(), rearRightWheel.get()})
        if (wheel)
            wheel->motorTorque = motorTorque * motorInput;
}

void WheelColliderCarController::ApplyBrakes() {
    brakeInput = std::clamp(brakeInput, 0.f, 1.f);
    // Zero is written too, since the wheels would otherwise keep the last torque. An input of 0.5
    // gives 1500 N m.
    const float torque = brakeInput > brakeDeadZone ? brakeInput * brakeTorque : 0;
    for (SimpleWheel* wheel : {frontLeftWheel.get(), frontRightWheel.get(), rearLeftWheel.get(), rearRightWheel.get()})
        if (wheel)
            wheel->brakeTorque = torque;
}

} // namespace game
