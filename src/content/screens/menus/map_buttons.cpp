/*
 * Builds the tiles and cards by which the menus choose a free-roam map or a scenario. Both kinds
 * take their pictures from the same helpers and their lock overlay from one function, whose
 * MainMenuButtonLocker is then handed to the tile's transition or to a CardLock. The tiles go into
 * a scrolling row and are listed in its MenuButtonSorter, while the scenario cards fill a panel
 * that is registered with the menuController. Both builders read the scenarios from
 * GameContext::Instance, so it must be set before a menu is built.
 */
#include "content/screens/menus/map_buttons.hpp"

#include "content/maps/maps.hpp"
#include "content/screens/menus/menu_pictures.hpp"
#include "framework/localization/localization_manager.hpp"
#include "game/menus/main_menu_buttons.hpp"
#include "game/menus/menu_controller.hpp"
#include "game/menus/scenario_view_analytics_sender.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/state/game_context.hpp"

namespace content {

using namespace engine;
using namespace game;

const std::vector<std::shared_ptr<const FreeroamData>>& mapChoices() {
    // The lambda runs on the first call only. Later menus get the same FreeroamData objects, and a
    // map added to freeroamMaps() after that call would not appear among them.
    static const auto choices = [] {
        std::vector<std::shared_ptr<const FreeroamData>> made;
        for (const FreeroamMap& map : freeroamMaps())
            made.push_back(std::make_shared<const FreeroamData>(
                FreeroamData{.SceneName = map.sceneName, .Mode = "freeroam", .Location = map.sceneName}));
        return made;
    }();
    return choices;
}

/// The colour of the open ground of a free-roam map's scene.
std::optional<Color> groundOf(std::string_view scene) {
    // A scene that no free-roam map has gives nullopt, and a painted picture then takes its
    // colours from the name instead.
    const auto map = std::ranges::find(freeroamMaps(), scene, &FreeroamMap::sceneName);
    return map != freeroamMaps().end() ? std::optional(map->minimap.land) : std::nullopt;
}

std::string displayName(std::string_view sceneName) {
    // The prefix is four characters with its space and must match in case. Only the first letter
    // is raised, so "one big city" would read "Big city".
    std::string name(sceneName.starts_with("one ") ? sceneName.substr(4) : sceneName);
    // The name "one " leaves an empty string, which has no first letter to change. The cast to
    // unsigned char is needed because std::toupper is undefined for negative char values other
    // than EOF.
    if (!name.empty())
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

std::shared_ptr<Sprite> scenarioPicture(const ScenarioData& scenario) {
    // A scenario without scenes passes an empty scene, for which mapPicture looks up the photo by
    // the scenario's name.
    const std::string_view scene = scenario._scenes.empty() ? std::string_view() : scenario._scenes.front();
    return mapPicture(scenario.ScenarioName, scene, groundOf(scene));
}

namespace {

// The height of the row of maps and the size of the scenario panel are worked out from this, so a
// change here carries over to both.
constexpr Vec2 tileSize(300, 170);

// The tile must already have its "Picture", which the locker is given as its main image. Shade,
// padlock and level text all lie in the one hidden box, so that they come and go together.
MainMenuButtonLocker& addLocker(const Widget<Button>& tile) {
    auto& locker = tile.add<MainMenuButtonLocker>();
    locker._mainImage = tile.part<SpriteImage>("Picture");
    const Box lock = tile.box("Lock").hidden();
    lock.image(nullptr, Theme::shade).fill();
    const Box column = lock.column(Theme::small).at(Anchor::Center);
    column.row().align(Anchor::Center).icon("lock", 40, Theme::text);
    locker._levelRequiredText = column.label("").align(Anchor::Center);
    locker._grayscaleFrame = lock.object();
    return locker;
}

Ref<MainMenuButtonBase> addFreeroamTile(const Box& list, const std::shared_ptr<const FreeroamData>& map,
                                        bool mainMenu) {
    // The scene "one gridmap" gives the text key "Maps/one gridmap", with "Gridmap" as the text to
    // fall back on.
    const auto tile = list.tile({"Maps/" + map->SceneName, displayName(map->SceneName)},
                                mapPicture(map->SceneName, map->SceneName, groundOf(map->SceneName)), tileSize);
    tile.named(map->SceneName);
    auto& button = tile.add<MainMenuFreeroamTransition>();
    button._freeroamData = map;
    button._mainMenu = mainMenu;
    button._mainMenuButtonLocker = addLocker(tile);
    return button;
}

/// A scenario's tile, with its name and the picture of its first scene.
Widget<Button> addScenarioPicture(const Box& list, const ScenarioData& scenario) {
    // A scenario without a UI key of its own, named "Flood" say, is looked up as "Maps/Flood". The
    // fallback text is the plain ScenarioName either way.
    const std::string key =
        scenario.ScenarioNameUIKey.empty() ? "Maps/" + scenario.ScenarioName : scenario.ScenarioNameUIKey;
    return list.tile({key, scenario.ScenarioName}, scenarioPicture(scenario), tileSize);
}

Ref<MainMenuButtonBase> addScenarioTile(const Box& list, const std::shared_ptr<const ScenarioData>& scenario,
                                        bool mainMenu) {
    const auto tile = addScenarioPicture(list, *scenario).named(scenario->ScenarioName);
    auto& button = tile.add<MainMenuScenarioTransition>();
    button._mainMenu = mainMenu;
    button._mainMenuButtonLocker = addLocker(tile);

    const auto progress = tile.badge("", Theme::panel).inset(Anchor::TopRight, Theme::small);
    auto& text = tile.add<ScenarioProgressText>();
    text._progressText = progress.caption();
    // Unlike a free-roam tile's, this transition is not given its data here: the scenario goes to
    // the initializer, along with the transition and the progress text.
    auto& initializer = tile.add<MainMenuScenarioButtonInitializer>();
    initializer._scenarioData = scenario;
    initializer._scenarioTransition = button;
    initializer._progressText = text;
    return button;
}

/// Keeps a card shut, and grey, while the level track has not opened its map or scenario, and says in the player's
/// language what level it needs.
class CardLock : public Component {
public:
    std::string _mapKey;
    Ref<MainMenuButtonLocker> _locker;
    Ref<Button> _button;

private:
    void onEnable() override {
        // The level may have risen or the language changed while the card was hidden and not
        // subscribed, so the lock is worked out afresh each time it is enabled.
        apply();
        qtx::LocalizationManager::OnLanguageLoaded.add(this, &CardLock::onLanguage);
    }
    void onDisable() override { qtx::LocalizationManager::OnLanguageLoaded.remove(this, &CardLock::onLanguage); }
    void onLanguage(qtx::Languages::Language) { apply(); }
    void apply() {
        // The key has to be applied first, since the button follows the state that the locker
        // reports afterwards.
        _locker->ApplyMapLock(_mapKey);
        _button->setInteractable(!_locker->Lock());
    }
};

} // namespace

// Call it once for a tile, and not for those of addMapButtons: they have a locker already, and a
// second call would lay another lock over the first.
void lockByLevel(const Widget<Button>& tile, std::string mapKey) {
    auto& lock = tile.add<CardLock>();
    lock._mapKey = std::move(mapKey);
    lock._locker = addLocker(tile);
    lock._button = tile;
}

namespace {

/// A card of the scenario list: a click starts the scenario's next level with the car the player has.
void addScenarioCard(const Box& grid, const std::shared_ptr<const ScenarioData>& scenario, menuController& menu) {
    // The suffix tells the card's object from the scenario's tile in the row of maps, which bears
    // the bare name.
    const auto tile = addScenarioPicture(grid, *scenario).named(scenario->ScenarioName + " card");
    const auto progress = tile.badge("", Theme::panel).inset(Anchor::TopRight, Theme::small);
    lockByLevel(tile, scenario->ScenarioName);
    auto& card = tile.add<ScenarioViewAnalyticsSender>();
    card._scenarioData = scenario;
    card._menuController = menu;
    card._button = tile;
    card._levelText = progress.caption();
}

} // namespace

// With tiles of 300 by 170, the page is 600 wide plus two gaps and two margins, and the list is
// 2.5 * 170 = 425 high plus two gaps.
void addScenarioPanel(const Box& parent, menuController& menu) {
    // Two columns of cards and the list's scrollbar beside them.
    const Box page =
        parent.panel("Scenarios").at(Anchor::Center).width(2 * tileSize.x + 2 * Theme::gap + 2 * Theme::margin);
    // Buttons reach the page through this entry, by its type, and chooseBackdrops gives a backdrop
    // only to pages that are entered before it runs.
    menu._menuPanelsContainers.push_back({page.object(), MenuPanelType::Scenario});
    const Box header = page.row().named("Header");
    header.title({"Menu/Scenarios", "Scenarios"}).grow();
    const auto close = header.iconButton("close").named("Close scenarios");
    // Closing is a switch back to the menu's own page, not a hiding of this one alone.
    close.add<MenuPanelsBase>().Setup(MenuPanelType::Menu);
    page.note({"Menu/ScenariosNote", "Each starts at your next level, in the car you have."});
    // Two rows and a half show, so that it is plain that the list scrolls.
    const auto scroller = page.scrollList(Theme::gap).named("Scenario list").height(2.5f * tileSize.y + 2 * Theme::gap);
    const Box grid = inside(scroller->content->object()).grid(tileSize, 2, Theme::gap).named("Scenario cards");
    grid.object().require<GridLayout>().alignment = Anchor::TopLeft; // Under the title, not in from it.
    for (const auto& scenario : GameContext::Instance->Scenarios)
        addScenarioCard(grid, scenario, menu);
    page.object().setActive(false);
}

// Returns the scrolling row itself, while the tiles are children of its content. The loops only
// set the order in which the sorter receives the tiles.
Box addMapButtons(const WidgetBase& parent, bool mainMenu) {
    const auto scroller = parent.scrollRow(Theme::gap).named("Maps").height(tileSize.y);
    const Box list = inside(scroller->content->object());
    auto& sorter = list.add<MenuButtonSorter>();
    for (const auto& map : mapChoices())
        sorter._mainMenuButtons.push_back(addFreeroamTile(list, map, mainMenu));
    for (const auto& scenario : GameContext::Instance->Scenarios)
        sorter._mainMenuButtons.push_back(addScenarioTile(list, scenario, mainMenu));
    return scroller;
}

} // namespace content
