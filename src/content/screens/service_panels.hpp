#pragma once

namespace content {

/// The prefabs "WarningPanel" and "ServiceMessage", and the sprite "Nointernet".
void registerServicePanels();

} // namespace content
