#include "engine/input/input_devices.hpp"

#include "engine/input/gamepad.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/screen.hpp"

#include <algorithm>
#include <array>

namespace engine {
namespace {

/// Keys that follow one another both here and in SDL.
struct KeyRun {
    SDL_Scancode firstCode;
    Key firstKey;
    int count = 1;
};

constexpr auto keyRuns = std::to_array<KeyRun>({
    {SDL_SCANCODE_A, Key::A, 26},
    {SDL_SCANCODE_0, Key::Digit0},
    {SDL_SCANCODE_1, Key::Digit1, 9},
    {SDL_SCANCODE_F1, Key::F1, 12},
    {SDL_SCANCODE_KP_0, Key::Keypad0},
    {SDL_SCANCODE_KP_1, Key::Keypad1, 9},
    {SDL_SCANCODE_KP_PLUS, Key::KeypadPlus},
    {SDL_SCANCODE_KP_MINUS, Key::KeypadMinus},
    {SDL_SCANCODE_KP_ENTER, Key::KeypadEnter},
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_RETURN, Key::Return},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_AC_BACK, Key::Escape},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_INSERT, Key::Insert},
    {SDL_SCANCODE_DELETE, Key::Delete},
    {SDL_SCANCODE_HOME, Key::Home},
    {SDL_SCANCODE_END, Key::End},
    {SDL_SCANCODE_PAGEUP, Key::PageUp},
    {SDL_SCANCODE_PAGEDOWN, Key::PageDown},
    {SDL_SCANCODE_LEFT, Key::LeftArrow},
    {SDL_SCANCODE_RIGHT, Key::RightArrow},
    {SDL_SCANCODE_UP, Key::UpArrow},
    {SDL_SCANCODE_DOWN, Key::DownArrow},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LCTRL, Key::LeftControl},
    {SDL_SCANCODE_RCTRL, Key::RightControl},
    {SDL_SCANCODE_LALT, Key::LeftAlt},
    {SDL_SCANCODE_RALT, Key::RightAlt},
    {SDL_SCANCODE_MINUS, Key::Minus, 5},
    {SDL_SCANCODE_SEMICOLON, Key::Semicolon, 6},
});

Key keyOf(SDL_Scancode code) {
    for (const KeyRun& run : keyRuns)
        if (const int offset = code - run.firstCode; offset >= 0 && offset < run.count)
            return static_cast<Key>(static_cast<int>(run.firstKey) + offset);
    return Key::None;
}

std::optional<MouseButton> mouseButtonOf(int button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
        return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::Middle;
    default:
        return std::nullopt;
    }
}

constexpr auto gamepadButtons = std::to_array<std::pair<int, GamepadControl>>({
    {SDL_CONTROLLER_BUTTON_Y, GamepadControl::North},
    {SDL_CONTROLLER_BUTTON_B, GamepadControl::East},
    {SDL_CONTROLLER_BUTTON_A, GamepadControl::South},
    {SDL_CONTROLLER_BUTTON_X, GamepadControl::West},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadControl::DPadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamepadControl::DPadRight},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadControl::DPadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GamepadControl::DPadDown},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadControl::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadControl::RightShoulder},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, GamepadControl::LeftStickPress},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, GamepadControl::RightStickPress},
    {SDL_CONTROLLER_BUTTON_START, GamepadControl::Start},
    {SDL_CONTROLLER_BUTTON_BACK, GamepadControl::Select},
});

/// A sensor's axes are those of the device held upright, however the screen has turned.
Vec3 toScreenAxes(Vec3 device, SDL_DisplayOrientation orientation) {
    switch (orientation) {
    case SDL_ORIENTATION_LANDSCAPE:
        return {-device.y, device.x, device.z};
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
        return {device.y, -device.x, device.z};
    case SDL_ORIENTATION_PORTRAIT_FLIPPED:
        return {-device.x, -device.y, device.z};
    default:
        return device;
    }
}

} // namespace

InputDevices::InputDevices(SDL_Window& window) : window_(window) {
    // `Input` does its own standing in of a finger for the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_InitSubSystem(SDL_INIT_SENSOR);
    for (int i = 0; i < SDL_NumSensors() && !accelerometer_; ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL)
            accelerometer_.reset(SDL_SensorOpen(i));
}

void InputDevices::applyRequests() {
    if (const bool locked = Input::isCursorLocked(); locked != static_cast<bool>(SDL_GetRelativeMouseMode()))
        SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
    if (const bool entry = Input::isTextEntryOn(); entry != static_cast<bool>(SDL_IsTextInputActive()))
        entry ? SDL_StartTextInput() : SDL_StopTextInput();
}

void InputDevices::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return InputFeed::key(keyOf(event.key.keysym.scancode), event.type == SDL_KEYDOWN);
    case SDL_TEXTINPUT:
        return InputFeed::text(event.text.text);
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
        return handleMouse(event);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        return handleFinger(event.tfinger);
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        return handleGamepad(event);
    case SDL_CONTROLLERAXISMOTION:
        return handleGamepadAxis(event.caxis);
    case SDL_SENSORUPDATE:
        return handleSensor(event.sensor);
    }
}

Vec2 InputDevices::pixelScale() const {
    Vec2i size;
    SDL_GetWindowSize(&window_, &size.x, &size.y);
    return Vec2(Screen::size()) / Vec2(max(size, 1)) * Vec2(1, -1);
}

void InputDevices::handleMouse(const SDL_Event& event) {
    const auto moveTo = [this](int x, int y) {
        InputFeed::mouseMove(Vec2(0, Screen::height() - 1) + Vec2(x, y) * pixelScale());
    };
    const bool locked = SDL_GetRelativeMouseMode();
    if (event.type == SDL_MOUSEWHEEL) {
        InputFeed::wheel({event.wheel.preciseX, event.wheel.preciseY});
    } else if (event.type == SDL_MOUSEMOTION) {
        if (locked)
            InputFeed::mouseMoveBy(Vec2(event.motion.xrel, event.motion.yrel) * pixelScale());
        else
            moveTo(event.motion.x, event.motion.y);
    } else if (const std::optional<MouseButton> button = mouseButtonOf(event.button.button)) {
        if (!locked)
            moveTo(event.button.x, event.button.y);
        InputFeed::mouseButton(*button, event.type == SDL_MOUSEBUTTONDOWN);
    }
}

void InputDevices::handleFinger(const SDL_TouchFingerEvent& event) {
    // A touchpad's fingers are not on the screen.
    const SDL_TouchDeviceType device = SDL_GetTouchDeviceType(event.touchId);
    if (device == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || device == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE)
        return;
    if (event.type == SDL_FINGERDOWN)
        touchIds_.try_emplace(event.fingerId, nextTouchId_++);
    const auto finger = touchIds_.find(event.fingerId);
    if (finger == touchIds_.end())
        return;
    InputFeed::touch(finger->second, Vec2(event.x, 1 - event.y) * Vec2(Screen::size()));
    if (event.type == SDL_FINGERUP) {
        InputFeed::liftTouch(finger->second);
        touchIds_.erase(finger);
    }
}

void InputDevices::handleGamepad(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        if (SDL_GameController* gamepad = SDL_GameControllerOpen(event.cdevice.which)) {
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gamepad));
            gamepads_.insert_or_assign(id, OpenGamepad(gamepad, &SDL_GameControllerClose));
            GamepadFeed::connect(id);
        }
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        gamepads_.erase(event.cdevice.which);
        GamepadFeed::disconnect(event.cdevice.which);
    } else if (gamepads_.contains(event.cbutton.which)) {
        for (const auto& [button, control] : gamepadButtons)
            if (button == event.cbutton.button)
                GamepadFeed::press(control, event.type == SDL_CONTROLLERBUTTONDOWN ? 1 : 0, event.cbutton.which);
    }
}

void InputDevices::handleGamepadAxis(const SDL_ControllerAxisEvent& event) {
    const auto gamepad = gamepads_.find(event.which);
    if (gamepad == gamepads_.end())
        return;
    // The latest values rather than the event's: a stick needs both its axes, and tremor must not fill the queue.
    const auto read = [&gamepad](SDL_GameControllerAxis axis) {
        return SDL_GameControllerGetAxis(gamepad->second.get(), axis) / static_cast<float>(SDL_JOYSTICK_AXIS_MAX);
    };
    GamepadFeed::stick(GamepadControl::LeftStick, {read(SDL_CONTROLLER_AXIS_LEFTX), -read(SDL_CONTROLLER_AXIS_LEFTY)},
                       event.which);
    GamepadFeed::stick(GamepadControl::RightStick,
                       {read(SDL_CONTROLLER_AXIS_RIGHTX), -read(SDL_CONTROLLER_AXIS_RIGHTY)}, event.which);
    GamepadFeed::press(GamepadControl::LeftTrigger, read(SDL_CONTROLLER_AXIS_TRIGGERLEFT), event.which);
    GamepadFeed::press(GamepadControl::RightTrigger, read(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), event.which);
}

void InputDevices::handleSensor(const SDL_SensorEvent& event) {
    // The sensor feels the hand that holds the device up, which is the opposite of gravity's pull.
    const Vec3 pull = -Vec3(event.data[0], event.data[1], event.data[2]) / SDL_STANDARD_GRAVITY;
    InputFeed::acceleration(toScreenAxes(pull, SDL_GetDisplayOrientation(SDL_GetWindowDisplayIndex(&window_))));
}

} // namespace engine
