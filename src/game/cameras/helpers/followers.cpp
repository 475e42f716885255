/*
 * Keeps cameras, weather and other objects in step with a camera or the car. Camera poses and
 * fields of view are copied in the late update, after the updates have had their chance to change
 * them. copyPostCam instead hangs its followers on its own object, and points each copyField at
 * the camera there.
 */
#include "game/cameras/helpers/followers.hpp"

#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {

using namespace engine;

void copyField::replaceCam(Camera& camera) {
    targetCam = camera;
}

void copyField::onLateUpdate() {
    cam->fieldOfView = targetCam->fieldOfView;
    if (test)
        cam->farClip = smoothDamp(cam->farClip, field, refSpeed, speed, Time::delta());
}

void copyPostCam::refresh() {
    constexpr float rainLead = 5; // Metres ahead of the lens.
    const auto carry = [this](Transform& follower, float ahead) {
        follower.setParent(&transform());
        follower.setLocalPose({Axis::forward * ahead, Quat()});
    };
    if (rainPos)
        carry(*rainPos, rainLead);
    for (std::size_t i = 0; i < cloudsCamera.size(); ++i) {
        // `at` throws if field has fewer entries than cloudsCamera.
        field.at(i)->replaceCam(object().require<Camera>());
        carry(*cloudsCamera[i], 0);
    }
}

void copyCamPos::onStart() {
    if (const Camera* main = Camera::main())
        cam = main->transform();
}

void copyCamPos::onLateUpdate() {
    if (cam)
        transform().setPose(cam->drawnPose());
}

bool copyPos::findTarget() {
    if (const auto hub = gameplayManager::instance; !target && hub && hub->car)
        target = hub->car->transform();
    return bool(target);
}

void copyPos::onStart() {
    if (noParent)
        transform().setParent(nullptr);
    // A target set beforehand is dropped, so that findTarget looks up the player's car.
    target = nullptr;
    if (findTarget())
        transform().setPosition(target->drawnPose().position);
}

void copyPos::onUpdate() {
    if (!ignore && findTarget() && !lateUpdate)
        transform().setPosition(target->drawnPose().position);
}

void copyPos::onLateUpdate() {
    // `ignore` is not read here: it holds back onUpdate alone.
    if (!findTarget() || !lateUpdate)
        return;
    const Pose pose = target->drawnPose();
    transform().setPose({pose.position, copyRot ? pose.rotation : transform().rotation()});
}

} // namespace game
