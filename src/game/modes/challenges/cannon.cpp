/*
 * Moves and turns a cannon, fires its balls, and switches the camera holder between cannon and
 * car. Controls set the throttle and turn that each physics step applies, while the shot countdown
 * runs per frame and picks the sprites' colour.
 */
#include "game/modes/challenges/cannon.hpp"

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/math/random.hpp"
#include "engine/render/effects/sprite_renderer.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {

using namespace engine;

namespace {

constexpr float shortestWait = 0.6f; // Seconds between two shots.
constexpr float longestWait = 1.9f;
constexpr float nearlyReady = 0.4f; // Seconds left when the colour changes.

} // namespace

void cannonMove::onPhysicsStep() {
    const float step = Time::delta();
    transform().translate(transform().up() * (speed * static_cast<float>(gasN) * step));
    // The angle is summed in rot and set whole, so a rotation given to the transform elsewhere is
    // overwritten at the next step.
    rot.y += step * speedRot * static_cast<float>(rotN);
    transform().setLocalEuler(rot);
}

void checkCannonShot::drawShotTime() {
    shotTime = Random::global().range(shortestWait, longestWait);
}

void checkCannonShot::onUpdate() {
    if (shotTime <= 0)
        return;
    shotTime -= Time::delta();
    // With 0.4 s or more left the first colour shows, below that the second; a list too short for
    // the index leaves the tint alone.
    const std::size_t shown = shotTime >= nearlyReady ? 0 : 1;
    if (shown >= colors.size())
        return;
    for (const Ref<SpriteRenderer>& sprite : renders)
        if (sprite)
            sprite->tint = colors[shown];
}

void checkCannonShot::fire() {
    if (shoted)
        return;
    if (cannonBall && shotPos)
        cannonBall.instantiate(shotPos->pose());
    drawShotTime();
}

void cameraChangeCannon::onStart() {
    if (gameplayManager::instance && gameplayManager::instance->car)
        car = gameplayManager::instance->car->transform();
}

void cameraChangeCannon::clickCam() {
    n = n > 0 ? 0 : 1;
    Transform* holder = n == 1 ? car.get() : cannon.get();
    if (!camHolder || !holder)
        return;
    camHolder->setParent(holder);
    camHolder->setLocalPosition({});
    // Pitch and roll are levelled, but the holder keeps its local yaw.
    camHolder->setLocalEuler({0, camHolder->localEuler().y, 0});
}

void cannonbalCam::onCreate() {
    // This happens once, at creation, so the camera switch must already exist when a ball appears.
    if (cameraChangeCannon::instance)
        cameraChangeCannon::instance->cannonBallTarget = target;
}

} // namespace game
