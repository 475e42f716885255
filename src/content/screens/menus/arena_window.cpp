/*
 * Builds the menu's ways into the arena: a tile among the maps, a button in a row, and the window
 * of modes, rivals and their kinds. Widgets are laid out with Box, and the game's components are
 * then added to them and wired by setting their fields. The tile and the button carry the same
 * entry component, which holds the menu controller; the window is put in that controller's list of
 * panels under its own type. The player's choices stay in the selectors and the bot selection that
 * the window component is given.
 */
#include "content/screens/menus/arena_window.hpp"

#include "content/maps/arena/arena.hpp"
#include "content/screens/menus/menu_pictures.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/scroll_view.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "engine/ui/text/text.hpp"
#include "game/menus/menu_controller.hpp"
#include "game/modes/arena/arena_entry.hpp"

namespace content {

using namespace engine;
using namespace game;

namespace {

constexpr Vec2 tileSize{240, 160};
constexpr Vec2 kindSize{180, 92};
// Goes with the corner radii of the livery: 6 for the rim less 2 here gives the 4 of the paint,
// which keeps the two curves parallel.
constexpr float liveryRim = 2;
constexpr int largestBotCount = 10;

/// A number, or the name of a value, between a left and a right arrow.
ValueSelector& addSelector(const Box& row, const std::string& name, int min, int max, float width) {
    const auto left = row.iconButton("chevron_left").named(name + " down");
    const auto value = row.label("").width(width).align(Anchor::Center).named(name);
    const auto right = row.iconButton("chevron_right").named(name + " up");
    auto& selector = row.add<ValueSelector>();
    // The component finds its parts through these references, not by name, so a selector with one
    // of them left out is incomplete.
    selector._leftButton = left;
    selector._rightButton = right;
    selector._valueText = value;
    selector._minValue = min;
    selector._maxValue = max;
    return selector;
}

// Makes one tile for each kind in arena::botKinds(), four to a line: 4 * 180 = 720 of the window's
// 820, with the rest for gaps and padding.
BotSelection& addKinds(const Box& page) {
    const Box grid = page.grid(kindSize, 4, Theme::small).named("Kinds");
    auto& selection = grid.add<BotSelection>();
    for (const arena::BotKind& kind : arena::botKinds()) {
        const auto tile = grid.button(kind.name, "directions_car").size(kindSize.x, kindSize.y).named(kind.name);
        // Tint and check mark lie under this one object, so switching it shows or hides both.
        const Box mark = tile.box("Chosen").fill();
        mark.image(roundedSprite(Theme::controlRadius), Theme::accent.withAlpha(0.28f)).fill();
        mark.icon("check_circle", 26, Theme::accent).inset(Anchor::TopRight, Theme::tiny);
        // Over the chosen tint, and on a light rim: a dark livery would sink into the tile otherwise.
        const auto swatch = tile.box("Livery").at(Anchor::Bottom, {0, 5}).size(kindSize.x - 22, 12);
        swatch.image(roundedSprite(6), Theme::text.withAlpha(0.85f)).fill().named("Rim");
        swatch.image(roundedSprite(4), kind.paint).fill(liveryRim).named("Paint");
        auto& element = tile.add<BotElementView>();
        element._carType = kind.type;
        element._button = tile;
        element._selectedGameObject = mark.object();
        selection._botElements.push_back(element);
    }
    return selection;
}

} // namespace

void addArenaTile(const Box& maps, menuController& menu) {
    // The tile goes into the scroll view's content, so `maps` itself must carry the ScrollView.
    const Box list = inside(maps.object().require<ScrollView>().content->object());
    const auto tile = list.tile({"Maps/Arena", "Arena"}, mapPicture("Arena"), tileSize).named("Arena");
    const auto destroyed = tile.badge("", Theme::panel, "sports_motorsports").inset(Anchor::TopRight, Theme::small);
    auto& entry = tile.add<ArenaEnterButton>();
    entry._button = tile;
    entry._menuController = menu;
    entry._destroyedText = destroyed.caption();
    tile.add<ArenaButton>();
}

void addArenaButton(const Box& row, menuController& menu) {
    const auto button = row.button({"Maps/Arena", "Arena"}, "sports_motorsports").grow().named("Arena");
    // Unlike the tile, the button gets neither a text for _destroyedText nor an ArenaButton
    // component.
    auto& entry = button.add<ArenaEnterButton>();
    entry._button = button;
    entry._menuController = menu;
}

void addArenaModeWindow(const Box& safe, menuController& menu) {
    const Box page = safe.panel("Arena modes").at(Anchor::Center).width(820);
    // The type is the key to this panel, and a button set up with the same type leads to it.
    menu._menuPanelsContainers.push_back({page.object(), MenuPanelType::ArenaModeSelection});
    auto& window = page.add<ArenaModeSelectionWindow>();

    const Box header = page.row().named("Header");
    header.title({"Maps/Arena", "Arena"}).grow();
    const auto close = header.iconButton("close").named("Close arena");
    close.add<MenuPanelsBase>().Setup(MenuPanelType::Menu);

    const Box modeRow = page.setting({"ArenaMenu/Mode", "Match"}, "sports_score");
    ValueSelector& mode = addSelector(modeRow, "Mode", static_cast<int>(MatchMode::DeathMatch),
                                      static_cast<int>(MatchMode::TimeMatch), 220);
    // Starts on Endless, not on the lowest value of the range.
    mode._currentValue = static_cast<int>(MatchMode::Endless);
    auto& modeName = modeRow.add<LocalizedTextValueSelector>();
    modeName._valueSelector = mode;
    modeName._valueText = mode._valueText;
    // Listed from the selector's lowest mode to its highest, so a change to the values of
    // MatchMode has to be followed here.
    modeName._keys = {"Arena/DeathMatch", "Arena/Endless", "Arena/TimeMatch"};
    window._modeSelector = mode;
    window._modeDescription = page.note("").named("Mode description");

    const Box countRow = page.setting({"ArenaMenu/Bots", "Rivals"}, "groups");
    // Only the range, 1 to 10, is set for the count; no starting value is chosen here as it is for
    // the mode.
    window._botsCountSelector = addSelector(countRow, "Bot count", 1, largestBotCount, 80);
    window._botSelection = addKinds(page);

    window._playButton = page.primaryButton({"ArenaMenu/Play", "Fight"}, "sports_motorsports").named("Fight");
    page.object().setActive(false);
}

} // namespace content
