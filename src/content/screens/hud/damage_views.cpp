/*
 * Puts the damage plan and the survival figure among the readings, and the X-ray, air-flow and
 * beams buttons among the features. The builders here follow one pattern: they make the widgets in
 * a place of `Hud`, add a game component, and store the widgets in its fields for it to work on.
 * The X-ray button also brings a hidden wheel overlay and a fuel label, which go to the backdrop
 * and so lie behind the controls.
 */
#include "content/screens/hud/hud_parts.hpp"
#include "engine/ui/graphics/polyline.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/hud/indicator_damage.hpp"
#include "game/hud/survival_chance.hpp"
#include "game/hud/views/panel_views.hpp"
#include "game/menus/tweens/bounce_attention.hpp"
#include "game/softbody/views/node_wheels.hpp"
#include "game/softbody/views/view_buttons.hpp"
#include "game/vehicles/parts/fuel_tank.hpp"

namespace content {

using namespace engine;
using namespace game;

namespace {

/// A part in the plan of the car, whose nose points up.
struct Patch {
    // In units from the middle of the plan, with y upwards: the first patch spans 61 to 71, inside
    // the plan's upper edge at 82.
    Vec2 center;
    Vec2 size;
};

/// In the order of `DamagedPart`.
constexpr Patch patches[] = {
    {{0, 66}, {56, 10}},   {{-24, 42}, {10, 32}}, {{24, 42}, {10, 32}},   {{0, 54}, {32, 8}},
    {{0, 36}, {32, 22}},   {{-24, -6}, {10, 58}}, {{24, -6}, {10, 58}},   {{0, -66}, {56, 10}},
    {{-38, 42}, {12, 28}}, {{38, 42}, {12, 28}},  {{-38, -44}, {12, 28}}, {{38, -44}, {12, 28}},
};
// Spans -57 to 19 in height, so it ends short of the patch above it, which starts at 25. It stays
// out of `patches` because it has no `DamagedPart` to stand for.
constexpr Patch cabin{{0, -19}, {32, 76}};

Widget<SpriteImage> addPatch(const Box& plan, const Patch& patch, Color color) {
    return plan.image(roundedSprite(Theme::tiny), color)
        .at(Anchor::Center, patch.center)
        .size(patch.size.x, patch.size.y);
}

Box addWheelOverlay(const Hud& hud) {
    constexpr float markerSize = 26;
    const Box overlay = hud.backdrop.box("Lost wheels").hidden();
    auto& wheels = overlay.add<nodeWheels>();
    wheels.canvasRectT = overlay;
    const auto addMarker = [&]() -> Box {
        return overlay.image(ringSprite(0.25f), Theme::danger).at(Anchor::Center).size(markerSize, markerSize);
    };
    for (std::size_t i = 0; i < wheels.points.size(); ++i) {
        // The line comes before the two markers of the same index, so that they are drawn over its
        // ends.
        wheels.detachedLines[i] = overlay.box("Line").add<Polyline>();
        wheels.detachedLines[i]->setColor(Theme::danger);
        wheels.points[i] = addMarker();
        wheels.detachedPoints[i] = addMarker();
    }
    return overlay;
}

/// Over the x-ray picture's fuel tank, while that picture shows.
void addFuelLabel(const Hud& hud) {
    const Box plate = hud.backdrop.box("Fuel label").hudPlate("Fuel capacity").at(Anchor::Center);
    auto& label = plate.add<fuelCapacityUI>();
    label.ui = plate;
    label.textCapacity = plate.text("", Theme::button);
}

} // namespace

void addDamageIndicator(const Hud& hud) {
    const Box plate = hud.readings.hudPlate("Damage").padding(0);
    const Box plan = plate.box("Plan").size(Hud::damagePlanSize.x, Hud::damagePlanSize.y);
    addPatch(plan, cabin, Theme::line);
    auto& indicator = plate.add<indicatorDamage>();
    indicator.damageCol = {Theme::mutedText, Theme::accent, Theme::danger};
    // Pushed in the order of the table, so that a `DamagedPart` cast to int finds its own image,
    // as the engine's lookup below does. A patch inserted out of order would shift those after it.
    for (const Patch& patch : patches)
        indicator.damageParts.push_back(addPatch(plan, patch, indicator.damageCol.front()));
    Object& engineImage = indicator.damageParts.at(static_cast<int>(DamagedPart::Engine))->object();
    indicator._engineBounceAttention = engineImage.add<BounceAttention>();
    // The component exists from the start but stays off, so the engine patch is still until
    // something enables it.
    indicator._engineBounceAttention->setEnabled(false);
}

void addSurvivalChance(const Hud& hud) {
    const Box plate = hud.readings.hudPlate("Survival chance");
    hud.holder.SurvivalChanceView = plate.add<SurvivalChanceView>();
    plate.icon("favorite", 26, Theme::danger);
    auto& chance = plate.add<survivalChance>();
    chance.text = plate.text("100%", Theme::button).width(68);
    chance.colors = {Theme::danger, Theme::accent, Theme::good};
}

void addViewButtons(const Hud& hud) {
    const auto xrayButton = hudButton(hud.features, "X-ray", "visibility");
    auto& xray = xrayButton.add<nodesShowerBtn>();
    xray.nodesUI = addWheelOverlay(hud).object();
    xray.img = xrayButton.part<Text>("Icon");
    xrayButton->clicked.add(&xray, &nodesShowerBtn::click);

    const auto flowButton = hudButton(hud.features, "Air flow", "air");
    xray.imgAero = flowButton.part<Text>("Icon");
    // Air flow has no component of its own: its click goes to the one on the X-ray button, which
    // therefore holds both icons.
    flowButton->clicked.add(&xray, &nodesShowerBtn::aeroShowClick);

    const auto beamsButton = hudButton(hud.features, "Beams", "share");
    auto& beams = beamsButton.add<beamsShowerBtn>();
    beams.icn = beamsButton.part<Text>("Icon");
    beamsButton->clicked.add(&beams, &beamsShowerBtn::click);

    addFuelLabel(hud);
    xray.on = beams.onColor = Theme::accent;
    xray.off = beams.offColor = Theme::text;
}

} // namespace content
