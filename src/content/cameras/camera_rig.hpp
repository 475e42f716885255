#pragma once

namespace game {
class gameplayManager;
}

namespace content {

struct Place;

/// Adds the main camera on its chase rig, the view switcher and the area that orbits the camera when dragged, and gives
/// them to the hub. Call it after the scene's `QVL_SceneManager` has been added.
void addCameraRig(game::gameplayManager& hub);

/// The mounts of the driving camera's fixed and cinematic modes, for a map to roam in. The fixed one starts beside
/// `start`, and moves on ahead of the car once it is too far.
void addMapCameras(const Place& start);

/// The prefab that the view switcher fixes to each car for the driver view.
void registerDriverAnchor();

} // namespace content
