/*
 * Samples the car's position at intervals to notice a player who is stuck. A sample with too
 * little movement starts the timer, the timer's end makes the respawn button bounce, and a later
 * sample with enough movement calms the button and stops the timer. The car arrives through the
 * hub's events, or straight from the hub when it was loaded before this was enabled.
 */
#include "game/modes/arena/idle_timer_respawn.hpp"

#include "engine/core/time.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/hud/views/button_views.hpp"
#include "game/modes/timer_playtime.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {

using namespace engine;

namespace {

RespawnButtonAnimation* respawnButton() {
    GameplayUiHolder* hud = GameplayUiHolder::Instance.get();
    return hud ? hud->RespawnButtonAnimation.get() : nullptr;
}

} // namespace

void IdleTimerRespawn::onEnable() {
    gameplayManager::OnCarLoaded.add(this, &IdleTimerRespawn::SetCar);
    gameplayManager::OnChangeCar.add(this, &IdleTimerRespawn::ChangeCar);
    if (_timerToEnableRespawn)
        _timerToEnableRespawn->OnTimerUp.add(this, &IdleTimerRespawn::TimerUp);
    // Enabled after the hub made the car, it would wait for a load that has been.
    if (!_car && gameplayManager::instance && gameplayManager::instance->car)
        SetCar(*gameplayManager::instance->car);
}

void IdleTimerRespawn::onDisable() {
    gameplayManager::OnCarLoaded.remove(this, &IdleTimerRespawn::SetCar);
    gameplayManager::OnChangeCar.remove(this, &IdleTimerRespawn::ChangeCar);
    if (_timerToEnableRespawn)
        _timerToEnableRespawn->OnTimerUp.remove(this, &IdleTimerRespawn::TimerUp);
}

void IdleTimerRespawn::SetCar(QVL_CarControllerV3& car) {
    // A load sets only the first car; a change of car always replaces the one held.
    if (_car)
        return;
    ChangeCar(car);
}

void IdleTimerRespawn::ChangeCar(QVL_CarControllerV3& car) {
    _car = car.transform();
    // Starting from the new car's own position keeps the distance to the old car from counting as
    // movement.
    _lastPositon = _car->position();
}

void IdleTimerRespawn::onUpdate() {
    // With the default values the first sample comes right after the start, not a full interval
    // later.
    if (_checkMovementTimer <= _checkMovementTime) {
        _checkMovementTimer += Time::delta();
        return;
    }
    _checkMovementTimer = 0;
    if (!_car || !_timerToEnableRespawn)
        return;
    const Vec3 position = _car->position();
    const float moved = distance(position, _lastPositon);
    // Each sample is measured against the one before, not against where the car first stopped.
    // With 2 m and 1 s, a car that creeps at 1.5 m/s still counts as standing.
    _lastPositon = position;
    if (moved < _minDistance) {
        // Restarting a timer that is already running would put off its end with every still
        // sample.
        if (!_timerToEnableRespawn->Active())
            _timerToEnableRespawn->StartTimer();
        return;
    }
    // A car that moves on before the timer ends still gets the hint; the first sample that moves after it ends
    // takes it away.
    if (!_active)
        return;
    if (RespawnButtonAnimation* button = respawnButton())
        button->Deactivate(*this);
    _timerToEnableRespawn->StopTimer();
    _active = false;
}

void IdleTimerRespawn::TimerUp() {
    if (_active)
        return;
    if (RespawnButtonAnimation* button = respawnButton())
        button->Activate(*this);
    // The flag is set even when there is no button to animate, so the next moving sample still
    // stops the timer.
    _active = true;
}

} // namespace game
