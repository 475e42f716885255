#pragma once

#include "engine/core/prefab.hpp"
#include "game/modes/arena/arena_controller.hpp"
#include "game/modes/scenario/scenario_entry_point.hpp"

#include <memory>
#include <vector>

namespace engine {
class Collider;
}

namespace game {

class BotManager;

namespace arena {
class SpawnPoint;
}

/// Counts the bots destroyed in an arena level, whoever destroyed them, and completes the level at its target.
class ArenaProgressTracker : public engine::Component {
public:
    std::shared_ptr<ArenaPlayerProgressProvider::ArenaPlayerProgress> _arenaPlayerProgress;

    void Initialize(std::shared_ptr<ArenaPlayerProgressProvider::ArenaPlayerProgress> progress);

private:
    void onStart() override;
    void onDestroy() override;
    void onBotDeath(BotManager& bot, engine::Transform* damageFrom);
};

/// Marks whether the scene object that a made spawn point stands for is switched on.
class SpawnPointEnabler : public engine::Component {
public:
    engine::Ref<engine::Transform> _connectedTransform;

    void SetConnectedTransform(engine::Transform& connected) { _connectedTransform = connected; }
    bool IsConnectedTransformEnabled() const;
};

/// Where the bots of one level start and come back, and which cars they are.
struct SpawnParameters {
    int _level = 0;
    std::vector<engine::Ref<engine::Transform>> _allSpawnPoints;
    std::vector<engine::Prefab> _carPrefabs;

    int Level() const { return _level; }
    const std::vector<engine::Ref<engine::Transform>>& allSpawnPoints() const { return _allSpawnPoints; }
    const std::vector<engine::Prefab>& CarPrefabs() const { return _carPrefabs; }
};

/// A group of cars to spawn together at given places.
struct CarPrefabsHolder {
    int _spawnCount = 3;
    std::vector<engine::Ref<engine::Transform>> _spawnPointsTransforms;
    std::vector<engine::Prefab> _carPrefabs;

    int spawnCount() const { return _spawnCount; }
    void SetSpawnCount(int count) { _spawnCount = count; }
    const std::vector<engine::Ref<engine::Transform>>& SpawnPointsTransforms() const { return _spawnPointsTransforms; }
    const std::vector<engine::Prefab>& CarPrefabs() const { return _carPrefabs; }
};

/// A stack of parked bot cars, whose brains wake when the player's car touches it or after a while.
class CarsPyramid : public engine::Component {
public:
    engine::Ref<engine::Collider> _collider; ///< The trigger round the stack.
    std::vector<engine::Ref<BotManager>> _cars;
    float _timeToActivate = 10; ///< Seconds.

    const std::vector<engine::Ref<BotManager>>& Cars() const { return _cars; }
    void ActivateCars();
    void Reload() {}

private:
    void onStart() override;
    void onTriggerEnter(engine::Collider& other) override;

    bool _isActivated = false;
};

/// Lays out the pyramids of a level.
class CarsPyramidSpawner : public engine::Component {
public:
    struct CarPyramidsTransformMap {
        engine::Ref<engine::Transform> SpawnPoint;
        engine::Prefab Prefab; ///< Carries a `CarsPyramid`.
    };
    struct PyramidSpawnData {
        int Level = 0;
        std::vector<CarPyramidsTransformMap> CarPyramids;
    };

    std::vector<PyramidSpawnData> _pyramidSpawnData;

    std::vector<engine::Ref<CarsPyramid>> SpawnCarsPyramids(int level);
};

/// Keeps a level's number of bots in play: it makes them at set-up and brings each dead one back after a while.
class CarSpawner : public engine::Component {
public:
    std::vector<SpawnParameters> _spawnParameters; ///< One per level.
    engine::LayerMask _spawnPointIgnoreLayer = 0;  ///< What does not occupy a point; the ground must be in it.
    float _respawnDelay = 3;                       ///< Seconds from a death to the return.

    const SpawnParameters* spawnParameters = nullptr;
    std::vector<std::pair<engine::Ref<engine::Transform>, engine::Ref<arena::SpawnPoint>>> _spawnPointTransforms;
    std::vector<engine::Ref<arena::SpawnPoint>> _spawnPoints;
    std::vector<engine::Ref<SpawnPointEnabler>> _spawnPointEnablers; ///< By the index of the point.
    std::vector<engine::Ref<BotManager>> _botManagers;               ///< Pyramid cars first.

    void Initialize(int levelIndex, int liveCarsCount, const std::vector<engine::Ref<CarsPyramid>>& pyramids);
    void SetSpawnPoints();
    void SpawnCars(int countToSpawn);
    /// The first point that is free and whose scene object is on.
    bool GetSpawnPoint(arena::SpawnPoint*& spawnPoint) const;
    bool GetSpawnPoint(const std::vector<engine::Ref<arena::SpawnPoint>>& points, arena::SpawnPoint*& spawnPoint) const;
    engine::Routine RespawnBot(engine::Ref<BotManager> bot);

private:
    void onEnable() override;
    void onDisable() override;
    void onBotDeath(BotManager& bot, engine::Transform* damageFrom);

    int _levelIndex = 0;
    int _liveCarsCount = 0;
};

/// Sets an arena level up: its content, the destroyed-cars bar, the pyramids and the bots. It is a scenario level like
/// the others, and starts as they do first (the respawn helper's car, the progress that finishes the level, an intro
/// flight where the scene has one, which the arena's has not): the arena's own set-up names none of these, but without
/// them its level would have no respawn and no finish.
class ArenaScenarioEntryPoint : public ScenarioEntryPoint {
public:
    engine::Ref<CarSpawner> _carSpawner;
    engine::Ref<ArenaPlayerProgressProvider> _arenaPlayerProgressProvider;
    engine::Ref<ArenaProgressTracker> _arenaProgressTracker;
    engine::Ref<CarsPyramidSpawner> _carsPyramidSpawner;
    std::shared_ptr<ArenaPlayerProgressProvider::ArenaPlayerProgress> _arenaPlayerProgress;

protected:
    void startLevel() override;
    /// Hides what the level to play lacks, and then shows what it has.
    void switchContent(const ScenarioArgs& args) override;

private:
    /// The run's level; once the scenario is complete, the level that the arena's own data name.
    static int levelToPlay(const ScenarioArgs& args);
};

} // namespace game
