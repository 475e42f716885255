#pragma once

namespace game {

/// What the player sees the car through. The camera button counts up through these, and from the last to the driver.
enum class CameraState { None = -2, DriverCamera = -1, CloseCamera = 0, FarCamera = 1, HoodCamera = 2 };

/// Whether the main camera rides on the car, and not on the chase rig.
constexpr bool isOnBoard(CameraState view) {
    return view == CameraState::DriverCamera || view == CameraState::HoodCamera;
}

} // namespace game
