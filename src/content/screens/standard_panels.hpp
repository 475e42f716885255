#pragma once

#include "content/screens/widgets.hpp"

// The framework's panels and settings in the game's look, wired and ready to be put on a screen.

namespace content {

/// Asks whether to quit. While it is on show, so does Escape.
Widget<engine::Button> addQuitButton(const WidgetBase& parent);

/// A window that follows the framework's pause and Escape; its `root` has the `PausePanel`, and its `body` is empty.
/// Not for gameplay scenes, whose time the game holds by itself.
DialogFrame addPausePanel(const WidgetBase& parent);

/// A settings row that picks the language from a list. It works while the game is paused.
Box addLanguageDropdown(const WidgetBase& parent);
/// A settings row with the current flag, from behind which the others slide out. The slide needs game time.
Box addLanguageFlags(const WidgetBase& parent);

} // namespace content
