#include "content/cameras/replay_tools.hpp"

#include "content/cameras/fly_stick.hpp"
#include "content/cameras/shipped_takes.hpp"
#include "content/screens/hud/hud.hpp"
#include "content/screens/widgets.hpp"
#include "engine/core/resources.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/controls/slider.hpp"
#include "engine/ui/text/text.hpp"
#include "game/cameras/camera_shake.hpp"
#include "game/cameras/driving_camera.hpp"
#include "game/cameras/free/replay_camera.hpp"
#include "game/cameras/helpers/camera_recorder.hpp"
#include "game/cameras/helpers/facing.hpp"
#include "game/cameras/helpers/followers.hpp"
#include "game/replay/gameplay_recorder.hpp"
#include "game/replay/mirk_recorder.hpp"
#include "game/replay/record_box.hpp"
#include "game/replay/recorder.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/input/ui_joystick.hpp"

namespace content {
namespace {

using namespace engine;
using namespace game;

constexpr float holdButtonSize = 88;
constexpr float barButtonSize = 64;
constexpr Vec3 holderPlace{-3, 1.8f, 0}; // Metres: the free camera starts 8 m to the car's side, at head height.
constexpr float slowestReplay = 0.1f;    // Times real speed.
constexpr float fastestReplay = 2;

/// It follows the car, and looks at it from the side until the player flies it elsewhere.
Camera& addFreeCamera(const Camera& main) {
    Object& root = Object::create("Replay camera rig");
    root.add<copyPos>().lateUpdate = true;
    Object& holder = root.addChild("Holder");
    holder.transform().setLocalPosition(holderPlace);
    auto& shake = holder.add<CameraShake>();
    shake.rotationAmplitude = 0;

    Object& eye = holder.addChild("Replay camera");
    eye.tag = Camera::mainTag;
    auto& camera = eye.add<Camera>();
    camera.nearClip = main.nearClip;
    camera.farClip = main.farClip;
    camera.setEnabled(false);
    // The replay's start plays the path that it has recorded.
    eye.add<cameraRecorder>().syncMode = true;
    auto& free = eye.add<freeLookCamera>();
    free.cam = camera;
    free.brownian = shake;
    return camera;
}

void addHoldButtons(const Box& parent) {
    const Box buttons = parent.grid(Vec2(holdButtonSize), 2, Theme::gap).inset(Anchor::BottomRight, Theme::large);
    const auto add = [&](std::string_view icon, bool zooms, void (valueTransitor::*press)()) {
        const auto button = buttons.iconButton(icon, holdButtonSize, Theme::hudPanel);
        auto& transitor = button.add<valueTransitor>();
        transitor.isField = zooms;
        transitor.isUp = !zooms;
        auto& trigger = button.add<EventTrigger>();
        trigger.pointerDown.add(&transitor, [&transitor, press](const PointerEvent&) { (transitor.*press)(); });
        trigger.pointerUp.add(&transitor, [&transitor](const PointerEvent&) { transitor.off(); });
    };
    add("zoom_in", true, &valueTransitor::plus);
    add("arrow_upward", false, &valueTransitor::plus);
    add("zoom_out", true, &valueTransitor::minus);
    add("arrow_downward", false, &valueTransitor::minus);
}

Widget<Button> playerButton(const Box& parent, std::string_view icon, std::string name, bool recorderBtn::*flag) {
    const auto button = parent.iconButton(icon, barButtonSize, Theme::hudPanel).named(std::move(name));
    auto& part = button.add<recorderBtn>();
    part.*flag = true;
    button->clicked.add(&part, &recorderBtn::click);
    return button;
}

/// Play, pause and replay, the clock and the speed of the replay, along the bottom.
void addPlayerBar(const Box& parent, playerMirkRecorder& flow) {
    const Box bar = parent.hudPlate("Replay player").padding({Theme::gap, Theme::gap, Theme::small, Theme::small});
    bar.at(Anchor::Bottom, {0, Theme::bannerSize.y + Theme::small});
    playerButton(bar, "replay", "Watch again", &recorderBtn::replayRecordBtn);
    playerButton(bar, "play_arrow", "Play replay", &recorderBtn::playRecordBtn);
    // Shown at first, for its part hides it as the screen opens and takes it up as the pause button.
    playerButton(bar, "pause", "Pause replay", &recorderBtn::pauseRecordBtn);
    flow.secundomer2 = bar.text("00:00:00", Theme::button).width(120);

    bar.icon("speed");
    const auto speed = bar.slider(1, slowestReplay, fastestReplay).named("Replay speed").width(220);
    // On this screen only: it sets the time scale every frame.
    auto& scale = speed.add<sliderTimeScale>();
    scale.slider = speed;
    scale.scale = 1;
    speed->changed.add(&scale, [&scale](float) { scale.gotScale(); });
}

/// The camera path's icon, in the colour of what it is doing: red while it records, blue while it is flown, grey else.
class CameraPathLamp final : public Component {
public:
    Ref<cameraRecorder> path;
    Ref<Text> lamp;

private:
    // A path that comes to its end by itself leaves `mod` as it was while flown.
    void onUpdate() override {
        lamp->setColor(path->nowRecording || path->nowPlaying ? path->mod : cameraRecorder::stoppedColor);
    }
};

/// Records a flight of the free camera, and flies it again, also each time the replay starts.
void addCameraPathButtons(const Box& parent, cameraRecorder& path) {
    const Box row = parent.hudPlate("Camera path").inset(Anchor::Top);
    const auto lamp = row.icon("videocam", Theme::iconSize, path.mod).named("Camera path lamp");
    auto& shows = lamp.add<CameraPathLamp>();
    shows.path = path;
    shows.lamp = lamp;
    row.iconButton("fiber_manual_record", Theme::controlHeight, Theme::hudPanel)
        .named("Record camera path")
        ->clicked.add(&path, &cameraRecorder::startRecord);
    row.iconButton("play_arrow", Theme::controlHeight, Theme::hudPanel)
        .named("Play camera path")
        ->clicked.add(&path, &cameraRecorder::playRecord);
    row.iconButton("stop", Theme::controlHeight, Theme::hudPanel)
        .named("Stop camera path")
        ->clicked.add(&path, &cameraRecorder::stopPlaying);
}

/// Over the car while the free camera is on, so that it is easily found: a tag that always turns to the camera.
void addReplayMarker(Object& view) {
    constexpr float above = 2.6f;          // Metres over the car's origin.
    constexpr Vec2 size{40, 30};           // Units of the tag.
    constexpr float metresPerUnit = 0.02f; // In the world.
    constexpr float facingScale = 0.08f;   // That its holder gives the sign.
    Object& marker = view.addChild("Replay marker");
    marker.add<copyPos>().lateUpdate = true;
    Object& holder = marker.addChild("Facing");
    holder.transform().setLocalPosition({0, above, 0});
    holder.add<LookAtBehaviour>().cam = true;
    Object& sign = holder.addChild("Sign");
    Object& tag = sign.addChild("Tag");
    // The holder faces the camera, and a canvas is read from behind.
    tag.transform().setLocalPose({{}, fromEuler(0, 180, 0)});
    const Box plate = worldScreen(tag, size, metresPerUnit / facingScale).hudPlate("Replay tag").fill();
    plate.icon("videocam", 26, Theme::accent);
}

void addReplayScreen(mirkRecorder& front, playerMirkRecorder& flow) {
    // Shown together while the free camera is on.
    Object& view = Object::create("Replay view");
    view.setActive(false);
    front.mobileCanvas = view;
    addReplayMarker(view);
    Object& root = view.addChild("Replay screen");
    const Box safeArea = screen(root);
    auto& screenPart = root.add<canvasReplay>();

    const Box controls = safeArea.box("Replay controls");
    screenPart.uiHolder = controls.object();
    screenPart.group = controls.add<CanvasGroup>();
    controls.hudText({"Hud/Replay", "REPLAY"}, 36, Theme::accent).inset(Anchor::TopLeft);
    front.joyLeft = addFlyStick(controls, "Replay move stick", Anchor::BottomLeft);
    front.joyRight = addFlyStick(controls, "Replay turn stick", Anchor::TopRight, "3d_rotation");
    addHoldButtons(controls);
    addPlayerBar(controls, flow);
    if (front.rigCamComp)
        addCameraPathButtons(controls, front.rigCamComp->object().require<cameraRecorder>());

    const Box corner = controls.row().inset(Anchor::TopLeft).at(Anchor::TopLeft, {Theme::margin, -96});
    corner.iconButton("visibility_off", Theme::controlHeight, Theme::hudPanel)
        .named("Hide replay controls")
        ->clicked.add(&screenPart, &canvasReplay::hide);
    corner.iconButton("close", Theme::controlHeight, Theme::hudPanel)
        .named("Close replay")
        ->clicked.add(&screenPart, &canvasReplay::close);

    const auto reveal =
        safeArea.iconButton("visibility", Theme::controlHeight, Theme::hudPanel).named("Show replay controls");
    reveal.inset(Anchor::TopLeft).hidden();
    reveal->clicked.add(&screenPart, &canvasReplay::show);
    screenPart.title = reveal.object();
}

/// Its record and stop buttons are the HUD's; its own window holds the sliders, play and pause.
void addTimeline(gameplayRecorder& timeline) {
    const Box window = screen("Replay timeline").hudPlate("Timeline").named("Timeline window").hidden();
    window.padding({Theme::gap, Theme::gap, Theme::small, Theme::small}).height(barButtonSize + 2 * Theme::small);
    // Above the HUD's record box, which holds the clock and the close button.
    window.at(Anchor::Bottom, {0, Theme::bannerSize.y + Theme::small + Hud::buttonSize + Theme::gap});
    timeline.sliderWindow = window.object();

    const auto play = window.iconButton("play_arrow", barButtonSize, Theme::hudPanel).named("Play replay");
    play->clicked.add(&timeline, &gameplayRecorder::clickPlayRecord);
    const auto pause = window.iconButton("pause", barButtonSize, Theme::hudPanel).named("Pause replay").hidden();
    pause->clicked.add(&timeline, &gameplayRecorder::clickPauseRecord);
    timeline.playRecordBtn = play.object();
    timeline.pauseRecordBtn = pause.object();

    const Box sliders = window.column(Theme::small).width(420);
    const auto scrub = sliders.slider().named("Replay scrub");
    scrub->setWholeNumbers(true);
    scrub->changed.add(&timeline, [&timeline](float frame) { timeline.onSliderChange(static_cast<int>(frame)); });
    timeline.slider = scrub;
    // A thin bar under the scrubber, filled as far as the playback has come.
    const auto filled = sliders.progressBar(0).named("Replay progress fill");
    Object& bar = filled->transform().parent()->object();
    bar.name = "Replay progress";
    auto& progress = bar.add<Slider>();
    progress.fill = filled->object().require<RectTransform>();
    progress.setInteractable(false);
    timeline.sliderFake = progress;
}

} // namespace

void addReplayTools(gameplayManager& hub, ReplayPanel panel, std::string shippedTake) {
    if (panel == ReplayPanel::None)
        return;
    Object& tools = Object::create("Replay tools");
    auto& front = tools.add<mirkRecorder>();
    front.nameRecord = std::move(shippedTake);
    front.qvlCam = hub.cam;
    // The cabin's camera is the one in the rig that follows the main camera's field of view.
    front.cloudsCam = hub.camMain->transform().find("carCam")->object().require<copyField>();
    front.useMobileButton = true;

    if (panel == ReplayPanel::Timeline) {
        addTimeline(tools.add<gameplayRecorder>());
        return;
    }
    auto& flow = tools.add<playerMirkRecorder>();
    front.rigCamComp = addFreeCamera(*hub.camMain);
    addReplayScreen(front, flow);
}

void registerReplayRecords() {
    Resources::add<QVL_Records>(QVL_Records::path, [] { return QVL_Records{}; });
    registerShippedTakes();
}

} // namespace content
