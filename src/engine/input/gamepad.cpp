/*
 * Brings gamepads into the input state and reads them back as one device. `GamepadFeed` applies
 * the dead zones and queues each change for `InputState`; `Gamepad::value` then looks through the
 * connected pads.
 */
#include "engine/input/gamepad.hpp"

#include "engine/input/input_state.hpp"

namespace engine {
namespace {

/// In the order of `GamepadControl`.
constexpr auto controlPaths = std::to_array<std::string_view>(
    {"leftStick", "rightStick", "leftTrigger", "rightTrigger", "buttonNorth", "buttonEast", "buttonSouth", "buttonWest",
     "dpad/left", "dpad/right", "dpad/up", "dpad/down", "leftShoulder", "rightShoulder", "leftStickPress",
     "rightStickPress", "start", "select"});
// This catches a missing path, but not two in the wrong order.
static_assert(controlPaths.size() == gamepadControlCount);

void feed(int pad, GamepadControl control, Vec2 value) {
    enqueue([=](InputState& input) {
        InputState::GamepadControlState& state = input.gamepads[pad][static_cast<std::size_t>(control)];
        // If `set` refuses the change, the value stays as it was, and false tells the queue that
        // the change has to wait.
        if (!state.pushed.set(value != Vec2()))
            return false;
        state.value = value;
        return true;
    });
}

} // namespace

std::optional<GamepadControl> gamepadControlAt(std::string_view path) {
    constexpr std::string_view device = "<Gamepad>/";
    if (!path.starts_with(device))
        return std::nullopt;
    const auto found = std::ranges::find(controlPaths, path.substr(device.size()));
    if (found == controlPaths.end())
        return std::nullopt;
    // The position in the list is the enum value: "dpad/up" is at index 10, which is `DPadUp`.
    return static_cast<GamepadControl>(found - controlPaths.begin());
}

bool Gamepad::isConnected() {
    return !engineSystem<InputState>().gamepads.empty();
}

Vec2 Gamepad::value(GamepadControl control) {
    // Pads are not summed: triggers at 0.3 and 0.8 give 0.8.
    Vec2 furthest;
    for (const auto& [pad, controls] : engineSystem<InputState>().gamepads)
        if (const Vec2 value = controls[static_cast<std::size_t>(control)].value;
            lengthSquared(value) > lengthSquared(furthest))
            furthest = value;
    return furthest;
}

void GamepadFeed::connect(int pad) {
    enqueue([pad](InputState& input) {
        // A pad that is already there keeps its state.
        input.gamepads.try_emplace(pad);
        return true;
    });
}

void GamepadFeed::disconnect(int pad) {
    enqueue([pad](InputState& input) {
        input.gamepads.erase(pad);
        return true;
    });
}

void GamepadFeed::stick(GamepadControl control, Vec2 position, int pad) {
    // The dead zone goes by length, not by axis, so the direction is kept. The range between the
    // limits is stretched: a length of 0.525 gives (0.525 - 0.125) / 0.8 = 0.5.
    const float travel = inverseLerp(Gamepad::stickDeadZone, Gamepad::stickFullTravel, length(position));
    feed(pad, control, normalized(position) * travel);
}

void GamepadFeed::press(GamepadControl control, float amount, int pad) {
    // Unlike a stick, a trigger is cut off but not stretched: 0.01 gives 0, and 0.5 stays 0.5.
    feed(pad, control, {amount < Gamepad::triggerDeadZone ? 0 : clamp01(amount), 0});
}

} // namespace engine
