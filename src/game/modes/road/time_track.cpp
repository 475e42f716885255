/*
 * Runs the countdown of a straight run and the bonuses that extend it. The controller starts a
 * timer with the level's time, shows what is left in each frame and asks for a respawn when it
 * runs out. A bonus touched by the player's car adds time through a static call, so it needs no
 * reference to the controller. The spawner takes bonuses from a pool and lays them along z: either
 * all at once between start and finish, each with a mark on the progress bar, or one by one as the
 * car reaches the last.
 */
#include "game/modes/road/time_track.hpp"

#include "engine/core/object.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/text/format.hpp"
#include "engine/ui/text/text.hpp"
#include "framework/utils/object_pool.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/hud/views/panel_views.hpp"
#include "game/menus/tweens/bounce_attention.hpp"
#include "game/modes/road/endless_road.hpp"
#include "game/modes/road/race_views.hpp"
#include "game/modes/scenario/scenario_finish.hpp"
#include "game/modes/timer_playtime.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {

using namespace engine;

namespace {

constexpr Color hurryColor{1, 235.f / 255, 4.f / 255, 1};
constexpr float reachBonus = 5; ///< Metres from the last bonus of an endless chain at which the next is laid.

} // namespace

void TimeTrackController::onEnable() {
    if (_trackTimer)
        _trackTimer->OnTimerUp.add(this, &TimeTrackController::onTimeUp);
    ScenarioUIController::OnCrossFinish.add(this, &TimeTrackController::onCrossFinish);
}

void TimeTrackController::onDisable() {
    if (_trackTimer)
        _trackTimer->OnTimerUp.remove(this, &TimeTrackController::onTimeUp);
    ScenarioUIController::OnCrossFinish.remove(this, &TimeTrackController::onCrossFinish);
}

float TimeTrackController::levelTime() {
    const auto* content = _endlessRoadScenarioContentSwitcher
                              ? _endlessRoadScenarioContentSwitcher->GetEndlessRoadScenarioContent()
                              : nullptr;
    // With no content found, the time of a default entry is used, so the countdown still gets a
    // length.
    return content ? content->Time() : EndlessRoadScenarioContent{}.Time();
}

void TimeTrackController::Initialize() {
    if (GameplayUiHolder::Instance)
        _view = GameplayUiHolder::Instance->TimeTrackScenarioView;
    if (_trackTimer)
        _trackTimer->StartTimer(levelTime());
    if (_view && _view->TimeRoot)
        _view->TimeRoot->setActive(true);
}

void TimeTrackController::Reload() {
    if (!_trackTimer)
        return;
    const float time = levelTime();
    _trackTimer->StopTimer();
    _trackTimer->StartTimer(time);
}

// Does nothing when there is no controller or timer, so a bonus can also be collected without a
// countdown.
void TimeTrackController::AddTime(float time) {
    if (s_instance && s_instance->_trackTimer)
        s_instance->_trackTimer->AddTime(time);
}

void TimeTrackController::onUpdate() {
    if (!_view || _passFinish || !_trackTimer)
        return;
    const float remaining = _trackTimer->CurrentTimeRevert();
    // Worked out anew each frame, so a bonus that lifts the time over the limit also takes the
    // warning away.
    const bool low = remaining < lowTime;
    if (_view->TimeText) {
        _view->TimeText->setColor(low ? hurryColor : Color::white);
        _view->TimeText->setText(toText(remaining, "00.0"));
    }
    if (_view->TimerBounceAttention)
        _view->TimerBounceAttention->setEnabled(low);
    if (_view->HurryUpPanel)
        _view->HurryUpPanel->setActive(low);
}

// Only asks for the respawn. The countdown is refilled by Reload, which
// RestartScenarioMediator::Restart calls.
void TimeTrackController::onTimeUp() {
    if (resetButton::instance)
        resetButton::instance->reset(InterstitialSource::none, false);
}

void TimeTrackController::onCrossFinish() {
    // Stopped at the finish so that the time cannot run out afterwards and respawn a car that has
    // already arrived.
    if (_trackTimer)
        _trackTimer->StopTimer();
    if (_view) {
        if (_view->HurryUpPanel)
            _view->HurryUpPanel->setActive(false);
        if (_view->TimeRoot)
            _view->TimeRoot->setActive(false);
    }
    // Keeps onUpdate from showing the hurry panel again when the run ended with little time left.
    _passFinish = true;
}

void TimeBonus::Reload() {
    object().setActive(true);
    if (_timeBonusView)
        _timeBonusView->SetCollected(false);
}

void TimeBonus::onTriggerEnter(Collider& other) {
    // The collider may belong to a child part of the car, so the controller is looked for on the
    // root. Whatever has none there passes through without collecting.
    if (!other.transform().root().object().get<QVL_CarControllerV3>())
        return;
    // Switched off rather than destroyed, so that Reload can bring the same bonus back.
    object().setActive(false);
    TimeTrackController::AddTime(_addTime);
    if (_timeBonusView)
        _timeBonusView->SetCollected(true);
}

void TimeBonusSpawner::onEnable() {
    gameplayManager::OnChangeCar.add(this, &TimeBonusSpawner::onCarChanged);
}

void TimeBonusSpawner::onDisable() {
    gameplayManager::OnChangeCar.remove(this, &TimeBonusSpawner::onCarChanged);
}

void TimeBonusSpawner::onCarChanged(QVL_CarControllerV3& car) {
    _car = car.transform();
}

TimeBonus* TimeBonusSpawner::layNext() {
    if (!_pool || _lanes.empty())
        return nullptr;
    const float x = _lanes[static_cast<std::size_t>(Random::global().range(0, static_cast<int>(_lanes.size())))];
    const float y = _startPoint ? _startPoint->position().y : 0;
    // The position moves on before the pool is asked, so a failed spawn leaves a gap instead of a
    // second try at the same place. From z 200 with a spacing of 50 the next one lies at 250.
    _lastSpawnBonusPosition = {x, y, _lastSpawnBonusPosition.z + _distanceBtwBonus};
    Object* bonus = _pool->SpawnFromPool(_bonusPoolTag, _lastSpawnBonusPosition, Quat(1, 0, 0, 0));
    return bonus ? bonus->get<class TimeBonus>() : nullptr;
}

void TimeBonusSpawner::Initialize() {
    if (gameplayManager::instance && gameplayManager::instance->car)
        _car = gameplayManager::instance->car->transform();
    // An endless chain is laid by onUpdate instead, and without both points there is no length to
    // fill.
    if (_infinitySpawn || !_startPoint || !_finishPoint)
        return;
    const Vec3 start = _startPoint->position();
    const Vec3 finish = _finishPoint->position();
    // A track of 1000 with a spacing of 100 gives 10 - 1 = 9 bonuses, and one of 1050 gives 11 - 1
    // = 10. A length of zero gives -1, and the loop does not run.
    const int count = static_cast<int>(std::ceil(distance(start, finish) / _distanceBtwBonus)) - 1;
    const Ref<StraightRaceProgressBar> bar =
        GameplayUiHolder::Instance ? GameplayUiHolder::Instance->StraightRaceProgressBar : nullptr;
    for (int i = 0; i < count; ++i) {
        class TimeBonus* bonus = layNext();
        if (!bonus)
            continue;
        _timeBonus.emplace_back(*bonus);
        const float span = finish.z - start.z;
        // From z 0 to z 1000 a bonus at 300 gets 0.3; a span of zero gives 0 rather than a
        // division by zero.
        const float progress = span == 0 ? 0 : clamp01((_lastSpawnBonusPosition.z - start.z) / span);
        if (bar)
            bonus->_timeBonusView = bar->CreateTimeBonus(progress);
    }
}

// Covers the bonuses laid by Initialize; those of an endless chain are not kept in this list.
void TimeBonusSpawner::Reload() {
    for (const Ref<class TimeBonus>& bonus : _timeBonus)
        if (bonus)
            bonus->Reload();
}

void TimeBonusSpawner::onUpdate() {
    if (!_infinitySpawn || !_car)
        return;
    // Laying one moves the last position ahead, so with a spacing well over the reach the test
    // fails again until the car gets near the new bonus.
    if (distance(_car->position(), _lastSpawnBonusPosition) < reachBonus)
        layNext();
}

} // namespace game
