#include "content/screens/menus/main_menu_scene.hpp"

#include "content/screens/menus/arena_window.hpp"
#include "content/screens/menus/map_buttons.hpp"
#include "content/screens/menus/settings_screen.hpp"
#include "content/screens/menus/showroom.hpp"
#include "content/screens/results/events_window.hpp"
#include "content/screens/standard_panels.hpp"
#include "content/screens/widgets.hpp"
#include "content/sounds/scene_sound.hpp"
#include "engine/core/scene.hpp"
#include "framework/hidden/hidden_information.hpp"
#include "game/menus/main_menu_buttons.hpp"
#include "game/menus/menu_controller.hpp"
#include "game/menus/settings_controller.hpp"
#include "game/progress/time_limited_events_window.hpp"

namespace content {

using namespace engine;
using namespace game;

namespace {

constexpr int sortOrder = 10;

/// Darkens the bottom of the picture, behind the list of maps.
void addShade(Object& root) {
    const auto shade = inside(root).image(nullptr, Color::white).named("Shade").fill({0, 0}, {1, 0.55f});
    shade->setGradient(Theme::panel, Theme::panel.withAlpha(0));
    shade->takesPointers = false;
    shade->transform().setAsFirstSibling();
}

void addTopBar(const Box& page, TimeLimitedEventsWindow& events) {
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
    addQuitButton(bar);
}

void buildMainMenu() {
    addMenuSound();
    addShowroom();
    Object& root = Object::create("Main menu");
    const Box safe = screen(root, sortOrder);
    addShade(root);
    root.add<MainMenuPresenter>();
    auto& menu = root.add<menuController>();
    menu.ingameMenu = true;

    const Box page = safe.column(Theme::margin).named("Menu").fill(Theme::large);
    menu._menuPanelsContainers.push_back({page.object(), MenuPanelType::Menu});
    addTopBar(page, addEventsWindow());
    page.spacer();
    const Box heading = page.row().named("Maps heading");
    heading.heading({"Menu/ChooseMap", "Choose where to drive"}).grow();
    const auto scenarios = heading.button({"Menu/Scenarios", "Scenarios"}, "flag").named("Scenarios");
    scenarios.add<MenuPanelsBase>().Setup(MenuPanelType::Scenario);
    const Box maps = addMapButtons(page, true);
    addArenaTile(maps, menu);
    addArenaModeWindow(safe, menu);
    addScenarioPanel(safe, menu);

    Object& settingsRoot = Object::create("Main menu settings");
    SettingsController& settings = addSettingsScreen(settingsRoot, true);
    settings.SetMainMenuObject(root);
    menu.settings = settings._settings;
}

} // namespace

void registerMainMenuScene() {
    Scene::define("MainMenu", &buildMainMenu);
}

} // namespace content
