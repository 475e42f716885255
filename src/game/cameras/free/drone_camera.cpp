/*
 * Flies the drone each frame: buttons and keys build up a zoom and a climb, fly turns the camera
 * and makes the move, and advance stops that move short of what it would hit. The climb has to be
 * gathered before fly, which scales it down and uses it.
 */
#include "game/cameras/free/drone_camera.hpp"

#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/input/ui_joystick.hpp"

namespace game {

using namespace engine;

void FreelookCamera::onStart() {
    originalRotation = transform().localRotation();
    if (gameplayManager::instance)
        gameplayManager::instance->freeCamMain = this;
}

void FreelookCamera::updValues() {
    // The angles are counted from originalRotation, which takes in the turn made so far; left as
    // they were, they would add that turn a second time.
    rotationX = rotationY = 0;
    originalRotation = transform().localRotation();
}

void FreelookCamera::fieldChanging() {
    constexpr float widest = 70; // Degrees.
    zoomBy(fieldSpeed, widest);
}

void FreelookCamera::onUpdate() {
    fieldChanging();
    movingHeight();
    if (Input::wasReleased(ToggleKey))
        IsEnabled ? releaseBody() : takeOverBody();
    if (LockCursor)
        Input::setCursorLocked(true);
    verticalMovement += heightKeys();
    if (IsEnabled)
        fly();
}

void FreelookCamera::fly() {
    // Each frame's climb is carried into the next, and would run away if a long frame let it grow on the way.
    constexpr float largestClimbFactor = 0.5f;

    turnBy(inputsCam);
    transform().setRotation(heading());

    const float reach = currentSpeed() * Time::unscaledDelta();
    // At 10 m/s and 0.02 s the factor is 0.2, so the climb of a held key settles at 0.25 m a
    // frame: (0.25 + 1) * 0.2 = 0.25.
    verticalMovement *= std::min(reach, largestClimbFactor);
    const Vec2 stick = joystick ? joystick->inputVector : Vec2(0);
    const Vec3 slide = advance(placeAhead(stick, reach) - transform().position());
    // The slide is cast too, so a second surface can stop it; what that leaves over is dropped.
    advance(slide);
}

Vec3 FreelookCamera::advance(Vec3 move) {
    constexpr float shortestMove = 0.001f; // Metres.
    constexpr float gap = 0.01f;           // Metres that it stops short by.

    const float wanted = length(move);
    // This also keeps a length of 0 out of the division below.
    if (wanted < shortestMove)
        return Vec3(0);
    const Vec3 direction = move / wanted;
    const auto hit = Physics::sphereCast({transform().position(), direction}, CollisionRadius, wanted, CollisionLayers);
    const float free = hit ? std::max(hit->distance - gap, 0.f) : wanted;
    transform().translate(direction * free);
    return hit ? projectOnPlane(direction * (wanted - free), hit->normal) : Vec3(0);
}

} // namespace game
