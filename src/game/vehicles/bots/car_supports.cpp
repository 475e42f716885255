#include "game/vehicles/bots/car_supports.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_controller.hpp"
#include "game/damage/bots/health_controller.hpp"
#include "game/vehicles/bots/wheel_collider_car_controller.hpp"

namespace game {

using namespace engine;

namespace {

constexpr float sideContact = 0.5f;   ///< |cos| of the angle between the contact normal and the wheel's axle.
constexpr float mostTrimmed = 0.025f; ///< Metres off the radius and the width.

float trimmed(float size) {
    return size - std::clamp(0.1f * size, 0.f, mostTrimmed);
}

} // namespace

Wheel::Friction CarWheelStabilitySettings::CreateStiffCurve(float stiffness) {
    // A curve's stiffness scales the force that it gives, as the ground's does for the player's tyres. The bots'
    // motors are tuned to that grip: with less, the driven wheels spin at full throttle, lose their side grip, and the
    // tail steps out at speed.
    return {.curve = {.extremumSlip = 0.2f, .extremumValue = 1, .asymptoteSlip = 0.5f, .asymptoteValue = 0.75f},
            .grip = stiffness};
}

void CarWheelStabilitySettings::ApplyFrictionCurves() {
    if (!carController)
        return;
    const auto apply = [](SimpleWheel* wheel, float sideways, float forward) {
        if (!wheel)
            return;
        wheel->sideFriction = CreateStiffCurve(sideways);
        wheel->forwardFriction = CreateStiffCurve(forward);
    };
    apply(carController->FrontLeftWheel(), frontSidewaysStiffness, forwardStiffness);
    apply(carController->FrontRightWheel(), frontSidewaysStiffness, forwardStiffness);
    apply(carController->RearLeftWheel(), rearSidewaysStiffness, forwardStiffness);
    apply(carController->RearRightWheel(), rearSidewaysStiffness, forwardStiffness);
}

void CenterOfMassSetter::onCreate() {
    Rigidbody& body = object().getOrAdd<Rigidbody>();
    if (_centerOfMass)
        body.setCenterOfMass(_centerOfMass->localPosition());
}

void FlippedDamageDealer::ApplyDamage(float amount) {
    if (_healthController && _healthController->IsAlive())
        _healthController->TakeDamage(amount, &transform());
}

void FlippedDamageDealer::onUpdate() {
    const bool flipped = glm::dot(transform().up(), Axis::up) < _flipDotThreshold;
    if (flipped && !_damageCoroutine.isRunning())
        _damageCoroutine = startRoutine(dealDamage());
    else if (!flipped && _damageCoroutine.isRunning()) {
        _damageCoroutine.stop();
        _damageCoroutine = {};
    }
}

Routine FlippedDamageDealer::dealDamage() {
    for (;;) {
        ApplyDamage(_damagePerTick);
        co_await seconds(_damageInterval);
    }
}

void WheelDynamicTopCollider::onCreate() {
    if (_topMeshCollider)
        _colliderTransform = _topMeshCollider->transform();
}

void WheelDynamicTopCollider::onStart() {
    if (!_topMeshCollider || !_wheelController)
        return;
    _topMeshCollider->setEnabled(false);
    _topMeshCollider->setMesh(
        WheelController::createWheelMesh(trimmed(_wheelController->radius), trimmed(_wheelController->width), true));
}

void WheelDynamicTopCollider::onPhysicsStep() {
    if (!_topMeshCollider || !_wheelController || !_colliderTransform)
        return;
    if (!_rotationTargetTransform) {
        _rotationTargetTransform = _wheelController->colliderTransform;
        return;
    }
    _colliderTransform->setPose({_wheelController->worldPosition(), _rotationTargetTransform->rotation()});
    const bool facesSide = _wheelController->isGrounded() &&
                           std::abs(glm::dot(_wheelController->hit().normal, transform().right())) > sideContact;
    _topMeshCollider->setEnabled(facesSide);
}

} // namespace game
