#pragma once

#include "engine/math/vector.hpp"

#include <optional>
#include <string_view>

namespace engine {

/// The face buttons are named by their place.
enum class GamepadControl {
    LeftStick,
    RightStick,
    LeftTrigger,
    RightTrigger,
    North,
    East,
    South,
    West,
    DPadLeft,
    DPadRight,
    DPadUp,
    DPadDown,
    LeftShoulder,
    RightShoulder,
    LeftStickPress,
    RightStickPress,
    Start,
    Select,
};

inline constexpr std::size_t gamepadControlCount = static_cast<std::size_t>(GamepadControl::Select) + 1;

/// The control at a binding path such as "<Gamepad>/leftStick" or "<Gamepad>/dpad/up".
std::optional<GamepadControl> gamepadControlAt(std::string_view path);

/// All connected gamepads as one: of each control, the one pushed furthest counts.
class Gamepad {
public:
    static constexpr float stickDeadZone = 0.125f;   ///< Of full travel; less reads as zero.
    static constexpr float stickFullTravel = 0.925f; ///< More reads as 1.
    static constexpr float triggerDeadZone = 0.02f;

    static bool isConnected();
    /// A stick's position, y up, at most 1 long; a trigger's or a button's 0..1 in x.
    static Vec2 value(GamepadControl control);
};

/// Where gamepads come in, from the devices or from a test; it queues with `InputFeed`. `pad` tells gamepads apart.
class GamepadFeed {
public:
    static void connect(int pad = 0);
    /// Lets go of all that it held.
    static void disconnect(int pad = 0);
    // Values are as the hardware gives them, before dead zones. A pad that was not connected is from then on.
    static void stick(GamepadControl control, Vec2 position, int pad = 0);
    static void press(GamepadControl control, float amount, int pad = 0);
};

} // namespace engine
