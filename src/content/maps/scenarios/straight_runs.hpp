#pragma once

#include "content/maps/scenarios/scenario_kit.hpp"

#include <memory>

namespace qtx {
class ObjectPool;
}

namespace game {
class EndlesRoadSpawn;
class RestartScenarioMediator;
class ReverseMovementDetector;
class TrafficSystem;
struct ScenarioData;
} // namespace game

/// The two straight runs on the endless road along +Z: through the city, with traffic and no clock, and by night,
/// against the clock with time bonuses on the road.
namespace content::straight_runs {

inline constexpr const char* citySceneName = "EndlesCity";
inline constexpr const char* nightSceneName = "EndlesRoadNight";
inline constexpr int levelCount = 5;
inline constexpr float pieceLength = 400; ///< Metres of one road piece.
inline constexpr float laneWidth = 3;     ///< The lanes' middles are at X -3, 0 and 3.

enum class Look { City, Night, Highway };

struct RoadSetting {
    Look look = Look::City;
    std::shared_ptr<const game::ScenarioData> scenario;
    float firstFinish = 1000; ///< Metres; the level moves it.
    bool botRace = false;     ///< Pieces stay until the slowest car is past them.
    float behindStart = 20;   ///< Metres of road behind the car's start, to a wall.
};

/// What every scene of the endless road has: the hub and the scenario's basics, the road along +Z from Z 0 in
/// three lanes, its pool, the traffic, the wrong-way watch, the start's push and the restart after a respawn.
struct RoadFrame {
    game::gameplayManager& hub;
    ScenarioBasics basics;
    qtx::ObjectPool& pool;
    game::EndlesRoadSpawn& spawner;
    game::TrafficSystem& traffic;
    game::ReverseMovementDetector& reverse;
    game::RestartScenarioMediator& mediator;
    engine::Object& watch; ///< Holds the watchers; more may be added to it.
};
RoadFrame addRoadFrame(const RoadSetting& setting);

std::shared_ptr<const game::ScenarioData> cityScenario();
std::shared_ptr<const game::ScenarioData> nightScenario();
void buildCity();
void buildNight();

} // namespace content::straight_runs
