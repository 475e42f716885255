#pragma once

#include "content/screens/widgets.hpp"
#include "game/menus/main_menu_buttons.hpp"

namespace game {
class menuController;
}

namespace content {

/// Behind everything on `safe`: the backdrops of the main menu (its own, and a darker one behind its other panels) or
/// of the pause menu.
game::BackgroundView& addMenuBackdrops(const Box& safe, bool mainMenu);

/// Makes every panel that the menu has now choose its backdrop whenever it is shown: the menu's own page `own`, each
/// other `others`.
void chooseBackdrops(const game::menuController& menu, game::BackgroundView& backdrops,
                     game::BackgroundView::BackgroundVariant own, game::BackgroundView::BackgroundVariant others);

} // namespace content
