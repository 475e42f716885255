#include "game/hud/hinge_motor_button.hpp"

#include "engine/core/object.hpp"
#include "engine/physics/joint.hpp"
#include "engine/ui/controls/button.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/parts/door_joint.hpp"
#include "game/vehicles/parts/steps/hinge_motor_toggle.hpp"

namespace game {

using namespace engine;

void HingeMotorButton::onCreate() {
    // Heard also while the button is hidden, for the next car may have such parts.
    gameplayManager::OnCarLoaded.add(this, &HingeMotorButton::onCarLoaded);
    resetButton::OnResetCar.add(this, &HingeMotorButton::onCarReset);
    if (Button* button = object().get<Button>())
        button->clicked.add(this, &HingeMotorButton::click);
}

void HingeMotorButton::onDestroy() {
    gameplayManager::OnCarLoaded.remove(this, &HingeMotorButton::onCarLoaded);
    resetButton::OnResetCar.remove(this, &HingeMotorButton::onCarReset);
}

void HingeMotorButton::onStart() {
    bind(gameplayManager::instance ? gameplayManager::instance->car.get() : nullptr);
}

void HingeMotorButton::bind(QVL_CarControllerV3* car) {
    motors.clear();
    opensNext_ = true;
    // The car that is being replaced is still there: look on the new one.
    if (car)
        for (HingeMotorToggle* motor : car->object().getAllInChildren<HingeMotorToggle>())
            motors.emplace_back(motor);
    object().setActive(!motors.empty());
}

bool HingeMotorButton::goingBack() const {
    return std::ranges::any_of(motors, [](const Ref<HingeMotorToggle>& motor) {
        return motor && motor->state() == HingeMotorToggle::MotorState::Resetting;
    });
}

void HingeMotorButton::click() {
    // On their way back they hear nothing.
    if (goingBack())
        return;
    for (const Ref<HingeMotorToggle>& motor : motors) {
        if (!motor)
            continue;
        // A press of a moving part pauses it: the other way needs it at rest first.
        motor->Pause();
        // A door that has been put back is locked shut until something knocks it; its motor frees it.
        if (const doorJoint* door = motor->object().get<doorJoint>(); door && door->hinge)
            door->hinge->limits = {door->minLimit, door->maxLimit};
        motor->PlaySystem(opensNext_ ? openSystem : shutSystem);
    }
    // Sent back, they end up shut.
    opensNext_ = goingBack() || !opensNext_;
}

void HingeMotorButton::onCarReset() {
    for (const Ref<HingeMotorToggle>& motor : motors)
        if (motor)
            motor->Pause();
    opensNext_ = true;
}

} // namespace game
