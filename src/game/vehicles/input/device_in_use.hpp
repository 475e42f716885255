#pragma once

#include "engine/core/runtime_scoped.hpp"
#include "engine/input/gamepad.hpp"
#include "game/vehicles/car/driving_settings.hpp"

#include <array>

namespace game {

/// Keeps the driving settings' controller type to the device that the player used last. A gamepad that is pushed makes
/// it the gamepad's, which hides the touch panel; a key, a mouse button or a finger, or unplugging the last gamepad,
/// gives back the type that the gamepad took over from.
class DeviceInUse {
public:
    /// Once a frame.
    void update();

private:
    void takeOver();
    void giveBack();

    /// Like the settings, it outlasts the scene.
    static inline engine::PerRun<QVL_Settings::ControllerType> before_{QVL_Settings::ControllerType::Mobile};

    std::array<bool, engine::gamepadControlCount> pushed_{}; ///< Of the last frame.
};

} // namespace game
