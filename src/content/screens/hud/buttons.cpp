#include "content/screens/hud/hud_parts.hpp"
#include "content/screens/menus/showcase_screen.hpp"
#include "content/screens/widget_parts.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/graphics/graphic.hpp"
#include "game/cameras/camera_change.hpp"
#include "game/garage/showcase_window.hpp"
#include "game/hud/features/small_buttons.hpp"
#include "game/hud/fly_button.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/hud/headlights_button.hpp"
#include "game/hud/hinge_motor_button.hpp"
#include "game/hud/minimap.hpp"
#include "game/hud/turret_shot_button.hpp"
#include "game/hud/tween_step_button.hpp"
#include "game/hud/views/button_views.hpp"
#include "game/hud/views/panel_views.hpp"
#include "game/hud/winch_button.hpp"
#include "game/menus/tweens/bounce_attention.hpp"
#include "game/modes/scenario/respawn_helpers.hpp"
#include "game/replay/record_box.hpp"
#include "game/state/force_time.hpp"
#include "game/state/gameplay/reset_button.hpp"

namespace content {

using namespace engine;
using namespace game;

namespace {

/// The map of the scene under the arrow of the car, masked to the frame's circle.
void addMapPicture(const Box& frame) {
    constexpr float arrowSize = 36;
    const auto window = frame.image(roundedSprite(Hud::minimapSize / 2 - 2)).named("Map window").fill(2);
    window.add<Mask>(Mask::Shape::Graphic, false);
    auto& map = window.add<miniMapController>();
    const Box parent = window.box("Map");
    map._minimapParent = parent.object().transform();
    map.minimap = parent.image({}, Color::white.withAlpha(0.9f)).named("Picture").object().transform();
    const Box arrow = window.box("Arrow");
    arrow.rect().setSize(Vec2(arrowSize));
    // It points down, so that the turn of 180 degrees that a car heading north gets points it up.
    arrow.image(headingSprite(), Theme::accent)
        .named("Heading")
        .at(Anchor::Center)
        .size(arrowSize, arrowSize)
        .object()
        .transform()
        .setLocalEuler({0, 0, 180});
    map.arrow = arrow.object().transform();
}

/// Each button carries the record box flow's part; a scene with the timeline binds the same buttons itself.
Widget<Button> recorderButton(const Widget<Button>& button, bool recorderBtn::*flag) {
    auto& part = button.add<recorderBtn>();
    part.*flag = true;
    button->clicked.add(&part, &recorderBtn::click);
    return button;
}

} // namespace

void addMinimapFrame(const Hud& hud) {
    constexpr float pauseScale = 0.36f; // Of the icon, in the corner of a frame that shows a map.
    // Where the scene has no map the frame is only the pause button, as big as the HUD's other buttons.
    const bool showsMap = MinimapScenePreset::exists(Scene::active().name());
    const auto frame = hud.minimap.iconButton("pause", showsMap ? Hud::minimapSize : Hud::buttonSize, Theme::hudPanel)
                           .named("Minimap");
    hud.holder.MinimapView = frame.add<MinimapView>();
    hud.holder.MinimapView->_button = frame;
    // The pause sign is a pause button of its own; the rest of the frame pauses too.
    Text& sign = *frame.object().getInChildren<Text>();
    sign.object().name = "Pause";
    sign.takesPointers = true;
    sign.object().add<Button>().clicked.add(&sign.object().add<clickPause>(), &clickPause::click);
    if (!showsMap) {
        frame.at(Anchor::TopLeft); // In line with the toolbar.
        return;
    }
    addMapPicture(frame);
    // The frame still opens the pause menu, as its sign in the corner says.
    Transform& pause = sign.transform();
    pause.setAsLastSibling();
    pause.setLocalScale(Vec3(pauseScale));
    pause.setLocalPosition(Vec3(Hud::minimapSize * 0.33f, Hud::minimapSize * 0.33f, 0));
}

void addChangeCarButton(const Hud& hud) {
    const auto button = hudButton(hud.toolbar, "Change car", "directions_car");
    hud.holder.ChangeCarButton = button.add<ChangeCarButton>();
    hud.holder.ChangeCarButton->_button = button;
}

void addShowcaseButton(const Hud& hud) {
    if (!hasShowcase())
        return;
    const auto button = hudButton(hud.toolbar, "Showroom", "view_carousel");
    button->clicked.add(&*button, [] {
        if (ShowcaseWindow::instance)
            ShowcaseWindow::instance->Open();
    });
}

void addCameraButton(const Hud& hud) {
    const auto button = hudButton(hud.actions, "Camera", "videocam");
    button->clicked.add(&button.add<cameraChange>(), &cameraChange::change);
}

void addDroneButton(const Hud& hud) {
    const auto button = hudButton(hud.features, "Fly drone", "flight");
    button->clicked.add(&button.add<droneBtn>(), &droneBtn::click);
}

void addRespawnButton(const Hud& hud) {
    const auto button = hudButton(hud.actions, "Respawn", "replay");
    button.rect().setPivot(Vec2(0.5f));
    button.add<resetButton>();
    // In a scenario the click also stops the hint that begs for it, and the wait for the next.
    button->clicked.add(&*button, [] {
        if (RespawnHelper* helper = Object::findAny<RespawnHelper>())
            helper->OnRespawnButtonClicked();
    });
    auto& bounce = button.add<BounceAttention>();
    bounce.setEnabled(false);
    hud.holder.RespawnButtonAnimation = button.add<RespawnButtonAnimation>();
    hud.holder.RespawnButtonAnimation->_bounceAttention = bounce;
}

void addVehicleButtons(const Hud& hud) {
    // Their watchers sit on the HUD's root, which stays active while the buttons come and go with the car.
    const auto fire = hudButton(hud.actions, "Fire", "gps_fixed").hidden();
    auto& shot = hud.holder.object().addChild("Fire button").add<TurretShotButtton>();
    shot._shotButton = fire;
    shot._shotImage = fire.part<Text>("Icon");
    hud.holder.TurretShotButtton = shot;

    const auto fly = hudButton(hud.actions, "Fly", "flight_takeoff").hidden();
    auto& flight = hud.holder.object().addChild("Fly button").add<FlyButton>();
    flight._flyButton = fly;
    flight._flyImage = fly.part<Text>("Icon");
    hud.holder.FlyButton = flight;
}

void addStepButtonHolder(const Hud& hud) {
    // The row stays active, so that its refresher hears every car change; a button hides itself for a car without
    // moving parts, and would not.
    const Box row = hud.tray.row(Theme::small).named("Step buttons");
    hud.holder.TweenStepButtons = row->transform();
    const auto button = hudButton(row, "Moving parts", "swap_vert");
    auto& step = button.add<TweenStepButton>();
    step._controllerID = 0;
    row.add<TweenStepButtonRefresher>()._tweenStepButtons = {step};
    hudButton(row, "Doors", "sensor_door").add<HingeMotorButton>();
    hudButton(row, "Lights", "highlight").add<HeadlightsButton>();
}

void addWinchButton(const Hud& hud) {
    constexpr float captionSize = 15;
    const auto button = hudButton(hud.actions, "Winch", "anchor");
    auto& winch = button.add<winchBtn>();
    winch.icn = button.part<Text>("Icon");
    winch.txt = button.hudText("START\nWINCH", captionSize).at(Anchor::Bottom, {0, -captionSize * 2.4f});
    winch.colors = {Theme::text, Theme::accent, Theme::danger};
    button->clicked.add(&winch, &winchBtn::click);
}

void addRecorderBox(const Hud& hud) {
    constexpr float boxButtonSize = 48;
    // In the tray, where the toolbar's row, already full, need not make room for it.
    const Box plate =
        hud.tray.hudPlate("Recorder").padding({Theme::small, Theme::small, 0, 0}).height(Hud::buttonSize).hidden();
    auto& box = plate.add<RecorderBox>();
    box.startRecordBtn =
        recorderButton(plate.iconButton("fiber_manual_record", boxButtonSize, Theme::danger).named("Record"),
                       &recorderBtn::startRecordBtn);
    box.stopRecordBtn =
        recorderButton(plate.iconButton("stop", boxButtonSize, Theme::danger).named("Stop recording").hidden(),
                       &recorderBtn::stopRecordBtn);
    box.secundomer = plate.text("00:00:00", Theme::button).width(120);
    box.closeRecordBtn =
        recorderButton(plate.iconButton("close", boxButtonSize, Theme::hudPanel).named("Close recorder"),
                       &recorderBtn::closeRecordBtn);
    hud.holder.RecorderBox = box;
}

void addReplayButton(const Hud& hud) {
    hud.holder.RecorderBox->openRecordBtn =
        recorderButton(hudButton(hud.features, "Replay", "movie"), &recorderBtn::firstRecordBtn);
}

void addSlowMotionSlider(const Hud& hud) {
    const Box plate = hud.tray.hudPlate("Slow motion").padding({Theme::gap, 0}).hidden();
    plate.icon("slow_motion_video");
    hud.holder.TimeChanger = plate.add<TimeChanger>();
    hud.holder.TimeChanger->Slider = plate.slider(0.5f);

    // Under the HUD it rests while the HUD is hidden, and so leaves a panel's pause alone.
    Object& control = hud.holder.object().addChild("Time control");
    auto& time = control.add<forceTime>();
    time.currentrSlider = hud.holder.TimeChanger->Slider;
    time.onoffText = {control.addChild("Stopped"), control.addChild("Running")};
    hud.holder.tForce = time;
}

} // namespace content
