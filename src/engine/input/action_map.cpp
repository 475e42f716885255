/*
 * Turns gamepad values into events. While the map is enabled, `readGamepads` runs on the
 * `gamepadsRead` event and hands each value that differs from the last reading to `change`, which
 * picks the events to raise.
 */
#include "engine/input/action_map.hpp"

#include "engine/core/log.hpp"
#include "engine/input/input_state.hpp"

namespace engine {

InputAction& ActionMap::add(std::string name, std::string_view path) {
    const std::optional<GamepadControl> control = gamepadControlAt(path);
    if (!control)
        throw std::invalid_argument(fmt::format("There is no control at \"{}\"", path));
    // A deque keeps references to earlier actions valid as more are added.
    return actions_.emplace_back(std::move(name), *control);
}

InputAction* ActionMap::find(std::string_view name) {
    const auto found = std::ranges::find(actions_, name, &InputAction::name);
    return found == actions_.end() ? nullptr : &*found;
}

void ActionMap::enable() {
    if (std::exchange(enabled_, true))
        return;
    // Starting from zero makes a held control differ at the first reading, so it starts the
    // action. Starting from its current value keeps it silent until it moves.
    for (InputAction& action : actions_)
        action.lastRead_ = action.initialStateCheck ? Vec2() : Gamepad::value(action.control());
    engineSystem<InputState>().gamepadsRead.add(this, &ActionMap::readGamepads);
}

void ActionMap::disable() {
    if (!std::exchange(enabled_, false))
        return;
    engineSystem<InputState>().gamepadsRead.remove(this, &ActionMap::readGamepads);
    for (InputAction& action : actions_)
        change(action, {});
}

void ActionMap::readGamepads() {
    // Handlers run inside this loop, so `enabled_` is checked again before each action.
    for (std::size_t i = 0; i < actions_.size() && enabled_; ++i) {
        InputAction& action = actions_[i];
        const Vec2 value = Gamepad::value(action.control());
        if (std::exchange(action.lastRead_, value) != value)
            change(action, value);
    }
}

void ActionMap::change(InputAction& action, Vec2 value) {
    const Vec2 previous = std::exchange(action.value_, value);
    if (value == previous)
        return;
    guarded(action.name(), [&] {
        if (value == Vec2())
            return action.canceled.raise(action);
        if (previous == Vec2())
            action.started.raise(action);
        // A `started` handler may have disabled the map, which has already raised `canceled`;
        // `performed` must not follow that.
        if (enabled_)
            action.performed.raise(action);
    });
}

} // namespace engine
