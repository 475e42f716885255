#include "content/maps/scenarios/accident.hpp"

#include "content/maps/city/city.hpp"
#include "content/maps/kit/buildings.hpp"
#include "content/maps/scenarios/scenario_kit.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/resources.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/layers.hpp"
#include "game/modes/arena/bot_manager.hpp"
#include "game/modes/challenges/move_position.hpp"
#include "game/modes/scenario/cutscene_camera.hpp"
#include "game/modes/scenario/pose_resets.hpp"
#include "game/modes/scenario/scenario_content.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/modes/scenario/scenario_entry_point.hpp"
#include "game/progress/time_limited_events.hpp"
#include "game/softbody/collision/dynamic_collider.hpp"

#include <fmt/format.h>

namespace content::accident {

using namespace engine;
using namespace game;

namespace {

/// A reckless driver who comes out of a side street and across the player's way.
struct Crosser {
    int crossing;  ///< Which crossing ahead of the start, from 1.
    int side;      ///< +1 from the left, driving towards +x; -1 from the right.
    float speed;   ///< Metres a second.
    float arrival; ///< Seconds after the start at which it is in the player's lane.
};

/// One level: along a street from the crossing behind the start, over `blocks` crossings, north or south.
struct Level {
    int street;
    int fromRow;
    int heading; ///< +1 north, -1 south.
    int blocks;
    std::array<std::optional<Crosser>, 7> crossers;
};

constexpr float startAhead = 20;  ///< Metres past the crossing behind the start.
constexpr float finishAhead = 35; ///< Metres past the last crossing.
constexpr float laneOffset = 4;   ///< Metres from a street's middle to the middle of its right-hand lane.
constexpr float runOn = 4;        ///< Seconds that a driver keeps his speed after crossing the player's lane.
constexpr int carIds[] = {8, 66, 10, 51, 53, 16, 58, 27};

// Each has more drivers, and faster ones; a car at full throttle meets most of them. The levels start a block or two
// in from the edge of downtown, where a street does not show the whole of it at once.
constexpr std::array<Level, levelCount> levels{{
    {3, 2, +1, 1, {Crosser{1, +1, 14, 6.5f}}},
    {2, 4, -1, 2, {Crosser{1, -1, 15, 6}, Crosser{2, +1, 15, 10}}},
    {4, 2, +1, 2, {Crosser{1, +1, 16, 6.5f}, Crosser{1, -1, 14, 7.5f}, Crosser{2, +1, 16, 10.5f}}},
    {3, 4, -1, 3, {Crosser{1, -1, 17, 6}, Crosser{2, +1, 16, 9.5f}, Crosser{2, -1, 17, 10.5f}, Crosser{3, +1, 15, 13}}},
    {2,
     2,
     +1,
     3,
     {Crosser{1, +1, 18, 6}, Crosser{1, -1, 18, 7}, Crosser{2, -1, 17, 9.5f}, Crosser{3, +1, 16, 12.5f},
      Crosser{3, -1, 15, 13.5f}}},
    {4,
     4,
     -1,
     3,
     {Crosser{1, -1, 19, 5.5f}, Crosser{1, +1, 18, 6.2f}, Crosser{2, +1, 18, 9}, Crosser{2, -1, 18, 10.5f},
      Crosser{3, +1, 16, 12.5f}}},
    {3,
     2,
     +1,
     3,
     {Crosser{1, +1, 20, 6}, Crosser{1, -1, 19, 6.8f}, Crosser{2, +1, 18, 9.5f}, Crosser{3, -1, 16, 12},
      Crosser{3, +1, 16, 13}}},
    {2,
     4,
     -1,
     3,
     {Crosser{1, -1, 20, 5.5f}, Crosser{1, +1, 20, 6.3f}, Crosser{2, +1, 19, 9}, Crosser{2, -1, 19, 9.8f},
      Crosser{3, -1, 17, 12}, Crosser{3, +1, 16, 13}}},
    {4,
     2,
     +1,
     3,
     {Crosser{1, +1, 21, 6}, Crosser{1, -1, 21, 6.6f}, Crosser{2, -1, 20, 9.5f}, Crosser{2, +1, 19, 10},
      Crosser{3, -1, 17, 12.5f}, Crosser{3, +1, 17, 13.2f}}},
    {3,
     4,
     -1,
     3,
     {Crosser{1, +1, 22, 5.8f}, Crosser{1, -1, 22, 6.4f}, Crosser{1, +1, 14, 8}, Crosser{2, +1, 21, 9.2f},
      Crosser{2, -1, 21, 9.8f}, Crosser{3, -1, 18, 12.2f}, Crosser{3, +1, 18, 12.8f}}},
}};

constexpr float laneX(const Level& level) {
    return city::streetAt(level.street) + static_cast<float>(level.heading) * laneOffset;
}

constexpr float rowOf(const Level& level, int crossing) {
    return city::streetAt(level.fromRow + level.heading * crossing);
}

/// Where a driver waits: up its street, as far from the player's lane as it goes before it gets there.
constexpr Place waitingPlace(const Level& level, const Crosser& crosser) {
    const float x = laneX(level) - static_cast<float>(crosser.side) * crosser.speed * crosser.arrival;
    return {{x, 0, rowOf(level, crosser.crossing) - static_cast<float>(crosser.side) * laneOffset},
            crosser.side > 0 ? 90.f : -90.f};
}

// Every driver waits on the paving, and every level ends short of its edge.
constexpr bool fitsDowntown() {
    constexpr float edge = city::streetAt(city::streetCount - 1);
    for (const Level& level : levels) {
        const int lastRow = level.fromRow + level.heading * level.blocks;
        if (lastRow < 1 || lastRow > city::streetCount - 2)
            return false;
        for (const auto& crosser : level.crossers)
            if (crosser &&
                (crosser->crossing > level.blocks || std::abs(waitingPlace(level, *crosser).position.x) > edge))
                return false;
    }
    return true;
}
static_assert(fitsDowntown());

LevelPlaces placesOf(const Level& level) {
    const float x = laneX(level);
    const float heading = level.heading > 0 ? 0.f : 180.f;
    const float ahead = static_cast<float>(level.heading);
    return {{{x, 0, rowOf(level, 0) + ahead * startAhead}, heading},
            {{x, 0, rowOf(level, level.blocks) + ahead * finishAhead}, heading}};
}

std::vector<LevelPlaces> levelPlaces() {
    std::vector<LevelPlaces> places;
    for (const Level& level : levels)
        places.push_back(placesOf(level));
    return places;
}

/// Metres: drivers waiting at the crossings farther up a street are drawn as soon as they would be more than a speck.
constexpr float driverReach = 120;

/// A bot car that the mover drives for its run, held until the flight is over and sent back on every respawn.
void addDriver(Object& content, const Place& place, const Crosser& crosser, int carId) {
    Object& car = Resources::prefab(fmt::format("bots/car{}", carId)).instantiate(place.pose(), &content.transform());
    car.name = fmt::format("Reckless driver {}", crosser.crossing);
    car.setLayerWithChildren(layers::bot);
    cullBeyond(car, driverReach);
    if (Transform* body = car.transform().find("Body Collider"))
        body->object().add<dynamicCollider>();
    car.require<BotManager>()._disableAfterDeath = false;

    auto& mover = car.add<movePosition>();
    mover.physicsMove = true;
    mover.dir = place.pose().rotation * Axis::forward;
    mover.speed = crosser.speed;
    mover.spawnPos = place.position;
    mover.maxMoveTime = mover.moveTime = crosser.arrival + runOn;
    auto& respawn = car.add<MovePositionRespawn>();
    respawn._movePosition = mover;
    car.add<AccidentScenarioCar>()._movePosition = mover;
}

void addLevel(ScenarioFrame& frame, int index, const Level& level) {
    Object& content = frame.levelContent(index);
    for (int number = 0; const auto& crosser : level.crossers)
        if (crosser)
            addDriver(content, waitingPlace(level, *crosser), *crosser, carIds[(index + number++) % std::size(carIds)]);

    // Down the street from above the finish, clear of the towers, looking at each crossing on the way.
    const LevelPlaces places = placesOf(level);
    const float middle = city::streetAt(level.street);
    const float ahead = static_cast<float>(level.heading);
    std::vector<Vec3> path{{middle, 70, places.finish.position.z + ahead * 60}};
    std::vector<Vec3> sights{places.finish.position};
    for (int crossing = level.blocks; crossing >= 1; --crossing) {
        const float row = rowOf(level, crossing);
        path.push_back({middle, 14 + 4 * static_cast<float>(crossing), row + ahead * 25});
        sights.push_back({laneX(level), 0, row});
    }
    const Vec3 start = places.start.position;
    path.push_back(places.start.moved({-3, 6, -20}).position);
    path.push_back(places.start.moved({0, 3.5f, -12}).position);
    sights.push_back(start);
    sights.push_back(start);
    addIntroFlight(frame, index, std::move(path), std::move(sights));
}

std::shared_ptr<const ScenarioData> makeScenario(std::string name, std::string key, std::string analytics,
                                                 std::string openEvent) {
    return std::make_shared<const ScenarioData>(ScenarioData{
        .ScenarioName = std::move(name),
        .ScenarioNameUIKey = std::move(key),
        .LocationAnalyticsName = std::move(analytics),
        ._scenes = std::vector<std::string>(levelCount, sceneName),
        ._openScenarioFirstSessionEventName = std::move(openEvent),
    });
}

} // namespace

std::shared_ptr<const ScenarioData> scenario() {
    static const auto made =
        makeScenario("Accident Scenario", "Scenario/Accident/Name", "accident", "AccidentScenarioOpen");
    return made;
}

std::shared_ptr<const ScenarioData> crazyDriver() {
    static const auto made =
        makeScenario("Accident Scenario_Crazy Driver", "Scenario/CrazyDriver/Name", "crazy_driver", "CrazyDriverOpen");
    return made;
}

void build() {
    gameplayManager& hub = city::buildDowntown();
    auto& entryPoint = Object::create("Accident").add<AccidentScenarioEntryPoint>();
    ScenarioFrame frame =
        addScenarioFrame(hub, entryPoint, {.scenario = scenario(), .levels = levelPlaces(), .finishWidth = 16});
    entryPoint._scenarioDatas.push_back(crazyDriver());
    for (int index = 0; const Level& level : levels)
        addLevel(frame, index++, level);

    auto& order = entryPoint.object().add<CrazyDriverLevelsOrderChanger>();
    order._scenarioContentSwitcher = frame.switcher;
    for (const Ref<CutsceneScenarioCamera>& flight : entryPoint._cutsceneScenarioCameras) {
        order._cutsceneCameras.push_back(flight);
        flight->_scenarioDatas.push_back(crazyDriver());
    }
    entryPoint._crazyDriverLevelsOrderChanger = order;

    // A gantry over the street ahead of each level's start, with the name of the scenario that is played: it stands
    // in the frame of the start, which moves to each level's.
    auto& names = frame.root.add<ScenarioInit>();
    Transform& start = *frame.switcher._spawnPoint;
    for (const auto& [asset, title] : {std::pair{scenario(), "ACCIDENT"}, std::pair{crazyDriver(), "CRAZY DRIVER"}}) {
        Object& banner = start.object().addChild(fmt::format("{} gantry", title));
        banner.setActive(false);
        addGantry(banner, {{-laneOffset, 0, 12}}, city::streetWidth + 2, title);
        names.scenarioDataContentHolders.push_back({.scanarioData = asset, .content = banner});
    }
}

} // namespace content::accident
