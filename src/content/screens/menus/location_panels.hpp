#pragma once

#include "content/screens/widgets.hpp"

namespace game {
class menuController;
} // namespace game

namespace content {

/// The way straight into a free-roam map: a "Free roam" button in `row` opens the list of maps on `safe`; a map of the
/// list opens its starts, and a start loads the map there.
void addLocationPanels(const Box& row, const Box& safe, game::menuController& menu);

} // namespace content
