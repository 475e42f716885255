#pragma once

namespace content {

/// "MainMenuCanvas", the pause menu that every gameplay scene makes.
void registerPauseMenu();

} // namespace content
