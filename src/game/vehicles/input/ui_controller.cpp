/*
 * Turns a held finger or key into an output between 0 and 1. Each frame the keys update `pressing`
 * first, then the look follows it, and last the output moves, so a key acts in the frame it goes
 * down. Pointer events and `SetPressing` write the same flag from outside the update.
 */
#include "game/vehicles/input/ui_controller.hpp"

#include "engine/core/time.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/slider.hpp"
#include "game/vehicles/car/driving_settings.hpp"
#include "game/vehicles/input/input_manager.hpp"

namespace game {

using namespace engine;

namespace {
constexpr float gasRateMultiplier = 5;
}

float QVL_UIController::sensitivity() {
    return QVL_Settings::Instance()->UIButtonSensitivity;
}

float QVL_UIController::gravity() {
    return QVL_Settings::Instance()->UIButtonGravity;
}

void QVL_UIController::onCreate() {
    button = object().get<Button>();
    slider = object().get<Slider>();
    if (name() == "Gas")
        multiplierSensitivity = gasRateMultiplier;
}

void QVL_UIController::onUpdate() {
    followKeys();
    showHeld(pressing || testMode);
    input = clamp01(nextInput());
}

// A hold left over from before would make the output rise by itself when the control is shown
// again.
void QVL_UIController::onDisable() {
    input = 0;
    pressing = false;
}

void QVL_UIController::onFocus(bool focused) {
    if (!focused)
        pressing = false;
}

void QVL_UIController::press() {
    pressing = true;
    OnPressButton.raise(_buttonType);
}

bool QVL_UIController::isKeyHeld() const {
    return QVL_InputManager::GetKey(_keyCode) || QVL_InputManager::GetKey(secondKeyCode);
}

// `press` is called only on the change, so its event is raised once for each hold. The flag is
// cleared on a key's release and not whenever no key is down, as that would also let go of a
// finger's hold.
void QVL_UIController::followKeys() {
    if (isKeyHeld()) {
        if (!pressing)
            press();
    } else if (QVL_InputManager::GetKeyUp(_keyCode) || QVL_InputManager::GetKeyUp(secondKeyCode)) {
        pressing = false;
    }
}

void QVL_UIController::showHeld(bool held) {
    // `shownHeld_` starts empty, which equals neither state, so the first call sets the look in
    // any case.
    if (std::exchange(shownHeld_, held) == held)
        return;
    if (changeSize)
        transform().setLocalScale(Vec3(held ? newSize : initSize));
    if (changeAlpha)
        groupCanvas->setAlpha(held ? newAlpha : initAlpha);
    if (changeLocalPos)
        tr->transform().setLocalPose({held ? newP : initP, fromEuler(held ? newR : initR)});
}

float QVL_UIController::nextInput() {
    const bool locked = (button && !button->isInteractable()) || (slider && !slider->isInteractable());
    if (locked)
        pressing = false;

    if (slider) {
        // Released, the slider drops to 0, and a key pushes it to the top. A finger alone leaves
        // it where it was dragged.
        if (!pressing)
            slider->setValue(0);
        else if (isKeyHeld())
            slider->setValue(1);
        return slider->value();
    }
    // With a sensitivity of 2, a multiplier of 5 and a frame of 0.02 s, a held pedal gains 0.2.
    // `onUpdate` clamps the result.
    const float rate = pressing ? sensitivity() : -gravity();
    return locked ? 0 : input + rate * multiplierSensitivity * Time::delta();
}

} // namespace game
