#pragma once

namespace game {
class gameplayManager;
}

namespace content {

/// Adds the drone, which also takes the speed camera's photo, and the screen that flies it; gives both to the hub.
void addDrone(game::gameplayManager& hub);

} // namespace content
