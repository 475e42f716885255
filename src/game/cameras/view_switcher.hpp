#pragma once

#include "engine/core/object.hpp"
#include "game/cameras/camera_state.hpp"

namespace engine {
class Camera;
} // namespace engine

namespace game {

class QVL_Camera;
class QVL_CarControllerV3;
enum class MenuPanelType;

/// Owns the view: moves the main camera between the chase rig, the hood and the driver's seat. One to a scene.
class CameraChangeViewController : public engine::Component {
public:
    /// Raised by every `ChangeState`, also when the view stays the same.
    static inline engine::StaticEvent<CameraState> OnChangeCameraView;

    /// None in a scene without a switcher.
    static CameraState GetCameraState() { return _instance ? _instance->cameraState : CameraState::None; }

    /// Anything past the hood view means the driver's.
    void ChangeState(CameraState view);
    void ResetCamera() { ChangeState(CameraState::CloseCamera); }
    /// Moves the main camera, and tells nobody.
    void ChangeCameraPosition(CameraState view);

private:
    static inline engine::Ref<CameraChangeViewController> _instance;

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

    void nextView() { ChangeState(CameraState(int(cameraState) + 1)); }
    void onMenuPanel(MenuPanelType panel);
    void takeNewCar(QVL_CarControllerV3& car);
    void UpdateVariables(QVL_CarControllerV3& car);
    engine::Vec3 localPositionIn(CameraState view) const;

    CameraState cameraState = CameraState::None;
    engine::Ref<QVL_Camera> cam;
    engine::Ref<engine::Camera> camMain;
    engine::Ref<engine::Transform> carHoodTransform;
    engine::Ref<engine::Transform> driverCam;
    engine::Vec3 hoodCameraPosition{0};
    engine::Vec3 driverCameraPosition{0};
};

/// The view that a scene takes after its first frame. Only the close or the far one: any other would leave the rig
/// showing each of the two in place of the other.
class CameraStartPreset : public engine::Component {
public:
    CameraState _cameraState = CameraState::FarCamera;
    engine::Ref<CameraChangeViewController> _viewController;

private:
    void onStart() override;
};

} // namespace game
