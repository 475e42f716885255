/*
 * Builds the free roam part of the menu: a button that opens a list of maps, and for each map a
 * panel of its starts. The maps come from freeroamMaps(), their game data from mapChoices() at the
 * same index, and the panel type and start names from a table here, found by scene name. Each
 * panel is added to the menu controller's list under its type, which is how the buttons lead from
 * one to another. A map's starts are built before its tile, because the tile needs the first start
 * for its fast start. One analytics component serves all of them.
 */
#include "content/screens/menus/location_panels.hpp"

#include "content/maps/maps.hpp"
#include "content/screens/menus/map_buttons.hpp"
#include "content/screens/menus/menu_pictures.hpp"
#include "engine/ui/layout/layout.hpp"
#include "game/menus/menu_controller.hpp"
#include "game/menus/ui_components.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/services/analytics_senders.hpp"
#include "game/services/levels_analytics.hpp"
#include "game/state/gameplay/ui_spawn_point.hpp"

#include <fmt/format.h>

namespace content {

using namespace engine;
using namespace game;

namespace {

constexpr Vec2 locationTileSize{300, 170};
constexpr Vec2 startSize{330, 76};
constexpr int locationColumns = 3;
constexpr int startColumns = 2;
constexpr float bannerHeight = 170;
// Three tiles and the two gaps between them: 3 * 300 = 900 plus twice Theme::gap. The starts
// panels share this width, and their two columns of 330 fit well inside it.
constexpr float listWidth = locationColumns * locationTileSize.x + (locationColumns - 1) * Theme::gap;

/// Which panel shows a map's starts, and what each start is called, in the order of the map's starts.
struct Location {
    std::string_view sceneName;
    MenuPanelType panel;
    // Room for four names. A row with fewer would leave null pointers at the end, and a map with a
    // fifth start makes at() throw in addStart.
    std::array<const char*, 4> starts;
};

// Each map of freeroamMaps() needs a row here with exactly its scene name, or building the menu
// throws.
constexpr Location locations[] = {
    {"one gridmap", MenuPanelType::GridMap, {"Yard", "Full wall", "Straight", "Skid pad"}},
    {"one utah", MenuPanelType::Utah, {"Highway", "Race track", "Tunnel", "Plain"}},
    {"one michigan", MenuPanelType::Michigan, {"Stage start", "Ford", "Car park", "Bog"}},
    {"one city", MenuPanelType::NewYork, {"Northbound", "Eastbound", "Southbound", "Westbound"}},
    {"one stones", MenuPanelType::Rockfall, {"Before the rock fall", "Past the rock fall", "South end", "North end"}},
    {"one deformers scenario",
     MenuPanelType::Wipeout,
     {"Start platform", "Before the tyres", "Before the truck", "After the gap"}},
};

// Looks the map up by its exact scene name. The reference points into the constant table, so it
// stays valid for the whole run.
const Location& locationOf(std::string_view sceneName) {
    const auto found = std::ranges::find(locations, sceneName, &Location::sceneName);
    // Stops the building of the menu at once, naming the map, instead of showing a panel without
    // names.
    if (found == std::end(locations))
        throw std::logic_error(fmt::format("The map \"{}\" has no starts in the menu", sceneName));
    return *found;
}

// For "one utah" the key is "Maps/one utah", and displayName gives the words that go with it.
Words mapName(std::string_view sceneName) {
    return {fmt::format("Maps/{}", sceneName), displayName(sceneName)};
}

// The button and its spawn point together, as a map's tile needs both for its fast start.
struct Start {
    Ref<Button> button;
    Ref<UISpawnPoint> point;
};

/// What the panels of one menu share.
struct Menu {
    // Only references, so a Menu must not outlive the controller and the component it was made
    // from; listeners that stay behind should not hold on to it.
    menuController& controller;
    LevelsAnalytics& analytics;

    /// A panel of the menu, in the middle of the screen and hidden, which the switch shows for that type.
    Box panel(const Box& safe, std::string name, MenuPanelType type) const {
        // A margin on either side of the list's width, so that three map tiles fit exactly.
        const Box page = safe.panel(std::move(name)).at(Anchor::Center).width(listWidth + 2 * Theme::margin).hidden();
        controller._menuPanelsContainers.push_back({page.object(), type});
        return page;
    }
};

/// The map's picture across the panel: whole in the middle, and dimmed and stretched to the edges behind it.
void addBanner(const Box& page, std::string_view sceneName, const FreeroamMap& map) {
    const std::shared_ptr<Sprite> picture = mapPicture(sceneName, sceneName, map.minimap.land);
    const Box banner = page.box("Banner").height(bannerHeight);
    // Made first, so that it lies behind the whole picture. It uses the bare texture, which may be
    // stretched over the full banner.
    const auto behind = banner.picture(picture->texture).named("Banner picture").fill();
    behind->setColor(Color::white.withAlpha(0.35f));
    // Starts without a sprite; the container below is given both images.
    const auto whole = banner.image(nullptr).named("Map picture").fill();
    auto& container = whole.add<RawImageContainer>();
    container._image = whole;
    container._rawImage = behind;
}

/// One start of the map: a click loads the map there, and tells the analytics which start it was.
Start addStart(const Box& grid, const FreeroamMap& map, const std::shared_ptr<const FreeroamData>& data, int number,
               const Menu& menu) {
    // `number` counts from 0, while names and keys count from 1. For "one city", number 0 gives
    // the key "Starts/one city/1", the words "Northbound" and the object "one city start 1", but
    // "spawn 0" in the analytics.
    const Location& location = locationOf(map.sceneName);
    const Words name{fmt::format("Starts/{}/{}", map.sceneName, number + 1), location.starts.at(number)};
    const auto button = grid.button(name, "place").named(fmt::format("{} start {}", map.sceneName, number + 1));
    auto& point = button.add<UISpawnPoint>();
    point._menuController = menu.controller;
    point._data = data;
    point._scene = map.id;
    // Relies on the SpawnPoint values following one another: number 2 gives the value two above
    // SpawnPoint0.
    point._spawnPoint = static_cast<SpawnPoint>(static_cast<int>(SpawnPoint::SpawnPoint0) + number);
    // The listener captures the component through this local reference. Capturing `menu` instead
    // would leave it with a Menu that is gone once addLocationPanels returns.
    LevelsAnalytics& analytics = menu.analytics;
    // The data pointer and the number are copied into the listener, so they last as long as it
    // does. Mode and road are set before the event is sent, since the component is shared and may
    // still hold those of another start.
    button->clicked.add(&analytics, [&analytics, data, number] {
        analytics.SetMode(data->Mode);
        analytics.SetRoad(fmt::format("spawn {}", number));
        analytics.SendLevelEvent();
    });
    return {button, point};
}

/// The panel of a map's starts, with the way back to the list of maps. Gives the first start.
Start addStartsPanel(const Box& safe, const FreeroamMap& map, const std::shared_ptr<const FreeroamData>& data,
                     const Menu& menu) {
    const Box page = menu.panel(safe, fmt::format("{} starts", map.sceneName), locationOf(map.sceneName).panel);
    const Box header = page.row().named("Header");
    const auto back = header.iconButton("arrow_back").named("Back to the maps");
    // The way back goes through the controller's own method, while the close button beside it
    // leads to the main menu panel.
    back->clicked.add(&menu.controller, &menuController::clickCloseAllLocationsPresets);
    header.title(mapName(map.sceneName)).grow();
    header.iconButton("close").named("Close starts").add<MenuPanelsBase>().Setup(MenuPanelType::Menu);

    addBanner(page, map.sceneName, map);
    page.note({"Menu/StartsNote", "Where do you want to start? You drive off at once."});
    const Box grid = page.grid(startSize, startColumns, Theme::gap).named("Starts");
    // Made without a check of the count, so a map must have at least one start. With four, the
    // loop then adds numbers 1 to 3.
    const Start first = addStart(grid, map, data, 0, menu);
    for (int number = 1; number < std::ssize(map.starts); ++number)
        addStart(grid, map, data, number, menu);
    return first;
}

/// A map of the list: it opens the map's starts, or with fast start loads the map at its first.
void addLocationTile(const Box& list, const FreeroamMap& map, const std::shared_ptr<const FreeroamData>& data,
                     int index, const Start& first, const Menu& menu) {
    const auto tile =
        list.tile(mapName(map.sceneName), mapPicture(map.sceneName, map.sceneName, map.minimap.land), locationTileSize)
            .named(fmt::format("{} location", map.sceneName));
    tile.badge(std::to_string(map.starts.size()), Theme::panel, "place").inset(Anchor::TopRight, Theme::small);
    lockByLevel(tile, map.sceneName);
    // Sits on the first start's button, not on the tile, and the tile's component gets a reference
    // to it along with that button.
    auto& firstStart = first.button->object().add<SendFirstSessionEventOnButtonClick>();
    firstStart._action = "FreeroamStart";

    auto& select = tile.add<SelectLocationButton>();
    select._button = tile;
    select._levelsAnalytics = menu.analytics;
    select._menuController = menu.controller;
    select._locationAnalytics = data->Location;
    // The map's place in freeroamMaps(), counted from 0.
    select._locationIndex = index;
    select._menuPanelType = locationOf(map.sceneName).panel;
    // With fast start the tile acts through the first start's button and point, so the load is set
    // up in addStart alone.
    select._fastStartSpawnButton = first.button;
    select._fastStartUISpawnPoint = first.point;
    select._sendFirstSessionEventOnButtonClick = firstStart;
}

} // namespace

// Adds the opening button to the row, then builds all the panels under one box that fills the
// screen area.
void addLocationPanels(const Box& row, const Box& safe, menuController& menu) {
    row.button({"Menu/FreeRoam", "Free roam"}, "explore")
        .named("Free roam")
        .add<MenuPanelsBase>()
        .Setup(MenuPanelType::Freeroam);

    const Box page = safe.box("Free roam panels").fill();
    // The one LevelsAnalytics of the free roam panels; every start and tile gets a reference to
    // it.
    const Menu shared{menu, page.add<LevelsAnalytics>()};
    const Box list = shared.panel(page, "Free roam", MenuPanelType::Freeroam);
    const Box header = list.row().named("Header");
    header.title({"Menu/FreeRoam", "Free roam"}).grow();
    header.iconButton("close").named("Close free roam").add<MenuPanelsBase>().Setup(MenuPanelType::Menu);
    list.note({"Menu/FreeRoamNote", "Choose a map, then where on it to start."});
    const Box tiles = list.grid(locationTileSize, locationColumns, Theme::gap).named("Locations");

    for (int index = 0; const FreeroamMap& map : freeroamMaps()) {
        // Pairs map and data by position only, so both lists must keep the same order. If the
        // choices are fewer than the maps, at() throws.
        const auto& data = mapChoices().at(static_cast<std::size_t>(index));
        const Start first = addStartsPanel(page, map, data, shared);
        // The index moves on here, after the data has been fetched with it; no other argument of
        // the call reads it.
        addLocationTile(tiles, map, data, index++, first, shared);
    }
}

} // namespace content
