#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/pointer_event.hpp"
#include "game/cameras/driving_camera.hpp"
#include "game/cameras/hood_camera.hpp"
#include "game/state/catalogue/car_data.hpp"
#include "game/state/force_time.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/time_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/driving_settings.hpp"

namespace game {

using namespace engine;

namespace {

using ControllerType = QVL_Settings::ControllerType;

// Factors on the orbit speeds, for each unit of an input.
constexpr float padAxisGain = 0.01f;
constexpr float mouseGain = 0.02f;
constexpr float stickGain = 0.02f;
constexpr float pixelGain = 0.001f;
constexpr float externalDragGain = 0.1f;

constexpr float recentreDelay = 2;     // Seconds.
constexpr float recentreSpeed = 25;    // km/h.
constexpr float orbitYawLag = 0.025f;  // Seconds.
constexpr float distanceLag = 0.4f;    // Seconds.
constexpr float widestViewSpeed = 150; // km/h.
constexpr float wallClearance = 0.2f;  // Metres.

Vec2 axes(std::string_view x, std::string_view y) {
    return {x.empty() ? 0 : Input::axis(x), y.empty() ? 0 : Input::axis(y)};
}

bool isLookingBack() {
    const QVL_Settings& settings = *QVL_Settings::Instance();
    if (settings.controllerType == ControllerType::XBox360One)
        return !settings.Xbox_lookBackKB.empty() && Input::isButtonHeld(settings.Xbox_lookBackKB);
    return settings.controllerType == ControllerType::Keyboard && Input::isHeld(settings.lookBackKB);
}

/// Scenery, or a body held still. A kinematic body that is moved has the speed of its move.
bool standsStill(const Collider& collider) {
    const Rigidbody* body = collider.body();
    return !body || (body->isKinematic() && body->velocity() == Vec3(0) && body->angularVelocity() == Vec3(0));
}

bool isSlowMotionOn() {
    const auto hub = gameplayManager::instance;
    return hub && hub->tForce && hub->tForce->force;
}

} // namespace

void QVL_Camera::orbitBy(Vec2 amount) {
    orbitX += amount.x * orbitXSpeed;
    orbitY -= amount.y * orbitYSpeed;
}

void QVL_Camera::lookAroundBy(Vec2 amount) {
    orbitBy(amount);
    if (hoodCam)
        hoodCam->OnDrag(amount.x * orbitXSpeed, amount.y * orbitXSpeed);
}

void QVL_Camera::OnDrag(const PointerEvent& pointer) {
    lookAroundBy(pointer.delta * pixelGain);
    orbitResetTimer = 0;
}

void QVL_Camera::OnDrag(float x, float y) {
    orbitBy(Vec2(x, y) * externalDragGain);
    orbitResetTimer = 0;
}

void QVL_Camera::readOrbitInput() {
    const auto readPad = [this](std::string_view changeButton, std::string_view x, std::string_view y) {
        if (!changeButton.empty() && Input::wasButtonPressed(changeButton))
            ChangeCamera();
        orbitBy(axes(x, y) * padAxisGain);
    };
    const QVL_Settings& settings = *QVL_Settings::Instance();
    if (settings.controllerType == ControllerType::PS4)
        readPad(settings.PS4_changeCameraKB, settings.PS4_mouseXInput, settings.PS4_mouseYInput);
    else if (settings.controllerType == ControllerType::XBox360One)
        readPad(settings.Xbox_changeCameraKB, settings.Xbox_mouseXInput, settings.Xbox_mouseYInput);
    else if (settings.controllerType == ControllerType::Keyboard)
        orbitBy(axes(settings.mouseXInput, settings.mouseYInput) * mouseGain);
    lookAroundBy(playerCar->gamepadRStick * stickGain);

    const float share = Time::unscaledDelta() * orbitSmooth;
    orbitX_Smoothed = lerp(orbitX_Smoothed, orbitX, share);
    orbitY_Smoothed = lerp(orbitY_Smoothed, orbitY, share);
}

void QVL_Camera::limitOrbit() {
    orbitY = clamp(orbitY, minOrbitY, maxOrbitY);
    if (orbitX != oldOrbitX || orbitY != oldOrbitY) {
        oldOrbitX = orbitX;
        oldOrbitY = orbitY;
        orbitResetTimer = recentreDelay;
    }
    if (orbitResetTimer > 0 && !isSlowMotionOn())
        orbitResetTimer -= Time::unscaledDelta();

    if (orbitReset && orbitResetTimer <= 0 && playerSpeed >= recentreSpeed) {
        orbitX = orbitY = 0;
        if (hoodCam)
            hoodCam->reset();
    }
}

/// The camera drops back under throttle, and closes in under braking and in the lull of a gear change.
void QVL_Camera::easeThrottleDistance() {
    constexpr float standstill = 0.1f; // m/s
    constexpr float closingHaste = 1.3f;
    constexpr float settlingSlack = 1.7f;
    const auto easeTo = [this](float metres, float lag) {
        additiondistanceGas =
            smoothDamp(additiondistanceGas, metres, refAdditionDistanceGas, lag, Time::unscaledDelta());
    };

    const bool moving = playerRigid->speed() > standstill;
    if (moving && (nowGearChange || nowBrake))
        easeTo(-maxAdditionDistanceGas, dampAdditionDistanceGas / closingHaste);
    else if (nowGearChange)
        return;
    else if (nowGas && !nowBrake)
        easeTo(maxAdditionDistanceGas, dampAdditionDistanceGas);
    else
        easeTo(0, dampAdditionDistanceGas * settlingSlack);
}

void QVL_Camera::easeDistance() {
    if (!modeDist)
        return;
    const auto easeTo = [this](float metres) {
        SetTPSDistance(smoothDamp(TPSDistance, metres, refDist, distanceLag, Time::unscaledDelta()));
    };
    const float target = modeDist->at(modeN) + additiondistanceGas * customCameraPresetGforceAffect;
    easeTo(target);
    if (!isCustomCameraPreset)
        return;

    easeTo(target + customCameraPresetDistance);
    TPSHeight = currentCarData().heightCam + customCameraPresetHeight;
    TPSMinimumFOV = customCameraPresetMinFov;
    TPSMaximumFOV = customCameraPresetMaxFov;
}

void QVL_Camera::swayWithGForce() {
    if (!useEnhanced) {
        TPSOffset = Vec3(0);
        return;
    }
    constexpr float shortestFrame = 0.0001f; // Seconds.
    const float dt = Time::delta();
    const Vec3 change = playerRigid->velocity() - previousVelocity;
    previousVelocity = playerRigid->velocity();
    const float strength = isCustomCameraPreset ? customCameraPresetGforceAffect : 1;
    const Vec3 pull = playerCar->transform().directionToLocal(change) * (strength / std::max(dt, shortestFrame));

    // One step in which the car's speed is not a number must not lose the camera for good.
    if (!isFinite(velocity) || !isFinite(TPSOffset)) {
        velocity = Vec3(0);
        TPSOffset.x = TPSOffset.y = 0;
    }
    TPSOffset.x = smoothDamp(TPSOffset.x, pull.x * gForceFactorX, velocity.x, smoothTime, dt);
    TPSOffset.y = smoothDamp(TPSOffset.y, pull.y * gForceFactorY, velocity.y, smoothTime, dt);
}

void QVL_Camera::chase() {
    if (std::exchange(lastDirection, playerCar->direction) != playerCar->direction && TPSAutoReverse)
        orbitX = orbitY = 0;

    const Pose car = playerCar->transform().drawnPose();
    if (wasCarPut(car))
        lookFromBehind(car);
    const float pitch = useOrbitInTPSCameraMode && orbitY != 0 ? orbitY_Smoothed : 0;
    const Quat bearing = fromEuler(pitch, chaseYaw(toEuler(car.rotation).y), 0);
    const Vec3 followed = (nowStunt ? savePos : car.position) + car.rotation * TPSOffset;
    const Vec3 chosen = followed - bearing * Axis::forward * TPSDistance + Axis::up * TPSHeight;
    if (TimeManager::GetTimeScale() != 0) {
        transform().setPosition(chosen);
        // Where a wall has drawn it in is where something that moves may stand in the way.
        keepInFrontOfWalls();
        riseOverPassersBy(transform().position());
        transform().setPosition(transform().position() + Axis::up * passerLift);
    }
    keepInFrontOfWalls();
    // Tipped down by as much as it rose, so that the car keeps its place in the picture; drawn in along the line of
    // sight, it looks down on the car as steeply as it did. Over the car's roof it looks ahead a little, to the road.
    constexpr float roofTilt = 0.8f;
    const Vec3 beside = transform().position();
    keepOutOfTheCar();
    const float tilt = downAtTheCar(beside) - downAtTheCar(chosen) +
                       roofTilt * (downAtTheCar(transform().position()) - downAtTheCar(beside));
    transform().setRotation(bearing * fromEuler(TPSPitch + tilt, 0, TPSYaw));
    targetFieldOfView = lerp(TPSMinimumFOV, TPSMaximumFOV, std::abs(playerSpeed) / widestViewSpeed);
}

/// Whether the car has been put where it is, at a start or a respawn, rather than driven there since the last frame.
bool QVL_Camera::wasCarPut(const Pose& car) {
    constexpr float slack = 4;         // Metres beyond what its speed explains.
    constexpr float sharpestTurn = 60; // Degrees in one frame: more than a spinning car turns at 6 frames a second.
    const std::optional<Pose> before = std::exchange(lastCarPose, car);
    const float speedBefore = std::exchange(lastCarSpeed, playerRigid->speed());
    if (!before)
        return false;
    const float reach = std::max(speedBefore, lastCarSpeed) * Time::delta() + slack;
    const float turn = 2 * std::acos(std::min(std::abs(glm::dot(before->rotation, car.rotation)), 1.f)) * radToDeg;
    return distance(before->position, car.position) > reach || turn > sharpestTurn;
}

/// Straight behind the car, with nothing of a swing, an orbit or a rise left over from where it was. Trailing the car's
/// heading as it does on the road, the camera would take most of a second to swing round from where it last stood, and
/// show a car just put back on the road from its side or its front.
void QVL_Camera::lookFromBehind(const Pose& car) {
    transform().setEuler({TPSPitch, toEuler(car.rotation).y, TPSYaw});
    yVelocity = 0;
    orbitX = orbitY = orbitX_Smoothed = orbitY_Smoothed = 0;
    passerLift = passerLiftSpeed = 0;
}

void QVL_Camera::keepInFrontOfWalls() {
    if (const auto obstacle = obstacleInSight(occlusionLayerMask))
        transform().setPosition(obstacle->point + obstacle->normal * wallClearance);
}

/// A wall that the car has backed up to draws the camera in along its line of sight, as far as into the car, where the
/// picture would be of its seats from inside its boot. The nearer the camera comes to the car's body, the higher it
/// must stand, until right beside it, it looks down over the roof.
void QVL_Camera::keepOutOfTheCar() {
    constexpr float roofClearance = 2; // Metres.
    if (!carShell)
        return;
    // The box round the body, however the car lies, where the car is drawn.
    const Transform& car = playerCar->transform();
    const Vec3 drawnShift = car.drawnPose().position - car.position();
    const Bounds body{carShell->bounds().min + drawnShift, carShell->bounds().max + drawnShift};
    const Vec3 eye = transform().position();
    const Vec2 across(eye.x, eye.z);
    const Vec2 gap = across - clamp(across, Vec2(body.min.x, body.min.z), Vec2(body.max.x, body.max.z));
    const float lowest = body.max.y + roofClearance - length(gap);
    if (eye.y >= lowest)
        return;

    float rise = lowest - eye.y;
    // Not through a roof overhead, nor a hammer or a gantry held still there. A swinging hammer or a bot over the car
    // goes by.
    for (const RayHit& above :
         Physics::raycastAll({eye, Axis::up}, rise + wallClearance, occlusionLayerMask, Triggers::Ignore))
        if (!above.collider->transform().isUnder(car) && standsStill(*above.collider)) {
            rise = std::max(above.distance - wallClearance, 0.f);
            break;
        }
    transform().setPosition(eye + Axis::up * rise);
}

/// Degrees below the level, from `eye` to the middle of the car.
float QVL_Camera::downAtTheCar(Vec3 eye) const {
    const Vec3 line = eye - playerCar->transform().drawnPose().toWorld(Axis::up * sightHeight);
    return std::atan2(line.y, glm::length(Vec2(line.x, line.z))) * radToDeg;
}

float QVL_Camera::chaseYaw(float carYaw) {
    const bool orbiting = useOrbitInTPSCameraMode && orbitX != 0;
    const float offset = orbiting ? orbitX_Smoothed : isLookingBack() ? 180 : 0;
    const float lag = orbiting ? orbitYawLag : 1 - TPSRotationDamping;
    return smoothDampAngle(rigYaw(), carYaw + offset, yVelocity, lag, Time::unscaledDelta());
}

/// Read off the sideways axis: the Euler yaw turns half round once the rig looks down by more than a right angle.
float QVL_Camera::rigYaw() const {
    const Vec3 side = transform().rotation() * fromEuler(0, 0, -TPSYaw) * Axis::right;
    return std::atan2(-side.z, side.x) * radToDeg;
}

/// A bot, a crate or a torn-off panel that comes between, or stands where the camera would be, moves on soon: the
/// camera rises at once until it sees the car over it, since even a few frames of the thing's back lose the car, and
/// settles back gently once it has gone.
void QVL_Camera::riseOverPassersBy(Vec3 eye) {
    constexpr float step = 0.5f;      // Metres between the heights that it tries.
    constexpr float highest = 4;      // Metres: over the tallest bot.
    constexpr float settleLag = 0.6f; // Seconds.
    float needed = 0;
    while (useOcclusion && needed < highest && passerByInSight(eye + Axis::up * needed))
        needed += step;
    if (needed > passerLift) {
        passerLift = needed;
        passerLiftSpeed = 0;
    } else
        passerLift = smoothDamp(passerLift, needed, passerLiftSpeed, settleLag, Time::unscaledDelta());
}

/// Whether something that moves, and is not the car, hides the car from `eye` or stands so close under it that the
/// picture would be its roof.
bool QVL_Camera::passerByInSight(Vec3 eye) const {
    constexpr float clearance = 1; // Metres.
    const Transform& car = playerCar->transform();
    const auto passes = [&car](const Collider& collider) {
        return !standsStill(collider) && !collider.transform().isUnder(car);
    };
    for (const Collider* near : Physics::overlapSphere(eye, clearance, occlusionLayerMask, Triggers::Ignore))
        if (passes(*near))
            return true;
    const Vec3 from = car.drawnPose().toWorld(Axis::up * sightHeight);
    const Vec3 line = eye - from;
    for (const RayHit& hit :
         Physics::raycastAll({from, normalized(line)}, length(line), occlusionLayerMask, Triggers::Ignore))
        if (passes(*hit.collider))
            return true;
    return false;
}

/// Only what stands still hides the car. A bot, a crate, a torn-off panel or a swinging hammer that passes between
/// moves on at once, and a camera that leapt in front of it would land on the car's roof, or be swept along before it:
/// the chase rises over those instead.
std::optional<RayHit> QVL_Camera::obstacleInSight(LayerMask mask) const {
    if (!useOcclusion)
        return std::nullopt;
    const Transform& car = playerCar->transform();
    const Vec3 from = car.drawnPose().toWorld(Axis::up * sightHeight);
    const Vec3 line = transform().drawnPose().position - from;
    for (RayHit& hit : Physics::raycastAll({from, normalized(line)}, length(line), mask, Triggers::Ignore))
        if (!hit.collider->transform().isUnder(car) && standsStill(*hit.collider))
            return std::move(hit);
    return std::nullopt;
}

} // namespace game
