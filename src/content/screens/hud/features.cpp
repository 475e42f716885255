/*
 * Builds the HUD's feature buttons, the driving-data and weather panels in the tray, the features
 * panel, and the prefabs for passing messages. Buttons are tied to game components through
 * `clicked`, while the two tray panels are shown and hidden by small handlers of their own. The
 * components get their widgets and colours here, as the HUD is built. `addFeatureButtons` also
 * needs the holder's `TimeChanger`, so its place in the order of the parts matters.
 */
#include "content/screens/hud/hud_parts.hpp"
#include "engine/core/resources.hpp"
#include "engine/ui/controls/slider.hpp"
#include "engine/ui/graphics/polyline.hpp"
#include "game/environment/clouds.hpp"
#include "game/hud/features/cinematic_toggle.hpp"
#include "game/hud/features/driving_overlays.hpp"
#include "game/hud/features/fun_staff_manager.hpp"
#include "game/hud/features/slow_motion_turn.hpp"
#include "game/hud/features/small_buttons.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/hud/siren_button.hpp"
#include "game/hud/views/button_views.hpp"
#include "game/hud/views/panel_views.hpp"

namespace content {

using namespace engine;
using namespace game;

namespace {

// A fixed height for the driving data: it holds the bars and graph of 64 units and the meter of
// 76.
constexpr float overlayHeight = 96;
constexpr float barLength = 64, barThickness = 10;

/// Drawn from the centre of `parent`.
Polyline& addLine(const Box& parent, Color color) {
    Polyline& line = parent.box("Line").add<Polyline>();
    line.setColor(color);
    return line;
}

/// A slider that only shows a value.
Slider& addBar(const Box& parent, Color color, Direction direction) {
    const bool upright = direction == Direction::BottomToTop;
    // An upright bar is 10 by 64 units. A sideways one is 32 by 10, half as long, because two of
    // them share the width under the steering wheel.
    const auto track = parent.image(roundedSprite(Theme::tiny), Theme::well)
                           .size(upright ? barThickness : barLength / 2, upright ? barLength : barThickness);
    Slider& bar = track.add<Slider>();
    bar.direction = direction;
    // The fill starts out covering the track; the slider is given its rectangle to show the value
    // with.
    bar.fill = track.image(roundedSprite(Theme::tiny), color).fill().rect();
    return bar;
}

void addPedalGraph(const Box& row) {
    auto& graph = row.add<telemetry>();
    // Units, used both as the limits of the graph and as the size of its box, so that the two
    // cannot drift apart.
    graph.maxX = 130;
    graph.maxY = barLength;
    // Lines are drawn from the centre of their parent. A box of no size in the bottom left corner
    // makes that centre the corner itself, so a point at (0, 0) lies bottom left and one at (130,
    // 64) top right.
    const Box origin = row.box("Graph").size(graph.maxX, graph.maxY).box("Origin").at(Anchor::BottomLeft).size(0, 0);
    graph.redLine = addLine(origin, Theme::danger);
    graph.greenLine = addLine(origin, Theme::good);
}

void addInputPanel(const Box& row) {
    using enum Direction;
    auto& stats = row.add<inputStats>();
    const Box pedals = row.row(Theme::tiny);
    stats.clutch = addBar(pedals, Theme::mutedText, BottomToTop);
    stats.brake = addBar(pedals, Theme::danger, BottomToTop);
    stats.throttle = addBar(pedals, Theme::good, BottomToTop);
    stats.handBrake = addBar(pedals, Theme::accent, BottomToTop);

    const Box steering = row.column(Theme::tiny);
    // The component gets the icon's transform and not that of the box around it, so turning the
    // icon leaves the layout of the column as it is.
    stats.steerUI = steering.box("Wheel").size(barLength, 48).icon("donut_small", 44).at(Anchor::Center)->transform();
    const Box sides = steering.row(2);
    // The left bar fills leftwards and the right one rightwards, so both grow out from the middle.
    stats.leftSteer = addBar(sides, Theme::text, RightToLeft);
    stats.rightSteer = addBar(sides, Theme::text, LeftToRight);

    constexpr float meterSize = 76, rimForce = 1.5f; // Units; g.
    const Box meter = row.image(ringSprite(0.06f), Theme::mutedText).size(meterSize, meterSize);
    // Units for each g: 76 / 2 / 1.5 is about 25.3. A force of 1 g thus lies 25.3 units from the
    // centre, and 1.5 g lies on the rim at 38.
    stats.size = meterSize / 2 / rimForce;
    // Made before the dot, which is then drawn over the end of the line.
    stats.lineRend = addLine(meter, Theme::accent.withAlpha(0.6f));
    stats.gPos = meter.image(roundedSprite(5), Theme::accent).at(Anchor::Center).size(10, 10)->transform();
    const Box figures = row.column(0).width(76);
    stats.gX = figures.note("0.00gx");
    stats.gY = figures.note("0.00gy");
    stats.gF = figures.note("0.00g", Theme::text);
}

void buildCinematicMessage(Object& root, bool on) {
    constexpr float shownFor = 2; // s
    const Box plate = becoming(root).hudPlate("Cinematic crashes");
    plate.icon(on ? "videocam" : "videocam_off", Theme::iconSize, Theme::accent);
    plate.text(on ? Words{"Hud/CinematicOn", "Cinematic crashes on"}
                  : Words{"Hud/CinematicOff", "Cinematic crashes off"},
               {Typeface::Bold, 24, Anchor::Center, false});
    // The message carries its own end: the delayed destroy is set as it is built, so whoever shows
    // it has nothing to clean up.
    root.destroy(shownFor);
}

/// A figure that rises out of the messages and fades as it goes.
void buildScore(Object& root) {
    constexpr float shownFor = 1.2f; // s
    constexpr float rise = 60;       // Units: to just under the toolbar.
    const auto figure = becoming(root).hudText("", 56, Theme::accent).named("Score").size(160, 72);
    auto& score = root.add<scoreAdd>();
    score.text = *figure;
    RectTransform& rect = figure.rect();
    // The target is taken from where the figure stands now, so it rises 60 units from there.
    Tween::property(rect, &RectTransform::anchoredPosition, &RectTransform::setAnchoredPosition,
                    rect.anchoredPosition() + Vec2(0, rise), shownFor);
    // Fades over the same 1.2 s as the rise. With the quadratic ease it has lost only a quarter of
    // its opacity halfway, at 0.6 s, and so stays readable for most of the way. The end of this
    // tween also removes the score.
    Tween::property(*figure, &Text::alpha, &Text::setAlpha, 0.f, shownFor)
        .ease(Ease::InQuad)
        .onComplete({&score, &scoreAdd::destroy});
}

} // namespace

Prefab scorePrefab() {
    return {"Score", &buildScore};
}

void registerHudMessages() {
    // Registered under the paths that `carCinematicEnable` declares, so that the two cannot
    // disagree. Each lambda fixes the state, since a prefab's builder receives nothing but the
    // root.
    Resources::addPrefab(carCinematicEnable::onMessagePath, [](Object& root) { buildCinematicMessage(root, true); });
    Resources::addPrefab(carCinematicEnable::offMessagePath, [](Object& root) { buildCinematicMessage(root, false); });
}

void addFeatureButtons(const Hud& hud) {
    const auto features = hudButton(hud.toolbar, "Features", "tune");
    hud.holder._featuresViewButton = features.add<FeaturesViewButton>();
    hud.holder._featuresViewButton->_button = features;

    const auto slowButton = hudButton(hud.features, "Slow time", "slow_motion_video");
    auto& slow = slowButton.add<slowMotionTurn>();
    // Follows the holder's `TimeChanger` at once, so that must be set before this runs. In the
    // list of parts the slow-motion slider comes ahead of the feature buttons.
    slow.timeChangerUI = hud.holder.TimeChanger->object();
    slow.img = slowButton.part<Text>("Icon");
    slow.colorOn = Theme::accent;
    slow.colorOff = Theme::text;
    slowButton->clicked.add(&slow, &slowMotionTurn::clickToggle);

    // One icon for each state, of which the toggle shows one.
    const auto cinematicButton = hudButton(hud.features, "Cinematic crashes", "videocam");
    auto& cinematic = cinematicButton.add<carCinematicEnable>();
    const auto onIcon = cinematicButton.part<Text>("Icon");
    // Index 0 holds the icon for on and index 1 the one for off. The second is centred in the same
    // button at the first one's size, so that they take the same spot.
    cinematic.onoffText[0] = onIcon->object();
    cinematic.onoffText[1] =
        cinematicButton.icon("videocam_off", onIcon->style().size, Theme::mutedText).at(Anchor::Center)->object();
    cinematicButton->clicked.add(&cinematic, &carCinematicEnable::click);

    const auto sirenSwitch = hudButton(hud.features, "Siren", "local_police");
    auto& siren = sirenSwitch.add<sirenButton>();
    siren.sirenImg = sirenSwitch.part<Text>("Icon");
    siren.colorOn = Theme::accent;
    siren.colorOff = Theme::text;
    sirenSwitch->clicked.add(&siren, &sirenButton::click);

    const auto ignition = hudButton(hud.toolbar, "Engine", "power_settings_new");
    ignition->clicked.add(&ignition.add<clickEngine>(), &clickEngine::click);
}

/// Over the wheels, wherever they are on the screen: it places them itself.
wheelPressureUI& addTyrePressures(const Hud& hud) {
    constexpr float frontPressure = 32, rearPressure = 30; // PSI at full inflation.
    const Box labels = hud.backdrop.box("Tyre pressure");
    auto& pressures = labels.add<wheelPressureUI>();
    // Wheels 0 and 1 are the front pair, 2 and 3 the rear pair. The same index picks the label and
    // its text below.
    pressures.defPressure = {frontPressure, frontPressure, rearPressure, rearPressure};
    for (int wheel = 0; wheel < 4; ++wheel) {
        const Box plate = labels.hudPlate("Tyre").at(Anchor::Center);
        pressures.ui[wheel] = plate.rect();
        pressures.textPressure[wheel] = plate.text("32.0 PSI", {Typeface::Bold, 18, Anchor::Center, false});
    }
    return pressures;
}

void addDrivingOverlays(const Hud& hud) {
    const Box plate = hud.tray.hudPlate("Driving data").height(overlayHeight).hidden();
    addPedalGraph(plate);
    addInputPanel(plate);
    Object& overlay = plate.object();
    Object& pressures = addTyrePressures(hud).object();
    hudButton(hud.toolbar, "Telemetry", "show_chart")->clicked.add(&overlay, [&overlay, &pressures] {
        overlay.setActive(!overlay.isActive());
        // Copies the overlay's new state instead of flipping its own, so the two agree after every
        // click even if something else has switched the pressures meanwhile.
        pressures.setActive(overlay.isActive());
    });
}

void addWeatherSlider(const Hud& hud) {
    // Found, not asked for: the HUD is made as the scene comes up, perhaps before the weather has announced itself.
    clouds* weather = Object::findAny<clouds>(Inactive::Include);
    // Without weather, or without a slider on it, neither the panel nor its toolbar button is
    // made.
    if (!weather || !weather->wetnessSlider)
        return;
    // The scene's own slider stays the weather's; this one, which the player can reach, moves it and follows it.
    Slider& scene = *weather->wetnessSlider;
    const Box plate = hud.tray.hudPlate("Weather control").padding({Theme::gap, 0}).hidden();
    plate.icon("wb_sunny");
    const auto slider = plate.slider(scene.value(), 0, clouds::sliderRange).width(260);
    slider->setWholeNumbers(true);
    plate.icon("thunderstorm");
    slider->changed.add(&*slider, [&scene](float value) { scene.setValue(value); });
    // Silent, to end the loop between the two sliders. A drag to 40 sets the scene's slider, whose
    // change comes back here; a plain set would then raise this slider's own change again.
    scene.changed.add(&*slider, [&mirror = *slider](float value) { mirror.setValueSilently(value); });
    Object& shown = plate.object();
    hudButton(hud.toolbar, "Weather", "cloud")->clicked.add(&shown, [&shown] { shown.setActive(!shown.isActive()); });
}

funStaffManager& addFeaturesPanel() {
    Object& root = Object::create("Features panel");
    auto& panel = root.add<funStaffManager>();
    panel.funStaffCanvas = root.addChild("Canvas");
    // Only the canvas below the root is switched off. The root stays active with the manager on
    // it, so the panel can be reached while closed.
    panel.funStaffCanvas->setActive(false);
    // Both colours have to be set before the switches are made, because `addSwitch` reads them to
    // tint each icon.
    panel.onSurvivalColor = Theme::accent;
    panel.offSurvivalColor = Theme::mutedText;

    const DialogFrame frame = screen(*panel.funStaffCanvas, 1).dialog({"Hud/Features", "Features"});
    // Takes the handler as a pointer to a member, and returns the icon for the manager to keep.
    // `on` sets only the first tint and switches nothing: survival chance starts lit, openable
    // parts muted.
    const auto addSwitch = [&](const Words& words, std::string_view icon, void (funStaffManager::*click)(), bool on) {
        const auto button = frame.body.button(words, icon);
        button->clicked.add(&panel, click);
        return button.part<Text>("Icon").color(on ? panel.onSurvivalColor : panel.offSurvivalColor);
    };
    panel.survivalChanceImg =
        addSwitch({"Hud/SurvivalChance", "Survival chance"}, "favorite", &funStaffManager::clickSurvivalChance, true);
    panel.openablePartsImg =
        addSwitch({"Hud/OpenableParts", "Open doors and hood"}, "touch_app", &funStaffManager::openOpenables, false);
    // Made without `addSwitch`, since the button itself is needed here: it also carries a
    // `CanvasGroup`, by which the manager can treat the whole button as one.
    const auto turret = frame.body.button({"Hud/TurretLock", "Lock the turret"}, "my_location");
    turret->clicked.add(&panel, &funStaffManager::ClickToggleTurretRotation);
    panel._tankTurretRotationImage = turret.part<Text>("Icon").color(panel.offSurvivalColor);
    panel._tankTurretButtonGroup = turret.add<CanvasGroup>();
    frame.buttons.button({"Hud/FeaturesOff", "All off"})->clicked.add(&panel, &funStaffManager::clickNothing);
    frame.close->clicked.add(&panel, &funStaffManager::closeFunStaff);
    return panel;
}

} // namespace content
