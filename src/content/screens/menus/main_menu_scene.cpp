#include "content/screens/menus/main_menu_scene.hpp"

#include "content/screens/menus/arena_window.hpp"
#include "content/screens/menus/community_panel.hpp"
#include "content/screens/menus/location_panels.hpp"
#include "content/screens/menus/map_buttons.hpp"
#include "content/screens/menus/menu_backdrops.hpp"
#include "content/screens/menus/settings_screen.hpp"
#include "content/screens/menus/showroom.hpp"
#include "content/screens/results/events_window.hpp"
#include "content/screens/standard_panels.hpp"
#include "content/screens/widgets.hpp"
#include "content/sounds/scene_sound.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/controls/button.hpp"
#include "framework/dialogs/buttons/link_buttons.hpp"
#include "framework/dialogs/panels/quit_menu.hpp"
#include "framework/hidden/hidden_information.hpp"
#include "game/garage/car_selection_view.hpp"
#include "game/menus/main_menu_buttons.hpp"
#include "game/menus/menu_controller.hpp"
#include "game/menus/settings_controller.hpp"
#include "game/progress/time_limited_events_window.hpp"

namespace content {

using namespace engine;
using namespace game;

namespace {

constexpr int sortOrder = 10;

/// On a keyboard, Escape closes what lies over the main menu, as its close button does: the garage, the events and the
/// car choice they open, the settings, the list of scenarios, the arena's window. Only over the menu itself does it
/// ask whether to quit.
class MenuBackKey : public Component {
public:
    Ref<menuController> menu;
    Ref<SettingsController> settings;
    Ref<TimeLimitedEventsWindow> events;
    Ref<qtx::QuitMenu> quit;

private:
    /// What lies on top of the menu, each closed by its own close button.
    enum class Top { Menu, Garage, EventCarChoice, Events, Settings, Panel };

    void onUpdate() override {
        const Top top = topWindow();
        // The press that closes a window leaves the question alone; the next one asks.
        if (top != Top::Menu && Input::wasPressed(Key::Escape))
            close(top);
        else if (quit)
            quit->setEnabled(top == Top::Menu);
    }

    Top topWindow() {
        if (!garage_) // It outlives the scene.
            garage_ = Object::findAny<CarSelectionView>();
        if (garage_ && garage_->_isOpen())
            return Top::Garage;
        if (events) {
            // The car choice of an event takes the place of the list.
            if (const auto& choice = events->_prestartScreen; choice && choice->object().isActiveInHierarchy())
                return Top::EventCarChoice;
            if (events->object().isActiveInHierarchy())
                return Top::Events;
        }
        if (settings && settings->_root && settings->_root->isActive())
            return Top::Settings;
        const MenuPanelType panel = menu ? menu->selectedPanelType() : MenuPanelType::None;
        return panel != MenuPanelType::None && panel != MenuPanelType::Menu ? Top::Panel : Top::Menu;
    }

    void close(Top top) {
        switch (top) {
        case Top::Garage:
            return garage_->Close();
        case Top::EventCarChoice:
            return press(events->_prestartScreen->_closeButton);
        case Top::Events:
            return press(events->_closeButton);
        case Top::Settings:
            return settings->CloseRoot();
        case Top::Panel:
            return menu->MenuPanelsBase_OnClick(MenuPanelType::Menu);
        case Top::Menu:
            return;
        }
    }

    static void press(const Ref<Button>& button) {
        if (button && button->isInteractable())
            button->clicked.raise();
    }

    Ref<CarSelectionView> garage_;
};

qtx::QuitMenu& addTopBar(const Box& page, TimeLimitedEventsWindow& events) {
    const Box bar = page.row().named("Top bar");
    const Box brand = bar.row(Theme::small).grow();
    // Testers tap the badge to reach the hidden menu.
    const auto badge = brand.icon("car_crash", 56, Theme::accent).named("Badge");
    badge->takesPointers = true;
    badge.add<qtx::HiddenInformation>();
    brand.title("DENTWORKS");

    const Box level = bar.card("Level").padding({Theme::gap, Theme::gap, Theme::small, Theme::small});
    const TextStyle levelStyle{Typeface::Display, 52, Anchor::Center};
    level.add<LevelText>()._levelText = level.text("", levelStyle).named("Level text");
    addEventsButton(bar, events);
    const auto settings = bar.iconButton("settings").named("Settings");
    settings.add<MainMenuSettingsButton>()._settingsButton = settings;
    return *addQuitButton(bar).object().get<qtx::QuitMenu>();
}

/// The community's way back shows the settings as a panel of the menu, in place of the menu's own page. Once they are
/// closed, the menu shows its page again.
class SettingsPanelReturn : public Component {
public:
    Ref<menuController> menu;
    Ref<SettingsController> settings;

private:
    void onUpdate() override {
        if (menu->selectedPanelType() == MenuPanelType::GraphicsSettings && !settings->_root->isActive())
            menu->MenuPanelsBase_OnClick(MenuPanelType::Menu);
    }
};

/// What the game is, and its privacy policy: built into the menu, and hidden as they are made on every device.
void addAbout(const Box& safe) {
    const auto info = safe.note({"Menu/Info", "Dentworks, a crash sandbox"}).named("Info block");
    info.inset(Anchor::BottomLeft, Theme::small).add<InfoBlockDisabler>();
    const auto policy = safe.button({"Menu/PrivacyPolicy", "Privacy policy"}, "policy").named("Privacy policy");
    policy.inset(Anchor::BottomRight, Theme::small);
    policy.add<qtx::OpenPolicyURL>();
    policy.add<PrivacyPolicyButtonDisabler>();
}

void buildMainMenu() {
    addMenuSound();
    addShowroom();
    Object& root = Object::create("Main menu");
    const Box safe = screen(root, sortOrder);
    BackgroundView& backdrops = addMenuBackdrops(safe, true);
    root.add<MainMenuPresenter>();
    auto& menu = root.add<menuController>();
    menu.ingameMenu = true;

    const Box page = safe.column(Theme::margin).named("Menu").fill(Theme::large);
    menu._menuPanelsContainers.push_back({page.object(), MenuPanelType::Menu});
    auto& backKey = Object::create("Menu back key").add<MenuBackKey>();
    backKey.menu = menu;
    backKey.events = addEventsWindow();
    backKey.quit = addTopBar(page, *backKey.events);
    page.spacer();
    const Box heading = page.row().named("Maps heading");
    heading.heading({"Menu/ChooseMap", "Choose where to drive"}).grow();
    addLocationPanels(heading, safe, menu);
    const auto scenarios = heading.button({"Menu/Scenarios", "Scenarios"}, "flag").named("Scenarios");
    scenarios.add<MenuPanelsBase>().Setup(MenuPanelType::Scenario);
    const Box maps = addMapButtons(page, true);
    addArenaTile(maps, menu);
    addArenaModeWindow(safe, menu);
    addScenarioPanel(safe, menu);
    addCommunityPanel(safe, menu);
    addAbout(safe);
    chooseBackdrops(menu, backdrops, BackgroundView::BackgroundVariant::MainMenuNew,
                    BackgroundView::BackgroundVariant::MainMenuOtherCategories);

    Object& settingsRoot = Object::create("Main menu settings");
    SettingsController& settings = addSettingsScreen(settingsRoot, true);
    settings.SetMainMenuObject(root);
    menu.settings = settings._settings;
    // Where the community's way back leads.
    menu._menuPanelsContainers.push_back({settings._root, MenuPanelType::GraphicsSettings});
    auto& settingsReturn = backKey.object().add<SettingsPanelReturn>();
    settingsReturn.menu = menu;
    settingsReturn.settings = settings;
    backKey.settings = settings;
}

} // namespace

void registerMainMenuScene() {
    Scene::define("MainMenu", &buildMainMenu);
}

} // namespace content
