#pragma once

namespace content {

/// The main menu's backdrop: the player's car on a turning stand. It also draws the garage's pictures of the cars.
void addShowroom();

} // namespace content
