#include "content/maps/scenarios/arena_scenario.hpp"

#include "content/maps/arena/arena.hpp"
#include "content/maps/gameplay_scene.hpp"
#include "content/maps/scenarios/scenario_kit.hpp"
#include "engine/core/resources.hpp"
#include "engine/physics/collider.hpp"
#include "framework/utils/object_pool.hpp"
#include "game/layers.hpp"
#include "game/modes/arena/arena_scenario.hpp"
#include "game/modes/arena/bot_death_explosion_manager.hpp"
#include "game/modes/arena/bot_manager.hpp"
#include "game/modes/arena/bot_types.hpp"
#include "game/modes/brains/ai_car_controller.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"

#include <fmt/format.h>

namespace content::arena_scenario {

using namespace engine;
using namespace game;

namespace {

constexpr float pyramidGap = 2.6f; ///< Metres between the cars of a pyramid's bottom row.

Place at(float x, float z, float heading = 0) {
    return {{x, 0, z}, heading};
}

/// One level: where the player starts, where bots come in, and which kinds of bot they are.
struct Level {
    Place start;
    std::vector<Place> spawns;
    std::vector<CarType> kinds;
};

std::vector<Place> ring(int count, float radius, float offset) {
    std::vector<Place> places;
    for (int i = 0; i < count; ++i)
        places.push_back(Place{{}, offset + 360.f * i / count}.moved({0, 0.3f, radius}, 180));
    return places;
}

const std::array<Level, levelCount>& levels() {
    static const std::array<Level, levelCount> table{{
        {at(0, -30), ring(10, 40, 15), {CarType::Smart, CarType::Mustang, CarType::PickUp}},
        {at(0, -44), ring(12, 42, 0), {CarType::Mustang, CarType::Gelik, CarType::Lamborgini, CarType::Police}},
        {at(-44, 0, 90),
         ring(12, 40, 30),
         {CarType::Gelik, CarType::Truck, CarType::Police, CarType::HARRIS_DULLAHAN_65}},
    }};
    return table;
}

Prefab botPrefab(CarType kind) {
    return Resources::prefab(fmt::format("arena/bot{}", static_cast<int>(kind)));
}

/// Three parked bots, two side by side and one on their roofs, whose brains are off until the stack is woken.
Prefab pyramidPrefab(std::vector<CarType> kinds) {
    return {"Cars pyramid", [kinds](Object& root) {
                auto& pyramid = root.add<CarsPyramid>();
                root.setLayer(layers::triggers);
                auto& trigger = root.add<BoxCollider>(Vec3(3 * pyramidGap + 4, 4, 8), Vec3(0, 2, 0));
                trigger.setTrigger(true);
                pyramid._collider = trigger;
                const Vec3 seats[] = {{-pyramidGap / 2, 0.1f, 0}, {pyramidGap / 2, 0.1f, 0}, {0, 1.7f, 0}};
                for (int i = 0; const Vec3 seat : seats) {
                    Object& car = botPrefab(kinds[i % kinds.size()]).instantiate(Pose{seat, {}}, &root.transform());
                    if (auto* brain = car.get<AICarController>())
                        brain->setEnabled(false);
                    pyramid._cars.emplace_back(car.require<BotManager>());
                    ++i;
                }
            }};
}

void addSpawns(ScenarioFrame& frame, CarSpawner& spawner, int index, const Level& level) {
    SpawnParameters parameters{._level = index};
    Object& holder = frame.levelContent(index).addChild("Bot places");
    for (int i = 0; const Place& place : level.spawns) {
        Object& mark = holder.addChild(fmt::format("Bot place {}", i++));
        mark.transform().setPose(place.pose());
        parameters._allSpawnPoints.emplace_back(mark.transform());
    }
    for (const CarType kind : level.kinds)
        parameters._carPrefabs.push_back(botPrefab(kind));
    spawner._spawnParameters.push_back(std::move(parameters));
}

void addPyramids(CarsPyramidSpawner& spawner, Object& parent) {
    CarsPyramidSpawner::PyramidSpawnData data{.Level = 0};
    const std::pair<Place, std::vector<CarType>> stacks[] = {
        {at(-22, 18, 150), {CarType::Smart, CarType::Smart, CarType::Mustang}},
        {at(22, 18, 210), {CarType::PickUp, CarType::Gelik, CarType::Smart}},
    };
    for (const auto& [place, kinds] : stacks) {
        Object& mark = parent.addChild("Pyramid place");
        mark.transform().setPose(place.pose());
        data.CarPyramids.push_back({.SpawnPoint = mark.transform(), .Prefab = pyramidPrefab(kinds)});
    }
    spawner._pyramidSpawnData.push_back(std::move(data));
}

std::vector<LevelPlaces> levelPlaces() {
    std::vector<LevelPlaces> places;
    // No gate finishes a level here, so its finish stands out of the way, hidden.
    for (const Level& level : levels())
        places.push_back({level.start, at(0, arena::innerRadius + 40)});
    return places;
}

} // namespace

std::shared_ptr<const ScenarioData> scenario() {
    static const auto made = std::make_shared<const ScenarioData>(ScenarioData{
        .ScenarioName = "ArenaScenario",
        .ScenarioNameUIKey = "Scenario/Arena/Name",
        .LocationAnalyticsName = "arena_scenario",
        ._scenes = std::vector<std::string>(levelCount, sceneName),
        ._openScenarioFirstSessionEventName = "ArenaScenarioOpen",
    });
    return made;
}

void build() {
    arena::addGrounds();
    // A replay would turn the bots' deaths back, which the count would not.
    GameplaySetting setting{.daylight = Daylight::Dusk,
                            .sunBearing = 250,
                            .fog = Fog{.start = 90, .end = 1600},
                            .replay = ReplayPanel::None};
    gameplayManager& hub = addGameplay(setting);

    Object& root = Object::create("Arena scenario");
    auto& entryPoint = root.add<ArenaScenarioEntryPoint>();
    ScenarioFrame frame = addScenarioFrame(
        hub, entryPoint, {.scenario = scenario(), .levels = levelPlaces(), .fallHeight = -8, .finishHidden = true});
    entryPoint._arenaPlayerProgressProvider = root.add<ArenaPlayerProgressProvider>();
    entryPoint._arenaProgressTracker = root.add<ArenaProgressTracker>();
    auto& spawner = root.addChild("Car spawner").add<CarSpawner>();
    spawner._spawnPointIgnoreLayer = ~(layers::playerCar | layerMask(layers::bot));
    entryPoint._carSpawner = spawner;
    auto& pyramids = root.addChild("Pyramids").add<CarsPyramidSpawner>();
    entryPoint._carsPyramidSpawner = pyramids;
    addPyramids(pyramids, pyramids.object());
    for (int index = 0; const Level& level : levels())
        addSpawns(frame, spawner, index++, level);

    // Every bot that dies goes up in a blast.
    auto& blasts = Object::create("Bot explosions").add<BotDeathExplosionManager>();
    blasts._objectPool = arena::addObjectPool();
}

} // namespace content::arena_scenario
