/*
 * Sets up road races against bots and decides their results. `RaceScenarioEnteryPoint::onStart`
 * picks the level, spawns the bots and hands them to the road, the lead tracker, the markers, the
 * traffic and the settings overrides. A result comes either from `RaceLeadTracker`, which runs
 * down a time budget while one side leads, or from `MultipleBotsFinishTrigger`, which remembers
 * whether a bot crossed first. Both report to `PlayerResultHandler`, where the session's
 * `IsScenarioLevelCompleted` flag blocks a second result. A defeat is shown for a while before the
 * reset; the tracker and the trigger start over on `resetButton::OnResetCar`.
 */
#include "game/modes/road/race.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/controls/slider.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/hud/markers.hpp"
#include "game/modes/arena/bot_death_explosion_manager.hpp"
#include "game/modes/arena/bot_manager.hpp"
#include "game/modes/road/endless_road.hpp"
#include "game/modes/road/race_bots.hpp"
#include "game/modes/road/race_views.hpp"
#include "game/modes/road/straight_scenario.hpp"
#include "game/modes/road/traffic.hpp"
#include "game/modes/scenario/respawn_helpers.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_custom_level_order.hpp"
#include "game/modes/scenario/scenario_finish.hpp"
#include "game/modes/scenario/scenario_utils.hpp"
#include "game/modes/timer_playtime.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/state/save/player_progress.hpp"
#include "game/vehicles/bots/stabilizers.hpp"
#include "game/vehicles/bots/wheel_collider_car_controller.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {

using namespace engine;

namespace {

// This and `record` dereference the game context without a test, so it must exist before they are
// called. The HUD helpers below return null instead when the HUD or its view is absent.
SessionData& session() {
    return GameContext::Instance->SessionData;
}

PlayerProgress& record() {
    return GameContext::Instance->PlayerProgress();
}

GameplayUiHolder* hud() {
    return GameplayUiHolder::Instance.get();
}

RaceWithBotScenarioSlidersView* sliders() {
    return hud() ? hud()->RaceWithBotScenarioSlidersView.get() : nullptr;
}

RaceWithBotScenatioPanelsView* panels() {
    return hud() ? hud()->RaceWithBotScenatioPanelsView.get() : nullptr;
}

// The panel is chosen by pointer to member, so one null check of view and panel serves both
// victory and defeat.
void showPanel(Ref<Object> RaceWithBotScenatioPanelsView::*panel, bool shown) {
    if (auto* view = panels(); view && view->*panel)
        (view->*panel)->setActive(shown);
}

/// What both kinds of tuning set.
void applyCommon(Enemy& bot, const BotSettings& settings) {
    bot.SetMaxSpeed(settings.MaxSpeed);
    bot.SetHotStartForce(settings.StartAcceleration);
    WheelColliderCarController* controller = bot.CarController();
    if (controller)
        controller->motorTorque = settings.MotorTorque;
    if (settings.UseStabilityTorque && bot.Rigidbody())
        bot.object().getOrAdd<AutoStabilizer>().Initialize(*bot.Rigidbody(), settings.StabilityTorque);
    if (settings.UseStuckRotationTorque)
        bot.object().getOrAdd<CarStuckRotator>().Initialize(controller, settings.StuckRotationTorque,
                                                            settings.StuckSpeedThreshold, settings.StuckTimeRequired);
}

} // namespace

// Looks up the record by its `Level` value, not its place in the list, so the records may stand in
// any order. The result points into the list and is null for a level without a record.
const BotEndlessRoadScenarioContent* BotEndlessRoadScenarioContentSwitcher::Initialize(int levelIndex) const {
    const auto found =
        std::ranges::find(_endlessRoadScenarioContents, levelIndex, &BotEndlessRoadScenarioContent::Level);
    return found == _endlessRoadScenarioContents.end() ? nullptr : &*found;
}

// The callback runs within this call, whereas `PlayerLose` holds its callback back until the
// defeat has been shown and the race reset.
void PlayerResultHandler::PlayerWin(std::function<void()> OnCompleteTimer) {
    // A level that is over, won or lost, takes no second result.
    if (session().IsScenarioLevelCompleted)
        return;
    if (auto* view = sliders())
        view->Hide();
    showPanel(&RaceWithBotScenatioPanelsView::victory, true);
    ScenarioUtils::CompleteLevel();
    if (OnCompleteTimer)
        OnCompleteTimer();
}

void PlayerResultHandler::PlayerLose(std::function<void()> OnCompleteTimer, bool _showSliders) {
    // A level that is over, won or lost, takes no second result: a loss after a win would restart a won race, and a
    // second loss while the first is shown would restart it twice.
    if (session().IsScenarioLevelCompleted)
        return;
    showPanel(&RaceWithBotScenatioPanelsView::defeat, true);
    if (auto* view = sliders())
        view->Hide();
    if (hud() && hud()->MainCanvas)
        hud()->MainCanvas->setEnabled(false);
    // Set before the routine starts, so results that arrive while the defeat is on show are
    // refused by the guards above.
    session().IsScenarioLevelCompleted = true;
    startRoutine(restartAfterDefeat(std::move(OnCompleteTimer), _showSliders));
}

// Both parameters are taken by value because the coroutine outlives the call that started it;
// references to the caller's arguments would dangle after the wait.
Routine PlayerResultHandler::restartAfterDefeat(std::function<void()> OnCompleteTimer, bool showSliders) {
    co_await seconds(defeatSeconds);
    // Cleared ahead of the reset, so the new attempt can take a result again.
    session().IsScenarioLevelCompleted = false;
    if (resetButton::instance)
        resetButton::instance->reset(InterstitialSource::fail, false);
    showPanel(&RaceWithBotScenatioPanelsView::defeat, false);
    if (auto* view = sliders(); view && showSliders)
        view->Show();
    if (OnCompleteTimer)
        OnCompleteTimer();
}

// Both timers share one handler, which cannot tell which of them ran out and goes by `_playerLead`
// instead. `onDisable` must mirror each subscription made here.
void RaceLeadTracker::onEnable() {
    resetButton::OnResetCar.add(this, &RaceLeadTracker::ResetTimer);
    gameplayManager::OnChangeCar.add(this, &RaceLeadTracker::onCarChanged);
    for (const Ref<TimerPlaytime>& timer : {_timerBot, _timerPlayer})
        if (timer)
            timer->OnTimerUp.add(this, &RaceLeadTracker::onTimerUp);
}

void RaceLeadTracker::onDisable() {
    resetButton::OnResetCar.remove(this, &RaceLeadTracker::ResetTimer);
    gameplayManager::OnChangeCar.remove(this, &RaceLeadTracker::onCarChanged);
    for (const Ref<TimerPlaytime>& timer : {_timerBot, _timerPlayer})
        if (timer)
            timer->OnTimerUp.remove(this, &RaceLeadTracker::onTimerUp);
}

void RaceLeadTracker::onCarChanged(QVL_CarControllerV3& car) {
    _car = car.transform();
}

void RaceLeadTracker::onStart() {
    ResetTimer();
    if (gameplayManager::instance && gameplayManager::instance->car)
        _car = gameplayManager::instance->car->transform();
    if (auto* view = sliders())
        view->Show();
}

// Runs at the start and again on each car reset, so a new attempt begins with both budgets
// restarted. `onUpdate` then pauses one of them.
void RaceLeadTracker::ResetTimer() {
    // `StartTimer` only: stopping a timer with a negative target would raise its end.
    for (const Ref<TimerPlaytime>& timer : {_timerBot, _timerPlayer})
        if (timer)
            timer->StartTimer();
}

// The furthest any bot has come from the start, along Z and regardless of direction. Needs `_car`,
// which `onUpdate` checks before calling.
float RaceLeadTracker::botLead() const {
    const float startZ = _startPoint ? _startPoint->position().z : 0;
    float lead = 0;
    for (const Ref<Transform>& bot : _bots) {
        if (!bot)
            continue;
        // A bot lying more than `fallenBelow` under the player's car counts as 0, so one that has
        // dropped off the road cannot hold the lead however far it got. With the start at z 10,
        // bots at z 60 and z 110 give a lead of 100, or 50 if the second has fallen.
        const bool fallen = _car->position().y - bot->position().y > fallenBelow;
        lead = std::max(lead, fallen ? 0.f : std::abs(bot->position().z - startZ));
    }
    return lead;
}

void RaceLeadTracker::onUpdate() {
    // Once `_stopRace` is set, neither the lead nor the timers are touched here any more.
    if (_stopRace || _bots.empty() || !_car)
        return;
    const float startZ = _startPoint ? _startPoint->position().z : 0;
    const float lead = botLead();
    const float covered = std::abs(_car->position().z - startZ);
    // The comparison is strict, so a tie, such as both at 0 on the start line, counts as the bots
    // leading and runs the player's timer.
    _playerLead = lead < covered;
    if (auto* view = sliders()) {
        // What is left of each budget. One of no length would read as a division by zero: it shows full.
        const auto left = [](const Ref<TimerPlaytime>& timer) {
            // With 5 of 20 seconds used, the slider stands at 1 - 5 / 20 = 0.75.
            return timer && timer->TargetTime() != 0 ? 1 - timer->CurrentTime() / timer->TargetTime() : 1.f;
        };
        if (view->sliderPlayer)
            view->sliderPlayer->setValue(left(_timerPlayer));
        if (view->sliderBot)
            view->sliderBot->setValue(left(_timerBot));
    }
    // The side that is behind spends its budget: while the player leads, the bots' timer runs and
    // the player's stands still. Each keeps what it has used when the lead changes hands, so the
    // budgets measure total time spent behind.
    const Ref<TimerPlaytime>& running = _playerLead ? _timerBot : _timerPlayer;
    const Ref<TimerPlaytime>& paused = _playerLead ? _timerPlayer : _timerBot;
    if (running)
        running->UnpauseTimer();
    if (paused)
        paused->PauseTimer();
}

void RaceLeadTracker::onTimerUp() {
    if (!_playerResultHandler)
        return;
    // `_playerLead` names the winner because the timer that runs belongs to the side behind. A win
    // stops the tracker through the callback; a loss asks for the sliders to be shown again after
    // the reset, since the race goes on.
    if (_playerLead)
        _playerResultHandler->PlayerWin([this] { _stopRace = true; });
    else
        _playerResultHandler->PlayerLose({}, true);
}

// Takes over the list and the player that `showAtEndOfFrame` later hands to the HUD, so it has to
// be called before that routine wakes.
void RaceBotCheckpointMarker::Initialize(std::vector<Ref<Transform>> bots, Transform& plyer) {
    _bots = std::move(bots);
    _player = plyer;
}

void RaceBotCheckpointMarker::onStart() {
    startRoutine(showAtEndOfFrame());
}

Routine RaceBotCheckpointMarker::showAtEndOfFrame() {
    // The wait lets the entry point's `onStart` call `Initialize` in the same frame, whichever of
    // the two components starts first. Without it the view could be given an empty list and no
    // player.
    co_await endOfFrame();
    if (!hud() || !hud()->BotMarkerView)
        co_return;
    // The view is given the address of this component's own list, not of a temporary one.
    hud()->BotMarkerView->Initialize(&_bots, _player.get());
    hud()->BotMarkerView->Show();
}

void MultipleBotsFinishTrigger::onEnable() {
    resetButton::OnResetCar.add(this, &MultipleBotsFinishTrigger::clear);
}

void MultipleBotsFinishTrigger::onDisable() {
    resetButton::OnResetCar.remove(this, &MultipleBotsFinishTrigger::clear);
}

// Both flags go together: a leftover bot crossing would turn the next attempt into a loss, and a
// leftover car entry would keep it from reporting at all.
void MultipleBotsFinishTrigger::clear() {
    _isBotCrossFinish = false;
    _isCarEnteredOnce = false;
}

void MultipleBotsFinishTrigger::onTriggerEnter(Collider& other) {
    // The components are looked for on the object that holds the rigidbody, so a hit by any
    // collider of that body counts. Colliders without a body are ignored.
    Rigidbody* body = other.body();
    if (!body)
        return;
    if (body->object().get<QVL_CarControllerV3>())
        CompleteLevel();
    else if (body->object().get<BotManager>())
        _isBotCrossFinish = true;
}

// Reports once per attempt, even when several of the car's colliders enter the trigger one after
// another.
void MultipleBotsFinishTrigger::CompleteLevel() {
    if (_isCarEnteredOnce)
        return;
    _isCarEnteredOnce = true;
    // Fixed before the event is raised, because the listener reads it through `WinRace()`. A bot
    // crossing after this point no longer changes the result.
    _winRace = !_isBotCrossFinish;
    for (const Ref<Object>& confetti : _confettiParticles)
        if (confetti)
            confetti->setActive(true);
    OnEnterCheckpoint.raise(*this);
}

// Listening begins here rather than in `onEnable`, so crossings have no effect on the result until
// the entry point has called this. The subscription lasts until `onDestroy`.
void MultipleBotsFinishManager::Initialize() {
    if (_trigger)
        _trigger->OnEnterCheckpoint.add(this, &MultipleBotsFinishManager::onEnterCheckpoint);
}

void MultipleBotsFinishManager::onDestroy() {
    if (_trigger)
        _trigger->OnEnterCheckpoint.remove(this, &MultipleBotsFinishManager::onEnterCheckpoint);
}

void MultipleBotsFinishManager::onEnterCheckpoint(MultipleBotsFinishTrigger& trigger) {
    if (!_playerResultHandler)
        return;
    if (trigger.WinRace())
        _playerResultHandler->PlayerWin();
    else
        _playerResultHandler->PlayerLose({}, false);
}

void FinishDistanceManager::Initialize(int levelIndex) {
    if (!_finish)
        return;
    const auto& distances = record().MultipleBotsFinishDistance.Distance;
    // A level outside the list gets distance 0, which is treated like a stored 0 or less: the
    // finish is hidden and the marker is not set up.
    const float distance = levelIndex >= 0 && levelIndex < static_cast<int>(distances.size())
                               ? distances[static_cast<std::size_t>(levelIndex)]
                               : 0;
    if (distance <= 0) {
        _finish->setActive(false);
        return;
    }
    const Vec3 from = _spawnPoint ? _spawnPoint->transform().position() : Vec3(0);
    // With the spawn point at z 5 and a distance of 300, the finish stands at z 305. It is moved
    // before the marker is pointed at its transform.
    _finish->transform().setPosition(from + Axis::forward * distance);
    // Which checkpoint the HUD's arrow shows is the mode's to say: here, the finish.
    if (CheckpointMarkerView* view = hud() ? hud()->CheckpointMarkerView.get() : nullptr) {
        view->Initialize(true);
        view->UpdateMarker(&_finish->transform());
        view->object().setActive(true);
    }
}

// An enemy passed in takes precedence over the `_bot` already set, and is remembered in its place.
// Missing settings or a missing target are logged and leave the bot as it was.
void BotSettingsOverride::Initialize(Enemy* enemy, int levelIndex) {
    BotSettings settings;
    if (!TryGetBotSettings(settings, levelIndex)) {
        Log::error("[BotSettings]: Bot settings not found for level index: {}", levelIndex);
        return;
    }
    Enemy* target = enemy ? enemy : _bot.get();
    if (!target) {
        Log::error("[BotSettings]: Target bot is null");
        return;
    }
    _bot = *target;
    ApplySettings(target, &settings);
}

// Matches on the entry's `ScenarioLevel`, so the order of the saved list does not matter.
// `settings` receives a copy and is left untouched when nothing matches.
bool BotSettingsOverride::TryGetBotSettings(BotSettings& settings, int levelIndex) const {
    const auto& all = record().BotSettingsData.botSettings;
    const auto found = std::ranges::find(all, levelIndex, &BotSettings::ScenarioLevel);
    if (found == all.end())
        return false;
    settings = *found;
    return true;
}

void BotSettingsOverride::ApplySettings(Enemy* bot, const BotSettings* botSettings) {
    if (!bot || !botSettings)
        return;
    applyCommon(*bot, *botSettings);
    // Steer limiting is applied for the single bot only; the version for several bots stops at the
    // common settings.
    if (WheelColliderCarController* controller = bot->CarController())
        controller->SetSteerLimiting(botSettings->UseSteerLimit, botSettings->HighSpeedSteeAngle,
                                     botSettings->SteerLimitSpeedThreshold);
}

void MultipleBotSettingsOverride::Initialize(std::vector<Ref<Enemy>> enemies, int levelIndex) {
    _bots = std::move(enemies);
    Log::info("{}", levelIndex);
    for (int i = 0; i < static_cast<int>(_bots.size()); ++i) {
        BotSettings settings;
        if (!TryGetBotSettings(settings, i, levelIndex)) {
            Log::error("[BotSettings]: Bot settings not found for level index: {} or bot index{}", levelIndex, i);
            // A bot without an entry keeps its present values, and the loop goes on so that the
            // others still get theirs.
            continue;
        }
        ApplySettings(_bots[static_cast<std::size_t>(i)].get(), &settings);
    }
}

// Unlike the single-bot lookup, this goes by position: `levelIndex` picks the level and `index`
// the bot within it. Both are range-checked, so a short list yields false.
bool MultipleBotSettingsOverride::TryGetBotSettings(BotSettings& settings, int index, int levelIndex) const {
    const auto& levels = record().MultipleBotSettingsData.multipleBotsLevelHolder.levelSettings;
    if (levelIndex < 0 || levelIndex >= static_cast<int>(levels.size()))
        return false;
    const auto& bots = levels[static_cast<std::size_t>(levelIndex)].botSettings;
    if (index < 0 || index >= static_cast<int>(bots.size()))
        return false;
    settings = bots[static_cast<std::size_t>(index)];
    return true;
}

void MultipleBotSettingsOverride::ApplySettings(Enemy* bot, const BotSettings* botSettings) {
    if (bot && botSettings)
        applyCommon(*bot, *botSettings);
}

std::vector<Ref<Enemy>> RaceScenarioEnteryPoint::SpawnBots(const Prefab& enemy) {
    std::vector<Ref<Enemy>> bots;
    // At least one bot is wanted even when the count is 0, but there are never more than spawn
    // points: a count of 5 with 3 points gives at most 3 bots.
    const int count = std::max(_botsCount, 1);
    for (int i = 0; i < count && i < static_cast<int>(_botSpawnPoint.size()); ++i) {
        const Ref<Transform>& point = _botSpawnPoint[static_cast<std::size_t>(i)];
        if (!point)
            continue;
        Object& copy = enemy.instantiate(Pose{point->position(), point->rotation()});
        auto* bot = copy.get<Enemy>();
        if (!bot) {
            // A prefab without an `Enemy` on its root is of no use to the race, so the copy is
            // removed rather than left standing on the road.
            copy.destroy();
            continue;
        }
        bot->Initialize(_lanes);
        bots.emplace_back(*bot);
    }
    return bots;
}

void RaceScenarioEnteryPoint::onStart() {
    const std::shared_ptr<ScenarioArgs> args = session().ScenarioArgs;
    if (!args)
        return;
    const std::vector<int> order = GameContext::Instance->ScenarioCustomLevelOrder.GetScenarioLevelOrder(*args);
    const int places = static_cast<int>(order.size());
    // The level index wraps round the custom order: with the order 2, 0, 1 and index 4, place 4 %
    // 3 = 1 gives level 0. An empty order falls back to level 0, which also avoids a modulo by
    // zero.
    _level = places > 0 ? order[static_cast<std::size_t>(args->LevelIndex % places)] : 0;

    const BotEndlessRoadScenarioContent* content = _contentSwitcher ? _contentSwitcher->Initialize(_level) : nullptr;
    const std::string path = content ? content->EnemyResourcesPath : std::string();
    const Prefab enemy = Resources::prefab(path);
    // A level without a record and a prefab that fails to load end the setup alike; nothing has
    // been spawned or initialized by then.
    if (!content || !enemy) {
        Log::error("Can not load enemy prefab by path {}", path);
        return;
    }
    // The count has to be settled before `SpawnBots` reads it. A level beyond the tuned list keeps
    // the count already set on the component.
    if (_multipleBots) {
        const auto& levels = record().MultipleBotSettingsData.multipleBotsLevelHolder.levelSettings;
        if (_level < static_cast<int>(levels.size()))
            _botsCount = static_cast<int>(levels[static_cast<std::size_t>(_level)].botSettings.size());
    }
    const std::vector<Ref<Enemy>> bots = SpawnBots(enemy);
    std::vector<Ref<Transform>> botTransforms;
    auto botManagers = std::make_shared<std::vector<Ref<BotManager>>>();
    for (const Ref<Enemy>& bot : bots) {
        botTransforms.emplace_back(bot->transform());
        // Bots without a `BotManager` are left out, so this list can be shorter than `bots` and
        // their indices need not agree.
        if (auto* manager = bot->object().get<BotManager>())
            botManagers->emplace_back(*manager);
    }

    QVL_CarControllerV3* car = gameplayManager::instance ? gameplayManager::instance->car.get() : nullptr;
    if (_respawnHelper)
        _respawnHelper->_car = car;
    if (_scenarioProgressController)
        _scenarioProgressController->Initialize(*args);

    // This must come before `StartSpawn` below, which lays the first piece and already needs the
    // obstacle flag and the bots.
    if (_endlesRoadSpawn)
        _endlesRoadSpawn->Initialize(content->Content == BotEndlessRoadScenarioContent::LevelContent::Obstacles,
                                     botTransforms);
    if (_raceLeadTracker)
        _raceLeadTracker->Initialize(botTransforms);
    if (_raceBotCheckpointMarker && car)
        _raceBotCheckpointMarker->Initialize(botTransforms, car->transform());
    if (_trafficSystem && content->Content == BotEndlessRoadScenarioContent::LevelContent::Traffic)
        _trafficSystem->Initialize(botTransforms);
    if (_endlesRoadSpawn)
        _endlesRoadSpawn->StartSpawn();
    if (_restartScenarioMediator && _endlesRoadSpawn)
        _restartScenarioMediator->Initialize(*_endlesRoadSpawn, bots);

    // With several bots each gets its own settings and the finish line decides the race. Otherwise
    // only the first bot is tuned, and the finish trigger and its distance are not set up here.
    if (_multipleBots) {
        if (_multipleBotSettingsOverride)
            _multipleBotSettingsOverride->Initialize(bots, _level);
        if (_multipleBotsFinishManager)
            _multipleBotsFinishManager->Initialize();
        if (_finishDistanceManager)
            _finishDistanceManager->Initialize(_level);
    } else if (_botSpeedOverride && !bots.empty()) {
        _botSpeedOverride->Initialize(bots.front().get(), _level);
    }
    if (_botDeathExplosionManager)
        _botDeathExplosionManager->Init(botManagers);
}

} // namespace game
