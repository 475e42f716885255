#pragma once

#include "engine/core/component.hpp"
#include "engine/core/prefab.hpp"
#include "engine/math/rotation.hpp"

#include <vector>

namespace engine {
class Rigidbody;
}

namespace game {

class WheelColliderCarController;
class WheelsView;

/// The trigger ahead of a traffic car that reports the player and other traffic in its way.
class ObstacleChecker : public engine::Component {
public:
    engine::Event<> OnTrafficCarDetected;
    engine::Event<> OnPlayerDetected;
    engine::Event<> OnObstacleCleared;

    bool PlayerDetected = false;
    bool TrafficCarDetected() const { return !_trafficRigidbodies.empty(); }

private:
    enum class Kind { None, Traffic, Player };

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onDisable() override;
    static Kind classify(const engine::Collider& other);

    std::vector<engine::Ref<engine::Rigidbody>> _trafficRigidbodies;
    int _obstacleCount = 0;
};

/// One traffic car: a kinematic body that drives straight on at its lane's speed, stops for traffic and brakes for
/// the player.
class TrafficCar : public engine::Component {
public:
    static constexpr float BRAKE_DURATION = 2;     ///< Seconds to a stop behind the player.
    static constexpr float WAIT_TIME_FOR_TURN = 5; ///< Seconds stopped before it looks again.

    engine::Ref<WheelsView> _wheelsView;
    engine::Ref<WheelColliderCarController> _carController;
    float _wheelsRadius = 0.43f;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<ObstacleChecker> _obstacleChecker; ///< May be missing.

    bool IsActive() const { return object().isActive(); }
    float speed() const { return _speed; }

    void Activate(float speed);
    void Deactivate() { object().setActive(false); }
    void SetPositionAndRotation(engine::Vec3 position, engine::Quat rotation);
    void TryToStopCoroutineAttackPlayer();

private:
    void onCreate() override;
    void onDestroy() override;
    void onPhysicsStep() override;
    void OtherTrafficCarDetected();
    void PlayerDetected();
    void ObstacleCleared();
    void forgetBraking();
    engine::Routine StopCarAfterDelay();

    float _speed = 0;
    float _initialSpeed = 0;
    std::optional<engine::RoutineHandle> _stopCarAfterDelay;
};

/// Makes the traffic cars of a level once and keeps them.
class TrafficPool : public engine::Component {
public:
    static constexpr float parkedHeight = -9999; ///< Where the cars wait while put away.

    bool EnableNeon = false;
    std::vector<engine::Prefab> _prefabs; ///< Each builds a car that carries a `TrafficCar`; not empty.
    int _poolSize = 24;

    const std::vector<engine::Ref<TrafficCar>>& Cars() const { return _cars; }

    void Initialize();
    void DeactivateAll();
    /// The first car, in making order, that is put away.
    TrafficCar* GetInactiveOrNull() const;

private:
    std::vector<engine::Ref<TrafficCar>> _cars;
};

/// The traffic of the straight road: rows of cars across its lanes ahead of the player, recycled as he drives.
class TrafficSystem : public engine::Component {
public:
    engine::Ref<TrafficPool> _pool;
    float _spawnOffset = 10;
    float _distanceBetweenTraffic = 15;
    int _maxCarsInOneLine = 2;
    std::vector<float> _lanes{-3, 0, 3}; ///< Metres from the system's own X.
    float _maxDistanceFromPlayer = 100;
    float _backwardMinDistance = 30;
    std::vector<float> _lanesSpeed{10, 12, 15}; ///< m/s, by lane.
    float _distanceToEntities = 5;

    /// `entities` are the race bots, which no car is placed close to.
    void Initialize(std::vector<engine::Ref<engine::Transform>> entities = {});
    /// Puts every car away and places the first traffic again, the same as at the level's start.
    void Reset();
    void SpawnTraffic();

    void InitialSpawn();
    void CheckTrafficBorders();
    void TryToSpawnForward();
    void TryToSpawnBackward();
    bool IsPositionFree(engine::Vec3 position) const;

private:
    /// Cars left in the row and the lane counter of a placement pass.
    struct Row {
        int left = 0;
        int lane = 0;
    };

    void onUpdate() override;
    Row drawRow() const;
    /// The next lane of the row; false if the lanes or their speeds are missing.
    bool nextLane(Row& row, int& lane) const;
    void place(TrafficCar& car, int lane, float z);

    engine::Ref<engine::Transform> _player;
    engine::Quat _trafficRotation = engine::Quat(1, 0, 0, 0);
    std::vector<engine::Ref<engine::Transform>> _entities;
    int _spawnSeed = 4516;
};

} // namespace game
