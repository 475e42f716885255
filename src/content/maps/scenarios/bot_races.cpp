#include "content/maps/scenarios/bot_races.hpp"

#include "content/cars/bot_car.hpp"
#include "content/cars/car_model.hpp"
#include "content/maps/arena/arena.hpp"
#include "content/maps/scenarios/scenario_kit.hpp"
#include "content/maps/scenarios/straight_runs.hpp"
#include "engine/core/resources.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "framework/utils/object_pool.hpp"
#include "game/damage/bots/health_controller.hpp"
#include "game/layers.hpp"
#include "game/modes/arena/bot_death_explosion_manager.hpp"
#include "game/modes/arena/bot_manager.hpp"
#include "game/modes/road/endless_road.hpp"
#include "game/modes/road/race.hpp"
#include "game/modes/road/race_bots.hpp"
#include "game/modes/road/straight_scenario.hpp"
#include "game/modes/road/traffic.hpp"
#include "game/modes/scenario/respawn_helpers.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/modes/scenario/scenario_finish.hpp"
#include "game/modes/timer_playtime.hpp"
#include "game/vehicles/bots/wheel_collider_car_controller.hpp"

#include <fmt/format.h>

namespace content::bot_races {

using namespace engine;
using namespace game;
using Kind = BotEndlessRoadScenarioContent::LevelContent;

namespace {

constexpr int raceBotIds[] = {8, 16, 24, 37, 42, 47, 53, 58};
constexpr int haulerIds[] = {27, 26, 37, 24}; ///< Vans, pickups, trucks and big off-roaders.
constexpr float laneXs[] = {-3, 0, 3};
constexpr float rayHeight = 0.6f;     ///< Metres above the bot's root: over the road, through the obstacles.
constexpr float rayLength = 70;       ///< Metres ahead: time enough to change lanes at speed.
constexpr float rayBehind = 6;        ///< Metres behind the bot that its rays start: a car beside it blocks too.
constexpr float raceBotMass = 1800;   ///< kg.
constexpr float raceBotDrag = 0.055f; ///< Share of its speed lost each second to the air and the tyres.
// A hauler is loaded and draggy: on the record's motor torques it tops out below a heavy truck's 130 km/h, so that
// the race against several, whose own car is that truck, can be won in it.
constexpr float haulerMass = 2700;
constexpr float haulerDrag = 0.06f;
constexpr float packRowGap = 45;       ///< Metres between the rows of the race against several's grid.
constexpr float raceBotSteerAngle = 8; ///< Degrees of lock: a lane is all that a race bot steers for.

/// Who a level races and what lies on its road. Later levels bring traffic and obstacles.
struct RaceLevel {
    std::string bot; ///< The resource of its bot.
    Kind content;
};

/// A bot's weight and drag.
struct BotBuild {
    float mass;
    float drag;
};

std::string botPath(int index) {
    return fmt::format("race/bot{}", raceBotIds[index]);
}

std::string haulerPath(int index) {
    return fmt::format("race/hauler{}", haulerIds[index]);
}

/// A duel's bot, by index into `raceBotIds`, and its content.
struct DuelLevel {
    int bot;
    Kind content;
};

// Indexed by level; the duel plays them in its own order, so the tuning of the record sets the difficulty.
constexpr DuelLevel duelTable[duelLevels] = {
    {0, Kind::Empty},   {1, Kind::Empty},     {2, Kind::Traffic}, {3, Kind::Empty},     {4, Kind::Obstacles},
    {5, Kind::Traffic}, {6, Kind::Obstacles}, {7, Kind::Traffic}, {3, Kind::Obstacles}, {5, Kind::Traffic},
};

/// The content of the race against several: three kinds in turn, each hauler in turn.
RaceLevel packLevel(int level) {
    constexpr Kind kinds[] = {Kind::Empty, Kind::Traffic, Kind::Obstacles};
    return {haulerPath(level % static_cast<int>(std::size(haulerIds))), kinds[(level / 2) % 3]};
}

void buildRaceBot(Object& root, int id, BotBuild build) {
    buildBotCar(root, id);
    // The record's motor torques are tuned for a car of a full car's weight, and the bot feels the air.
    auto& body = root.require<Rigidbody>();
    body.setMass(build.mass);
    body.drag = build.drag;
    auto& caster = root.add<EnemyObstacleCaster>();
    caster._rayCastOffset = {0, rayHeight, -rayBehind};
    caster._raycastDistance = rayLength + rayBehind;
    auto& enemy = root.add<Enemy>();
    enemy._enemyObstacleCaster = caster;
    // They change lanes for what blocks them, not at random, so that two of a pack never pick the same gap at once;
    // and they steer little and well damped, so that a change of lane at 200 km/h settles without swinging across.
    enemy._laneChangeInterval = infinity;
    enemy._velocityDempfMultiplier = 0.6f;
    root.require<WheelColliderCarController>().maxSteerAngle = raceBotSteerAngle;
    // A bot is in the way of the bots behind it, which pass it as they pass a barrier.
    if (Transform* body = root.transform().find("Body Collider"))
        body->object().add<Obstacle>();
    enemy._botManager = root.get<BotManager>();
    enemy._healthController = root.get<HealthController>();
    enemy._rigidbody = root.get<Rigidbody>();
    enemy._carController = root.get<WheelColliderCarController>();
    if (auto* manager = root.get<BotManager>())
        manager->_disableAfterDeath = false; // Nothing would wake it again for the next start.
}

std::shared_ptr<const ScenarioData> makeScenario(const char* name, const char* key, int levels, int car) {
    return std::make_shared<const ScenarioData>(ScenarioData{
        .ScenarioName = name,
        .ScenarioNameUIKey = key,
        .DefaultCarFromMenu = car,
        .LocationAnalyticsName = name,
        ._scenes = std::vector<std::string>(static_cast<std::size_t>(levels), name),
        ._openScenarioFirstSessionEventName = fmt::format("{}Open", name),
    });
}

TimerPlaytime& addTimer(Object& parent, std::string name, float seconds) {
    auto& timer = parent.addChild(std::move(name)).add<TimerPlaytime>();
    timer._timeSec = seconds;
    return timer;
}

struct RaceSetting {
    std::shared_ptr<const ScenarioData> scenario;
    bool multipleBots;
    int levels;
    std::vector<Place> botStarts;
    float behindStart; ///< Metres of road behind the start line, for the bots' grid.
    std::function<RaceLevel(int)> level;
};

void buildRace(const RaceSetting& race) {
    straight_runs::RoadFrame road = straight_runs::addRoadFrame({.look = straight_runs::Look::Highway,
                                                                 .scenario = race.scenario,
                                                                 .firstFinish = 1000,
                                                                 .botRace = true,
                                                                 .behindStart = race.behindStart});

    // Sparse and brisk, as on a motorway: the bots come up on it at twice its speed, with a lane's gap to take.
    TrafficSystem& traffic = road.traffic;
    traffic._distanceBetweenTraffic = 60;
    traffic._maxCarsInOneLine = 1;
    traffic._maxDistanceFromPlayer = 300;
    traffic._backwardMinDistance = 50;
    traffic._lanesSpeed = {20, 23, 26};
    traffic._distanceToEntities = 40; // Metres: no car appears right in front of a bot.
    traffic._spawnOffset = 120;       // Nor in sight of the grid at the start.

    auto& entry = Object::create("Race").add<RaceScenarioEnteryPoint>();
    Object& rules = entry.object();
    auto& contents = rules.add<BotEndlessRoadScenarioContentSwitcher>();
    for (int level = 0; level < race.levels; ++level) {
        const RaceLevel row = race.level(level);
        contents._endlessRoadScenarioContents.push_back(
            {.Level = level, .EnemyResourcesPath = row.bot, .Content = row.content});
    }
    Object& starts = rules.addChild("Bot starts");
    for (int i = 0; const Place& start : race.botStarts) {
        Object& point = starts.addChild(fmt::format("Bot start {}", i++));
        point.transform().setPose(start.pose());
        entry._botSpawnPoint.emplace_back(point.transform());
    }

    auto& results = rules.add<PlayerResultHandler>();
    // The lead is tracked in both races, and the HUD's sliders show what is left of each budget of time behind the
    // other. The duel is decided by those budgets; the race against several is decided at its finish, so its budgets
    // never run out and its sliders stay full.
    auto& lead = rules.add<RaceLeadTracker>();
    lead._startPoint = road.basics.spawn.transform();
    lead._playerResultHandler = results;
    lead._timerPlayer = addTimer(rules, "Player behind", race.multipleBots ? endlessBudget : duelPlayerSeconds);
    lead._timerBot = addTimer(rules, "Bot behind", race.multipleBots ? endlessBudget : duelBotSeconds);
    road.mediator._leadTracker = lead;
    entry._raceLeadTracker = lead;

    auto& explosions = rules.addChild("Bot explosions").add<BotDeathExplosionManager>();
    explosions._objectPool = road.pool;
    road.pool._pools.push_back(
        {.tag = BotDeathExplosionManager::EXPLOSION_POOL_TAG, .prefab = arena::explosionPrefab(), .size = 3});

    entry._contentSwitcher = contents;
    entry._endlesRoadSpawn = road.spawner;
    entry._lanes = {std::begin(laneXs), std::end(laneXs)};
    entry._multipleBots = race.multipleBots;
    entry._raceBotCheckpointMarker = rules.add<RaceBotCheckpointMarker>();
    entry._trafficSystem = road.traffic;
    entry._restartScenarioMediator = road.mediator;
    entry._botDeathExplosionManager = explosions;
    entry._scenarioProgressController = road.basics.progress;
    entry._respawnHelper = road.basics.helper;

    if (race.multipleBots) {
        // The race's own finish, which tells whether a bot was there first, in place of the plain one: a disabled
        // component still hears its trigger, and the plain finish would win the race for anyone who got there.
        auto& trigger = road.basics.finish.object().add<MultipleBotsFinishTrigger>();
        trigger._confettiParticles = road.basics.finish._confettiParticles;
        road.basics.finish.destroyNow();
        auto& finish = rules.add<MultipleBotsFinishManager>();
        finish._trigger = trigger;
        finish._playerResultHandler = results;
        auto& distance = rules.add<FinishDistanceManager>();
        distance._finish = trigger.object();
        distance._spawnPoint = road.basics.spawn;
        entry._multipleBotsFinishManager = finish;
        entry._finishDistanceManager = distance;
        entry._multipleBotSettingsOverride = rules.add<MultipleBotSettingsOverride>();
    } else {
        road.basics.finish.object().setActive(false); // The duel is decided by the lead alone.
        entry._botSpeedOverride = rules.add<BotSettingsOverride>();
    }
}

} // namespace

std::shared_ptr<const ScenarioData> duelScenario() {
    static const auto made = makeScenario(duelSceneName, "Scenario/EndlesRaceBot/Name", duelLevels, 0);
    return made;
}

std::shared_ptr<const ScenarioData> packScenario() {
    static const auto made = makeScenario(packSceneName, "Scenario/EndlesRace2Bots/Name", packLevels, 37);
    return made;
}

void buildDuel() {
    buildRace({.scenario = duelScenario(),
               .multipleBots = false,
               .levels = duelLevels,
               .botStarts = {Place{{3, 0, 0}}},
               .behindStart = 20,
               .level = [](int level) {
                   return RaceLevel{botPath(duelTable[level].bot), duelTable[level].content};
               }});
}

void buildPack() {
    buildRace({.scenario = packScenario(),
               .multipleBots = true,
               .levels = packLevels,
               // The record's third and fourth bots leave the line faster than its first two: they start in front,
               // so that no one runs up behind another before the pack has spread out, and rows far enough apart
               // that none is in the way of the one behind. (A bot does not see the player's car: with every lane
               // seen blocked it keeps its own and runs into what is there, which made more bots lose parts.)
               .botStarts = {Place{{-3, 0, -packRowGap}}, Place{{3, 0, -packRowGap}}, Place{{-3, 0, 0}},
                             Place{{3, 0, 0}}, Place{{0, 0, -2 * packRowGap}}},
               .behindStart = 2 * packRowGap + 10,
               .level = packLevel});
}

void registerRaceBots() {
    for (const int id : raceBotIds)
        Resources::addPrefab(fmt::format("race/bot{}", id), [id](Object& root) {
            buildRaceBot(root, id, {raceBotMass, raceBotDrag});
        });
    for (const int id : haulerIds)
        Resources::addPrefab(fmt::format("race/hauler{}", id), [id](Object& root) {
            buildRaceBot(root, id, {haulerMass, haulerDrag});
        });
}

} // namespace content::bot_races
