/*
 * Gathers the driver's controls into one shared record, from the source that the settings'
 * controller type selects at each call. Each reader overwrites only the fields that its source
 * supplies, and none of them writes the clutch. The key helpers also hold keys back while a text
 * field has focus, so typing does not drive the car.
 */
#include "game/vehicles/input/input_manager.hpp"

#include "engine/input/input.hpp"
#include "engine/ui/controls/input_field.hpp"
#include "game/vehicles/car/driving_settings.hpp"
#include "game/vehicles/input/mobile_buttons.hpp"

namespace game {

using namespace engine;

namespace {

constexpr float steeringKeysDeadZone = 0.05f;

/// The names of one kind of gamepad's driving axes and buttons.
struct PadLayout {
    // Filled by position in GetInputs, so reordering these names would silently swap controls.
    // They are views and own no text.
    std::string_view throttle, brake, steer, handbrake, boost;
    bool clampsThrottle = false;
};

bool isTyping() {
    return InputField::focused() != nullptr;
}

float keyAxis(std::string_view name) {
    return isTyping() ? 0 : Input::axis(name);
}

void readKeyboard(const QVL_Settings& settings, QVL_Inputs& inputs) {
    const float pedals = keyAxis(settings.verticalInput);
    // One axis serves both pedals: -0.6 becomes no throttle and 0.6 brake. While the player types,
    // everything read here becomes 0, so the car is released instead of keeping its last input.
    inputs.SetInput(clamp01(pedals), clamp01(-pedals), clamp(keyAxis(settings.horizontalInput), -1, 1),
                    QVL_InputManager::GetKey(settings.handbrakeKB));
    inputs.boostInput = QVL_InputManager::GetKey(settings.boostKB);
}

void readTouchPanel(QVL_Inputs& inputs) {
    const QVL_MobileButtons* panel = QVL_MobileButtons::Instance();
    // Without a panel the record keeps its last values; they are not zeroed.
    if (!panel)
        return;
    const QVL_Inputs& touched = panel->inputs;
    inputs.SetInput(touched.throttleInput, touched.brakeInput, touched.steerInput, touched.handbrakeInput);
    inputs.boostInput = touched.boostInput;
}

// A control without a name is left as it was, so a value written earlier by another source stays.
// DeviceInUse clears the record before switching to a gamepad for that reason.
void readGamepad(const PadLayout& pad, QVL_Inputs& inputs) {
    if (!pad.throttle.empty())
        inputs.throttleInput = pad.clampsThrottle ? clamp01(Input::axis(pad.throttle)) : Input::axis(pad.throttle);
    if (!pad.brake.empty())
        inputs.brakeInput = Input::axis(pad.brake);
    if (!pad.steer.empty())
        inputs.steerInput = Input::axis(pad.steer);
    if (!pad.handbrake.empty())
        inputs.handbrakeInput = Input::isButtonHeld(pad.handbrake);
    if (!pad.boost.empty())
        inputs.boostInput = Input::isButtonHeld(pad.boost);
}

} // namespace

// Returns the record itself, not a copy: what a caller writes into it lasts until a source
// overwrites that field.
QVL_Inputs& QVL_InputManager::GetInputs() {
    using enum QVL_Settings::ControllerType;
    const QVL_Settings& settings = *QVL_Settings::Instance();
    switch (settings.controllerType) {
    case Keyboard:
        readKeyboard(settings, *inputs);
        break;
    case Mobile:
        readTouchPanel(*inputs);
        break;
    case XBox360One:
        readGamepad({settings.Xbox_triggerRightInput, settings.Xbox_triggerLeftInput, settings.Xbox_horizontalInput,
                     settings.Xbox_handbrakeKB, settings.Xbox_boostKB},
                    *inputs);
        break;
    case PS4:
        readGamepad({settings.PS4_triggerRightInput, settings.PS4_triggerLeftInput, settings.PS4_horizontalInput,
                     settings.PS4_handbrakeKB, settings.PS4_boostKB, true},
                    *inputs);
        break;
    // Nothing is read for these types, so the record holds whatever was last put there.
    case LogitechSteeringWheel:
    case Custom:
        break;
    }
    return *inputs;
}

bool QVL_InputManager::GetKeyDown(Key key) {
    return Input::wasPressed(key) && !isTyping();
}

// Unlike a press, a release is reported even while typing. A key held down when a field gains
// focus can thus still end what it began.
bool QVL_InputManager::GetKeyUp(Key key) {
    return Input::wasReleased(key);
}

bool QVL_InputManager::GetKey(Key key) {
    return Input::isHeld(key) && !isTyping();
}

// The name is tested first, so Input is not asked about a nameless button. Typing does not block
// buttons, unlike keys.
bool QVL_InputManager::GetButtonDown(std::string_view name) {
    return !name.empty() && Input::wasButtonPressed(name);
}

bool QVL_InputManager::GetButtonUp(std::string_view name) {
    return !name.empty() && Input::wasButtonReleased(name);
}

bool QVL_InputManager::GetButton(std::string_view name) {
    return !name.empty() && Input::isButtonHeld(name);
}

std::optional<float> QVL_InputManager::keyboardSteering() {
    const float axis = keyAxis(QVL_Settings::Instance()->horizontalInput);
    // A value of exactly 0.05 still counts as rest, while -0.3 is returned unchanged. Typing reads
    // as 0 and so gives nothing as well.
    return std::abs(axis) > steeringKeysDeadZone ? std::optional(axis) : std::nullopt;
}

} // namespace game
