#pragma once

namespace game {
class gameplayManager;
}

namespace content {

/// Adds the main camera on its chase rig, the view switcher and the area that orbits the camera when dragged, and gives
/// them to the hub. Call it after the scene's `QVL_SceneManager` has been added.
void addCameraRig(game::gameplayManager& hub);

/// The prefab that the view switcher fixes to each car for the driver view.
void registerDriverAnchor();

} // namespace content
