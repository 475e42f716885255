/*
 * Holds the steering that the flying cameras share: input gathers in the angles, the climb and the
 * zoom, and heading and placeAhead work out a rotation and a place from them. Nothing here moves
 * the object; that is left to the derived cameras.
 */
#include "game/cameras/free/flying_camera.hpp"

#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"

namespace game {

using namespace engine;

void FlyingCamera::CamUp() {
    verticalMovement = 0;
    nowUp = nowDown = false;
}

void FlyingCamera::onEnable() {
    if (IsEnabled)
        takeOverBody();
}

void FlyingCamera::onDisable() {
    if (IsEnabled)
        releaseBody();
}

void FlyingCamera::takeOverBody() {
    // The stored value marks the body as taken over. Without that check a second call would store
    // the kinematic state set here, and releaseBody could not give the body its own back.
    if (auto* body = object().get<Rigidbody>(); body && !wasUsingKinematic) {
        wasUsingKinematic = body->isKinematic();
        body->setKinematic(true);
    }
}

void FlyingCamera::releaseBody() {
    const auto was = std::exchange(wasUsingKinematic, std::nullopt);
    if (auto* body = object().get<Rigidbody>(); body && was && body->isKinematic())
        body->setKinematic(*was);
}

float FlyingCamera::currentSpeed() const {
    return EnableBoostSpeed && Input::isHeld(BoostKey) ? BoostSpeed : Speed;
}

float FlyingCamera::heightKeys() const {
    return float(Input::isHeld(UpKey) - Input::isHeld(DownKey));
}

void FlyingCamera::climbByButtons(float rate) {
    verticalMovement += float(nowUp - nowDown) * rate * Time::unscaledDelta();
}

void FlyingCamera::zoomBy(float degrees, float widest) {
    constexpr float narrowest = 10; // Degrees.
    // The limits apply only while a button is held, but the camera gets the field at every call,
    // so a field of view set elsewhere doesn't last.
    if (fieldMultiplier != 0)
        field = clamp(field + fieldMultiplier * degrees, narrowest, widest);
    cam->fieldOfView = field;
}

void FlyingCamera::turnBy(Vec2 degrees) {
    constexpr float pitchLimit = 89; // Degrees.
    rotationX += degrees.x;
    rotationY = clamp(rotationY + degrees.y, -pitchLimit, pitchLimit);
}

Quat FlyingCamera::heading() const {
    // Yaw stands before pitch in the product, so pitch tilts about the yawed right axis and no
    // roll builds up against originalRotation.
    return originalRotation * rotationAbout(Axis::up, rotationX) * rotationAbout(-Axis::right, rotationY);
}

Vec3 FlyingCamera::placeAhead(Vec2 stick, float reach) const {
    return transform().pose().toWorld(Vec3(stick.x, 0, stick.y) * reach) + Axis::up * verticalMovement;
}

} // namespace game
