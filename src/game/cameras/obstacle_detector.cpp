/*
 * Each physics step feels behind the car with a sphere and eases the rig's distance towards what
 * fits in front of the wall. If slopes are minded, it also eases height and pitch towards a lift
 * that grows with the slope. The resting values are read from the rig a little after enabling, and
 * nothing is eased before then. A change of car replaces the resting distance and height but
 * leaves the pitch.
 */
#include "game/cameras/obstacle_detector.hpp"

#include "engine/core/time.hpp"
#include "engine/physics/physics.hpp"
#include "game/cameras/driving_camera.hpp"
#include "game/state/catalogue/car_data.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {

using namespace engine;

void ObsticleDetector::onEnable() {
    gameplayManager::OnChangeCar.add(this, &ObsticleDetector::takeNewCar);
    startRoutine(takeStartValues());
}

void ObsticleDetector::onDisable() {
    gameplayManager::OnChangeCar.remove(this, &ObsticleDetector::takeNewCar);
}

Routine ObsticleDetector::takeStartValues() {
    co_await endOfFrame();
    co_await endOfFrame();
    maxDistance = camera->TPSDistance;
    _startHeaight = camera->TPSHeight;
    _startPitch = camera->TPSPitch;
    _startValUpdated = true;
}

void ObsticleDetector::takeNewCar(QVL_CarControllerV3&) {
    const CarData& record = currentCarData();
    maxDistance = camera->TPSDistance = record.distCam;
    _startHeaight = camera->TPSHeight = record.heightCam;
}

void ObsticleDetector::onPhysicsStep() {
    if (!_startValUpdated)
        return;
    if (!target && camera->playerCar)
        target = camera->playerCar->transform();
    if (!target)
        return;
    // Unscaled time keeps the easing at its pace when the game's time is slowed.
    const float share = Time::unscaledDelta() * ScaleSpeed;
    if (_useAngleControl && camera->oldOrbitY == 0)
        liftOnSlope(share);
    keepOffWalls(share);
}

void ObsticleDetector::liftOnSlope(float share) {
    constexpr float level = 5; // Degrees of slope that go unheeded.
    constexpr float pitchPerSlope = 0.5f;

    // The angle has no sign, so climbing and descending lift the camera alike.
    const float slope = angleBetween(target->forward(), projectOnPlane(target->forward(), Axis::up));
    // Past the threshold the whole slope counts, not just the excess: 4 degrees give 0, while 10
    // give 10, which at a heightKoef of 0.1 means 1 m of lift and 5 degrees of pitch.
    const float heeded = slope > level ? slope : 0;
    camera->TPSHeight = lerp(camera->TPSHeight, _startHeaight + heeded * heightKoef, share);
    camera->TPSPitch = lerp(camera->TPSPitch, _startPitch + heeded * pitchPerSlope, share);
}

void ObsticleDetector::keepOffWalls(float share) {
    const Vec3 from = target->position();
    const auto hit = Physics::sphereCast({from, -transform().forward()}, _sphereRadius, maxDistance, layerMask);
    // Without a hit only this flag changes, and the distance stays as it was left.
    camera->fixedTPSDistanse = hit.has_value();
    if (!hit)
        return;
    // With a radius of 1 m, a wall met 5.5 m away leaves 3.5 m; one met at 3 m leaves 1 m, which
    // the clamp raises to minDistance.
    const float room = distance(hit->point, from) - 2 * _sphereRadius;
    camera->TPSDistance = lerp(camera->TPSDistance, clamp(room, minDistance, maxDistance), share);
}

} // namespace game
