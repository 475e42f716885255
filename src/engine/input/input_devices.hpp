#pragma once

#include "engine/math/vector.hpp"

#include <SDL.h>

#include <map>
#include <memory>

namespace engine {

/// Feeds `Input` and `Gamepad` from SDL's events. It belongs to the window, and no header may include this one.
class InputDevices {
public:
    /// A machine on which gamepads or sensors cannot be started simply has none.
    explicit InputDevices(SDL_Window& window);

    /// Passes on what the game has asked of the cursor and the keyboard.
    void applyRequests();
    /// Ignores events that are not input.
    void handle(const SDL_Event& event);

private:
    using OpenGamepad = std::unique_ptr<SDL_GameController, decltype(&SDL_GameControllerClose)>;

    void handleMouse(const SDL_Event& event);
    void handleFinger(const SDL_TouchFingerEvent& event);
    void handleGamepad(const SDL_Event& event);
    void handleGamepadAxis(const SDL_ControllerAxisEvent& event);
    void handleSensor(const SDL_SensorEvent& event);

    /// Screen pixels per unit of SDL's window coordinates, whose y points down.
    Vec2 pixelScale() const;

    SDL_Window& window_;
    std::map<SDL_JoystickID, OpenGamepad> gamepads_;
    std::unique_ptr<SDL_Sensor, decltype(&SDL_SensorClose)> accelerometer_{nullptr, &SDL_SensorClose};
    std::map<SDL_FingerID, int> touchIds_;
    int nextTouchId_ = 0;
};

} // namespace engine
