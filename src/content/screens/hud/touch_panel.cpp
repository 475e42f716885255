/*
 * Builds the on-screen driving controls: pedals, handbrake, nitro, arrows, steering wheel,
 * joystick, steering slider and gear buttons. Places come from the Spot table; put turns a spot
 * into a box, putPlate gives it a look, and addPad adds the key bindings and the glow that make it
 * a button. Several controls are alternatives that share a place, and those start hidden.
 * addTouchPanel makes the pads and the wheel, then hands them with the rest to one
 * QVL_MobileButtons, and gives both gas pedals to the HUD's holder as well.
 */
#include "content/screens/hud/hud_art.hpp"
#include "content/screens/hud/hud_parts.hpp"
#include "content/screens/widget_parts.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/hud/gauges.hpp"
#include "game/hud/slider_controller.hpp"
#include "game/vehicles/car/driving_settings.hpp"
#include "game/vehicles/input/mobile_buttons.hpp"
#include "game/vehicles/input/ui_controller.hpp"
#include "game/vehicles/input/ui_joystick.hpp"
#include "game/vehicles/input/ui_steering_wheel.hpp"

namespace content {

using namespace engine;
using namespace game;

namespace {

/// Where a control lies: its corner of the screen, how far it is from that corner's two edges, and its size.
struct Spot {
    Anchor corner;
    Vec2 inset;
    Vec2 size;
};

constexpr float edge = Theme::margin;
constexpr Spot gasSpot{Anchor::BottomRight, {edge, edge}, {116, 196}};
// The handbrake sits centred above this pedal: 160 + 148 / 2 and 188 + 92 / 2 both give 234 from
// the right edge. Move one and the other has to follow.
constexpr Spot brakeSpot{Anchor::BottomRight, {160, edge}, {148, 128}};
constexpr Spot handbrakeSpot{Anchor::BottomRight, {188, 172}, {92, 92}};
constexpr Spot nitroSpot{Anchor::BottomRight, {40, 240}, {84, 84}};
constexpr Spot leftSpot{Anchor::BottomLeft, {edge, edge}, {136, 128}};
constexpr Spot rightSpot{Anchor::BottomLeft, {176, edge}, {136, 128}};
// The wheel, the joystick and the slider lie over the two arrows' corner, so showing one of them
// together with the arrows would stack the controls.
constexpr Spot wheelSpot{Anchor::BottomLeft, {40, edge}, {256, 256}};
constexpr Spot joystickSpot{Anchor::BottomLeft, {72, 64}, {184, 184}};
constexpr Spot sliderSpot{Anchor::BottomLeft, {edge, 40}, {300, 96}};

constexpr float plateRadius = 28;
constexpr float knobSize = 80;
constexpr float heldScale = 0.95f;
constexpr Color nitroBlue = Color::hex(0x4FC3FF);
constexpr Color faint = Theme::text.withAlpha(0.3f);
// White leaves a plate's own colour as it is, so a pressed pad is not tinted: its glow shows the
// press instead.
constexpr ControlTints padTints{.hovered{1.6f, 1.6f, 1.6f, 1.15f}, .pressed = Color::white, .disabled{1, 1, 1, 0.4f}};

/// With its pivot in its middle, about which it turns and shrinks.
Box put(const Box& panel, std::string name, const Spot& spot) {
    const Box made = panel.box(std::move(name)).at(spot.corner).size(spot.size.x, spot.size.y);
    // Scaling and turning go about the pivot. With the pivot in the middle, a held pad shrinks
    // evenly instead of sliding towards its corner.
    made->setPivot(Vec2(0.5f));
    // The position is that of the middle, so half the size is added to the inset. The factor is -1
    // along a right edge and 1 along a left or bottom one, which always leads inwards: the
    // handbrake's {188, 172} with size 92 gives {-234, 218}.
    made->setAnchoredPosition((1.f - 2.f * toShare(spot.corner)) * (spot.inset + spot.size / 2.f));
    return made;
}

Box putPlate(const Box& panel, std::string name, const Spot& spot, float radius) {
    const Box plate = put(panel, std::move(name), spot);
    addPlate(plate, radius, Theme::hudPanel);
    plate.image(frameSprite(radius, 2), faint)
        .named("Rim")
        .fill()
        ->setGradient(Color::white.withAlpha(0.45f), Color::white);
    return plate;
}

/// A plate that lights up and sinks while a finger or one of its keys holds it.
Widget<QVL_UIController> addPad(const Box& panel, std::string name, const Spot& spot, Color light, Key key,
                                Key secondKey = Key::None) {
    // Square spots become circles, the others rounded plates: the handbrake's 92 by 92 gives a
    // radius of 46, the gas pedal's 116 by 196 gives plateRadius.
    const float radius = spot.size.x == spot.size.y ? spot.size.x / 2 : plateRadius;
    const Box plate = putPlate(panel, std::move(name), spot, radius);
    const auto glow = plate.image(roundedSprite(radius), light.withAlpha(0.7f)).named("Glow").fill();
    glow->setGradient({1, 0.8f, 0.7f}, Color::white.withAlpha(0.25f));
    // The bright frame and the halo are children of the glow, so the one CanvasGroup on it fades
    // them together.
    glow.image(frameSprite(radius, 3), light).fill();
    addHalo(glow, radius, 14, light.withAlpha(0.5f));
    plate.add<Button>().tints = padTints;

    auto& pad = plate.add<QVL_UIController>();
    pad._keyCode = key;
    pad.secondKeyCode = secondKey;
    pad.changeSize = pad.changeAlpha = true;
    // The size a held pad goes to, as a scale: 0.95 makes the gas pedal about 110 units wide
    // instead of 116.
    pad.newSize = heldScale;
    pad.initAlpha = 0;
    pad.groupCanvas = glow.add<CanvasGroup>();
    // Starts at the same value as initAlpha, so that the pad is dark before the first touch.
    pad.groupCanvas->setAlpha(0);
    return pad;
}

/// The ribs of a pedal, from its foot up.
void addTread(const Box& pedal, int ribs) {
    // Ribs start 20 units up and are a pitch apart. Five on the gas pedal end at 20 + 4 * 20 + 8 =
    // 108 of its 196 units, which leaves the top for the arrow; the lower brake pedal has room for
    // two.
    constexpr float thickness = 8;
    constexpr float pitch = 20;
    for (int rib = 0; rib < ribs; ++rib)
        pedal.image(roundedSprite(thickness / 2), faint)
            .named("Rib")
            .at(Anchor::Bottom, {0, 20 + rib * pitch})
            .size(pedal->size().x - 48, thickness);
}

Widget<QVL_UIController> addGasPedal(const Box& panel, std::string name) {
    const auto pedal = addPad(panel, std::move(name), gasSpot, Theme::accent, Key::W, Key::UpArrow);
    pedal->_buttonType = QVL_UIController::ButtonType::Gas;
    addTread(pedal, 5);
    pedal.icon("keyboard_double_arrow_up", 60).at(Anchor::Top, {0, -14});
    return pedal;
}

/// The higher up it is held, the more throttle it gives.
Widget<QVL_UIController> addGradualGasPedal(const Box& panel) {
    // An ordinary gas pedal with a slider on top: it keeps the spot, keys and button type of the
    // simple one, so only one of the two should be shown at a time.
    const auto pedal = addGasPedal(panel, "Gradual gas").hidden();
    const auto level = pedal.image(roundedSprite(plateRadius), Theme::accent.withAlpha(0.7f)).named("Level").fill();
    level->setFillMethod(FillMethod::FromBottom);
    // Added last, the level would cover the ribs, the arrow and the glow; as the first child it is
    // drawn beneath them.
    level->transform().setAsFirstSibling();
    Slider& slider = pedal.add<Slider>();
    slider.direction = Direction::BottomToTop;
    slider.fill = level.rect();
    slider.tints = padTints;
    return pedal;
}

Widget<QVL_UIController> addBrakePedal(const Box& panel) {
    const auto pedal = addPad(panel, "Brake", brakeSpot, Theme::danger, Key::S, Key::DownArrow);
    pedal->_buttonType = QVL_UIController::ButtonType::Break;
    addTread(pedal, 2);
    pedal.icon("keyboard_double_arrow_down", 60).at(Anchor::Top, {0, -10});
    return pedal;
}

// The key comes from the driving settings, unlike those of the pedals and arrows, which are fixed
// here.
Widget<QVL_UIController> addHandbrake(const Box& panel, Key key) {
    const auto pad = addPad(panel, "Handbrake", handbrakeSpot, Theme::danger, key);
    pad.image(brakeSignSprite(), Theme::text).at(Anchor::Center).size(64, 64);
    pad.text("P", {Typeface::Bold, 26, Anchor::Center, false}).fill({1, 0, 0, 0});
    return pad;
}

Widget<QVL_UIController> addNitro(const Box& panel, std::string name, Key key) {
    const auto pad = addPad(panel, std::move(name), nitroSpot, nitroBlue, key).hidden();
    pad.icon("local_fire_department", 48, nitroBlue).at(Anchor::Center);
    return pad;
}

// Hands back the pad it was given, so that a pad can be made and marked in one expression.
Widget<QVL_UIController> withArrow(const Widget<QVL_UIController>& pad, std::string_view icon) {
    pad.icon(icon, 96).at(Anchor::Center);
    return pad;
}

Box addKnob(const Box& track) {
    const auto knob =
        track.image(roundedSprite(knobSize / 2), Color::hex(0xE9EDF4)).named("Knob").size(knobSize, knobSize);
    knob->setGradient({0.78f, 0.8f, 0.86f}, Color::white);
    addHalo(knob, knobSize / 2, 10, Color::black.withAlpha(0.4f));
    knob.image(ringSprite(0.24f), Theme::accent).at(Anchor::Center).size(36, 36);
    return knob;
}

void addSideArrows(const Box& plate) {
    plate.icon("chevron_left", 48, Theme::text.withAlpha(0.7f)).at(Anchor::Left, {4, 0});
    plate.icon("chevron_right", 48, Theme::text.withAlpha(0.7f)).at(Anchor::Right, {-4, 0});
}

QVL_UISteeringWheelController& addWheel(const Box& panel) {
    const Box wheel = put(panel, "Steering wheel", wheelSpot).hidden();
    wheel.add<SpriteImage>(steeringWheelSprite(), Color::white.withAlpha(0.88f));
    return wheel.add<QVL_UISteeringWheelController>();
}

QVL_UIJoystick& addJoystick(const Box& panel) {
    const Box circle = putPlate(panel, "Joystick", joystickSpot, joystickSpot.size.x / 2).hidden();
    addSideArrows(circle);
    auto& stick = circle.add<QVL_UIJoystick>();
    stick.backgroundSprite = circle;
    stick.handleSprite = addKnob(circle);
    return stick;
}

Slider& addSteeringSlider(const Box& panel) {
    const float radius = sliderSpot.size.y / 2;
    const Box plate = putPlate(panel, "Steering slider", sliderSpot, radius).hidden();
    addSideArrows(plate);
    Slider& slider = plate.add<Slider>();
    // The rail is inset by half the plate's height, 48 units, so the knob's middle stops that far
    // from either end. The knob's radius is 40, which leaves 8 units of plate beyond it.
    slider.handle = addKnob(plate.box("Rail").fill(radius));
    slider.tints = padTints;
    // Steering is signed: -1 at the left end, 0 in the middle, 1 at the right end.
    slider.setRange(-1, 1);
    plate.add<sliderController>().slider = slider;
    return slider;
}

/// Beside the gear on the dial.
Object& addGearButtons(const Box& panel) {
    constexpr float size = 48;
    // An empty square with the dial's own corner and size, so that offsets from its lower corners
    // place the buttons beside the dial. It must change together with the dial in addDial.
    const Box pair = panel.box("Gear buttons").inset(Anchor::TopRight).size(Hud::dialSize, Hud::dialSize);
    auto& gears = pair.add<gearButton>();
    const auto add = [&](std::string name, std::string_view icon, Anchor corner, Vec2 offset) {
        return pair.iconButton(icon, size, Hud::buttonColor).named(std::move(name)).at(corner, offset);
    };
    add("Gear down", "remove", Anchor::BottomLeft, {-14, -18})->clicked.add(&gears, &gearButton::gearDown);
    add("Gear up", "add", Anchor::BottomRight, {14, -18})->clicked.add(&gears, &gearButton::gearUp);
    // The pair's parent, so that both buttons can be shown or hidden at once.
    return pair.object();
}

} // namespace

void addTouchPanel(const Hud& hud) {
    // Dereferenced at once, so the settings must be there before the HUD is built.
    const QVL_Settings& keys = *QVL_Settings::Instance();
    const Box area = hud.area.box("Touch panel");
    const auto gas = addGasPedal(area, "Gas");
    const auto gradualGas = addGradualGasPedal(area);
    const auto brake = addBrakePedal(area);
    const auto handbrake = addHandbrake(area, keys.handbrakeKB);
    const auto nitro = addNitro(area, "Nitro", keys.boostKB);
    // The same spot and key as the other nitro pad; both begin hidden, and the panel holds each in
    // a field of its own.
    const auto wheelNitro = addNitro(area, "Wheel nitro", keys.boostKB);
    const auto left = withArrow(addPad(area, "Left", leftSpot, Theme::accent, Key::A, Key::LeftArrow), "chevron_left");
    const auto right =
        withArrow(addPad(area, "Right", rightSpot, Theme::accent, Key::D, Key::RightArrow), "chevron_right");
    auto& wheel = addWheel(area);
    hud.holder.gasSimple = gas;
    hud.holder.gasGradual = gradualGas;

    // Added after its controls, so that it reads them in the frame in which they change.
    auto& panel = area.add<QVL_MobileButtons>();
    panel.gasButton = gas;
    panel.brakeButton = brake;
    panel.handbrakeButton = handbrake;
    panel.NOSButton = nitro;
    panel.NOSButtonSteeringWheel = wheelNitro;
    panel.leftButton = left;
    panel.rightButton = right;
    // Lists each pad made with addPad, the gradual gas among them, which has no field of its own
    // above. A new pad has to be added here too.
    panel.buttonns = {gas, gradualGas, brake, handbrake, nitro, wheelNitro, left, right};
    panel.steeringWheel = wheel;
    panel.joystick = addJoystick(area);
    panel.slider = addSteeringSlider(area);
    panel.gearButton = addGearButtons(area);
}

} // namespace content
