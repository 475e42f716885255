/*
 * Watches how the car moves along the road and reacts to its direction or speed.
 * ReverseMovementDetector is a small state machine: a grace timer sets _active, driving the wrong
 * way runs a second timer, and when that runs out the car is respawned and the grace begins again.
 * HighSpeedIndicator and MaxSpeedDetector read the controller's speed in km/h, whereas the
 * direction check uses the body's speed in m/s. HotStart writes the velocity instead of reading
 * it. All four replace their car reference on OnChangeCar.
 */
#include "game/modes/scenario/road_watchers.hpp"

#include "engine/core/object.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/text/format.hpp"
#include "framework/localization/localization_manager.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/hud/views/panel_views.hpp"
#include "game/modes/scenario/scenario_finish.hpp"
#include "game/modes/timer_playtime.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {

using namespace engine;

namespace {

constexpr float pulseScale = 1.2f;
constexpr float pulseSeconds = 1;

Ref<QVL_CarControllerV3> hubCar() {
    return gameplayManager::instance ? gameplayManager::instance->car : Ref<QVL_CarControllerV3>();
}

// A car without a body counts as standing still. IsMovingAwayFromStart relies on this: the zero
// fails its speed test before the body is used.
float metresPerSecond(const QVL_CarControllerV3& car) {
    return car.rigid ? car.rigid->speed() : 0;
}

} // namespace

void ReverseMovementDetector::onCarChanged(QVL_CarControllerV3& car) {
    _car = car;
}

void HighSpeedIndicator::onCarChanged(QVL_CarControllerV3& car) {
    _car = car;
}

void HotStart::onCarChanged(QVL_CarControllerV3& car) {
    _car = car;
}

void MaxSpeedDetector::Initialize(QVL_CarControllerV3& car) {
    _car = car;
}

void MaxSpeedDetector::onCarChanged(QVL_CarControllerV3& car) {
    _car = car;
}

void ReverseMovementDetector::onEnable() {
    gameplayManager::OnChangeCar.add(this, &ReverseMovementDetector::onCarChanged);
    if (_timerPlaytime)
        _timerPlaytime->OnTimerUp.add(this, &ReverseMovementDetector::onWrongWayTooLong);
    if (_timerInitCouldown)
        _timerInitCouldown->OnTimerUp.add(this, &ReverseMovementDetector::onGraceOver);
    ScenarioUIController::OnCrossFinish.add(this, &ReverseMovementDetector::onCrossFinish);
}

void ReverseMovementDetector::onDisable() {
    gameplayManager::OnChangeCar.remove(this, &ReverseMovementDetector::onCarChanged);
    if (_timerPlaytime)
        _timerPlaytime->OnTimerUp.remove(this, &ReverseMovementDetector::onWrongWayTooLong);
    if (_timerInitCouldown)
        _timerInitCouldown->OnTimerUp.remove(this, &ReverseMovementDetector::onGraceOver);
    ScenarioUIController::OnCrossFinish.remove(this, &ReverseMovementDetector::onCrossFinish);
}

void ReverseMovementDetector::onStart() {
    _car = hubCar();
    if (GameplayUiHolder::Instance)
        _view = GameplayUiHolder::Instance->ReverseMovementDetectorView;
    // Grows the view to a scale of 1.2 in one second and shrinks it back in the next, without end.
    // It is set up once here, while onUpdate only shows or hides the view.
    if (_view)
        pulse = Tween::scale(_view->transform(), Vec3(pulseScale), pulseSeconds).loops(Tween::endless, LoopType::Yoyo);
    // Watching begins only when this timer runs out, since onGraceOver is what sets _active.
    if (_timerInitCouldown)
        _timerInitCouldown->StartTimer();
}

// Despite its name, this is true when the car heads for the start. With the start at the origin,
// the car at (0, 0, 50) and a velocity of (0, 0, -5), both directions are (0, 0, -1) and the dot
// product is 1. Driving on gives -1, and driving straight across gives 0, which is not the wrong
// way. The minimum speed also keeps a zero velocity from being normalised.
bool ReverseMovementDetector::IsMovingAwayFromStart() const {
    if (!_car || !_start || metresPerSecond(*_car) < movingSpeed)
        return false;
    const Vec3 heading = normalize(_car->rigid->velocity());
    const Vec3 towardsStart = normalize(_start->transform().position() - _car->transform().position());
    return dot(heading, towardsStart) > 0;
}

void ReverseMovementDetector::onUpdate() {
    if (!_active || !_car)
        return;
    if (metresPerSecond(*_car) < watchedSpeed) {
        // A car that stops dead, against a wall say, comes to rest from the wrong way without passing through the
        // speeds at which the countdown stops. Left running, the countdown respawned a car that stood still, and
        // whether it did hung on which way the car rocked in its last frame above this speed, and so on the frame rate.
        // Standing is not driving the wrong way: the countdown waits, and goes on if the car sets off the wrong way.
        if (_timerPlaytime && _timerPlaytime->Active())
            _timerPlaytime->PauseTimer();
        return;
    }
    const bool isWrongWay = IsMovingAwayFromStart();
    if (_view)
        _view->SetActive(isWrongWay);
    if (!_timerPlaytime)
        return;
    // Speeds from 0.1 up to 0.15 m/s land here too, as IsMovingAwayFromStart calls them standing
    // still. So a car that slows down gradually has its countdown stopped, while one that drops
    // straight below 0.1 has it paused.
    if (!isWrongWay) {
        if (_timerPlaytime->Active())
            _timerPlaytime->StopTimer();
        return;
    }
    // A timer that is still active may have been paused by the slow branch above, so it is resumed
    // rather than started afresh; the player does not gain time by stopping briefly.
    if (!_timerPlaytime->Active())
        _timerPlaytime->StartTimer();
    else
        _timerPlaytime->UnpauseTimer();
    if (_view)
        _view->SetText(qtx::LocalizationManager::GetString("EndlessScenario/WrongWay ") + " <color #FFB200>" +
                       toText(_timerPlaytime->CurrentTimeRevert(), "00.000") + "</color>");
}

void ReverseMovementDetector::onWrongWayTooLong() {
    // Watching is switched off before the car is reset, so the next update cannot start the
    // countdown again for the drive that has just been punished.
    Reload();
    if (resetButton::instance)
        resetButton::instance->reset(InterstitialSource::auto_respawn, false);
}

void ReverseMovementDetector::Reload() {
    _active = false;
    // A countdown left running would respawn the car a second time after this reset.
    if (_timerPlaytime && _timerPlaytime->Active())
        _timerPlaytime->StopTimer();
    if (_timerInitCouldown)
        _timerInitCouldown->StartTimer();
    if (_view)
        _view->Hide();
}

void HighSpeedIndicator::onEnable() {
    gameplayManager::OnChangeCar.add(this, &HighSpeedIndicator::onCarChanged);
}

void HighSpeedIndicator::onDisable() {
    gameplayManager::OnChangeCar.remove(this, &HighSpeedIndicator::onCarChanged);
}

void HighSpeedIndicator::onStart() {
    _car = hubCar();
    if (GameplayUiHolder::Instance)
        _highSpeedIndicatorView = GameplayUiHolder::Instance->HighSpeedIndicatorView;
}

void HighSpeedIndicator::onUpdate() {
    if (!_car || !_timer)
        return;
    const float speed = _car->speed;
    // The timer starts above _highSpeed and stops below it. With the default of 180, a speed of
    // 181 starts it and 179 stops it, while exactly 180 leaves a running timer alone but hides the
    // view.
    if (!_timer->Active() && speed > _highSpeed)
        _timer->StartTimer();
    if (_timer->Active()) {
        if (_highSpeedIndicatorView)
            _highSpeedIndicatorView->SetText(
                formatText(qtx::LocalizationManager::GetString("EndlessScenario/HighSpeed"),
                           toText(_timer->CurrentTime(), "00.000")));
        if (speed < _highSpeed)
            _timer->StopTimer();
    }
    if (_highSpeedIndicatorView)
        _highSpeedIndicatorView->SetActive(speed > _highSpeed);
}

void HotStart::onEnable() {
    gameplayManager::OnChangeCar.add(this, &HotStart::onCarChanged);
    resetButton::OnResetCar.add(this, &HotStart::launch);
}

void HotStart::onDisable() {
    gameplayManager::OnChangeCar.remove(this, &HotStart::onCarChanged);
    resetButton::OnResetCar.remove(this, &HotStart::launch);
}

void HotStart::onStart() {
    _car = hubCar();
    launch();
}

void HotStart::launch() {
    // Called from onStart and on every car reset; a car change alone only stores the new car.
    startRoutine(launchAtEndOfFrame());
}

Routine HotStart::launchAtEndOfFrame() {
    // The launch waits for the end of the frame, so that other work on the car during the reset
    // frame cannot overwrite it. The car is tested only afterwards, because it may have been
    // replaced or lost in the meantime.
    co_await endOfFrame();
    // Despite its name, _startForce is used as a velocity, so the car's mass plays no part. A
    // value of 30 gives 30 m/s, or 108 km/h, along the world's forward axis, whichever way the car
    // faces.
    if (_car && _car->rigid)
        _car->rigid->setVelocity(_startForce * Axis::forward);
}

void MaxSpeedDetector::onEnable() {
    gameplayManager::OnCheckYourSpeed.add(this, &MaxSpeedDetector::onCheckSpeed);
    gameplayManager::OnChangeCar.add(this, &MaxSpeedDetector::onCarChanged);
    gameplayManager::OnCarLoaded.add(this, &MaxSpeedDetector::onCarLoaded);
}

void MaxSpeedDetector::onDisable() {
    gameplayManager::OnCheckYourSpeed.remove(this, &MaxSpeedDetector::onCheckSpeed);
    gameplayManager::OnChangeCar.remove(this, &MaxSpeedDetector::onCarChanged);
    gameplayManager::OnCarLoaded.remove(this, &MaxSpeedDetector::onCarLoaded);
}

// Only fills an empty reference; a car that was set by Initialize or by a car change is kept.
void MaxSpeedDetector::onCarLoaded(QVL_CarControllerV3& car) {
    if (!_car)
        _car = car;
}

void MaxSpeedDetector::onUpdate() {
    // The record carries over between checks: after 120 in one check, a later one that reaches 90
    // still leaves 120.
    if (_enableSpeedCheck && _car)
        _maxSpeed = std::max(_maxSpeed, _car->speed);
}

} // namespace game
