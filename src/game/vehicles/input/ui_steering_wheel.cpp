/*
 * Turns the wheel by finger, by keys or back to its middle, in that order of precedence, and
 * derives the steering from its angle.
 */
#include "game/vehicles/input/ui_steering_wheel.hpp"

#include "engine/core/time.hpp"
#include "game/vehicles/car/driving_settings.hpp"
#include "game/vehicles/input/input_manager.hpp"

namespace game {

using namespace engine;

namespace {
// Degrees a second for each unit of the reset speed.
constexpr float keyRate = 400;
constexpr float centringRate = 100;
} // namespace

void QVL_UISteeringWheelController::onUpdate() {
    if (QVL_Settings::Instance()->mobileController != QVL_Settings::MobileController::SteeringWheel)
        return;
    steeringWheelAngle = nextAngle();
    // The angle counts clockwise, while a positive turn about z goes the other way.
    transform().setEuler({0, 0, -steeringWheelAngle});
    // At 100 of 270 degrees the share is 0.3704, which becomes 0.37.
    input = roundToInt(steeringWheelAngle / steeringWheelMaximumsteerAngle * 100) / 100.f;
}

void QVL_UISteeringWheelController::onDisable() {
    steeringWheelPressed = false;
    input = 0;
}

float QVL_UISteeringWheelController::nextAngle() {
    const float lock = steeringWheelMaximumsteerAngle;
    if (steeringWheelPressed)
        return clamp(steeringWheelAngle + takeTurn(), -lock, lock);

    // At a speed of 20 and a frame of 0.02 s this is 0.4, so the keys turn the wheel by up to 160
    // degrees and centring by up to 40.
    const float step = steeringWheelResetPosSpeed * Time::delta();
    if (const std::optional<float> keys = QVL_InputManager::keyboardSteering())
        return moveTowards(steeringWheelAngle, *keys * lock, step * keyRate);
    if (std::abs(steeringWheelAngle) < steeringWheelResetPosSpeed)
        return 0;
    return moveTowards(steeringWheelAngle, 0, step * centringRate);
}

} // namespace game
