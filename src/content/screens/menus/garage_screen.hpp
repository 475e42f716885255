#pragma once

#include "content/screens/widgets.hpp"

namespace content {

/// Says that no rewarded ad is ready; both its buttons call `close`. Hidden until shown.
Box addNoAdDialog(const Box& parent, const engine::Delegate<>& close);

/// The garage, which the start-up makes once for the whole run.
void registerGarageScreen();

} // namespace content
