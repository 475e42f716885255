#include "game/cameras/camera_change.hpp"

#include "engine/render/camera.hpp"
#include "game/cameras/hood_camera.hpp"

namespace game {

using namespace engine;

void cameraChange::onStart() {
    findCameras();
}

void cameraChange::findCameras() {
    mainCamera = Camera::main();
    // Shown during a level's opening flight, the button starts while the flight's camera is the main one, which
    // carries no second camera (its first child, if any, is something else): the driving camera's is taken when it
    // is first wanted.
    carCam = nullptr;
    if (mainCamera && mainCamera->transform().childCount() > 0)
        if (Transform& first = mainCamera->transform().child(0); first.object().get<Camera>())
            carCam = first;
}

void cameraChange::GrassMaskCamera() {
    if (!carCam)
        findCameras();
    if (!carCam)
        return;
    const auto* anchor = Object::findAny<QVL_HoodCamera>();
    const bool inCabin = anchor && anchor->move;
    carCam->object().setActive(inCabin);
    if (inCabin)
        mainCamera->cullingMask &= ~layerMask(QVL_Layer);
    else
        mainCamera->cullingMask |= layerMask(QVL_Layer);
}

void cameraDistance::onEnable() {
    auto& distances = object().require<Camera>().layerCullDistances;
    distances.fill(0);
    distances.at(layer1) = float(distance1);
    distances.at(layer2) = float(distance2);
}

} // namespace game
