#pragma once

#include "engine/core/component.hpp"
#include "game/layers.hpp"

namespace engine {
class Camera;
} // namespace engine

namespace game {

/// What the camera button and the gamepad press.
class cameraChange : public engine::Component {
public:
    static inline engine::Ref<cameraChange> instance;
    static inline engine::StaticEvent<> OnClick;

    int QVL_Layer = layers::car; ///< What `GrassMaskCamera` takes from the main camera.

    void change() { OnClick.raise(); }
    /// In the driver view, leaves the car to a second camera that draws it over the scene, so that no grass shows
    /// through its floor; in any other, undoes that.
    void GrassMaskCamera();

private:
    void onCreate() override { instance = this; }
    void onStart() override;
    void findCameras();

    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Transform> carCam; ///< The second camera: the main one's first child.
};

/// Keeps the camera on its object from drawing two layers of small things far away.
class cameraDistance : public engine::Component {
public:
    int layer1 = 21;
    int distance1 = 250; ///< Metres.
    int layer2 = 27;
    int distance2 = 100; ///< Metres.

private:
    void onEnable() override;
};

} // namespace game
