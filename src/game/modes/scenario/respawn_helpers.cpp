/*
 * Decides when the player's car needs a respawn, or a hint to ask for one. AutoRespawn,
 * ResetAfterFallingComponent and ThornsZone poll in onUpdate and end in respawnAutomatically,
 * which goes through the reset button, so listeners of OnResetCar can treat these respawns like
 * the player's own. That same event calls off a countdown in AutoRespawn and ThornsZone.
 * RespawnHelper never respawns the car; it only switches the button's animation on and off.
 */
#include "game/modes/scenario/respawn_helpers.hpp"

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/text/format.hpp"
#include "framework/localization/localization_manager.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/hud/survival_chance.hpp"
#include "game/hud/views/button_views.hpp"
#include "game/hud/views/panel_views.hpp"
#include "game/modes/arena/arena_controller.hpp"
#include "game/modes/timer_playtime.hpp"
#include "game/softbody/collision/soft_collision_checker.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/parts/engine_joint.hpp"

#include <algorithm>

namespace game {

using namespace engine;

namespace {

void respawnAutomatically() {
    if (resetButton::instance)
        resetButton::instance->reset(InterstitialSource::auto_respawn, false);
}

// Empty while there is no gameplay manager, so callers test the result and may ask again in a
// later frame.
Ref<QVL_CarControllerV3> hubCar() {
    return gameplayManager::instance ? gameplayManager::instance->car : Ref<QVL_CarControllerV3>();
}

} // namespace

void AutoRespawn::onEnable() {
    survivalChance::OnChangeSurvavialChance.add(this, &AutoRespawn::onChanceChanged);
    if (_respawnTimer)
        _respawnTimer->OnTimerUp.add(this, &AutoRespawn::onTimerUp);
    gameplayManager::OnChangeCar.add(this, &AutoRespawn::onCarChanged);
    resetButton::OnResetCar.add(this, &AutoRespawn::Reload);
}

void AutoRespawn::onDisable() {
    survivalChance::OnChangeSurvavialChance.remove(this, &AutoRespawn::onChanceChanged);
    if (_respawnTimer)
        _respawnTimer->OnTimerUp.remove(this, &AutoRespawn::onTimerUp);
    gameplayManager::OnChangeCar.remove(this, &AutoRespawn::onCarChanged);
    resetButton::OnResetCar.remove(this, &AutoRespawn::Reload);
}

void AutoRespawn::onStart() {
    _car = hubCar();
    if (GameplayUiHolder::Instance)
        _view = GameplayUiHolder::Instance->AutoRespawnView;
    // The qualified name is needed because the member engineJoint hides the class of the same
    // name.
    engineJoint = game::engineJoint::instance;
}

void AutoRespawn::onUpdate() {
    const bool isWrecked = _currentChance < wreckedChance || (engineJoint && engineJoint->engineKilled);
    if (!isWrecked || !_respawnTimer)
        return;
    if (_view)
        _view->Show();
    // This runs every frame while the car is wrecked, so the timer is started only when idle;
    // restarting it each frame would keep it from ever running out.
    if (!_respawnTimer->Active())
        _respawnTimer->StartTimer(countdownSeconds);
    if (_view)
        _view->SetText(qtx::LocalizationManager::GetString("EndlessScenario/CarCrashed") + " <color #FFB200> " +
                       toText(_respawnTimer->CurrentTimeRevert(), "00") + " </color>");
}

void AutoRespawn::onTimerUp() {
    if (_view)
        _view->Hide();
    respawnAutomatically();
    // The last reported chance may still be under wreckedChance, which would start a new countdown
    // in the next update. It is set after the respawn so that it also overrides a value reported
    // during it.
    _currentChance = 100;
}

void AutoRespawn::Reload() {
    if (_respawnTimer)
        _respawnTimer->StopTimer();
    if (_view)
        _view->Hide();
}

void AutoRespawn::onCarChanged(QVL_CarControllerV3& car) {
    _car = car;
    _currentChance = 100;
    engineJoint = game::engineJoint::instance;
    Reload();
}

void RespawnHelper::Initialize(QVL_CarControllerV3& car) {
    _car = car;
}

void RespawnHelper::onEnable() {
    survivalChance::OnChangeSurvavialChance.add(this, &RespawnHelper::onChanceChanged);
}

void RespawnHelper::onDisable() {
    survivalChance::OnChangeSurvavialChance.remove(this, &RespawnHelper::onChanceChanged);
    stopHint();
}

// Each report restarts the wait, even when the chance stays under damagedChance, so the hint comes
// only after a full _checkInterval without new reports.
void RespawnHelper::onChanceChanged(float chance) {
    _checkPositionChange = chance < damagedChance;
    if (!_checkPositionChange && _isAnimating)
        stopHint();
    restartWatch();
}

void RespawnHelper::restartWatch() {
    _immobilityTimer = 0;
    if (_car)
        _lastCarPosition = _car->transform().position();
}

void RespawnHelper::onUpdate() {
    if (!_checkPositionChange || !_car) {
        if (!_car)
            _car = hubCar();
        return;
    }
    const Vec3 position = _car->transform().position();
    // The distance is taken from the last stored position, not from the previous frame, so slow
    // creeping adds up. At 0.04 m/s the car passes 0.1 m after about 2.5 s, which restarts the 3 s
    // wait before the hint appears.
    if (distance(position, _lastCarPosition) > _immobilityThreshold) {
        _immobilityTimer = 0;
        _lastCarPosition = position;
        if (_isAnimating)
            stopHint();
        return;
    }
    _immobilityTimer += Time::delta();
    if (_immobilityTimer >= _checkInterval && !_isAnimating)
        StartScaleAnimation();
}

void RespawnHelper::StartScaleAnimation() {
    _isAnimating = true;
    if (GameplayUiHolder::Instance && GameplayUiHolder::Instance->RespawnButtonAnimation)
        GameplayUiHolder::Instance->RespawnButtonAnimation->Activate(*this);
}

void RespawnHelper::stopHint() {
    _isAnimating = false;
    if (GameplayUiHolder::Instance && GameplayUiHolder::Instance->RespawnButtonAnimation)
        GameplayUiHolder::Instance->RespawnButtonAnimation->Deactivate(*this);
}

// _checkPositionChange is kept, so a car that stays damaged and still is hinted at again after
// another _checkInterval.
void RespawnHelper::OnRespawnButtonClicked() {
    stopHint();
    restartWatch();
}

void ResetAfterFallingComponent::onUpdate() {
    if (!_carRigidbody) {
        if (const Ref<QVL_CarControllerV3> car = hubCar())
            _carRigidbody = car->rigid;
        if (!_carRigidbody)
            return;
    }
    if (_carRigidbody->transform().position().y >= _minY)
        return;
    // The match is ended before the reset is asked for. Without an arena controller a fall is just
    // a respawn.
    if (_arenaController && _arenaController->_matchMode == MatchMode::DeathMatch)
        _arenaController->EndMatch();
    respawnAutomatically();
}

void ThornsZone::onEnable() {
    _startTimer = false;
    OnCompleteTimer.add(this, &ThornsZone::clear);
    resetButton::OnResetCar.add(this, &ThornsZone::clear);
}

void ThornsZone::onDisable() {
    OnCompleteTimer.remove(this, &ThornsZone::clear);
    resetButton::OnResetCar.remove(this, &ThornsZone::clear);
}

// Only colliders whose object carries a softCollisionChecker count. Entering sets the shared flag
// but zeroes only this zone's timer.
void ThornsZone::onTriggerEnter(Collider& other) {
    if (!other.object().get<softCollisionChecker>())
        return;
    _startTimer = true;
    _timer = 0;
}

// While the shared flag is set, every enabled zone counts on its own timer, and the first to run
// out wins. If zone A is touched at 0 s and zone B at 2 s, A still fires about 3 s after its
// touch.
void ThornsZone::onUpdate() {
    if (!_startTimer)
        return;
    if (_timer < _timeToRestart) {
        _timer += Time::delta();
        return;
    }
    // Cleared before the respawn, so that no other zone fires for the same touch. OnCompleteTimer
    // then has every enabled zone zero its timer.
    _startTimer = false;
    respawnAutomatically();
    OnCompleteTimer.raise();
}

void ThornsZone::clear() {
    _startTimer = false;
    _timer = 0;
}

} // namespace game
