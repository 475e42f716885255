#pragma once

#include "engine/core/event.hpp"
#include "engine/input/gamepad.hpp"

#include <deque>
#include <string>

namespace engine {

/// One gamepad control under a name of the game's. Its events come before the frame's updates, at most once a frame.
class InputAction {
public:
    Event<const InputAction&> started;   ///< The control has left zero; `performed` follows at once.
    Event<const InputAction&> performed; ///< Its value has changed and is not zero.
    Event<const InputAction&> canceled;  ///< It is back at zero, its gamepad is gone, or the map has been disabled.
    bool initialStateCheck = true; ///< Whether a control that is held as the map is enabled counts as pushed anew.

    InputAction(std::string name, GamepadControl control) : name_(std::move(name)), control_(control) {}

    const std::string& name() const { return name_; }
    GamepadControl control() const { return control_; }
    /// A stick's position.
    Vec2 vector() const { return value_; }
    /// A trigger's or a button's 0..1.
    float value() const { return value_.x; }

private:
    friend class ActionMap;

    std::string name_;
    GamepadControl control_;
    Vec2 value_;
    Vec2 lastRead_;
};

/// Actions that are switched on and off together; they start off. A handler may disable the map, but not destroy it.
class ActionMap final : public Tracked {
public:
    explicit ActionMap(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    /// `path` is as for `gamepadControlAt`; an unknown one throws. The action lives as long as the map.
    InputAction& add(std::string name, std::string_view path);
    /// Null if there is none.
    InputAction* find(std::string_view name);
    const std::deque<InputAction>& actions() const { return actions_; }

    bool isEnabled() const { return enabled_; }
    void enable();
    /// Cancels the actions that are under way.
    void disable();

private:
    void readGamepads();
    void change(InputAction& action, Vec2 value);

    std::string name_;
    std::deque<InputAction> actions_;
    bool enabled_ = false;
};

} // namespace engine
