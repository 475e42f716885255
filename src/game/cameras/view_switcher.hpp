#pragma once

#include "engine/core/object.hpp"
#include "game/cameras/camera_state.hpp"

namespace engine {
class Camera;
} // namespace engine

namespace game {

class QVL_Camera;
class QVL_CarControllerV3;

/// Owns the view: moves the main camera between the chase rig, the hood and the driver's seat. One to a scene.
class CameraChangeViewController : public engine::Component {
public:
    /// Raised by every `ChangeState`, also when the view stays the same.
    static inline engine::Event<CameraState> OnChangeCameraView;

    /// None in a scene without a switcher.
    static CameraState GetCameraState() { return _instance ? _instance->cameraState : CameraState::None; }

private:
    static inline engine::Ref<CameraChangeViewController> _instance;

    CameraState cameraState = CameraState::None;
};

} // namespace game
