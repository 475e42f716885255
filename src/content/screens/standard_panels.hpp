#pragma once

#include "content/screens/widgets.hpp"

// The framework's panels and settings in the game's look, wired and ready to be put on a screen.

namespace content {

/// Asks whether to quit. While it is on show, so does Escape.
Widget<engine::Button> addQuitButton(const WidgetBase& parent);

/// A settings row that picks the language from a list. It works while the game is paused.
Box addLanguageDropdown(const WidgetBase& parent);

} // namespace content
