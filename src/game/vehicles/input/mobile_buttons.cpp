/*
 * Runs the touch panel in three steps a frame: `layOut` shows the controls of the chosen mode,
 * `gather` reads each source into its own field, and `FeedQVL` sums these fields into `inputs`.
 * All three are skipped unless the controller type is Mobile. `CheckController` turns the panel on
 * or off as a whole, at the start and whenever the scene manager reports another controller or
 * vehicle. `canUseNos` is written by the last step and read by the first, so the nitro buttons
 * follow a change of car one frame later.
 */
#include "game/vehicles/input/mobile_buttons.hpp"

#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/controls/slider.hpp"
#include "game/hud/slider_controller.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/driving_scene_manager.hpp"
#include "game/vehicles/car/driving_settings.hpp"
#include "game/vehicles/input/input_manager.hpp"
#include "game/vehicles/input/ui_controller.hpp"
#include "game/vehicles/input/ui_joystick.hpp"
#include "game/vehicles/input/ui_steering_wheel.hpp"

namespace game {

using namespace engine;

namespace {

using Mode = QVL_Settings::MobileController;

constexpr float tiltFollowRate = 5; // Shares of the gap a second.
constexpr float sliderKeyRate = 5;  // Units a second at which the slider follows the keys.

bool isInUse() {
    return QVL_Settings::Instance()->controllerType == QVL_Settings::ControllerType::Mobile;
}

QVL_CarControllerV3* playersCar() {
    return QVL_SceneManager::Instance()->activePlayerVehicle.get();
}

// The fold takes controls of different types and passes over the empty ones, so callers can hand
// in optional slots unchecked.
void setShown(bool shown, const auto&... controls) {
    ((controls ? controls->object().setActive(shown) : void()), ...);
}

} // namespace

void QVL_MobileButtons::onCreate() {
    instance = this;
    _brakeButtonRect = brakeButton->object().require<RectTransform>();
    // Taken before `layOut` first moves the brake, since this is the place it is put back to when
    // tilt steering ends.
    orgBrakeButtonPos = _brakeButtonRect->anchoredPosition();
    if (slider)
        _sliderController = slider->object().get<sliderController>();
}

void QVL_MobileButtons::onEnable() {
    QVL_SceneManager::OnControllerChanged.add(this, &QVL_MobileButtons::CheckController);
    QVL_SceneManager::OnVehicleChanged.add(this, &QVL_MobileButtons::CheckController);
}

void QVL_MobileButtons::onStart() {
    CheckController();
}

void QVL_MobileButtons::onUpdate() {
    if (!isInUse())
        return;
    layOut();
    gather();
    FeedQVL();
}

void QVL_MobileButtons::onDisable() {
    QVL_SceneManager::OnControllerChanged.remove(this, &QVL_MobileButtons::CheckController);
    QVL_SceneManager::OnVehicleChanged.remove(this, &QVL_MobileButtons::CheckController);
    // The car goes on reading this, and the player could not let go of a hidden pedal.
    inputs = {};
}

// The buttons are released but their own outputs are not cut: those fall at their own rate, so the
// next `gather` may still read something above zero. `inputs` keeps its old values until `FeedQVL`
// runs again.
void QVL_MobileButtons::ResetInput() {
    for (const Control& control : buttonns)
        if (control)
            control->SetPressing(false);
    throttleInput = brakeInput = handbrakeInput = 0;
    leftInput = rightInput = steeringWheelInput = gyroInput = joystickInput = sliderInput = 0;
    boostInput = 1;
}

void QVL_MobileButtons::CheckController() {
    // With no car the panel stays as it is; the vehicle event brings the check back later.
    if (!playersCar())
        return;
    if (!isInUse())
        return DisableButtons();
    EnableButtons();
    // At once, or the controls of every mode would be drawn for a frame.
    layOut();
}

// Shows the steering controls of every mode at once. `layOut` has to follow, to leave just those
// of the current one.
void QVL_MobileButtons::EnableButtons() {
    setShown(true, gasButton, gradualGasButton, leftButton, rightButton, brakeButton, steeringWheel, handbrakeButton);
    if (canUseNos)
        setShown(true, NOSButton, NOSButtonSteeringWheel);
    setShown(true, joystick, slider);
    // Hidden with the panel, it must come back with it: a gamepad can hide the panel and a touch bring it back.
    if (gearButton)
        gearButton->setActive(true);
}

void QVL_MobileButtons::DisableButtons() {
    setShown(false, gasButton, gradualGasButton, leftButton, rightButton, brakeButton, steeringWheel, handbrakeButton,
             NOSButton, NOSButtonSteeringWheel, joystick);
    if (gearButton)
        gearButton->setActive(false);
}

void QVL_MobileButtons::FeedQVL() {
    const QVL_CarControllerV3* car = playersCar();
    if (!car)
        return;
    canUseNos = car->useNOS;
    // Sources that are not in use add nothing: hidden buttons, wheel and joystick zero themselves
    // in `onDisable`, and the tilt and slider readers return 0. With the left button at 0.25 and
    // the right one at 1, the steer is 0.75. The sum is not clamped here.
    const float steer = rightInput - leftInput + steeringWheelInput + gyroInput + joystickInput + sliderInput;
    inputs.SetInput(throttleInput, brakeInput, steer, handbrakeInput);
    inputs.boostInput = boostInput;
}

float QVL_MobileButtons::GetInput(const Control& control) {
    return control ? control->input : 0;
}

Vec2 QVL_MobileButtons::GetInput(const Ref<QVL_UIJoystick>& stick) {
    return stick ? stick->inputVector : Vec2(0);
}

void QVL_MobileButtons::layOut() {
    // Read anew each frame, so a mode changed in the settings shows without any event.
    const Mode mode = QVL_Settings::Instance()->mobileController;
    setShown(mode == Mode::TouchScreen, leftButton, rightButton);
    setShown(mode == Mode::SteeringWheel, steeringWheel);
    setShown(mode == Mode::Joystick, joystick);
    setShown(mode == Mode::Slider, slider);
    setShown(canUseNos && mode != Mode::SteeringWheel, NOSButton);
    setShown(canUseNos && mode == Mode::SteeringWheel, NOSButtonSteeringWheel);

    // Steering by tilt frees the left thumb for the brake.
    Transform& brake = _brakeButtonRect->transform();
    if (mode == Mode::Gyro) {
        // The left button is hidden in this mode, but its transform still marks the place. World
        // positions are compared because the two buttons may have different anchors.
        if (const Vec3 place = leftButton->transform().position(); distance(place, brake.position()) > 0.1f)
            brake.setPosition(place);
    } else if (_brakeButtonRect->anchoredPosition() != orgBrakeButtonPos) {
        _brakeButtonRect->setAnchoredPosition(orgBrakeButtonPos);
    }
}

void QVL_MobileButtons::gather() {
    throttleInput = GetInput(gasButton) + GetInput(gradualGasButton);
    brakeInput = GetInput(brakeButton);
    handbrakeInput = GetInput(handbrakeButton) + GetInput(handbrakeButtonBig);
    // Two nitro buttons held together would give 2; the clamp keeps the boost within 0..1.
    boostInput = clamp01(GetInput(NOSButton) + GetInput(NOSButtonSteeringWheel));

    leftInput = GetInput(leftButton);
    rightInput = GetInput(rightButton);
    if (steeringWheel)
        steeringWheelInput = steeringWheel->input;
    if (joystick)
        joystickInput = joystick->inputHorizontal();
    gyroInput = readTilt();
    sliderInput = readSlider();
}

// Eases from the last result, which `gather` has stored in `gyroInput`, towards the target. In
// frames of 0.02 s a tenth of the gap closes each time: from 0 towards 1 it gives 0.1, then 0.19.
// Another mode returns 0, so tilt steering starts from the middle when it is chosen again.
float QVL_MobileButtons::readTilt() const {
    const QVL_Settings& settings = *QVL_Settings::Instance();
    if (settings.mobileController != Mode::Gyro)
        return 0;
    // Steering keys replace the tilt while they give a value, and the gyro sensitivity does not
    // scale them.
    const float target =
        QVL_InputManager::keyboardSteering().value_or(Input::acceleration().x * settings.gyroSensitivity);
    return lerp(gyroInput, target, tiltFollowRate * Time::delta());
}

float QVL_MobileButtons::readSlider() {
    if (!slider || !slider->object().isActive())
        return 0;
    // A finger on the slider wins: the keys are not even read while it holds on.
    const bool holding = _sliderController && _sliderController->isHolding();
    const std::optional<float> keys = holding ? std::nullopt : QVL_InputManager::keyboardSteering();
    // The keys stop counting just short of the middle, where the slider would stay and pull the car aside.
    if (std::exchange(keysMovedSlider_, keys.has_value()) && !keys && !holding)
        slider->setValue(0);
    // At 0.02 s a frame the slider moves by 0.1, so it needs 0.2 s from the middle to the end.
    if (keys)
        slider->setValue(moveTowards(slider->value(), *keys, sliderKeyRate * Time::delta()));
    // The car gets the keys' value at once; the gliding slider only shows it.
    return keys.value_or(slider->value());
}

} // namespace game
