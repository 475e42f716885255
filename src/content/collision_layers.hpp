#pragma once

namespace content {

/// Tells physics which of the game's layers pass through one another.
void registerCollisionLayers();

} // namespace content
