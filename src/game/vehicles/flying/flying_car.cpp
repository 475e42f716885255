/*
 * Flies an armed car by adding forces to its rigid body and steering its velocity and rotation
 * directly, and swings its wings to match. Each physics step finds the ceiling, then decides
 * between flying and driving by speed, and only then applies forces, so a car that has just landed
 * gets none. _flightEnabled says that flight is allowed and _isFlying that it is under way.
 * Gravity is remembered at creation and put back when flight stops or the component is disabled,
 * so it must hold its normal value at creation.
 */
#include "game/vehicles/flying/flying_car.hpp"

#include "engine/core/time.hpp"
#include "engine/physics/physics.hpp"
#include "framework/utils/coroutine_extensions.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/parts/door_joint.hpp"

namespace game {

using namespace engine;

namespace {

constexpr float probeRise = 0.5f; ///< Metres above the car that the ground probe starts from.
constexpr float leastInput = 0.01f;

} // namespace

void Wing::SetFlightEnabled(bool enabled) {
    // Stopping the pending call keeps a quick second toggle from being undone. If flight is
    // disarmed one second into the opening swing, only the folded limits arrive, two seconds after
    // the second call.
    _coroutine.stop();
    _coroutine = qtx::CoroutineExtensions::DelayedCall(*this, swingTime, [this, enabled] {
        _animation = false;
        const Vec2 limits = enabled ? _openLimits : _closedLimits;
        _selectedLimit.min = limits.x;
        _selectedLimit.max = limits.y;
    });
    // Suspends the hold in onUpdate, which would otherwise pin the hinge to the old limits during
    // the swing.
    _animation = true;
    if (_joint) {
        _joint->nowClose = enabled;
        _joint->nowOpen = !enabled;
    }
}

void Wing::onUpdate() {
    // A torn-off wing, or one whose hinge the garage took away, has nothing to hold.
    if (_animation || !_joint || !_joint->hinge)
        return;
    // Written again each frame, so limits set elsewhere do not last once the swing is over.
    _joint->hinge->limits = _selectedLimit;
}

void FlyingCar::onCreate() {
    if (!_mainRb)
        _mainRb = object().get<Rigidbody>();
    if (_mainRb)
        _cachedUseGravity = _mainRb->useGravity;
}

void FlyingCar::onEnable() {
    // After a reset the wings go through their swing again, for whatever state flight is in.
    resetButton::OnResetCar.add(this, &FlyingCar::updateWings);
}

void FlyingCar::onDisable() {
    resetButton::OnResetCar.remove(this, &FlyingCar::updateWings);
    if (_mainRb)
        _mainRb->useGravity = _cachedUseGravity;
}

void FlyingCar::onStart() {
    probeGround();
    updateWings();
}

void FlyingCar::updateWings() {
    for (const Ref<Wing>& wing : _wings)
        if (wing)
            wing->SetFlightEnabled(_flightEnabled);
}

void FlyingCar::SetFlightEnabled(bool enabled) {
    // Without this test a repeated call would restart the wings' swing.
    if (enabled == _flightEnabled)
        return;
    _flightEnabled = enabled;
    updateWings();
    if (!enabled)
        StopFlight();
}

void FlyingCar::StopFlight() {
    _isFlying = false;
    _flightTime = 0;
    if (_disableGravityInFlight && _mainRb)
        _mainRb->useGravity = _cachedUseGravity;
}

void FlyingCar::onPhysicsStep() {
    if (!_car || !_mainRb)
        return;
    if (_flightEnabled) {
        probeGround();
        updateFlightState();
        if (_isFlying)
            applyFlightForces();
    } else if (_isFlying) {
        // _isFlying is public, so it can be set while flight is disarmed; this clears it and
        // restores gravity.
        StopFlight();
    }
}

void FlyingCar::probeGround() {
    if (!_car)
        return;
    const Vec3 start = _car->transform().position() + Axis::up * probeRise;
    // The ceiling follows the terrain: ground at height 12 puts it at 18. If the ray hits nothing,
    // the last ceiling stays.
    if (const auto hit = Physics::raycast({start, -Axis::up}, _groundCheckDistance, _groundCheckMask, Triggers::Ignore))
        _maxFlightAltitude = hit->point.y + ceilingAboveGround;
}

void FlyingCar::updateFlightState() {
    // The gap between the two speeds prevents flicker. With the defaults, at 47 km/h a flying car
    // stays up and a driving car stays down. Height plays no part in landing.
    if (_isFlying && _car->speed <= _landingSpeedKmh)
        StopFlight();
    else if (!_isFlying && _car->speed >= _takeOffSpeedKmh)
        takeOff();
}

void FlyingCar::takeOff() {
    _isFlying = true;
    _flightTime = 0;
    // A single change of velocity, independent of mass, along the car's own up axis rather than
    // the world's.
    _mainRb->addForce(_car->transform().up() * _liftAcceleration, ForceMode::VelocityChange);
    if (_disableGravityInFlight)
        _mainRb->useGravity = false;
}

void FlyingCar::applyFlightForces() {
    const float dt = Time::delta();
    _flightTime += dt;
    const Transform& body = _car->transform();
    const float steer = _car->steerInput;
    const float throttle = _car->throttleInput;
    const float brake = _car->brakeInput;
    const float headroom = _maxFlightAltitude - body.position().y;
    // The lower bound keeps the divisions below valid when the zone is set to 0.
    const float softZone = std::max(_altitudeSoftZone, 0.01f);

    if (throttle > leastInput)
        _mainRb->addForce(body.forward() * _forwardAcceleration * throttle, ForceMode::Acceleration);

    const float vertical = throttle - brake;
    // Only climbing fades near the ceiling; descent keeps full strength. With 1 m of headroom and
    // a zone of 4 m, full throttle climbs at a quarter.
    const float climb = vertical > 0 ? vertical * clamp(headroom / softZone, 0, 1) : vertical;
    if (std::abs(climb) > leastInput) {
        float factor = 1;
        if (climb > 0 && _takeoffSmoothDuration > 0) {
            const float s = clamp(_flightTime / _takeoffSmoothDuration, 0, 1);
            // Smoothstep from the starting factor to 1. Halfway through the ramp s is 0.5, which
            // gives 0.2 + 0.8 * 0.5 = 0.6 with the defaults.
            factor = _takeoffStartVerticalFactor + (1 - _takeoffStartVerticalFactor) * s * s * (3 - 2 * s);
        }
        _mainRb->addForce(body.up() * _verticalControlAcceleration * climb * factor, ForceMode::Acceleration);
    }

    Vec3 velocity = _mainRb->velocity();
    velocity.y = clamp(velocity.y, -_maxVerticalSpeed, _maxVerticalSpeed);
    if (headroom < 0) {
        const float over = clamp(-headroom / softZone, 0, 1);
        // Above the ceiling the sink speed and the pull towards it both grow with the excess. At 2
        // m over with a zone of 4 m, the target is -10 m/s, approached at 4 m/s².
        velocity.y = moveTowards(velocity.y, -over * _maxVerticalSpeed, _altitudeReturnAcceleration * over * dt);
    }
    // Turns the course towards the nose so that the car does not keep sliding sideways, leaving
    // the vertical speed alone. Near standstill there is no course to turn.
    if (const float horizontal = length(Vec2(velocity.x, velocity.z)); horizontal >= 0.01f) {
        const Vec3 heading = normalized(body.forward());
        const float align = clamp(_directionAlignSpeed * dt, 0, 1);
        velocity.x += (horizontal * heading.x - velocity.x) * align;
        velocity.z += (horizontal * heading.z - velocity.z) * align;
    }
    _mainRb->setVelocity(velocity);
    steadyAttitude(clamp(vertical, -1, 1), steer, dt);
}

void FlyingCar::steadyAttitude(float pitchInput, float steer, float dt) {
    // The clamp stops a long step from reversing the spin.
    _mainRb->setAngularVelocity(_mainRb->angularVelocity() * (1 - clamp(_angularDamping * dt, 0, 1)));
    const Vec3 forward = _car->transform().forward();
    const float yaw = std::atan2(forward.x, forward.z) * radToDeg;
    // Pitch and roll are absolute angles, so releasing the controls levels the car. Yaw starts
    // from the present heading, so no old course is restored.
    const Quat target =
        fromEuler(-_maxPitchAngle * pitchInput, yaw + _yawTurnSpeed * steer * dt, -_maxRollAngle * steer);
    _mainRb->moveRotation(
        slerpRotation(_mainRb->transform().rotation(), target, clamp(_rotationStabilizationSpeed * dt, 0, 1)));
}

} // namespace game
