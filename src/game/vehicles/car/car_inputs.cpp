/*
 * Turns the driver's controls into the car's throttle, brake, steering, handbrake, boost and
 * clutch inputs, and runs commands such as lights and shifting. Inputs() reads the driver or parks
 * the car, limits the values, adds the gamepad and finally applies preWaitMode; each step works on
 * what the one before left in the same fields. Gamepad values arrive separately, through handlers
 * that bindGamepad attaches and that store them for addGamepad to read. Both the driver's pedals
 * and the gamepad's triggers are swapped by the one rule in swapsPedals.
 */
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/joint.hpp"
#include "game/replay/mirk_recorder.hpp"
#include "game/services/game_analytics.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/driving_settings.hpp"
#include "game/vehicles/input/input_manager.hpp"

namespace game {

using namespace engine;

namespace {

using Car = QVL_CarControllerV3;
using Indicators = Car::IndicatorsOn;

constexpr float leastNitro = 5; // Of 100 in the bottle.
constexpr float leastBoostThrottle = 0.75f;
constexpr float indicatorAxisTravel = 0.5f;

/// The names of one kind of gamepad's buttons and axes for everything but driving.
struct PadCommands {
    // runCommands fills these by position, so a change of order here must be made there too.
    // `hazard` and `indicator` name axes, the others buttons. The views own no text, so the
    // strings behind them must outlive the call.
    std::string_view lowBeam, highBeam, startEngine, trailer, hazard, indicator, shiftUp, shiftDown;
};

/// Switches `state` on and off with a button, and leaves it to others in between.
void followButton(bool& state, bool wentDown, bool wentUp) {
    // Writing on the press and release alone keeps NGear as ChangeGear set it while the key is
    // idle. If both come in one frame, the state ends up on.
    if (wentDown || wentUp)
        state = wentDown;
}

void shift(Car& car, bool up, bool down) {
    if (car.isAutomaticGear())
        return;
    if (up)
        car.GearShiftUp();
    if (down)
        car.GearShiftDown();
}

void runKeyCommands(Car& car, const QVL_Settings& keys) {
    const auto down = &QVL_InputManager::GetKeyDown;
    const auto up = &QVL_InputManager::GetKeyUp;
    const auto toggleIndicators = [&](Key key, Indicators side) {
        // Pressing the lit side again switches it off, while pressing another goes straight over
        // to that one.
        if (down(key))
            car.indicatorsOn = car.indicatorsOn == side ? Indicators::Off : side;
    };

    // Low beam flips on each press, whereas high beam below lasts as long as its key is held.
    car.lowBeamHeadLightsOn ^= down(keys.lowBeamHeadlightsKB);
    followButton(car.highBeamHeadLightsOn, down(keys.highBeamHeadlightsKB), up(keys.highBeamHeadlightsKB));
    if (down(keys.startEngineKB))
        car.KillOrStartEngine();
    if (down(keys.trailerAttachDetach))
        car.DetachTrailer();
    toggleIndicators(keys.rightIndicatorKB, Indicators::Right);
    toggleIndicators(keys.leftIndicatorKB, Indicators::Left);
    toggleIndicators(keys.hazardIndicatorKB, Indicators::All);
    followButton(car.NGear, down(keys.NGear), up(keys.NGear));
    shift(car, down(keys.shiftGearUp), down(keys.shiftGearDown));
}

void runPadCommands(Car& car, const PadCommands& pad) {
    const auto down = &QVL_InputManager::GetButtonDown;

    car.lowBeamHeadLightsOn ^= down(pad.lowBeam);
    followButton(car.highBeamHeadLightsOn, down(pad.highBeam), QVL_InputManager::GetButtonUp(pad.highBeam));
    if (down(pad.startEngine))
        car.KillOrStartEngine();
    if (down(pad.trailer))
        car.DetachTrailer();
    // Hazard is tested first and so wins over the stalk. The stalk is read by position, not
    // toggled: 0.6 lights the right side, -0.6 the left, and 0.3 switches the indicators off.
    if (!pad.hazard.empty() && Input::axis(pad.hazard) >= indicatorAxisTravel) {
        car.indicatorsOn = Indicators::All;
    } else if (!pad.indicator.empty()) {
        const float stalk = Input::axis(pad.indicator);
        car.indicatorsOn = std::abs(stalk) < indicatorAxisTravel ? Indicators::Off
                           : stalk > 0                           ? Indicators::Right
                                                                 : Indicators::Left;
    }
    shift(car, down(pad.shiftUp), down(pad.shiftDown));
}

void runCommands(Car& car, const QVL_Settings& names) {
    using enum QVL_Settings::ControllerType;
    // A controller type other than these three runs no commands here.
    if (names.controllerType == Keyboard)
        runKeyCommands(car, names);
    else if (names.controllerType == XBox360One)
        runPadCommands(car, {names.Xbox_lowBeamHeadlightsKB, names.Xbox_highBeamHeadlightsKB, names.Xbox_startEngineKB,
                             names.Xbox_trailerAttachDetach, names.Xbox_hazardIndicatorKB, names.Xbox_indicatorKB,
                             names.Xbox_shiftGearUp, names.Xbox_shiftGearDown});
    else if (names.controllerType == PS4)
        runPadCommands(car, {names.PS4_lowBeamHeadlightsKB, names.PS4_highBeamHeadlightsKB, names.PS4_startEngineKB,
                             names.PS4_trailerAttachDetach, names.PS4_hazardIndicatorKB, names.PS4_indicatorKB,
                             names.PS4_shiftGearUp, names.PS4_shiftGearDown});
}

/// With a box that selects reverse by itself, the brake drives the car backwards and the throttle stops it.
bool swapsPedals(const Car& car) {
    // A direction of 0 counts as well as reverse, so the pedals stay swapped until a forward gear
    // is engaged.
    return car.isAutomaticGear() && !car.semiAutomaticGear && car.direction != 1;
}

float easeSteering(const Car& car, float target) {
    // Covers a share of the remaining way in each call: with a factor of 5 and a frame of 0.02
    // seconds, steering goes from 0 to 0.1 of a target of 1.
    return lerp(car.steerInput, target, Time::delta() * car.steeringSensitivityFactor);
}

} // namespace

void QVL_CarControllerV3::DetachTrailer() {
    if (!attachedTrailer)
        return;
    attachedTrailer->destroy();
    // Clearing the pointer makes a second call return at the top instead of destroying the same
    // object again.
    attachedTrailer = nullptr;
}

void QVL_CarControllerV3::bindGamepad() {
    // The same handler goes on both events, because the release has to be stored too; otherwise
    // the last deflection would stay in the field.
    const auto track = [](InputAction& action, auto store) {
        action.performed.add(store);
        action.canceled.add(store);
    };
    const auto trackHeld = [&](InputAction& action, bool& held) {
        // `held` refers to a field of the car, and other handlers capture `this`, so the car must
        // outlive their use. Calling bindGamepad again would add a second set of handlers.
        track(action, [&held](const InputAction& now) { held = now.value() != 0; });
    };
    const auto onPress = [this](InputAction& action, void (Car::*command)()) {
        action.performed.add([this, command](const InputAction&) { (this->*command)(); });
    };
    const PlayerControls::GameplayActions pad = controls.Gameplay();

    track(pad.Move(), [this](const InputAction& now) { gamepadLStick = now.vector(); });
    track(pad.Rotate(), [this](const InputAction& now) { gamepadRStick = now.vector(); });
    track(pad.RTrigger(), [this](const InputAction& now) { gamepadRTrigger = now.value(); });
    track(pad.LTrigger(), [this](const InputAction& now) { gamepadLTrigger = now.value(); });
    track(pad.E(), [this](const InputAction& now) { gamepadEButton = now.value(); });
    // These four buttons also get a command below: the field tells whether the button is down,
    // while the command runs on the press.
    trackHeld(pad.DPadUp(), pressedGamepadDPadUp);
    trackHeld(pad.DPadDown(), pressedGamepadDPadDown);
    trackHeld(pad.RShoulder(), pressedGamepadR1);
    trackHeld(pad.LShoulder(), pressedGamepadL1);

    onPress(pad.S(), &Car::GearShiftUp);
    onPress(pad.W(), &Car::GearShiftDown);
    onPress(pad.N(), &Car::changeCam);
    onPress(pad.DPadLeft(), &Car::clickReset);
    onPress(pad.DPadUp(), &Car::clickUpSlowMo);
    onPress(pad.DPadDown(), &Car::clickSlowMo);
    onPress(pad.RShoulder(), &Car::clickNodesShow);
    onPress(pad.LShoulder(), &Car::clickBeamsShow);

    for (InputAction* action : {&pad.Move(), &pad.RTrigger()})
        action->performed.add([](const InputAction&) { GameAnalytics::SendGamepadEvent(); });
}

void QVL_CarControllerV3::Inputs() {
    // With an externalController neither branch runs, so the inputs set elsewhere go on to the
    // limits as they are.
    if (!externalController && canControl) {
        readDriver();
    } else if (!externalController) {
        throttleInput = brakeInput = steerInput = boostInput = 0;
        handbrakeInput = 1;
    }
    limitInputs();
    addGamepad();
    // This comes last so that it covers the gamepad as well. Throttle passes only with the
    // handbrake on, and is clamped again because the sum may exceed 1: a pedal at 1 and a trigger
    // at 0.5 make 1.5.
    if (preWaitMode) {
        throttleInput = handbrakeInput != 0 ? clamp01(throttleInput) : 0;
        brakeInput = boostInput = 0;
    }
}

void QVL_CarControllerV3::readDriver() {
    const QVL_Settings& settings = *QVL_Settings::Instance();
    const QVL_Inputs& inputs = QVL_InputManager::GetInputs();

    throttleInput = inputs.throttleInput;
    brakeInput = inputs.brakeInput;
    if (swapsPedals(*this))
        std::swap(throttleInput, brakeInput);
    // This must follow the swap, so that it clears what acts as the brake. limitInputs clears the
    // throttle under cutGas too, which leaves neither of the driver's pedals acting.
    if (cutGas && isAutomaticGear() && !semiAutomaticGear)
        brakeInput = 0;

    // Easing starts from the steerInput of the previous frame, so that field must keep its value
    // between calls. The limiter runs before counter-steering, which can therefore steer beyond
    // the limiter's margin.
    steerInput = useSteeringSensitivity ? easeSteering(*this, inputs.steerInput) : inputs.steerInput;
    if (useSteeringLimiter)
        LimitSteering();
    if (useCounterSteering)
        CounterSteering();

    handbrakeInput = inputs.handbrakeInput;
    boostInput = inputs.boostInput;
    if (!settings.useAutomaticClutch)
        clutchInput = inputs.clutchInput;

    runCommands(*this, settings);
    // Overrides the pedal after the swap, but limitInputs can still cut it, as during a gear
    // change.
    if (permanentGas)
        throttleInput = 1;
}

void QVL_CarControllerV3::limitInputs() {
    if (fuelInput <= 0)
        engineRunning = false;
    // The throttle is cut before boost is tested, so a gear change, cutGas or an empty tank stops
    // boost through the throttle test below.
    if (fuelInput <= 0 || changingGear || cutGas)
        throttleInput = 0;
    if (!useNOS || NoS < leastNitro || throttleInput < leastBoostThrottle)
        boostInput = 0;

    throttleInput = clamp01(throttleInput);
    brakeInput = clamp01(brakeInput);
    boostInput = clamp01(boostInput);
    handbrakeInput = clamp01(handbrakeInput);
    steerInput = clamp(steerInput, -1, 1);
}

void QVL_CarControllerV3::addGamepad() {
    if (replayTakesGamepad(true))
        return;
    // The triggers swap in reverse as the pedals do. Unswapped, a held brake trigger would select reverse and leave it
    // again at once, for want of throttle, so that a gamepad alone could never back the car up.
    const bool swapped = !externalController && swapsPedals(*this);
    // When swapped, a left trigger at 0.6 adds 0.6 of throttle and drives the car backwards.
    throttleInput += swapped ? gamepadLTrigger : gamepadRTrigger;
    brakeInput += swapped ? gamepadRTrigger : gamepadLTrigger;
    // With sensitivity on, the stick is a target to ease towards from the present steering;
    // otherwise it is added to it.
    steerInput = useSteeringSensitivity ? easeSteering(*this, gamepadLStick.x) : steerInput + gamepadLStick.x;
    handbrakeInput += gamepadEButton;
}

} // namespace game
