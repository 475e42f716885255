/*
 * Turns a turret towards the camera and fires its gun. The turret's state is a yaw relative to the
 * hull: each late update steps it towards a target, and place() then rebuilds the world pose from
 * it and from the offset taken at creation. Start takes the rest yaw and the hull's heading,
 * against which the first frame's hull turn is measured. The gun is separate: Shot() starts a
 * routine that kicks the hull, plays the effects and holds a flag that blocks further shots until
 * the cooldown ends.
 */
#include "game/vehicles/tank/turret.hpp"

#include "engine/core/time.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/hud/turret_shot_button.hpp"
#include "game/sound/audio_controller.hpp"
#include "game/state/gameplay/reset_button.hpp"

#include <limits>

namespace game {

using namespace engine;

namespace {

constexpr float restSnap = 0.05f; ///< Degrees from rest at which a returning turret snaps to it.

// Heading about the world's vertical, in degrees: forward along +x gives 90. Pitch and roll drop
// out.
float yawOf(Quat rotation) {
    const Vec3 forward = rotation * Axis::forward;
    return std::atan2(forward.x, forward.z) * radToDeg;
}

} // namespace

// fmod keeps the sign and leaves less than a full turn, so one correction is enough: 630 becomes
// 270, then -90. Both -180 and 180 can come out.
float TurretRotator::NormalizeAngle(float angle) {
    angle = std::fmod(angle, 360.0f);
    if (angle > 180)
        angle -= 360;
    else if (angle < -180)
        angle += 360;
    return angle;
}

void TurretRotator::onCreate() {
    if (_root)
        _localPosition = _root->pointToLocal(transform().position());
    resetButton::OnResetCar.add(this, &TurretRotator::resetToRest);
}

void TurretRotator::onDestroy() {
    // Pairs with the add in onCreate(); a listener left behind would be called on a destroyed
    // component.
    resetButton::OnResetCar.remove(this, &TurretRotator::resetToRest);
}

void TurretRotator::onStart() {
    if (!_camera)
        _camera = Camera::main();
    if (_root) {
        // Undoing the hull's rotation first leaves the turret's own, so the rest yaw doesn't
        // depend on which way the hull faces.
        _initialLocalYaw = NormalizeAngle(yawOf(conjugate(_root->rotation()) * transform().rotation()));
        _lastRootGlobalYaw = rootYaw();
    }
    _currentLocalYaw = _initialLocalYaw;
}

float TurretRotator::rootYaw() const {
    return yawOf(_root->rotation());
}

// Also switches following back on, so the next late update starts traversing from rest towards the
// camera.
void TurretRotator::resetToRest() {
    _rotationActive = true;
    _currentLocalYaw = _initialLocalYaw;
    if (!_root)
        return;
    place();
    // Takes the present heading as the base, so a jump of the hull before this call doesn't count
    // as traverse in the next frame.
    _lastRootGlobalYaw = rootYaw();
}

// The camera's heading in the hull's space, from its look flattened onto the hull's plane. Needs
// both _root and _camera.
std::optional<float> TurretRotator::cameraYaw() const {
    const Vec3 up = _root->up();
    Vec3 look = _camera->transform().forward();
    if (length(up) > 0)
        look -= up * dot(look, up) / dot(up, up);
    // Looking almost straight along the hull's up leaves no usable heading; the caller then keeps
    // the present yaw.
    if (dot(look, look) < 1e-4f)
        return std::nullopt;
    const Vec3 local = _root->directionToLocal(look);
    return NormalizeAngle(std::atan2(local.x, local.z) * radToDeg);
}

void TurretRotator::onLateUpdate() {
    if (!_camera || !_root)
        return;
    const float hullYaw = rootYaw();
    const float hullTurn = deltaAngle(_lastRootGlobalYaw, hullYaw);
    _lastRootGlobalYaw = hullYaw;

    float yaw = _currentLocalYaw;
    const bool resting = !_rotationActive && std::abs(deltaAngle(yaw, _initialLocalYaw)) <= restSnap;
    if (resting) {
        yaw = _initialLocalYaw;
    } else {
        const float target = _rotationActive ? cameraYaw().value_or(yaw) : _initialLocalYaw;
        // At 45 degrees a second, a 0.02 s frame allows 0.9 degrees; if the hull turned 3 degrees
        // meanwhile, the step may reach 3.9.
        const float maxStep = std::abs(hullTurn) + _rotationSpeed * Time::delta();
        const float error = deltaAngle(yaw, target);
        yaw = error > -maxStep && error < maxStep ? target : yaw + maxStep * signOf(error);
    }
    // A step can cross the half turn: 179.5 + 0.9 = 180.4 is stored as -179.6.
    _currentLocalYaw = NormalizeAngle(yaw);
    place();
}

void TurretRotator::place() {
    transform().setPosition(_root->pointToWorld(_localPosition));
    // The yaw goes on after the hull's rotation, about the hull's own up, so the turret tilts with
    // the hull on a slope.
    transform().setRotation(rotationAbout(_root->up(), _currentLocalYaw) * _root->rotation());
}

void TurretShot::onCreate() {
    if (!_tankRigidbody)
        _tankRigidbody = object().getInParents<Rigidbody>();
}

void TurretShot::onStart() {
    if (!_shotParticle)
        return;
    for (ParticleSystem* system : _shotParticle->getAllInChildren<ParticleSystem>(Inactive::Include))
        _particleSystems.push_back(*system);
    _shotParticle->setActive(true);
    for (const Ref<ParticleSystem>& system : _particleSystems) {
        // The list already holds the systems of the children, so each is stopped and cleared by
        // itself.
        system->stop(WithChildren::No);
        system->clear(WithChildren::No);
    }
}

// A call during the cooldown is dropped, not queued.
void TurretShot::Shot() {
    if (!_culdown)
        startRoutine(shotRoutine());
}

Routine TurretShot::shotRoutine() {
    _culdown = true;
    recoil();
    for (const Ref<ParticleSystem>& system : _particleSystems)
        if (system)
            system->play(WithChildren::No);
    if (fmodAudioController::instance)
        fmodAudioController::instance->PlayEmitter(FmodEmitterId::TankShoot, 1);
    co_await seconds(cooldown);
    // Cleared before the button refreshes, so that a refresh reading culdown() finds the gun
    // ready.
    _culdown = false;
    if (GameplayUiHolder::Instance && GameplayUiHolder::Instance->TurretShotButtton)
        GameplayUiHolder::Instance->TurretShotButtton->RefreshState();
}

const Transform& TurretShot::origin() const {
    if (_shotOrigin)
        return *_shotOrigin;
    if (_shotParticle)
        return _shotParticle->transform();
    return transform();
}

void TurretShot::recoil() {
    if (!_tankRigidbody || _tankRigidbody->isKinematic())
        return;
    const Transform& muzzle = origin();
    Vec3 along = muzzle.forward();
    // A muzzle scaled to nothing has no direction to normalise, so the component's own forward
    // stands in.
    if (dot(along, along) < std::numeric_limits<float>::min())
        along = transform().forward();
    const Vec3 direction = normalized(along);
    // Pushing at the muzzle, not at the centre of mass, also turns the hull.
    _tankRigidbody->addForceAtPosition(-direction * _recoilImpulse, muzzle.position(), ForceMode::Impulse);

    // Square to the barrel and the hull's up, so the kick pitches along the line of fire: with the
    // turret at 90 degrees the axis runs along the hull's length.
    const Vec3 across = cross(_tankRigidbody->transform().up(), along);
    Vec3 pitchAxis = normalized(across);
    if (dot(pitchAxis, pitchAxis) < std::numeric_limits<float>::min())
        pitchAxis = muzzle.right();
    const float roll = Random::global().range(-_rollTorqueImpulse, _rollTorqueImpulse);
    _tankRigidbody->addTorque(pitchAxis * _pitchTorqueImpulse + direction * roll, ForceMode::Impulse);
}

} // namespace game
