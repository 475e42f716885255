/*
 * Takes a car for the chase rig, frames it and eases towards that framing. GetTarget gathers the
 * car's body, shell and mode cameras, and takes distance and height from the car's record. Each
 * frame onUpdate eases speed, lens and distance, and onLateUpdate sways the offset, runs the
 * current mode and, if asked, steps to the next one. Routines started by GetTarget adjust the same
 * distance and height over several frames, so those fields have more than one writer.
 */
#include "game/cameras/driving_camera.hpp"

#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "game/cameras/get_bounds.hpp"
#include "game/cameras/mode_cameras.hpp"
#include "game/cameras/view_switcher.hpp"
#include "game/layers.hpp"
#include "game/state/catalogue/car_data.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {

using namespace engine;

namespace {

constexpr std::array<float, 2> restFieldsOfView{35, 60};  // Degrees, close and far.
constexpr std::array<float, 2> speedFieldsOfView{55, 90}; // Likewise.
constexpr float cannonFieldOfView = 60;                   // Degrees.
constexpr float farViewApproach = 1.2f; // Metres: the far view owes its name to its wider lens, and stands nearer.
constexpr float easingRate = 5;         // Per second, of the speed and the field of view.
constexpr float autoChangePeriod = 10;  // Seconds.

/// Metres of distance and height for each metre of a thing's largest half-extent.
constexpr Vec2 leadFraming{2.55f, 0.75f};
constexpr Vec2 towedFraming{2.75f, 0.6f};
constexpr float focusTime = 3;      // Seconds.
constexpr float trainFocusTime = 5; // Seconds.

} // namespace

void QVL_Camera::onCreate() {
    Camera = thisCam = object().getInChildren<engine::Camera>();
}

void QVL_Camera::onEnable() {
    OnQZNCameraSpawned.raise(object());
    CameraChangeViewController::OnChangeCameraView.add(this, &QVL_Camera::noteView);
}

void QVL_Camera::onDisable() {
    CameraChangeViewController::OnChangeCameraView.remove(this, &QVL_Camera::noteView);
}

void QVL_Camera::onStart() {
    // Equal limits keep the field of view at 60 degrees whatever the speed.
    if (cannonCam)
        TPSMinimumFOV = TPSMaximumFOV = cannonFieldOfView;
}

void QVL_Camera::SetTarget(QVL_CarControllerV3& car) {
    // A cannon's rig ignores the car passed in and starts afresh on the one it holds; without one,
    // GetTarget returns at once.
    if (!cannonCam) {
        if (playerCar)
            return;
        playerCar = car;
    }
    if (!thisCam)
        thisCam = object().getInChildren<engine::Camera>();
    GetTarget();
}

void QVL_Camera::SetTarget(Object& car) {
    // In the hood and driver views the camera is not below the rig, and must not be forgotten for that.
    if (auto* camera = object().getInChildren<engine::Camera>())
        thisCam = camera;
    SetTarget(car.require<QVL_CarControllerV3>());
}

void QVL_Camera::RemoveTarget() {
    transform().setParent(nullptr);
    playerCar = nullptr;
    playerRigid = nullptr;
}

void QVL_Camera::GetTarget() {
    if (!playerCar)
        return;
    if (TPSAutoFocus)
        startRoutine(AutoFocus());
    startRoutine(restoreFramingLater());

    playerRigid = playerCar->object().get<Rigidbody>();
    wheelCam = playerCar->object().getInChildren<QVL_WheelCamera>();
    fixedCam = Object::findAny<QVL_FixedCamera>();
    cinematicCam = Object::findAny<QVL_CinematicCamera>();
    findShell();
    // A scene opens with the camera behind the car, not swinging round to it.
    if (!modeDist)
        transform().setEuler({TPSPitch, playerCar->transform().euler().y, TPSYaw});
    // Wherever the car goes before the chase first sees it, the chase starts from behind it.
    lastCarPose = playerCar->transform().drawnPose();
    lastCarSpeed = 0;
    ResetCamera();

    const CarData& record = currentCarData();
    SetTPSDistance(record.distCam);
    TPSHeight = record.heightCam;
    // Built from TPSDistance rather than the record, since SetTPSDistance leaves it alone while
    // fixedTPSDistanse is on. A distance of 6 gives 6 for the close view and 4.8 for the far.
    modeDist = {TPSDistance, TPSDistance - farViewApproach};
    modeFowMin = restFieldsOfView;
    modeFowMax = speedFieldsOfView;
    if (cannonCam)
        modeFowMin = modeFowMax = {cannonFieldOfView, cannonFieldOfView};
}

void QVL_Camera::findShell() {
    carShell = nullptr;
    // If several colliders match, the last one found is kept; if none does, carShell stays null
    // and keepOutOfTheCar does nothing.
    for (MeshCollider* shell : playerCar->object().getAllInChildren<MeshCollider>())
        if (shell->object().layer() == layers::carBody && !shell->isTrigger())
            carShell = shell;
}

void QVL_Camera::changeMode() {
    if (!modeDist)
        return;
    modeN = 1 - modeN;
    TPSMinimumFOV = modeFowMin.at(modeN);
    TPSMaximumFOV = modeFowMax.at(modeN);
}

void QVL_Camera::SetTPSDistance(float metres) {
    if (!fixedTPSDistanse)
        TPSDistance = metres;
}

void QVL_Camera::onUpdate() {
    if (const auto hub = gameplayManager::instance; !playerCar && hub && hub->car) {
        playerCar = hub->car;
        playerRigid = playerCar->object().get<Rigidbody>();
        SetTarget(playerCar->object());
    }
    const bool hasCar = playerCar && playerRigid;
    if (hasCar)
        easeThrottleDistance();
    // Comes before the return below, so that switching rendering off still reaches the camera's
    // object, with or without a car.
    thisCam->object().setActive(isRendering);
    if (!isRendering || !hasCar)
        return;

    // At 50 frames a second this is 0.1, so each frame closes a tenth of the remaining gap.
    const float share = easingRate * Time::unscaledDelta();
    readOrbitInput();
    playerSpeed = lerp(playerSpeed, playerCar->speed, share);
    playerVelocity = playerCar->transform().directionToLocal(playerRigid->velocity());
    if (!isOnBoard(_cameraState))
        thisCam->fieldOfView = lerp(thisCam->fieldOfView, targetFieldOfView, share);
    easeDistance();
}

void QVL_Camera::onLateUpdate() {
    if (!playerCar || !playerRigid)
        return;
    // Goes first because chase() adds TPSOffset to the point it follows, and would otherwise use
    // the last frame's sway.
    swayWithGForce();
    runMode();
    // The exchange stores the new mode and hands back the old, so the reset runs once per change.
    // A change made further down is noticed in the next frame.
    if (std::exchange(lastCameraMode, cameraMode) != cameraMode)
        ResetCamera();

    autoChangeCameraTimer += Time::unscaledDelta();
    if (useAutoChangeCamera && autoChangeCameraTimer > autoChangePeriod) {
        autoChangeCameraTimer = 0;
        ChangeCamera();
    }
}

Routine QVL_Camera::AutoFocus() {
    return AutoFocus(playerCar->transform());
}

Routine QVL_Camera::AutoFocus(const Transform& bounds) {
    // A half-extent of 2 metres asks for a distance of 5.1 and a height of 1.5.
    return easeFraming(leadFraming * QVL_GetBounds::MaxBoundsExtent(bounds), focusTime);
}

Routine QVL_Camera::AutoFocus(const Transform& bounds1, const Transform& bounds2) {
    // With half-extents of 2 and 3 metres, the distance is 5.1 + 8.25 = 13.35 and the height 1.5 +
    // 1.8 = 3.3.
    return easeFraming(leadFraming * QVL_GetBounds::MaxBoundsExtent(bounds1) +
                           towedFraming * QVL_GetBounds::MaxBoundsExtent(bounds2),
                       focusTime);
}

Routine QVL_Camera::AutoFocus(const Transform& bounds1, const Transform& bounds2, const Transform& bounds3) {
    const float extent = QVL_GetBounds::MaxBoundsExtent(bounds1) + QVL_GetBounds::MaxBoundsExtent(bounds2) +
                         QVL_GetBounds::MaxBoundsExtent(bounds3);
    return easeFraming(towedFraming * extent, trainFocusTime);
}

Routine QVL_Camera::easeFraming(Vec2 distanceAndHeight, float duration) {
    // Each frame closes a share dt of the gap, so the framing nears its goal without quite
    // reaching it: about 95 percent of the way after 3 seconds, if nothing else moves it.
    for (float left = duration; left > 0;) {
        const float dt = Time::unscaledDelta();
        left -= dt;
        SetTPSDistance(lerp(TPSDistance, distanceAndHeight.x, dt));
        TPSHeight = lerp(TPSHeight, distanceAndHeight.y, dt);
        co_await nextFrame();
    }
}

/// Whatever else has set the distance and height while the car was being loaded, its record has the last word.
Routine QVL_Camera::restoreFramingLater() {
    constexpr float delay = 1;         // Seconds.
    constexpr float blendTime = 0.5f;  // Seconds.
    constexpr float tolerance = 0.05f; // Metres.

    co_await realSeconds(delay);
    // The car may have been removed during the wait, and the framing is then left alone.
    if (!playerCar)
        co_return;
    // The blend runs from these stored values, not the current ones, so other writers in the
    // meantime don't bend its course.
    const Vec2 from{TPSDistance, TPSHeight};
    const Vec2 to{currentCarData().distCam, currentCarData().heightCam};
    if (std::abs(from.x - to.x) <= tolerance && std::abs(from.y - to.y) <= tolerance)
        co_return;

    for (float elapsed = 0; elapsed < blendTime;) {
        elapsed += Time::unscaledDelta();
        TPSDistance = lerp(from.x, to.x, elapsed / blendTime);
        TPSHeight = lerp(from.y, to.y, elapsed / blendTime);
        co_await nextFrame();
    }
    // Settles exactly on the record's values, whatever share the last step reached.
    TPSDistance = to.x;
    TPSHeight = to.y;
}

} // namespace game
