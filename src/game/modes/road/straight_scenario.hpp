#pragma once

#include "engine/core/component.hpp"

#include <vector>

namespace game {

class AutoRespawn;
class EndlesRoadSpawn;
class EndlessRoadProgressBar;
class EndlessRoadScenarioContentSwitcher;
class Enemy;
class QVL_CarControllerV3;
class RaceLeadTracker;
class RespawnHelper;
class ReverseMovementDetector;
class ScenarioProgressController;
class TimeBonusSpawner;
class TimeTrackController;
class TrafficSystem;

/// Starts a level of the straight road again after every respawn of the player's car, until the level is over: the
/// road, the traffic, the bonuses and countdown, the wrong-way watch and the bots. A car change starts it again as a
/// respawn does, so that the new car sets off from the start with the bots rather than standing where the old one
/// stood while the road is laid again from the start.
class RestartScenarioMediator : public engine::Component {
public:
    engine::Ref<TrafficSystem> _trafficSystem;
    engine::Ref<TimeBonusSpawner> _timeBonusSpawner;       ///< May be missing.
    engine::Ref<TimeTrackController> _timeTrackController; ///< May be missing.
    engine::Ref<AutoRespawn> _autoRespawn;                 ///< May be missing.
    engine::Ref<ReverseMovementDetector> _reverseMovementDetector;
    engine::Ref<RaceLeadTracker> _leadTracker; ///< May be missing.
    engine::Ref<EndlesRoadSpawn> _endlesRoadSpawn;
    std::vector<engine::Ref<Enemy>> _enemies;

    void Initialize(EndlesRoadSpawn& endlesRoadSpawn, std::vector<engine::Ref<Enemy>> enemies);
    void Restart();

private:
    void onCreate() override;
    void onDestroy() override;
    void onCarChanged(QVL_CarControllerV3&);
    engine::Routine respawnOnceTheCarIsPlaced();
};

/// Starts a level of a straight run: its track length, the road, the traffic, the countdown and bonuses where the
/// scene has them, and the progress bar.
class StraightScenarioEntryPoint : public engine::Component {
public:
    engine::Ref<EndlessRoadScenarioContentSwitcher> _endlessRoadScenarioContentSwitcher;
    engine::Ref<EndlesRoadSpawn> _endlesRoadSpawn;
    engine::Ref<TrafficSystem> _trafficSystem;
    engine::Ref<TimeBonusSpawner> _timeBonusSpawner;       ///< May be missing.
    engine::Ref<TimeTrackController> _timeTrackController; ///< May be missing.
    engine::Ref<EndlessRoadProgressBar> _endlessRoadProgressBar;
    engine::Ref<RestartScenarioMediator> _restartScenarioMediator;
    engine::Ref<ScenarioProgressController> _scenarioProgressController;
    engine::Ref<RespawnHelper> _respawnHelper;

private:
    void onStart() override;
};

} // namespace game
