/*
 * Runs an arena level from its set-up to its win. `startLevel` settles the level, gets one shared
 * progress object and hands it to both the tracker and the bar, then makes the pyramids before the
 * spawner, which counts their cars toward the live total. During play the deaths raised by
 * `BotManager::OnDeathStatic` reach two listeners: the tracker adds to the destroyed count and
 * finishes the level at the target, while the spawner waits and puts the bot back on a free point.
 */
#include "game/modes/arena/arena_scenario.hpp"

#include "engine/audio/audio.hpp"
#include "engine/core/log.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/modes/arena/arena_scenario_views.hpp"
#include "game/modes/arena/bot_manager.hpp"
#include "game/modes/arena/spawn_point.hpp"
#include "game/modes/brains/ai_car_controller.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_content.hpp"
#include "game/modes/scenario/scenario_utils.hpp"
#include "game/state/game_context.hpp"
#include "game/vehicles/car/car_controller.hpp"

#include <fmt/format.h>

namespace game {

using namespace engine;

void ArenaProgressTracker::Initialize(std::shared_ptr<ArenaPlayerProgressProvider::ArenaPlayerProgress> progress) {
    _arenaPlayerProgress = std::move(progress);
}

void ArenaProgressTracker::onStart() {
    BotManager::OnDeathStatic.add(this, &ArenaProgressTracker::onBotDeath);
}

// The event is static and outlives this component, so the listener has to be taken off here.
void ArenaProgressTracker::onDestroy() {
    BotManager::OnDeathStatic.removeAll(this);
}

void ArenaProgressTracker::onBotDeath(BotManager&, Transform*) {
    // Bots go on respawning and dying after the win; without the `Finished` test each later death
    // would complete the level and show the banner again.
    if (!_arenaPlayerProgress || _arenaPlayerProgress->Finished.Value())
        return;
    auto& progress = *_arenaPlayerProgress;
    progress.CurrentDestroyedCars.Set(progress.CurrentDestroyedCars.Value() + 1);
    // With a target of 3, the first and second deaths return here and the third goes on to finish
    // the level.
    if (progress.CurrentDestroyedCars.Value() < progress.DestroyCarTarget)
        return;
    // Set before the calls below, so that a death raised while they run already stops at the test
    // above.
    progress.Finished.Set(true);
    ScenarioUtils::CompleteLevel();
    if (GameplayUiHolder::Instance && GameplayUiHolder::Instance->ArenaScenarioWinView)
        GameplayUiHolder::Instance->ArenaScenarioWinView->Show();
}

// A point without a connected transform counts as switched off, and `GetSpawnPoint` passes it
// over.
bool SpawnPointEnabler::IsConnectedTransformEnabled() const {
    return _connectedTransform && _connectedTransform->object().isActive();
}

void CarsPyramid::onStart() {
    // The stack is laid out inside the pyramid, but each car drives on its own.
    for (const Ref<BotManager>& car : _cars)
        if (car && car->transform().parent())
            car->transform().setParent(nullptr);
    // The wait and the trigger race each other. Whichever comes second finds `_isActivated` set
    // and changes nothing.
    startRoutine([this]() -> Routine {
        co_await seconds(_timeToActivate);
        ActivateCars();
    });
}

void CarsPyramid::onTriggerEnter(Collider& other) {
    // The touching collider may sit on a part deep inside the car, so the controller is looked for
    // on the root of its hierarchy.
    if (other.transform().root().object().get<QVL_CarControllerV3>())
        ActivateCars();
}

void CarsPyramid::ActivateCars() {
    if (_isActivated)
        return;
    for (const Ref<BotManager>& car : _cars)
        if (car)
            if (AICarController* brain = car->object().get<AICarController>())
                brain->setEnabled(true);
    // The trigger has no more work once the brains are awake.
    if (_collider)
        _collider->setEnabled(false);
    _isActivated = true;
}

std::vector<Ref<CarsPyramid>> CarsPyramidSpawner::SpawnCarsPyramids(int level) {
    std::vector<Ref<CarsPyramid>> pyramids;
    // Takes the first entry for the level. A level without one gives an empty list, which
    // `CarSpawner::Initialize` accepts: it then makes all the bots itself.
    const auto data = std::ranges::find(_pyramidSpawnData, level, &PyramidSpawnData::Level);
    if (data == _pyramidSpawnData.end())
        return pyramids;
    for (const CarPyramidsTransformMap& map : data->CarPyramids) {
        if (!map.SpawnPoint)
            continue;
        Object& made = map.Prefab.instantiate(map.SpawnPoint->pose());
        made.setActive(true);
        pyramids.emplace_back(made.require<CarsPyramid>());
    }
    return pyramids;
}

// Deaths are heard only while this component is enabled; a bot that dies while it is off gets no
// respawn routine.
void CarSpawner::onEnable() {
    BotManager::OnDeathStatic.add(this, &CarSpawner::onBotDeath);
}

void CarSpawner::onDisable() {
    BotManager::OnDeathStatic.remove(this, &CarSpawner::onBotDeath);
}

void CarSpawner::Initialize(int levelIndex, int liveCarsCount, const std::vector<Ref<CarsPyramid>>& pyramids) {
    _levelIndex = levelIndex;
    _liveCarsCount = liveCarsCount;
    // Must come before `SpawnCars`, which needs both the parameters and the points set up here.
    SetSpawnPoints();
    for (const Ref<CarsPyramid>& pyramid : pyramids)
        if (pyramid)
            _botManagers.insert(_botManagers.end(), pyramid->Cars().begin(), pyramid->Cars().end());
    // Pyramid cars count toward the total: with 10 wanted and two pyramids of 3, 4 more are made.
    // If the pyramids already hold 10 or more, none are made and none are removed.
    if (std::ssize(_botManagers) < _liveCarsCount)
        SpawnCars(_liveCarsCount - static_cast<int>(_botManagers.size()));
}

void CarSpawner::SetSpawnPoints() {
    const auto found = std::ranges::find(_spawnParameters, _levelIndex, &SpawnParameters::Level);
    // Points into `_spawnParameters`, so that vector must not grow or shrink while the pointer is
    // in use. Null means the level has no entry, and `SpawnCars` then does nothing.
    spawnParameters = found == _spawnParameters.end() ? nullptr : &*found;
    if (!spawnParameters)
        return;
    for (int i = 0; i < std::ssize(spawnParameters->allSpawnPoints()); ++i) {
        const Ref<Transform>& source = spawnParameters->allSpawnPoints()[i];
        // Skipped sources leave no gap in the lists: if source 1 is empty, "SpawnPoint 2" is
        // stored at index 1.
        if (!source)
            continue;
        Object& made = object().addChild(fmt::format("SpawnPoint {}", i));
        made.transform().setPosition(source->position());
        auto& point = made.add<arena::SpawnPoint>();
        auto& enabler = made.add<SpawnPointEnabler>();
        point.SetParameters();
        point._ignoreLayer = _spawnPointIgnoreLayer;
        _spawnPointTransforms.emplace_back(*source, point);
        enabler.SetConnectedTransform(*source);
        // The point and its enabler are added as a pair, because `GetSpawnPoint` matches them by
        // index.
        _spawnPoints.emplace_back(point);
        _spawnPointEnablers.emplace_back(enabler);
    }
}

bool CarSpawner::GetSpawnPoint(arena::SpawnPoint*& spawnPoint) const {
    return GetSpawnPoint(_spawnPoints, spawnPoint);
}

// The index in `points` is also used in `_spawnPointEnablers`, so a list passed in must keep the
// order of `_spawnPoints`. Earlier points win over later ones, and on failure `spawnPoint` is
// null.
bool CarSpawner::GetSpawnPoint(const std::vector<Ref<arena::SpawnPoint>>& points,
                               arena::SpawnPoint*& spawnPoint) const {
    spawnPoint = nullptr;
    for (int i = 0; i < std::ssize(points); ++i) {
        arena::SpawnPoint* point = points[i].get();
        if (!point || point->IsBusy())
            continue;
        const bool placeOn = i < std::ssize(_spawnPointEnablers) && _spawnPointEnablers[i] &&
                             _spawnPointEnablers[i]->IsConnectedTransformEnabled();
        if (placeOn) {
            spawnPoint = point;
            return true;
        }
    }
    return false;
}

void CarSpawner::SpawnCars(int countToSpawn) {
    // An empty prefab list would leave no valid index for the random pick below.
    if (!spawnParameters || spawnParameters->CarPrefabs().empty())
        return;
    const auto& prefabs = spawnParameters->CarPrefabs();
    for (int i = 0; i < countToSpawn; ++i) {
        const Prefab& prefab = prefabs[Random::global().range(0, static_cast<int>(prefabs.size()))];
        arena::SpawnPoint* point = nullptr;
        // A round that finds no free point makes no car, so fewer than `countToSpawn` may appear.
        if (!GetSpawnPoint(point))
            continue;
        Object& made = prefab.instantiate(point->transform().pose());
        BotManager* bot = made.get<BotManager>();
        _botManagers.push_back(bot ? Ref<BotManager>(*bot) : Ref<BotManager>());
        point->startRoutine(point->SetBuisyTempCoroutine());
    }
}

void CarSpawner::onBotDeath(BotManager& bot, Transform*) {
    startRoutine(RespawnBot(bot));
}

// Holds a `Ref` rather than a reference, since the bot may be gone by the time the delay ends.
Routine CarSpawner::RespawnBot(Ref<BotManager> bot) {
    co_await seconds(_respawnDelay);
    arena::SpawnPoint* point = nullptr;
    // The point is chosen after the wait, as the points that are free may have changed meanwhile.
    if (!bot || !GetSpawnPoint(point))
        co_return;
    // The identity rotation sets a car that died on its side or roof upright again.
    bot->transform().setRotation(Quat(1, 0, 0, 0));
    bot->SetPosition(point->transform().position() + Vec3(0, 1, 0));
    bot->Repair(false);
    // Comes last, so that the car is already moved and repaired when it is switched on.
    bot->object().setActive(true);
}

// Used by both `switchContent` and `startLevel`, so that the content shown and the bots spawned
// belong to the same level.
int ArenaScenarioEntryPoint::levelToPlay(const ScenarioArgs& args) {
    if (args.ScenarioData && ScenarioUtils::IsScenarioCompleted(*args.ScenarioData))
        return GameContext::Instance->SessionData.ArenaScenarioData.LevelIndex;
    return args.LevelIndex;
}

void ArenaScenarioEntryPoint::switchContent(const ScenarioArgs& args) {
    const int levelIndex = levelToPlay(args);
    if (_scenarioContentDisabler)
        _scenarioContentDisabler->Initialize(levelIndex);
    if (_scenarioContentSwitcher)
        _scenarioContentSwitcher->Initialize(levelIndex);
}

void ArenaScenarioEntryPoint::startLevel() {
    ScenarioEntryPoint::startLevel();
    // The finish flow of the level before stilled every sound.
    Audio::setSuspended(false);

    const int levelIndex = levelToPlay(*GameContext::Instance->SessionData.ScenarioArgs);
    // Without a provider a default progress stands in, because its `Level` and `LiveCarsCount` are
    // read below without a null test.
    _arenaPlayerProgress = _arenaPlayerProgressProvider
                               ? _arenaPlayerProgressProvider->CreatePlayerProgress(levelIndex)
                               : std::make_shared<ArenaPlayerProgressProvider::ArenaPlayerProgress>();
    // The tracker shares the bar's object, which is how a counted death reaches the bar.
    if (_arenaProgressTracker)
        _arenaProgressTracker->_arenaPlayerProgress = _arenaPlayerProgress;
    if (GameplayUiHolder::Instance && GameplayUiHolder::Instance->ArenaScenarioProgressBar)
        GameplayUiHolder::Instance->ArenaScenarioProgressBar->Initialize(_arenaPlayerProgress);
    std::vector<Ref<CarsPyramid>> pyramids;
    if (_carsPyramidSpawner)
        pyramids = _carsPyramidSpawner->SpawnCarsPyramids(_arenaPlayerProgress->Level);
    if (_carSpawner)
        _carSpawner->Initialize(levelIndex, _arenaPlayerProgress->LiveCarsCount, pyramids);
}

} // namespace game
