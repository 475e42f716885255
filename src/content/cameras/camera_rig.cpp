#include "content/cameras/camera_rig.hpp"

#include "content/maps/kit/place.hpp"
#include "content/screens/widgets.hpp"
#include "engine/audio/listener.hpp"
#include "engine/core/resources.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "game/cameras/camera_change.hpp"
#include "game/cameras/camera_shake.hpp"
#include "game/cameras/driving_camera.hpp"
#include "game/cameras/helpers/followers.hpp"
#include "game/cameras/hood_camera.hpp"
#include "game/cameras/mode_cameras.hpp"
#include "game/cameras/obstacle_detector.hpp"
#include "game/cameras/view_switcher.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"

namespace content {
namespace {

using namespace engine;
using namespace game;

constexpr float sightRange = 5000;  // Metres.
constexpr int orbitAreaOrder = -10; // Under every other canvas.

/// Off until `cameraChange::GrassMaskCamera` wants it.
void addCabinCamera(Camera& main) {
    Object& object = main.object().addChild("carCam");
    object.setActive(false);
    auto& camera = object.add<Camera>();
    camera.depth = main.depth + 1;
    camera.clear = Camera::Clear::DepthOnly;
    camera.cullingMask = layerMask(layers::car);
    camera.nearClip = 0.01f;
    camera.farClip = 20;

    auto& lens = object.add<copyField>();
    lens.cam = camera;
    lens.targetCam = main;
}

Camera& addMainCamera(Object& pivot) {
    Object& object = pivot.addChild("Main Camera");
    object.tag = Camera::mainTag;
    auto& camera = object.add<Camera>();
    camera.fieldOfView = 50;
    camera.nearClip = 0.1f;
    camera.farClip = sightRange;
    object.add<AudioListener>();
    object.add<cameraDistance>();
    object.add<copyPostCam>();
    addCabinCamera(camera);
    return camera;
}

QVL_Camera& addChaseRig() {
    Object& root = Object::create("Camera rig");
    auto& rig = root.add<QVL_Camera>();
    rig.TPSPitch = 7;
    // Those of the close view, in which a scene opens: the rig takes them by itself only on a change of view.
    rig.TPSMinimumFOV = 35;
    rig.TPSMaximumFOV = 55;
    rig.TPSAutoFocus = false;
    // The view switcher has the driver's view. The anchor that the rig's own hood mode would stand on is at the car's
    // origin, so that mode would look out from under the floor.
    rig.useHoodCameraMode = false;
    rig.orbitReset = true;
    rig.minOrbitY = -12;
    rig.maxOrbitY = 70;
    rig.orbitXSpeed = 150;
    rig.orbitYSpeed = 100;
    rig.occlusionLayerMask = layers::solidWorld;
    rig.sightHeight = 0.9f; // A car's origin is on the road, where any kerb would hide it.
    rig.pivot = root.addChild("Pivot");
    rig.pivot->add<CameraShake>();

    auto& detector = root.add<ObsticleDetector>();
    detector.camera = rig;
    detector.layerMask = layers::solidWorld;
    detector.minDistance = 6; // Any nearer, and a low barrier behind the car would push its tail out of the picture.
    detector._useAngleControl = true;
    return rig;
}

void addViewSwitcher() {
    Object& object = Object::create("View switcher");
    auto& switcher = object.add<CameraChangeViewController>();
    auto& preset = object.add<CameraStartPreset>();
    preset._viewController = switcher;
    preset._cameraState = CameraState::CloseCamera;
}

void addOrbitArea(QVL_Camera& rig) {
    const auto area = screen("Orbit area", orbitAreaOrder).image({}, Color::clear).fill();
    area->takesPointers = true;
    area.add<EventTrigger>().drag.add(&rig, [&rig](const PointerEvent& finger) { rig.OnDrag(finger); });
}

void buildDriverAnchor(Object& root) {
    auto& body = root.add<Rigidbody>();
    body.setMass(0);
    body.useGravity = false;
    body.angularDrag = 0;
    body.maxAngularSpeed = infinity;

    auto& joint = root.add<FixedJoint>();
    joint.setConnectedAnchor({});

    auto& anchor = root.add<QVL_HoodCamera>();
    anchor.driveCam = true;
    anchor.joint = joint;
}

} // namespace

void addCameraRig(gameplayManager& hub) {
    QVL_Camera& rig = addChaseRig();
    hub.cam = rig;
    hub.camMain = addMainCamera(*rig.pivot);
    hub.mainPostCam = hub.camMain->object().get<copyPostCam>();
    // What the sky's billboards turn to: the pose of the camera that draws the scene.
    Object& clouds = Object::create("Clouds camera");
    clouds.add<copyCamPos>();
    hub.cloudsCamera = clouds.transform();
    addViewSwitcher();
    addOrbitArea(rig);
}

void addMapCameras(const Place& start) {
    constexpr Vec3 roadside{6, 2.5f, 20}; // Metres right, up and ahead of the start.
    Object& fixed = Object::create("Roadside camera");
    fixed.transform().setPose({start.pose().toWorld(roadside), start.pose().rotation});
    fixed.add<QVL_FixedCamera>();

    // Its long lens wants some distance, but a wall between it and the car sends the driving camera back to the chase.
    constexpr Vec3 orbit{0, 2.5f, -12}; // Metres from the car.
    constexpr Vec3 aim{0, 0.6f, 0};     // Metres above the car's origin.
    Object& cinematic = Object::create("Cinematic camera");
    auto& circler = cinematic.add<QVL_CinematicCamera>();
    circler.pivot = cinematic.addChild("Pivot");
    circler.pivot->transform().setLocalPose({orbit, lookRotation(aim - orbit)});
}

void registerDriverAnchor() {
    Resources::addPrefab(QVL_HoodCamera::prefabPath, &buildDriverAnchor);
}

} // namespace content
