#pragma once

#include "content/screens/widgets.hpp"

namespace game {
class menuController;
}

namespace content {

/// A tile at the end of the maps that opens the arena's mode window, while the save record's switch for the arena is
/// on.
void addArenaTile(const Box& maps, game::menuController& menu);
/// A button in a row that opens the arena's mode window, whatever the switch.
void addArenaButton(const Box& row, game::menuController& menu);
/// The window where the player picks the arena's mode, the number of bots and their kinds: a panel of the menu.
void addArenaModeWindow(const Box& safe, game::menuController& menu);

} // namespace content
