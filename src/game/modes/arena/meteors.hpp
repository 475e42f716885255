#pragma once

#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/math/vector.hpp"

namespace engine {
class Rigidbody;
}

// Rocks that rain on the arena. They do no damage of their own: the cars' physics and soft damage take their hits
// like any other.

namespace game {

class QVL_CarControllerV3;

/// Goes back to its pool, switched off, after its lifetime.
class Meteor : public engine::Component {
public:
    float _lifeTime = 6; ///< Seconds.
    engine::Ref<engine::Rigidbody> _rigidbody;

    engine::Rigidbody& Rigidbody() const { return *_rigidbody; }

private:
    void onEnable() override;
    engine::Routine expire();
};

/// Meteors made once and used again; it grows when all are in flight.
class MeteorsPool : public engine::Component {
public:
    engine::Prefab _meteorPrefab;
    int _initialMeteorsCount = 10;

    const std::vector<engine::Ref<Meteor>>& Meteors() const { return _meteors; }
    /// An idle meteor, or a new one.
    Meteor& GetMeteor();
    Meteor& CreateMeteor();
    /// Makes as many again as at the start.
    void WarmUp();

private:
    void onCreate() override { WarmUp(); }

    std::vector<engine::Ref<Meteor>> _meteors;
};

/// A steady rain of meteors round the player's car and any other targets.
class MeteorShower : public engine::Component {
public:
    engine::Ref<MeteorsPool> _meteorsPool;
    float _spawnInterval = 0.15f; ///< Seconds between two batches.
    int _meteorsPerSpawn = 1;
    float _spawnRadius = 25;          ///< Metres round the target, across, where they start.
    float _spawnHeight = 35;          ///< Metres above the target.
    engine::Vec2 _speedRange{35, 55}; ///< m/s.
    float _aimRadius = 6;             ///< Metres round the target where they are aimed.
    float _angularSpeed = 25;         ///< rad/s at most.
    engine::Ref<engine::Transform> _player;
    std::vector<engine::Ref<engine::Transform>> _targets;

    void Play();
    void Stop();
    void AddTargets(const std::vector<engine::Ref<engine::Transform>>& targets);
    /// One batch, now.
    void SpawnBatch();
    bool IsPlaying() const { return _spawnRoutine.isRunning(); }

private:
    void onCreate() override;
    void onEnable() override { Play(); }
    void onDisable() override { Stop(); }
    void onDestroy() override;
    void changeCar(QVL_CarControllerV3& car);
    void spawnOne();
    engine::Routine rain();

    engine::RoutineHandle _spawnRoutine;
};

/// A crater that erupts in bursts of meteors, thrown out in a cone about its up.
class MeteorCrater : public engine::Component {
public:
    engine::Ref<MeteorsPool> _meteorsPool;
    engine::Vec2i _spawnCountRange{5, 10};      ///< Meteors in one eruption, both ends included.
    engine::Ref<engine::Transform> _spawnPoint; ///< Its own transform, unless set.
    float _spawnRadius = 0.35f;                 ///< Metres.
    float _coneAngle = 55;                      ///< Degrees from up.
    engine::Vec2 _speedRange{12, 22};           ///< m/s.
    float _randomSpin = 6;                      ///< rad/s at most.
    bool _autoSpawn = false;
    float _autoSpawnInterval = 5; ///< Seconds.

    /// One eruption.
    void SpawnMeteor();
    void StartAutoSpawn();
    void StopAutoSpawn();
    static void Launch(Meteor& meteor, engine::Vec3 startVelocity, engine::Vec3 startAngularVelocity);
    /// Spread evenly over the cap within the angle of the axis.
    static engine::Vec3 RandomDirectionInCone(engine::Vec3 axis, float coneAngleDeg);

private:
    void onStart() override;
    engine::Routine autoSpawn();
    engine::Routine erupt();

    engine::RoutineHandle _autoSpawnCoroutine;
};

} // namespace game
