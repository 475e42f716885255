/*
 * Builds a free-flying camera and the screen that steers it, and hands both to the gameplay hub.
 * The camera is made first, because the look pad, the stick and the hold buttons are all tied to
 * it. Camera and screen start inactive. The hub's `camMain` must be set before the call, since the
 * drone copies its clip planes.
 */
#include "content/cameras/drone.hpp"

#include "content/cameras/fly_stick.hpp"
#include "content/screens/widgets.hpp"
#include "engine/render/camera.hpp"
#include "game/cameras/camera_change.hpp"
#include "game/cameras/free/drone_camera.hpp"
#include "game/cameras/free/look_pad.hpp"
#include "game/cameras/helpers/followers.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/input/ui_joystick.hpp"

namespace content {
namespace {

using namespace engine;
using namespace game;

constexpr float holdButtonSize = 88;

FreelookCamera& addDroneCamera(const Camera& main) {
    Object& object = Object::create("Drone");
    // Switched off before it gets the main camera's tag, so this function never leaves a second
    // active object with that tag.
    object.setActive(false);
    object.tag = Camera::mainTag;
    auto& camera = object.add<Camera>();
    camera.nearClip = main.nearClip;
    camera.farClip = main.farClip;
    object.add<cameraDistance>();
    object.add<copyPostCam>();

    auto& drone = object.add<FreelookCamera>();
    drone.cam = camera;
    drone.LockCursor = false;
    drone.verticalSpeed = 25;
    drone.fieldSpeed = 0.5f;
    drone.CollisionRadius = 0.3f;
    drone.CollisionLayers = layers::solidWorld;
    return drone;
}

// The image is clear but takes pointers: the pad fills its parent to catch drags, not to be seen.
void addLookPad(const Box& parent, FreelookCamera& drone) {
    const auto area = parent.image({}, Color::clear).named("Look pad").fill();
    area->takesPointers = true;
    auto& pad = area.add<lookpadCanvas>();
    pad.eventTrigger = area.add<EventTrigger>();
    pad.sensitivity = 0.0012f;
    pad.gamePlay = true;
    pad.freelookCam = drone;
}

void addHoldButtons(const Box& parent, FlyingCamera& drone) {
    using Action = void (FlyingCamera::*)();
    const Box buttons = parent.grid(Vec2(holdButtonSize), 2, Theme::gap).inset(Anchor::BottomRight, Theme::large);
    // `press` and `release` are captured by value, since they are gone once this lambda returns.
    // `drone` is captured by reference, so the camera has to exist for as long as the buttons can
    // be used.
    const auto add = [&](std::string_view icon, Action press, Action release) {
        auto& trigger = buttons.iconButton(icon, holdButtonSize, Theme::hudPanel).add<EventTrigger>();
        trigger.pointerDown.add(&drone, [&drone, press](const PointerEvent&) { (drone.*press)(); });
        trigger.pointerUp.add(&drone, [&drone, release](const PointerEvent&) { (drone.*release)(); });
    };
    // Both zoom buttons share the release `fieldUp`, and both height buttons share `CamUp`; just
    // the press tells the direction.
    add("zoom_in", &FlyingCamera::upFieldPress, &FlyingCamera::fieldUp);
    add("arrow_upward", &FlyingCamera::upCamPress, &FlyingCamera::CamUp);
    add("zoom_out", &FlyingCamera::downFieldPress, &FlyingCamera::fieldUp);
    add("arrow_downward", &FlyingCamera::downCamPress, &FlyingCamera::CamUp);
}

void addScreenButtons(const Box& parent, gameplayManager& hub) {
    const Box row = parent.row().inset(Anchor::TopRight);
    // These buttons call the hub and not the drone, as the hub holds the camera, the screen and
    // the controls' group.
    const auto add = [&](std::string_view icon, std::string name, void (gameplayManager::*action)()) {
        row.iconButton(icon, Theme::controlHeight, Theme::hudPanel).named(std::move(name))->clicked.add(&hub, action);
    };
    add("visibility_off", "Hide drone controls", &gameplayManager::alphaDroneChange);
    add("close", "Close drone", &gameplayManager::closeDrone);
}

} // namespace

void addDrone(gameplayManager& hub) {
    FreelookCamera& drone = addDroneCamera(*hub.camMain);
    hub.freeCam = drone.object();
    hub.freeCamMain = drone;

    hub.droneCanvas = Object::create("Drone screen");
    hub.droneCanvas->setActive(false);
    const Box safeArea = screen(*hub.droneCanvas);
    addLookPad(safeArea, drone);
    // Placed beside the controls box and not in it, so the `CanvasGroup` added below does not
    // cover the title.
    hub.gameTitle = safeArea.hudText("DENTWORKS", 36).inset(Anchor::TopLeft).hidden().object();

    const Box controls = safeArea.box("Drone controls");
    hub.droneGroup = controls.add<CanvasGroup>();
    drone.joystick = addFlyStick(controls, "Drone stick", Anchor::BottomLeft);
    addHoldButtons(controls, drone);
    addScreenButtons(controls, hub);
}

} // namespace content
