#pragma once

#include "content/screens/widgets.hpp"

namespace content {

/// A tile for each free-roam map and each scenario, locked by the level track and ordered by it. A tile that is chosen
/// opens the garage for the choice of a car.
Box addMapButtons(const WidgetBase& parent, bool mainMenu);

} // namespace content
