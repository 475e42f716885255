/*
 * Makes the backdrops that lie behind a menu, all hidden at first, and gives each registered panel
 * a component that names the variant it wants. The view that addMenuBackdrops returns is what
 * chooseBackdrops hands to those components.
 */
#include "content/screens/menus/menu_backdrops.hpp"

#include "game/menus/menu_controller.hpp"

namespace content {

using namespace engine;
using namespace game;
using Variant = BackgroundView::BackgroundVariant;

namespace {

/// Darkens the bottom of the picture, behind the list of maps.
Box addShade(const Box& safe) {
    // Past the safe area, to the edges of the screen.
    const Box shade = inside(*safe.object().parent()).box("Shade").fill();
    // Covers the full width and the lower 55% of the height, fading from the panel colour to
    // clear.
    const auto gradient = shade.image(nullptr, Color::white).fill({0, 0}, {1, 0.55f});
    gradient->setGradient(Theme::panel, Theme::panel.withAlpha(0));
    gradient->takesPointers = false;
    return shade;
}

} // namespace

BackgroundView& addMenuBackdrops(const Box& safe, bool mainMenu) {
    auto& view = safe.add<BackgroundView>();
    const auto add = [&](const Box& backdrop, Variant variant) {
        backdrop.object().setActive(false);
        // Siblings are drawn in order, so the first lies behind the rest of its parent's content.
        backdrop.object().transform().setAsFirstSibling();
        view._backgrounds.push_back({variant, backdrop.object()});
    };
    if (mainMenu) {
        add(safe.backdrop("Dim"), Variant::MainMenuOtherCategories);
        add(addShade(safe), Variant::MainMenuNew);
    } else {
        add(safe.backdrop(), Variant::PauseMenuNew);
    }
    return view;
}

void chooseBackdrops(const menuController& menu, BackgroundView& backdrops, Variant own, Variant others) {
    // A panel entered in the menu's list after this loop gets no chooser.
    for (const MenuPanelsContainer& container : menu._menuPanelsContainers) {
        auto& chooser = container.panel()->add<BackgroundMenuActivatorOnEnable>();
        chooser._backgroundView = backdrops;
        chooser._variant = container.panelType() == MenuPanelType::Menu ? own : others;
    }
}

} // namespace content
