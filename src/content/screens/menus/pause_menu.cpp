/*
 * Builds the pause menu as a prefab: a header, a row of actions and the choice of maps, on a
 * canvas of its own. Most buttons get a component that holds a reference back to the button and
 * acts for it, and the pages are entered in the menuController's list. The backdrops are chosen
 * after the other panels have been added, since only pages listed by then are covered.
 */
#include "content/screens/menus/pause_menu.hpp"

#include "content/screens/menus/arena_window.hpp"
#include "content/screens/menus/location_panels.hpp"
#include "content/screens/menus/map_buttons.hpp"
#include "content/screens/menus/menu_backdrops.hpp"
#include "content/screens/widgets.hpp"
#include "engine/core/resources.hpp"
#include "game/menus/main_menu_buttons.hpp"
#include "game/menus/menu_controller.hpp"
#include "game/menus/settings_controller.hpp"
#include "game/services/rate_us_service.hpp"
#include "game/services/rate_us_view.hpp"
#include "game/state/game_context.hpp"

namespace content {

using namespace engine;
using namespace game;

namespace {

constexpr int sortOrder = 10; // Above the HUD.

/// Shows the rating star only while a tap on it would ask. The menu asks by itself as it opens, so the star is there
/// when something else took that moment (the seven-day reward), and goes once it has asked.
class RateUsStarWhileDue : public Component {
public:
    Ref<Button> star;

private:
    void onEnable() override { refresh(); } // After the menu's own request, which was made first.
    // What the service answers can change while the menu is open, so it is asked again each frame.
    void onUpdate() override { refresh(); }
    void refresh() {
        // Without a game context or a rating service the star stays hidden.
        const RateUsService* service = GameContext::Instance ? GameContext::Instance->RateUsService.get() : nullptr;
        star->object().setActive(service && service->WouldShowInGame());
    }
};

void buildPauseMenu(Object& root) {
    const Box safe = screen(root, sortOrder);
    // The menu starts hidden, and is already so while its components are being added.
    root.setActive(false);
    BackgroundView& backdrops = addMenuBackdrops(safe, false);
    auto& menu = root.add<menuController>();
    // False here and true in the main menu, whatever the name suggests.
    menu.ingameMenu = false;

    const Box page = safe.column(Theme::margin).named("Menu").fill(Theme::large);
    menu._menuPanelsContainers.push_back({page.object(), MenuPanelType::Menu});

    const Box header = page.row().named("Header");
    header.title({"Dialogs/Paused", "Paused"}).grow();
    const auto rate = header.iconButton("star").named("Rate us");
    rate.add<OpenRateUsButton>()._button = rate;
    // It sits on the header and not on the star: refresh() switches the star's object off, and a
    // component on that object would stop updating and could not bring it back.
    header.object().add<RateUsStarWhileDue>().star = rate;
    const auto back = header.iconButton("close").named("Close pause");
    back.add<MainMenuBackButton>()._backButton = back;

    const Box actions = page.row().named("Actions");
    const auto resume = actions.primaryButton({"Dialogs/Resume", "Resume"}, "play_arrow").grow();
    resume.add<ResumeButton>()._button = resume;
    const auto settings = actions.button({"Settings/Title", "Settings"}, "settings").grow();
    settings.add<MainMenuSettingsButton>()._settingsButton = settings;
    addArenaButton(actions, menu);
    const auto exit = actions.button({"Menu/MainMenu", "Main menu"}, "home").grow();
    exit.add<MainMenuExitButton>()._button = exit;

    const Box heading = page.row().named("Maps heading");
    heading.heading({"Menu/ChooseMap", "Choose where to drive"}).grow();
    addLocationPanels(heading, safe, menu);
    addMapButtons(page, false);
    addArenaModeWindow(safe, menu);
    // The pause menu has a single backdrop, so its own page and the others all name the same
    // variant.
    chooseBackdrops(menu, backdrops, BackgroundView::BackgroundVariant::PauseMenuNew,
                    BackgroundView::BackgroundVariant::PauseMenuNew);
    page.spacer();
}

} // namespace

void registerPauseMenu() {
    Resources::addPrefab("MainMenuCanvas", &buildPauseMenu);
}

} // namespace content
