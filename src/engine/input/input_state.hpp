#pragma once

#include "engine/core/event.hpp"
#include "engine/core/system.hpp"
#include "engine/input/axes.hpp"
#include "engine/input/gamepad.hpp"
#include "engine/input/input.hpp"

#include <array>
#include <deque>
#include <map>

namespace engine {

/// Something that is held or not, and how that changed in this frame.
struct ButtonState {
    bool held = false;
    bool changed = false;
    bool repeated = false;

    bool wasPressed() const { return held && changed; }
    bool wasReleased() const { return !held && changed; }
    void beginFrame() { changed = repeated = false; }
    /// False if it has changed in this frame already, and so must wait.
    bool set(bool down);
};

/// The devices as this frame sees them. `Input` and `Gamepad` read it, and the feeds queue changes for it.
class InputState : public System {
public:
    /// Returns false, having done nothing, if it must wait for the next frame.
    using Change = std::function<bool(InputState&)>;

    struct GamepadControlState {
        Vec2 value;         ///< After the dead zone.
        ButtonState pushed; ///< Whether the value is other than zero.
    };
    using GamepadState = std::array<GamepadControlState, gamepadControlCount>;

    std::deque<Change> queue;

    std::array<ButtonState, keyCount> keys;
    std::string typedText;
    bool textEntry = false;

    std::array<ButtonState, 3> mouseButtons;
    Vec2 mousePosition;
    Vec2 mouseDelta;
    Vec2 wheel;
    bool cursorLocked = false;

    std::vector<Touch> pointers; ///< The fingers, then the mouse if it is down.
    Vec3 acceleration;

    std::map<int, GamepadState> gamepads;
    Event<> gamepadsRead; ///< Once a frame, before the updates.

    Axes axes;

    ButtonState& key(Key key) { return keys.at(static_cast<std::size_t>(key)); }
    ButtonState& button(MouseButton button) { return mouseButtons.at(static_cast<std::size_t>(button)); }

    // These return what a `Change` does.
    bool moveMouse(Vec2 position);
    bool setMouseButton(MouseButton button, bool down);
    bool placeFinger(int id, Vec2 position);
    bool endPointer(int id, TouchPhase phase);
    bool releaseAll();

private:
    void pollInput() override;
    void dispatchInput() override { gamepadsRead.raise(); }

    void forgetLastFrame();
    Touch* findPointer(int id);
    bool movePointer(Touch& pointer, Vec2 position);

    std::optional<int> mouseFinger_; ///< The finger that stands in for the mouse.
    bool mouseSeen_ = false;         ///< Until then there is no position to measure a delta from.
};

inline void enqueue(InputState::Change change) {
    engineSystem<InputState>().queue.push_back(std::move(change));
}

} // namespace engine
