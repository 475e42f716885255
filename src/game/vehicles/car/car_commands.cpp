/*
 * Carries out the commands given to the player's car: putting it back on its wheels, resetting it,
 * and the gamepad's buttons for camera, slow motion and views. It also notes when the car enters
 * or leaves mud. Button handlers act once per press, while checkPressedDPads runs every frame and
 * moves the slow motion slider for as long as a D-pad flag is set.
 */
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/ui/controls/slider.hpp"
#include "game/cameras/camera_change.hpp"
#include "game/damage/simulate_dirt.hpp"
#include "game/hud/features/cinematic_toggle.hpp"
#include "game/hud/features/slow_motion_turn.hpp"
#include "game/replay/mirk_recorder.hpp"
#include "game/softbody/views/view_buttons.hpp"
#include "game/sound/audio_controller.hpp"
#include "game/state/force_time.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/state/time_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/driving_settings.hpp"

namespace game {

using namespace engine;

namespace {

constexpr std::string_view mudTag = "mud";

/// The HUD's choice of how slow slow motion is, 0..1; null in a scene that offers none.
Slider* slowMotionSlider() {
    return forceTime::instance ? forceTime::instance->currentrSlider.get() : nullptr;
}

void toggleSlowMotion() {
    if (slowMotionTurn::instance)
        slowMotionTurn::instance->clickToggle();
}

// The slider comes from slowMotionSlider(), so forceTime::instance is known to exist here.
void leaveSlowMotionAtTop(const Slider& strength) {
    // A scale other than 1 may also be a menu's pause, which the toggle would end.
    if (strength.value() >= 1 && forceTime::instance->force && TimeManager::GetTimeScale() != 0)
        toggleSlowMotion();
}

} // namespace

void QVL_CarControllerV3::flipBack() {
    constexpr float stuckSpeed = 5; // km/h
    constexpr float stuckRoll = 60; // Degrees either way.
    constexpr float patience = 3;   // Seconds.
    constexpr float lift = 3;       // Metres.
    if (speed >= stuckSpeed || rigid->isKinematic() || !QVL_Settings::Instance()->autoReset)
        return;
    const Vec3 angles = transform().euler();
    // deltaAngle takes the short way round, so a roll of 350 degrees counts as 10 and is left
    // alone.
    if (std::abs(deltaAngle(0, angles.z)) <= stuckRoll)
        return;
    resetTime += Time::delta();
    if (resetTime > patience) {
        // Only the heading is kept; pitch and roll go to zero. The lift keeps the car from being
        // turned inside the ground.
        transform().setPose({transform().position() + Axis::up * lift, fromEuler(0, angles.y, 0)});
        resetTime = 0;
    }
}

void QVL_CarControllerV3::placeAtRest(const Pose& pose) {
    // Hinged parts are bodies of their own, and would fly on.
    for (Rigidbody* body : object().getAllInChildren<Rigidbody>()) {
        body->setVelocity({});
        body->setAngularVelocity({});
    }
    transform().setPose(pose);
}

void QVL_CarControllerV3::ResetCar(const Transform* spawnPos) {
    // Without a spawn point the car is stopped and stays where it is.
    placeAtRest((spawnPos ? *spawnPos : transform()).pose());
    preWaitMode = true;
}

void QVL_CarControllerV3::changeCam() {
    if (cameraChange::instance)
        cameraChange::instance->change();
}

void QVL_CarControllerV3::clickReset() {
    if (resetButton::instance)
        resetButton::instance->reset(InterstitialSource::none, false);
}

void QVL_CarControllerV3::clickSlowMo() {
    pressedGamepadDPadDown = true;
    // The toggle is used only at normal speed. In slow motion a press just sets the flag, and the
    // slider sinks in checkPressedDPads.
    if (slowMotionSlider() && TimeManager::GetTimeScale() == 1)
        toggleSlowMotion();
}

void QVL_CarControllerV3::clickUpSlowMo() {
    pressedGamepadDPadUp = true;
    if (const Slider* strength = slowMotionSlider())
        leaveSlowMotionAtTop(*strength);
}

// Unscaled time keeps the slider's pace the same in slow motion: its whole range takes one second
// of holding.
void QVL_CarControllerV3::checkPressedDPads() {
    Slider* strength = slowMotionSlider();
    if (!strength)
        return;
    if (pressedGamepadDPadDown && strength->value() > 0)
        strength->setValue(strength->value() - Time::unscaledDelta());
    if (pressedGamepadDPadUp) {
        // Tested before the slider is raised, so a slider that reaches the top in this frame ends
        // slow motion in the next one at the earliest.
        leaveSlowMotionAtTop(*strength);
        if (strength->value() < 1)
            strength->setValue(strength->value() + Time::unscaledDelta());
    }
}

void QVL_CarControllerV3::clickNodesShow() {
    if (nodesShowerBtn::instance && !replayTakesGamepad(false))
        nodesShowerBtn::instance->click();
}

void QVL_CarControllerV3::clickCinematic() {
    if (carCinematicEnable::instance)
        carCinematicEnable::instance->click();
}

void QVL_CarControllerV3::clickBeamsShow() {
    if (beamsShowerBtn::instance && !replayTakesGamepad(false))
        beamsShowerBtn::instance->click();
}

void QVL_CarControllerV3::onTriggerEnter(Collider& other) {
    if (other.object().tag != mudTag)
        return;
    // Null if the mud has no such component; the car is then in no patch as far as `dirt` tells.
    dirt = other.object().get<simulateDirt>();
    if (dirt)
        dirt->penetrating = true;
}

void QVL_CarControllerV3::onTriggerExit(Collider& other) {
    if (other.object().tag != mudTag)
        return;
    if (fmodAudioController::instance)
        fmodAudioController::instance->inMud = false;
    // The drag goes back to the fixed values for a car out of mud, not to what it was on entry.
    rigid->drag = freeDrag;
    rigid->angularDrag = freeAngularDrag;
    // The patch that is left need not be the one entered last, where two overlap.
    auto* patch = other.object().get<simulateDirt>();
    if (patch)
        patch->penetrating = false;
    // After entering A and then B, leaving A keeps B here.
    if (dirt == patch)
        dirt = nullptr;
}

} // namespace game
