#pragma once

#include "content/screens/widgets.hpp"

namespace game {
class TimeLimitedEventsWindow;
}

namespace content {

/// Builds the window of time-limited events, closed, with its start screen, on a canvas of its own.
game::TimeLimitedEventsWindow& addEventsWindow();
/// The main menu's button that opens it; hidden while the save record switches the events off.
void addEventsButton(const WidgetBase& bar, game::TimeLimitedEventsWindow& window);

} // namespace content
