/*
 * Lays out the HUD's places, then runs the builder of each part over them and hands the result out
 * as a prefab. `buildHud` is the path through it: `layOut` makes the places and the holder, the
 * canvas references go into the holder, the parts are added in the order of the table, and the
 * places for screens with a cut-out come last. The parts share nothing but the `Hud` they are
 * passed, so one that reads a field of the holder must stand after the one that sets it.
 */
#include "content/screens/hud/hud_parts.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/menus/ui_components.hpp"

namespace content {

using namespace engine;
using namespace game;

namespace {

/// In drawing order, and so from the left or the top within a row or column.
constexpr void (*parts[])(const Hud&) = {
    &addUnderwaterTint,  &addTouchPanel,       &addDial,           &addPitchGauge,         &addDamageIndicator,
    &addSurvivalChance,  &addViewButtons,      &addMinimapFrame,   &addChangeCarButton,    &addShowcaseButton,
    &addRecorderBox,     &addStepButtonHolder, &addWinchButton,    &addCameraButton,       &addRespawnButton,
    &addVehicleButtons,  &addSlowMotionSlider, &addFeatureButtons, &addDroneButton,        &addReplayButton,
    &addDrivingOverlays, &addWeatherSlider,    &addCountdown,      &addWarnings,           &addScenarioCard,
    &addLevelTitle,      &addRaceBanners,      &addRaceMarkers,    &addArenaScenarioViews, &addFinishPanel,
    &addMessagePlaces,
};

constexpr float buttonGap = 12;
constexpr int featuresToAColumn = 3;

// Both the name given to the column and the key that `hudNotices` searches for, so it must stay
// unique among the HUD's line layouts.
constexpr std::string_view noticesName = "Notices";

Box centredColumn(const Box& area, std::string name) {
    const Box column = area.column(Theme::small).named(std::move(name));
    // Children keep their own widths instead of being stretched to that of the column.
    column.object().require<LineLayout>().expandsWidth = false;
    return column;
}

Box featureColumns(const Box& area) {
    const Box grid = area.grid(Vec2(Hud::buttonSize), 0, Theme::small).named("Features").align(Anchor::TopLeft);
    // Three rows fill before a new column starts, so the fourth button stands at the top of the
    // second.
    grid.object().require<GridLayout>().rows = featuresToAColumn;
    return grid;
}

Hud layOut(Object& root) {
    constexpr float edge = Theme::margin;
    const Box area = screen(root);
    // Made in the root and not in `area`, so that it covers the whole screen and not just the safe
    // part. As first sibling it is drawn behind the rest.
    const Box backdrop = inside(root).box("Backdrop");
    backdrop->transform().setAsFirstSibling();
    const Box heading = area.box("Heading").at(Anchor::TopLeft, {Hud::toolbarLeft, 0}).size(0, 0);
    heading->transform().setAsFirstSibling();
    // Made ahead of the list below because the clock is its child and needs it to exist.
    const Box tray = centredColumn(area, "Tray").at(Anchor::Bottom, {0, Hud::trayHeight});
    // The initialisers run in the order written, which is also the order in which the places are
    // created and so drawn, apart from the ones moved to the front of their siblings above.
    return {
        .holder = root.add<GameplayUiHolder>(),
        .backdrop = backdrop,
        .area = area,
        .minimap = area.box("Minimap place").inset(Anchor::TopLeft).size(Hud::minimapSize, Hud::minimapSize),
        .toolbar = area.row(buttonGap).named("Toolbar").at(Anchor::TopLeft, {Hud::toolbarLeft, -edge}),
        .heading = heading,
        .features = featureColumns(area).at(Anchor::TopLeft, {edge, -edge - Hud::minimapSize - buttonGap}),
        .readings = area.row(buttonGap)
                        .named("Readings")
                        .align(Anchor::TopRight)
                        .at(Anchor::TopRight, {-edge - Hud::dialSize - Theme::gap, -edge}),
        .actions =
            area.row(buttonGap).named("Actions").at(Anchor::TopRight, {-edge, -edge - Hud::dialSize - Theme::large}),
        .notices = centredColumn(area, std::string(noticesName)).at(Anchor::Top, {0, -Hud::noticesDepth}),
        .tray = tray,
        .clock = centredColumn(tray, "Clock"),
    };
}

/// Phones with a camera cut-out in the top left corner get the controls there moved clear of it, to places of the
/// same anchors further right.
void addCutOutPlaces(const Hud& hud) {
    constexpr float clearance = 56; // Units: the width of the cut-out, turned sideways.
    auto& phone = hud.holder.object().add<iphoneUI>();
    for (const Box* place : {&hud.minimap, &hud.toolbar, &hud.heading, &hud.features}) {
        const RectTransform& rect = place->rect();
        // Created under the same parent, so that the copied anchors and offset mean the same
        // there. The values are read once, and later changes to the original place do not reach
        // the copy.
        RectTransform& moved =
            RectTransform::create(rect.parent()->object(), place->object().name + " clear of the cut-out");
        moved.setAnchors(rect.anchorMin(), rect.anchorMax());
        moved.setPivot(rect.pivot());
        moved.setSizeOffset(rect.sizeOffset());
        moved.setAnchoredPosition(rect.anchoredPosition() + Vec2(clearance, 0));
        // The two lists are filled in step: a control and its moved place share an index.
        phone.controlsUI.push_back(place->rect());
        phone.controlsUIPosIsland.push_back(moved);
    }
}

void buildHud(Object& root) {
    const Hud hud = layOut(root);
    hud.holder.MainCanvas = root.require<Canvas>();
    hud.holder.CanvasScaler = root.require<CanvasScaler>();
    hud.holder.CanvasGroup = root.add<CanvasGroup>();
    // Set up to block input but left disabled, so that enabling the group is all it takes.
    hud.holder.CanvasGroup->setInteractable(false);
    hud.holder.CanvasGroup->setEnabled(false);
    for (const auto addPart : parts)
        addPart(hud);
    // Lowest, so that what comes and goes in the tray moves none of it.
    hud.clock->transform().setAsLastSibling();
    addCutOutPlaces(hud);
}

} // namespace

Widget<Button> hudButton(const Box& place, std::string name, std::string_view icon) {
    return place.iconButton(icon, Hud::buttonSize, Hud::buttonColor).named(std::move(name));
}

Box hudNotices(GameplayUiHolder& hud) {
    // Inactive objects are searched too, so the column is found even while the HUD is hidden. A
    // HUD without one is an error in the building of it, hence the throw instead of an empty
    // result.
    for (LineLayout* column : hud.object().getAllInChildren<LineLayout>(Inactive::Include))
        if (column->object().name == noticesName)
            return inside(column->object());
    throw std::logic_error("The HUD has no notices");
}

Prefab hudPrefab() {
    return {"HUD", &buildHud};
}

} // namespace content
