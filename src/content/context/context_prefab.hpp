#pragma once

namespace content {

/// Registers the prefab of the game's context, with its services and the car catalogue.
void registerGameContext();

} // namespace content
