#pragma once

#include "engine/core/component.hpp"
#include "engine/math/vector.hpp"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace qtx {
class ObjectPool;
}

namespace game {

class QVL_CarControllerV3;
class StraightRaceProgressBar;
struct ScenarioData;

/// Marks a collider that blocks a lane of the straight road for the race bots.
class Obstacle : public engine::Component {};

/// The obstacle set of one road piece, shown only on the levels that race through obstacles.
class Pattern : public engine::Component {
public:
    engine::Ref<engine::Object> _obstaclesRoot;

    void SetActiveObstacles(bool active);
};

/// Lays the straight road along +Z piece by piece as the cars drive it, and takes old pieces away.
///
/// A piece is a pooled object whose root carries a collider as long as the piece, with its pivot at the rear edge,
/// and an `EndlesRoadTriger` that asks for the next piece when a car enters it.
class EndlesRoadSpawn : public engine::Component {
public:
    static inline engine::Ref<EndlesRoadSpawn> _instance; ///< The newest.

    engine::Ref<qtx::ObjectPool> _pool;
    std::vector<std::string> roadTags; ///< Pool tags of the piece kinds; not empty.
    engine::Ref<engine::Transform> startPoint;
    int maxRoadCount = 3; ///< Pieces kept when no bots race.
    bool botRace = false; ///< Then a piece stays until every car is past it.
    std::vector<engine::Ref<engine::Transform>> bots;
    engine::Ref<engine::Transform> player;
    std::deque<engine::Ref<engine::Object>> activeRoads; ///< Oldest first.
    engine::Vec3 nextSpawnPos{0};

    void Initialize(bool enabledObstacles, std::vector<engine::Ref<engine::Transform>> raceBots);
    /// Clears the road and lays its first piece at the start point; the first piece kind is the same every time.
    void StartSpawn();
    /// A piece of a random kind.
    void SpawnRoad();
    void SpawnRoad(int random);
    static void SpawnRoadStatic();
    /// Metres along Z of the collider on the piece's root; 0 without one.
    static float CalculateRoadLength(const engine::Object& road);

    bool enabledObstacles() const { return _enabledObstacles; }

private:
    void onCreate() override { _instance = *this; }
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onCarChanged(QVL_CarControllerV3& car);
    void CheckRoadsToDisable();

    bool _enabledObstacles = false;
};

/// The trigger of a road piece: the first car into it, the player's or a race bot, has the next piece laid.
class EndlesRoadTriger : public engine::Component {
public:
    bool triggered = false;

private:
    void onTriggerEnter(engine::Collider& other) override;
    void onDisable() override { triggered = false; }
};

/// The track length and the time limit of one level of a straight run.
struct EndlessRoadScenarioContent {
    int _level = 0;
    float _distance = 10; ///< Metres to the finish; 0 or less for none.
    float _time = 10;     ///< Seconds of the timed run.

    int Level() const { return _level; }
    float Distance() const { return _distance; }
    float Time() const { return _time; }
    void SetDistance(float distance) { _distance = distance; }
    void SetTime(float time) { _time = time; }
};

/// Picks the level's track length and time limit, tuned by the save record, and places or hides the finish.
class EndlessRoadScenarioContentSwitcher : public engine::Component {
public:
    std::shared_ptr<const ScenarioData> _scenarioData;
    std::vector<struct EndlessRoadScenarioContent> _endlessRoadScenarioContents;
    engine::Ref<engine::Object> _finish;
    engine::Ref<engine::Object> _spawnPoint;
    int _levelIndex = 0;

    void Initalize();
    /// The record of the run's level, or null when the level has none.
    const struct EndlessRoadScenarioContent* GetEndlessRoadScenarioContent();
    const struct EndlessRoadScenarioContent* EndlessRoadScenarioContent() const { return _endlessRoadScenarioContent; }

private:
    const struct EndlessRoadScenarioContent* _endlessRoadScenarioContent = nullptr;
};

/// Feeds the HUD's progress bar with the car's way to the finish, or shows the endless sign on a road without one.
class EndlessRoadProgressBar : public engine::Component {
public:
    engine::Ref<EndlessRoadScenarioContentSwitcher> contentSwitcher;
    engine::Ref<engine::Transform> _finish;
    float _distance = 100;
    engine::Ref<engine::Transform> _car;
    engine::Ref<StraightRaceProgressBar> _straightRaceProgressBar;
    engine::Vec3 _carStartPosition{0};
    engine::Vec3 _targetPosition{0};

    void Initialize();

private:
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void onCarChanged(QVL_CarControllerV3& car);
};

} // namespace game
