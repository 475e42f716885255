#pragma once

#include "engine/core/object.hpp"

namespace game {
class SettingsController;
}

namespace content {

/// The settings screen on `root`, hidden. In the main menu it comes back to the menu when it closes.
game::SettingsController& addSettingsScreen(engine::Object& root, bool mainMenu);

/// "SettingsCanvas", which every gameplay scene makes.
void registerSettingsScreen();

} // namespace content
