/*
 * Lays a straight road from pooled pieces, places the finish and feeds the progress bar. A car
 * entering a piece's trigger reaches the newest spawner through a static call; it lays one piece
 * at `nextSpawnPos`, moves that point on by the piece's length and then retires old pieces. The
 * content switcher writes the save record's tuning into the level records, and the progress bar
 * reads its distance from them, so `Initalize` has to run before the bar's `Initialize` for the
 * tuned distance to count. While enabled, the spawner and the bar follow changes of the player's
 * car.
 */
#include "game/modes/road/endless_road.hpp"

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "framework/utils/object_pool.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/modes/road/race_bots.hpp"
#include "game/modes/road/race_views.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/save/player_progress.hpp"
#include "game/vehicles/car/car_controller.hpp"

#include <limits>

namespace game {

using namespace engine;

namespace {

constexpr int roadSeed = 0;
constexpr float passedBy = 10; ///< Metres every car must be past a piece's far end before it goes.

// Empty while there is no gameplay manager or it has no car, so callers test the result before
// use.
Ref<Transform> hubCarTransform() {
    if (!gameplayManager::instance || !gameplayManager::instance->car)
        return {};
    return gameplayManager::instance->car->transform();
}

/// The scene's entry of the straight-road tuning, if the record has one.
const StraightScenarioSettingsData::Settings* sceneSettings() {
    if (!GameContext::Instance)
        return nullptr;
    const auto& entries = GameContext::Instance->PlayerProgress().StraightScenarioSettingsData.SettingsData;
    // Entries are matched by the active scene's name. The result points into the save record
    // itself, so use it at once rather than keep it.
    const auto found =
        std::ranges::find(entries, Scene::active().name(), &StraightScenarioSettingsData::Settings::Name);
    return found == entries.end() ? nullptr : &*found;
}

} // namespace

void Pattern::SetActiveObstacles(bool active) {
    if (_obstaclesRoot)
        _obstaclesRoot->setActive(active);
}

// Only stores its arguments. Call it before `StartSpawn`, because each piece takes the obstacle
// flag at the moment it is laid.
void EndlesRoadSpawn::Initialize(bool enabledObstacles, std::vector<Ref<Transform>> raceBots) {
    _enabledObstacles = enabledObstacles;
    bots = std::move(raceBots);
}

void EndlesRoadSpawn::onEnable() {
    gameplayManager::OnChangeCar.add(this, &EndlesRoadSpawn::onCarChanged);
}

void EndlesRoadSpawn::onDisable() {
    gameplayManager::OnChangeCar.remove(this, &EndlesRoadSpawn::onCarChanged);
}

void EndlesRoadSpawn::onStart() {
    if (botRace)
        player = hubCarTransform();
}

void EndlesRoadSpawn::onCarChanged(QVL_CarControllerV3& car) {
    player = car.transform();
}

// The old pieces are switched off before the list is dropped, since the list is what retires them
// later. Entries whose object is gone are skipped.
void EndlesRoadSpawn::StartSpawn() {
    for (const Ref<Object>& road : activeRoads)
        if (road)
            road->setActive(false);
    activeRoads.clear();
    nextSpawnPos = startPoint ? startPoint->position() : transform().position();
    // This reseeds the shared generator, so later draws from it by other code also restart from
    // the same sequence.
    Random::global().reseed(roadSeed);
    SpawnRoad(Random::global().range(0, static_cast<int>(roadTags.size())));
}

void EndlesRoadSpawn::SpawnRoad() {
    SpawnRoad(Random::global().range(0, static_cast<int>(roadTags.size())));
}

void EndlesRoadSpawn::SpawnRoad(int random) {
    if (!_pool || random < 0 || random >= static_cast<int>(roadTags.size()))
        return;
    // A null from the pool ends the call before `nextSpawnPos` moves, so a failed spawn leaves no
    // gap in the road.
    Object* road = _pool->SpawnFromPool(roadTags[random], nextSpawnPos, Quat(1, 0, 0, 0));
    if (!road)
        return;
    if (auto* pattern = road->get<Pattern>())
        pattern->SetActiveObstacles(_enabledObstacles);
    activeRoads.emplace_back(*road);
    // A piece 50 long laid at z 100 moves the next position to z 150. A piece without a root
    // collider counts as 0 long and would not move it, so each piece kind needs that collider.
    nextSpawnPos += Axis::forward * CalculateRoadLength(*road);
    CheckRoadsToDisable();
}

void EndlesRoadSpawn::SpawnRoadStatic() {
    if (_instance)
        _instance->SpawnRoad();
}

float EndlesRoadSpawn::CalculateRoadLength(const Object& road) {
    const auto* collider = road.get<Collider>();
    return collider ? collider->bounds().size().z : 0;
}

// Without bots at most one piece goes per call, which is enough because each call follows the
// laying of one piece: with `maxRoadCount` 3, the fourth piece pushes out the first. With bots the
// count only starts the check, and the position of the rearmost car decides.
void EndlesRoadSpawn::CheckRoadsToDisable() {
    if (static_cast<int>(activeRoads.size()) <= maxRoadCount)
        return;
    if (!botRace) {
        if (activeRoads.front())
            activeRoads.front()->setActive(false);
        activeRoads.pop_front();
        return;
    }
    // The largest float is the neutral start for a minimum: a missing player or bot simply takes
    // no part in it.
    float minZ = player ? player->position().z : std::numeric_limits<float>::max();
    for (const Ref<Transform>& bot : bots)
        if (bot)
            minZ = std::min(minZ, bot->position().z);
    while (!activeRoads.empty()) {
        const Ref<Object>& oldest = activeRoads.front();
        if (!oldest) {
            activeRoads.pop_front();
            continue;
        }
        const float farEnd = oldest->transform().position().z + CalculateRoadLength(*oldest);
        // A piece at z 100 that is 50 long ends at 150, so it goes once the rearmost car is beyond
        // z 160. The list runs from oldest to newest along +Z, so the first piece that must stay
        // ends the search.
        if (!(minZ - passedBy > farEnd))
            return;
        // `oldest` refers to the deque's front element, so it must be used before `pop_front`
        // destroys that element.
        oldest->setActive(false);
        activeRoads.pop_front();
    }
}

void EndlesRoadTriger::onTriggerEnter(Collider& other) {
    // The car or bot component is looked for on the root of the entering hierarchy, so a collider
    // on a child part counts as well. `triggered` keeps further colliders from laying more pieces;
    // switching the piece off clears it, which readies the piece for reuse.
    Object& root = other.transform().root().object();
    if (triggered || (!root.get<QVL_CarControllerV3>() && !root.get<Enemy>()))
        return;
    EndlesRoadSpawn::SpawnRoadStatic();
    triggered = true;
}

void EndlessRoadScenarioContentSwitcher::Initalize() {
    if (const auto* settings = sceneSettings())
        for (std::size_t i = 0; i < _endlessRoadScenarioContents.size(); ++i) {
            // Tuning is paired by position in the lists, not by `Level()`. A list shorter than the
            // contents leaves the remaining records at their own values.
            if (i < settings->Distance.size())
                _endlessRoadScenarioContents[i].SetDistance(settings->Distance[i]);
            if (i < settings->Time.size())
                _endlessRoadScenarioContents[i].SetTime(settings->Time[i]);
        }
    // Points into `_endlessRoadScenarioContents`, so that vector must not be resized while the
    // pointer is in use.
    _endlessRoadScenarioContent = GetEndlessRoadScenarioContent();
    if (!_finish)
        return;
    if (!_endlessRoadScenarioContent || _endlessRoadScenarioContent->Distance() <= 0) {
        _finish->setActive(false);
        return;
    }
    const Vec3 from = _spawnPoint ? _spawnPoint->transform().position() : Vec3(0);
    _finish->transform().setPosition(from + Axis::forward * _endlessRoadScenarioContent->Distance());
}

const EndlessRoadScenarioContent* EndlessRoadScenarioContentSwitcher::GetEndlessRoadScenarioContent() {
    const int levels = _scenarioData ? _scenarioData->GetMaxLevelIndex() + 1 : 1;
    const auto& args = GameContext::Instance ? GameContext::Instance->SessionData.ScenarioArgs : nullptr;
    const int index = args ? args->LevelIndex : 0;
    // Level indices past the last one wrap round: with a highest index of 4 there are 5 levels,
    // and index 7 gives level 2. Without scenario data there is one level, 0.
    _levelIndex = levels > 0 ? index % levels : 0;
    const auto found = std::ranges::find(_endlessRoadScenarioContents, _levelIndex, &EndlessRoadScenarioContent::Level);
    return found == _endlessRoadScenarioContents.end() ? nullptr : &*found;
}

void EndlessRoadProgressBar::Initialize() {
    const auto* content = contentSwitcher ? contentSwitcher->GetEndlessRoadScenarioContent() : nullptr;
    _distance = content ? content->Distance() : 0;
    _car = hubCarTransform();
    // The start is wherever the car stands now, so the car has to be in place before this runs. A
    // later change of car replaces `_car` alone and keeps start and target.
    _carStartPosition = _car ? _car->position() : Vec3(0);
    _targetPosition = _carStartPosition + Axis::forward * _distance;
    if (GameplayUiHolder::Instance)
        _straightRaceProgressBar = GameplayUiHolder::Instance->StraightRaceProgressBar;
    if (_distance > 0) {
        if (_straightRaceProgressBar)
            _straightRaceProgressBar->Activate();
    } else if (GameplayUiHolder::Instance && GameplayUiHolder::Instance->InfinityIcon) {
        GameplayUiHolder::Instance->InfinityIcon->setActive(true);
    }
}

void EndlessRoadProgressBar::onEnable() {
    gameplayManager::OnChangeCar.add(this, &EndlessRoadProgressBar::onCarChanged);
}

void EndlessRoadProgressBar::onDisable() {
    gameplayManager::OnChangeCar.remove(this, &EndlessRoadProgressBar::onCarChanged);
}

void EndlessRoadProgressBar::onCarChanged(QVL_CarControllerV3& car) {
    _car = car.transform();
}

void EndlessRoadProgressBar::onUpdate() {
    if (!_car || !_straightRaceProgressBar)
        return;
    const float span = _targetPosition.z - _carStartPosition.z;
    const float z = _car->position().z;
    // With the start at z 20 and a distance of 200, a car at z 70 gives 50 / 200 = 0.25. A zero
    // span gives 0 instead of a division by zero, and the clamp covers a car behind the start or
    // past the target.
    const float progress = span == 0 ? 0 : clamp01((z - _carStartPosition.z) / span);
    _straightRaceProgressBar->SetProgress(progress);
    if (_finish && z > _finish->position().z)
        _straightRaceProgressBar->Deactivate();
}

} // namespace game
