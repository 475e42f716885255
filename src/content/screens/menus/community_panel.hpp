#pragma once

#include "content/screens/widgets.hpp"

namespace game {
class menuController;
}

namespace content {

/// The main menu's links to the game's pages on other sites, reached from the graphics settings and leading back there.
void addCommunityPanel(const Box& safe, game::menuController& menu);

} // namespace content
