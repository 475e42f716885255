/*
 * Puts the main camera on one of several mounts by changing its parent, local pose and near clip.
 * The key, the click event, the menus and a change of car all end in ChangeState, which records
 * the view, moves the camera, tells the rig and then raises the event. Every frame the local
 * position is written again for the current view. UpdateVariables has to run before a view is set,
 * as it finds the mounts on the car.
 */
#include "game/cameras/view_switcher.hpp"

#include "engine/core/resources.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "game/cameras/camera_change.hpp"
#include "game/cameras/driving_camera.hpp"
#include "game/cameras/hood_camera.hpp"
#include "game/menus/menu_controller.hpp"
#include "game/menus/settings_controller.hpp"
#include "game/sound/bus.hpp"
#include "game/state/catalogue/car_data.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {

using namespace engine;

namespace {

constexpr float onBoardFieldOfView = 75; // Degrees.

// Metres.
constexpr float driverNearClip = 0.01f;
constexpr float hoodNearClip = 0.2f;
constexpr float chaseNearClip = 0.1f;

} // namespace

// The first switcher created becomes the shared one. The state is only recorded here: the camera
// does not move until ChangeState is called.
void CameraChangeViewController::onCreate() {
    if (!_instance)
        _instance = this;
    cameraState = CameraState::CloseCamera;
}

void CameraChangeViewController::onEnable() {
    cameraChange::OnClick.add(this, &CameraChangeViewController::nextView);
    gameplayManager::OnChangeCar.add(this, &CameraChangeViewController::takeNewCar);
    menuController::OnChangeMenuPanel.add(this, &CameraChangeViewController::onMenuPanel);
    SettingsController::OnChangeMenuPanel.add(this, &CameraChangeViewController::onMenuPanel);
}

void CameraChangeViewController::onDisable() {
    cameraChange::OnClick.remove(this, &CameraChangeViewController::nextView);
    gameplayManager::OnChangeCar.remove(this, &CameraChangeViewController::takeNewCar);
    menuController::OnChangeMenuPanel.remove(this, &CameraChangeViewController::onMenuPanel);
    SettingsController::OnChangeMenuPanel.remove(this, &CameraChangeViewController::onMenuPanel);
}

void CameraChangeViewController::onMenuPanel(MenuPanelType panel) {
    // The camera settings are tried out on the close view.
    if (panel == MenuPanelType::CameraSettings)
        ChangeState(CameraState::CloseCamera);
}

void CameraChangeViewController::onStart() {
    // Both cameras are looked up first, because UpdateVariables hands the car to the rig at once.
    cam = gameplayManager::instance->cam;
    camMain = Camera::main();
    UpdateVariables(*gameplayManager::instance->car);
}

void CameraChangeViewController::onUpdate() {
    if (Input::wasPressed(Key::C))
        nextView();
    // In the chase views this reads the car's record afresh, so a change to DefCameraPosition
    // shows on the next frame. The hood and driver positions are copies taken with the car.
    camMain->transform().setLocalPosition(localPositionIn(cameraState));
}

// The reset comes last: it hangs the camera on the rig's pivot, and so takes it off the old car if
// the player was looking from the hood or the seat.
void CameraChangeViewController::takeNewCar(QVL_CarControllerV3& car) {
    cam->RemoveTarget();
    UpdateVariables(car);
    ResetCamera();
}

void CameraChangeViewController::UpdateVariables(QVL_CarControllerV3& car) {
    Transform& root = car.transform();
    driverCam = Resources::prefab(QVL_HoodCamera::prefabPath).instantiate(root.pose(), &root).transform();
    // The hood mount is found by its place in the tree, so it must remain the first child of the
    // car's root.
    carHoodTransform = root.child(0);
    hoodCameraPosition = currentCarData().hoodCamera;
    driverCameraPosition = currentCarData().driverCamera;
    cam->fixedTPSDistanse = false;
    cam->SetTarget(car);
}

void CameraChangeViewController::ChangeState(CameraState view) {
    // nextView passes the current state plus one, so a step on from the hood lands here and wraps
    // round to the driver's seat.
    if (view > CameraState::HoodCamera)
        view = CameraState::DriverCamera;
    const CameraState previous = std::exchange(cameraState, view);
    ChangeCameraPosition(view);
    // changeMode is not told which view is wanted, so it may run only on a real change into the
    // close or far view. Opening the camera settings while already in the close view must not
    // trigger it.
    if (view != previous && (view == CameraState::CloseCamera || view == CameraState::FarCamera))
        cam->changeMode();
    // Raised last, so that listeners find the state and the camera already in the new view.
    OnChangeCameraView.raise(view);
}

void CameraChangeViewController::ChangeCameraPosition(CameraState view) {
    const auto mountOn = [&](Transform& mount, float nearClip) {
        // The parent is set before the pose, since the pose is meant relative to the new mount.
        camMain->transform().setParent(&mount);
        camMain->transform().setLocalPose({localPositionIn(view), Quat()});
        camMain->nearClip = nearClip;
    };
    if (view == CameraState::DriverCamera)
        mountOn(*driverCam, driverNearClip);
    else if (view == CameraState::HoodCamera)
        mountOn(*carHoodTransform, hoodNearClip);
    else
        mountOn(cam->pivot->transform(), chaseNearClip);

    // The chase views leave the field of view alone here.
    if (isOnBoard(view))
        camMain->fieldOfView = onBoardFieldOfView;

    // For the sound the hood counts as outside, although it shares its field of view with the
    // driver's seat.
    if (Bus::instance && view == CameraState::DriverCamera)
        Bus::instance->insideCar();
    else if (Bus::instance)
        Bus::instance->outsideCar();
}

Vec3 CameraChangeViewController::localPositionIn(CameraState view) const {
    if (view == CameraState::DriverCamera)
        return driverCameraPosition;
    // The close and far views share one position under the pivot, so only the rig's mode sets them
    // apart.
    return view == CameraState::HoodCamera ? hoodCameraPosition : currentCarData().DefCameraPosition;
}

void CameraStartPreset::onStart() {
    // ChangeState uses the cameras that the controller's onStart looks up. Waiting for the end of
    // the frame lets that run first, whichever of the two components starts earlier.
    startRoutine([this]() -> Routine {
        co_await endOfFrame();
        _viewController->ChangeState(_cameraState);
    });
}

} // namespace game
