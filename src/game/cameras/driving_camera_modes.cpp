/*
 * Switches the driving camera between its modes and moves it in each of them. ChangeCamera only
 * picks the next mode; ResetCamera puts the camera on that mode's mount or takes it off, and
 * runMode keeps it up to date from there. These last two first drop to TPS if the mount has gone,
 * since they dereference it afterwards. The modes share one rig and pass the view that they want
 * through targetFieldOfView.
 */
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "game/cameras/driving_camera.hpp"
#include "game/cameras/hood_camera.hpp"
#include "game/cameras/mode_cameras.hpp"
#include "game/layers.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {

using namespace engine;

namespace {

// ChangeCamera casts the numbers below this to modes, so TOP has to stay the last enumerator.
constexpr int modeCount = int(QVL_Camera::CameraMode::TOP) + 1;
constexpr float fixedFieldOfView = 60;     // Degrees.
constexpr float cinematicFieldOfView = 30; // Degrees.
constexpr float widestTopViewSpeed = 100;  // km/h.

} // namespace

// Steps on at least once and wraps to 0 after modeCount - 1. The loop ends because TPS is
// available whatever the settings. The count is kept apart from cameraMode, and the fallbacks to
// TPS below don't touch it, so the next change goes on from the mode that was left.
void QVL_Camera::ChangeCamera() {
    do
        cameraSwitchCount = cameraSwitchCount + 1 < modeCount ? cameraSwitchCount + 1 : 0;
    while (!isAvailable(CameraMode(cameraSwitchCount)));
    cameraMode = CameraMode(cameraSwitchCount);
}

bool QVL_Camera::isAvailable(CameraMode mode) const {
    switch (mode) {
    case CameraMode::TPS:
        return true;
    case CameraMode::FPS:
        return useHoodCameraMode && hoodCam;
    case CameraMode::WHEEL:
        return useWheelCameraMode && wheelCam;
    case CameraMode::FIXED:
        return useFixedCameraMode && fixedCam;
    case CameraMode::CINEMATIC:
        return useCinematicCameraMode && cinematicCam;
    case CameraMode::TOP:
        return useTopCameraMode;
    }
    return false;
}

void QVL_Camera::ResetCamera() {
    leaveModeWithoutMount();
    if (fixedCam)
        fixedCam->canTrackNow = false;
    pivot->transform().setLocalPose({});
    if (_cameraState != CameraState::HoodCamera)
        thisCam->transform().setLocalPose({});
    thisCam->orthographic = false;
    // The start rotation holds pitch in x and yaw in y, the other way round from the orbit angles.
    // It is zeroed once used, so the next reset starts from 0 unless it is set again.
    orbitX = TPSStartRotation.y;
    orbitY = TPSStartRotation.x;
    TPSStartRotation = Vec3(0);

    switch (cameraMode) {
    case CameraMode::TPS:
        transform().setParent(nullptr);
        targetFieldOfView = TPSMinimumFOV;
        break;
    case CameraMode::FPS:
        mountOn(hoodCam->transform(), hoodCameraFOV);
        hoodCam->FixShake();
        break;
    case CameraMode::WHEEL:
        mountOn(wheelCam->transform(), wheelCameraFOV);
        break;
    case CameraMode::FIXED:
        mountOn(fixedCam->transform(), fixedFieldOfView);
        fixedCam->canTrackNow = true;
        break;
    case CameraMode::CINEMATIC:
        mountOn(cinematicCam->pivot->transform(), cinematicFieldOfView);
        break;
    case CameraMode::TOP:
        transform().setParent(nullptr);
        transform().setPosition(playerCar->transform().position());
        targetFieldOfView = minimumOrtSize;
        break;
    }
}

void QVL_Camera::mountOn(Transform& mount, float fieldOfView) {
    transform().setParent(&mount);
    transform().setLocalPose({});
    targetFieldOfView = fieldOfView;
}

/// A mount can be missing from the start, or go with the car that it was on.
void QVL_Camera::leaveModeWithoutMount() {
    using enum CameraMode;
    if ((cameraMode == FPS && !hoodCam) || (cameraMode == WHEEL && !wheelCam) || (cameraMode == FIXED && !fixedCam) ||
        (cameraMode == CINEMATIC && !cinematicCam))
        cameraMode = TPS;
}

void QVL_Camera::runMode() {
    leaveModeWithoutMount();
    switch (cameraMode) {
    case CameraMode::TPS:
        if (useOrbitInTPSCameraMode)
            limitOrbit();
        chase();
        break;
    case CameraMode::FPS:
        if (useOrbitInHoodCameraMode)
            limitOrbit();
        // The orbit turns within the car's frame, so the view tilts and rolls with the car.
        transform().setRotation(playerCar->transform().rotation() * fromEuler(orbitY_Smoothed, orbitX_Smoothed, 0));
        break;
    case CameraMode::WHEEL:
        if (isCarHidden())
            cameraMode = CameraMode::TPS;
        break;
    case CameraMode::FIXED:
        fixedCam->transform().setParent(nullptr);
        if (isCarHidden())
            fixedCam->ChangePosition();
        break;
    case CameraMode::CINEMATIC:
        cinematicCam->transform().setParent(nullptr);
        targetFieldOfView = cinematicCam->targetFOV;
        if (isCarHidden())
            cameraMode = CameraMode::TPS;
        break;
    case CameraMode::TOP:
        lookFromAbove();
        break;
    }
}

bool QVL_Camera::isCarHidden() const {
    // The car's own layer is left out, or its body would count as hiding it.
    return obstacleInSight(~layers::playerCar).has_value();
}

void QVL_Camera::lookFromAbove() {
    // Reversing counts like driving forwards. At 50 km/h haste is 0.5, which puts the size halfway
    // between its limits and the view half of maximumZDistanceOffset ahead of the car; above 100
    // km/h neither grows any further.
    const float haste = clamp01(std::abs(playerSpeed) / widestTopViewSpeed);
    thisCam->orthographic = useOrthoForTopCamera;
    thisCam->orthographicSize = targetFieldOfView = lerp(minimumOrtSize, maximumOrtSize, haste);
    const Vec3 ahead = playerCar->transform().drawnPose().toWorld(Axis::forward * maximumZDistanceOffset * haste);
    transform().setPose({ahead, fromEuler(topCameraAngle)});
    pivot->transform().setLocalPosition({0, 0, -topCameraDistance});
}

} // namespace game
