/*
 * Two helpers that add torque to a bot car's body in each physics step: one levels a tilted car,
 * the other twists a stuck one round. Both do nothing until they have been given their body or
 * controller.
 */
#include "game/vehicles/bots/stabilizers.hpp"

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "game/vehicles/bots/wheel_collider_car_controller.hpp"

namespace game {

using namespace engine;

void AutoStabilizer::Initialize(Rigidbody& body, float torque) {
    rigidbody = body;
    stabilityTorque = torque;
}

void AutoStabilizer::onPhysicsStep() {
    // The cross product grows with the sine of the tilt: nothing when upright, 2500 N m at 30
    // degrees and the full 5000 at 90.
    if (rigidbody)
        rigidbody->addTorque(cross(transform().up(), stabilityAxis) * stabilityTorque);
}

void CarStuckRotator::Initialize(WheelColliderCarController* controller, float torque, float speedThreshold,
                                 float timeRequired) {
    if (!controller) {
        Log::error("CarStuckRotator initialization failed: CarController is null.");
        return;
    }
    carController = controller;
    rotationTorque = torque;
    stuckSpeedThreshold = speedThreshold;
    stuckTimeRequired = timeRequired;
}

void CarStuckRotator::onPhysicsStep() {
    constexpr float tryingHard = 0.5f;
    if (!carController)
        return;
    Rigidbody& body = *carController->Rigidbody;
    const bool stuck = body.speed() < stuckSpeedThreshold && std::abs(carController->motorInput) > tryingHard &&
                       std::abs(carController->steerInput) > tryingHard;
    // One step that fails a condition restarts the count, so the car must be stuck without a
    // break.
    stuckTimer = stuck ? stuckTimer + Time::delta() : 0;
    if (stuck && stuckTimer >= stuckTimeRequired)
        body.addTorque(Axis::up * rotationTorque * signOf(carController->steerInput));
}

} // namespace game
