/*
 * Starts a level of the straight road and puts it back to its start after a respawn. The entry
 * point hands the car and the level's arguments to the helpers, then sets up content, road,
 * traffic, bonuses, countdown and progress bar in turn. After that the mediator listens for
 * respawns and resets the same running pieces, plus the bots and the lead timers of a race. A car
 * change does not restart the level directly but asks the reset button for a respawn one frame
 * later.
 */
#include "game/modes/road/straight_scenario.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/canvas.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/modes/challenges/wipe_out.hpp"
#include "game/modes/road/endless_road.hpp"
#include "game/modes/road/race.hpp"
#include "game/modes/road/race_bots.hpp"
#include "game/modes/road/time_track.hpp"
#include "game/modes/road/traffic.hpp"
#include "game/modes/scenario/respawn_helpers.hpp"
#include "game/modes/scenario/road_watchers.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_finish.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"

namespace game {

using namespace engine;

void RestartScenarioMediator::onCreate() {
    resetButton::OnResetCar.add(this, &RestartScenarioMediator::Restart);
    gameplayManager::OnChangeCar.add(this, &RestartScenarioMediator::onCarChanged);
    wipeOutScenario::OnAutoRspawn.add(this, &RestartScenarioMediator::Restart);
}

void RestartScenarioMediator::onDestroy() {
    resetButton::OnResetCar.remove(this, &RestartScenarioMediator::Restart);
    gameplayManager::OnChangeCar.remove(this, &RestartScenarioMediator::onCarChanged);
    wipeOutScenario::OnAutoRspawn.remove(this, &RestartScenarioMediator::Restart);
}

// The new car itself is not needed here; the change only serves as the signal.
void RestartScenarioMediator::onCarChanged(QVL_CarControllerV3&) {
    // The new car's parts start, and it is first placed, within this frame; a respawn before that would meet them
    // unstarted.
    startRoutine(respawnOnceTheCarIsPlaced());
}

Routine RestartScenarioMediator::respawnOnceTheCarIsPlaced() {
    co_await nextFrame();
    if (resetButton::instance)
        resetButton::instance->reset(InterstitialSource::none, false);
}

// Keeps the bots that Restart will reload. The straight run passes an empty list, and the loop
// over them then does nothing.
void RestartScenarioMediator::Initialize(EndlesRoadSpawn& endlesRoadSpawn, std::vector<Ref<Enemy>> enemies) {
    _endlesRoadSpawn = endlesRoadSpawn;
    _enemies = std::move(enemies);
}

void RestartScenarioMediator::Restart() {
    // Once the level is completed a respawn leaves everything as it stands, so the finished run
    // does not begin again.
    if (!GameContext::Instance || GameContext::Instance->SessionData.IsScenarioLevelCompleted)
        return;
    if (_endlesRoadSpawn)
        _endlesRoadSpawn->StartSpawn();
    if (_trafficSystem)
        _trafficSystem->Reset();
    if (_timeBonusSpawner)
        _timeBonusSpawner->Reload();
    if (_timeTrackController)
        _timeTrackController->Reload();
    if (_autoRespawn)
        _autoRespawn->Reload();
    if (_reverseMovementDetector)
        _reverseMovementDetector->Reload();
    for (const Ref<Enemy>& enemy : _enemies)
        if (enemy)
            enemy->Reload();
    // The time budgets are refilled together with the bots' return to their start, so no side
    // carries time lost in the last try into the new one.
    if (_leadTracker)
        _leadTracker->ResetTimer();
    // The main canvas may be off while an end banner shows, so a new try turns it on again.
    if (GameplayUiHolder::Instance && GameplayUiHolder::Instance->MainCanvas)
        GameplayUiHolder::Instance->MainCanvas->setEnabled(true);
}

void StraightScenarioEntryPoint::onStart() {
    const std::shared_ptr<ScenarioArgs> args = GameContext::Instance->SessionData.ScenarioArgs;
    if (_respawnHelper && gameplayManager::instance)
        _respawnHelper->_car = gameplayManager::instance->car;
    if (_scenarioProgressController && args)
        _scenarioProgressController->Initialize(*args);
    if (_restartScenarioMediator && _endlesRoadSpawn)
        _restartScenarioMediator->Initialize(*_endlesRoadSpawn, {});
    // Comes before the countdown is started, because TimeTrackController takes its time from the
    // content of the level.
    if (_endlessRoadScenarioContentSwitcher)
        _endlessRoadScenarioContentSwitcher->Initalize();
    if (_endlesRoadSpawn)
        _endlesRoadSpawn->StartSpawn();
    if (_trafficSystem)
        _trafficSystem->Initialize();
    if (_timeBonusSpawner)
        _timeBonusSpawner->Initialize();
    if (_timeTrackController)
        _timeTrackController->Initialize();
    if (_endlessRoadProgressBar)
        _endlessRoadProgressBar->Initialize();
}

} // namespace game
