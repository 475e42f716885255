/*
 * Keeps a fixed set of pooled cars moving in a band around the player. TrafficSystem::onUpdate
 * first puts away the cars that have left the band and then lays rows ahead and behind, so a car
 * freed in a frame can be placed again in the same frame. A car's active flag is the whole
 * bookkeeping: inactive means free to place. ObstacleChecker turns trigger contacts into events,
 * TrafficCar answers them by changing _speed, and onPhysicsStep turns _speed into movement.
 * Distances along the road are compared on world Z, and rows are drawn from the shared
 * Random::global().
 */
#include "game/modes/road/traffic.hpp"

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/save/player_progress.hpp"
#include "game/vehicles/bots/car_view.hpp"
#include "game/vehicles/bots/wheel_collider_car_controller.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {

using namespace engine;

namespace {

// Empty until the gameplay manager has a car, so callers must cope with an empty Ref;
// TrafficSystem::onUpdate asks again each frame until it gets one.
Ref<Transform> hubCarTransform() {
    if (!gameplayManager::instance || !gameplayManager::instance->car)
        return {};
    return gameplayManager::instance->car->transform();
}

/// Depth first, in child order.
Object* findNamed(Object& object, std::string_view name) {
    for (Transform* child : object.transform().children()) {
        if (child->object().name == name)
            return &child->object();
        if (Object* found = findNamed(child->object(), name))
            return found;
    }
    return nullptr;
}

} // namespace

// Traffic is recognised by the object that owns the rigidbody, the player by a component on the
// collider's own object. Colliders without a body count as nothing. Enter and exit both rely on
// this answer, so it has to be the same at both ends of a contact for the count to balance.
ObstacleChecker::Kind ObstacleChecker::classify(const Collider& other) {
    Rigidbody* body = other.body();
    if (!body)
        return Kind::None;
    if (body->object().get<TrafficCar>())
        return Kind::Traffic;
    if (other.object().get<PlayerIdentifier>())
        return Kind::Player;
    return Kind::None;
}

void ObstacleChecker::onTriggerEnter(Collider& other) {
    const Kind kind = classify(other);
    if (kind == Kind::None)
        return;
    // Counts contacts, not cars: an obstacle with two colliders adds two and has to leave twice.
    ++_obstacleCount;
    if (kind == Kind::Traffic) {
        // The event is raised for the first traffic contact alone. Later ones are just listed, and
        // the same body may be listed more than once.
        const bool wasEmpty = _trafficRigidbodies.empty();
        _trafficRigidbodies.emplace_back(*other.body());
        if (wasEmpty)
            OnTrafficCarDetected.raise();
    } else if (!PlayerDetected) {
        PlayerDetected = true;
        OnPlayerDetected.raise();
    }
}

void ObstacleChecker::onTriggerExit(Collider& other) {
    const Kind kind = classify(other);
    if (kind == Kind::None)
        return;
    --_obstacleCount;
    if (kind == Kind::Traffic) {
        // Erases a single entry, because each entering collider added its own; the body stays
        // listed while another of its colliders is still inside.
        const auto found = std::ranges::find_if(_trafficRigidbodies,
                                                [&](const Ref<Rigidbody>& body) { return body.get() == other.body(); });
        if (found != _trafficRigidbodies.end())
            _trafficRigidbodies.erase(found);
    } else {
        PlayerDetected = false;
    }
    // Raised once nothing is left of either kind, so a player driving off does not release a car
    // that still has traffic ahead.
    if (_obstacleCount == 0)
        OnObstacleCleared.raise();
}

// Forgets the contacts without raising OnObstacleCleared. A car taken from the pool again gets its
// speed from TrafficCar::Activate, not from that event.
void ObstacleChecker::onDisable() {
    _trafficRigidbodies.clear();
    PlayerDetected = false;
    _obstacleCount = 0;
}

void TrafficCar::onCreate() {
    auto& wheels = object().add<WheelRotationController>();
    wheels.Initialize(_wheelsView.get(), _wheelsRadius);
    if (_carController)
        _carController->motorInput = 1;
    // Subscribed for the car's whole life, not per activation, so pooling does not add the
    // handlers twice; onDestroy takes them off.
    if (_obstacleChecker) {
        _obstacleChecker->OnTrafficCarDetected.add(this, &TrafficCar::OtherTrafficCarDetected);
        _obstacleChecker->OnPlayerDetected.add(this, &TrafficCar::PlayerDetected);
        _obstacleChecker->OnObstacleCleared.add(this, &TrafficCar::ObstacleCleared);
    }
}

void TrafficCar::onDestroy() {
    if (!_obstacleChecker)
        return;
    _obstacleChecker->OnTrafficCarDetected.remove(this, &TrafficCar::OtherTrafficCarDetected);
    _obstacleChecker->OnPlayerDetected.remove(this, &TrafficCar::PlayerDetected);
    _obstacleChecker->OnObstacleCleared.remove(this, &TrafficCar::ObstacleCleared);
}

void TrafficCar::onPhysicsStep() {
    if (_rigidbody)
        _rigidbody->movePosition(_rigidbody->transform().position() + transform().forward() * _speed * Time::delta());
}

// Made kinematic because onPhysicsStep moves the body by movePosition; the velocities are zeroed
// so that none is left from the car's previous use.
void TrafficCar::SetPositionAndRotation(Vec3 position, Quat rotation) {
    transform().setPose({position, rotation});
    if (_rigidbody) {
        _rigidbody->setKinematic(true);
        _rigidbody->setVelocity(Vec3(0));
        _rigidbody->setAngularVelocity(Vec3(0));
    }
}

// Both speeds are set: _speed is what braking changes, _initialSpeed what the car returns to.
// Ending the old braking matters, since a routine left from the last use would go on writing
// _speed.
void TrafficCar::Activate(float speed) {
    object().setActive(true);
    _speed = _initialSpeed = speed;
    forgetBraking();
}

void TrafficCar::forgetBraking() {
    if (_stopCarAfterDelay)
        _stopCarAfterDelay->stop();
    _stopCarAfterDelay.reset();
}

// Ends the braking but leaves _speed at whatever value it had reached, until another event or
// Activate sets it.
void TrafficCar::TryToStopCoroutineAttackPlayer() {
    forgetBraking();
}

// Stops dead, without a ramp. Ending the braking routine also lets ObstacleCleared restore the
// speed, which it does not do while that routine runs.
void TrafficCar::OtherTrafficCarDetected() {
    _speed = 0;
    forgetBraking();
}

// A sighting during a running stop is ignored, so the ramp does not start over.
void TrafficCar::PlayerDetected() {
    if (!_stopCarAfterDelay || !_stopCarAfterDelay->isRunning())
        _stopCarAfterDelay = startRoutine(StopCarAfterDelay());
}

// While the routine runs, it alone decides when to drive on; the road may clear in the middle of a
// stop and the car still finishes its wait.
void TrafficCar::ObstacleCleared() {
    if (!_stopCarAfterDelay || !_stopCarAfterDelay->isRunning())
        _speed = _initialSpeed;
}

// Ramps the speed down over BRAKE_DURATION, waits, then looks again. From 12 m/s, 0.5 s in, the
// speed is 12 * (1 - 0.25) = 9.
Routine TrafficCar::StopCarAfterDelay() {
    const float from = _speed;
    for (float elapsed = 0; elapsed < BRAKE_DURATION;) {
        co_await physicsStep();
        elapsed += Time::stepLength();
        // The fraction is capped at 1, so a last step that overshoots the duration gives exactly 0
        // and not a negative speed.
        _speed = lerp(from, 0.f, std::min(elapsed / BRAKE_DURATION, 1.f));
    }
    co_await seconds(WAIT_TIME_FOR_TURN);
    // Still blocked: a new round starts from speed 0, so the car stands for another 2 + 5 = 7
    // seconds before the next look. The new handle replaces this routine's own, which keeps
    // isRunning() true for the handlers.
    if (_obstacleChecker && (_obstacleChecker->PlayerDetected || _obstacleChecker->TrafficCarDetected())) {
        _stopCarAfterDelay = startRoutine(StopCarAfterDelay());
        co_return;
    }
    _stopCarAfterDelay.reset();
    _speed = _initialSpeed;
}

void TrafficPool::Initialize() {
    // Without prefabs the modulo below would divide by zero.
    if (_prefabs.empty())
        return;
    for (int i = 0; i < _poolSize; ++i) {
        // Prefabs are dealt in turn: with 5 of them, copies 0 to 4 take one each and copy 5 takes
        // the first again.
        const Prefab& prefab = _prefabs[static_cast<std::size_t>(i) % _prefabs.size()];
        Object& copy = prefab.instantiate({Vec3(0, parkedHeight, 0), Quat(1, 0, 0, 0)}, &transform());
        if (EnableNeon)
            if (Object* neon = findNamed(copy, "Neon"))
                neon->setActive(true);
        copy.setActive(false);
        // A copy without a TrafficCar stays parked under the pool but is not listed, so it never
        // gets placed.
        if (auto* car = copy.get<TrafficCar>())
            _cars.emplace_back(*car);
    }
}

void TrafficPool::DeactivateAll() {
    for (const Ref<TrafficCar>& car : _cars)
        if (car)
            car->Deactivate();
}

TrafficCar* TrafficPool::GetInactiveOrNull() const {
    for (const Ref<TrafficCar>& car : _cars)
        if (car && !car->IsActive())
            return car.get();
    return nullptr;
}

void TrafficSystem::Initialize(std::vector<Ref<Transform>> entities) {
    _entities = std::move(entities);
    // Settings are looked up by the active scene's name; with no entry the component's own values
    // stay. _lanes is not replaced along with _lanesSpeed, so their lengths can differ, which
    // nextLane checks.
    if (GameContext::Instance) {
        const auto& entries = GameContext::Instance->PlayerProgress().StraightScenarioSettingsData.SettingsData;
        const auto found =
            std::ranges::find(entries, Scene::active().name(), &StraightScenarioSettingsData::Settings::Name);
        if (found != entries.end()) {
            _distanceBetweenTraffic = found->DistanceBetweenTraffic;
            _maxCarsInOneLine = found->MaxCarsInOneLine;
            _maxDistanceFromPlayer = found->MaxDistanceFromPlayer;
            _backwardMinDistance = found->BackwardMinDistance;
            _lanesSpeed = found->LanesSpeed;
        }
    }
    // Taken once here and given to each placed car, so turning the system later does not turn the
    // traffic.
    _trafficRotation = lookRotation(transform().forward());
    _player = hubCarTransform();
    if (_pool)
        _pool->Initialize();
    InitialSpawn();
}

void TrafficSystem::Reset() {
    _player = hubCarTransform();
    if (_pool)
        _pool->DeactivateAll();
    InitialSpawn();
}

void TrafficSystem::SpawnTraffic() {
    TryToSpawnForward();
    TryToSpawnBackward();
}

// Row::lane is just a starting counter; nextLane steps it before use and wraps it.
TrafficSystem::Row TrafficSystem::drawRow() const {
    Row row;
    row.left = Random::global().range(1, _maxCarsInOneLine + 1);
    row.lane = Random::global().range(0, static_cast<int>(_lanes.size()));
    return row;
}

// Cars of one row take successive lanes: with 3 lanes and a counter of 2, the first car gets lane
// 0 and the next lane 1. They do not share a lane while the row has no more cars than there are
// lanes.
bool TrafficSystem::nextLane(Row& row, int& lane) const {
    if (_lanes.empty())
        return false;
    ++row.lane;
    lane = row.lane % static_cast<int>(_lanes.size());
    return lane < static_cast<int>(_lanesSpeed.size());
}

// The lane must have passed nextLane, as it indexes both lists unchecked. X and Y are relative to
// the system's own position, while z is a world coordinate.
void TrafficSystem::place(TrafficCar& car, int lane, float z) {
    const Vec3 origin = transform().position();
    car.Activate(_lanesSpeed[static_cast<std::size_t>(lane)]);
    car.SetPositionAndRotation({origin.x + _lanes[static_cast<std::size_t>(lane)], origin.y, z}, _trafficRotation);
}

void TrafficSystem::InitialSpawn() {
    // The fixed seed makes the first rows come out the same after each Reset with the same
    // settings. It restarts the shared generator, so other users of Random::global() are affected
    // too.
    Random::global().reseed(static_cast<std::uint64_t>(_spawnSeed));
    Row row = drawRow();
    if (!_pool || !_player)
        return;
    const float playerZ = _player->position().z;
    int rowNumber = 0;
    for (const Ref<TrafficCar>& car : _pool->Cars()) {
        if (_maxDistanceFromPlayer - _distanceBetweenTraffic * rowNumber < 0)
            break;
        if (row.left == 0) {
            row = drawRow();
            ++rowNumber;
        }
        if (!car || car->IsActive())
            continue;
        int lane = 0;
        if (!nextLane(row, lane))
            return;
        // With the default values, rows start 10, 25 and 40 metres ahead of the player, and so on.
        place(*car, lane, playerZ + _distanceBetweenTraffic * rowNumber + _spawnOffset);
        --row.left;
    }
}

void TrafficSystem::onUpdate() {
    if (!_player) {
        _player = hubCarTransform();
        return;
    }
    // The border check and the forward spawn read _player unchecked; the test above is what allows
    // these calls.
    CheckTrafficBorders();
    TryToSpawnForward();
    TryToSpawnBackward();
}

void TrafficSystem::CheckTrafficBorders() {
    if (!_pool)
        return;
    const float playerZ = _player->position().z;
    for (const Ref<TrafficCar>& car : _pool->Cars()) {
        if (!car || !car->IsActive())
            continue;
        const float z = car->transform().position().z;
        // With the default distances and the player at z = 200, cars between 170 and 300 stay.
        if (z > playerZ + _maxDistanceFromPlayer || z < playerZ - _backwardMinDistance)
            car->Deactivate();
    }
}

// New rows continue from the farthest active car. With the player at 0 and a reach of 100, a front
// car at 80 lets a row in at 95, while one at 90 would need 105, so nothing is laid.
void TrafficSystem::TryToSpawnForward() {
    if (!_pool)
        return;
    const float playerZ = _player->position().z;
    const float reach = playerZ + _maxDistanceFromPlayer;
    const TrafficCar* front = nullptr;
    for (const Ref<TrafficCar>& car : _pool->Cars())
        if (car && car->IsActive() && (!front || car->transform().position().z > front->transform().position().z))
            front = car.get();
    float frontZ = 0;
    if (front)
        frontZ = front->transform().position().z;
    else if (_pool->GetInactiveOrNull())
        frontZ = reach - _distanceBetweenTraffic;
    else
        return;
    if (frontZ > reach)
        return;

    Row row = drawRow();
    int rowCount = 0;
    for (const Ref<TrafficCar>& car : _pool->Cars()) {
        if (frontZ + _distanceBetweenTraffic * (rowCount + 1) > reach)
            return;
        if (row.left == 0) {
            row = drawRow();
            ++rowCount;
        }
        if (!car || car->IsActive())
            continue;
        int lane = 0;
        if (!nextLane(row, lane))
            return;
        const float z = frontZ + _distanceBetweenTraffic * (rowCount + 1);
        // The slot is spent before the position is tested, so a blocked place is left empty and
        // the next car tries the next lane.
        --row.left;
        const Vec3 origin = transform().position();
        if (IsPositionFree({origin.x + _lanes[static_cast<std::size_t>(lane)], origin.y, z}))
            place(*car, lane, z);
    }
}

// Lays one row on the rear border, unless an active car is still near it: with the player at 100,
// the row goes to z = 70, and a car below 85 holds it back.
void TrafficSystem::TryToSpawnBackward() {
    const float backZ = (_player ? _player->position().z : 0) - _backwardMinDistance;
    if (_pool)
        for (const Ref<TrafficCar>& car : _pool->Cars())
            if (car && car->IsActive() && car->transform().position().z < backZ + _distanceBetweenTraffic)
                return;
    Row row = drawRow();
    if (!_pool)
        return;
    for (const Ref<TrafficCar>& car : _pool->Cars()) {
        if (row.left <= 0)
            return;
        if (!car || car->IsActive())
            continue;
        int lane = 0;
        if (!nextLane(row, lane))
            return;
        --row.left;
        const Vec3 origin = transform().position();
        if (IsPositionFree({origin.x + _lanes[static_cast<std::size_t>(lane)], origin.y, backZ}))
            place(*car, lane, backZ);
    }
}

// Looks at the entities given to Initialize, not at traffic or the player. The distance is taken
// in full 3D, so a bot level with the spot but one 3 metre lane aside already blocks it.
bool TrafficSystem::IsPositionFree(Vec3 position) const {
    for (const Ref<Transform>& entity : _entities)
        if (entity && distance(entity->position(), position) < _distanceToEntities)
            return false;
    return true;
}

} // namespace game
