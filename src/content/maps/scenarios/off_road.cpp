#include "content/maps/scenarios/off_road.hpp"

#include "content/maps/kit/buildings.hpp"
#include "content/maps/kit/markings.hpp"
#include "content/maps/kit/mud.hpp"
#include "content/maps/kit/nature.hpp"
#include "content/maps/kit/roads.hpp"
#include "content/maps/kit/scenery.hpp"
#include "content/maps/kit/terrain.hpp"
#include "content/maps/kit/water.hpp"
#include "content/maps/michigan/michigan.hpp"
#include "content/maps/scenarios/scenario_kit.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/modes/scenario/scenario_entry_point.hpp"
#include "game/modes/scenario/scenario_finish.hpp"
#include "game/progress/time_limited_events.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/save/time_limited_events_data.hpp"

#include <fmt/format.h>

namespace content::off_road {

using namespace engine;
using namespace game;

namespace {

enum class Kind {
    Logs,   ///< `size` logs across the way, a few metres apart.
    Mud,    ///< `size` metres of level mud.
    Splash, ///< A dip of `size` metres under water.
    Rocks,  ///< `size` metres of loose rocks over the track.
    Thorns, ///< `size` metres of thorn bushes along both edges: touch one and the car is sent back to the start.
    Climb,  ///< Up a bank `size` metres high and down the far side.
};

struct Hazard {
    Kind kind;
    float at; ///< Metres along the course.
    float size;
};

/// A forest track that sways to either side of a straight line.
struct Course {
    Vec2 start;
    float heading; ///< Degrees clockwise from +z.
    float span;    ///< Metres from the start, straight on, to the finish.
    float sway;    ///< Metres to either side.
    float swayWave;
    float width;
    std::array<std::optional<Hazard>, 8> hazards;
};

constexpr float startAlong = 8;   ///< Metres from the track's end to where the car starts.
constexpr float finishShort = 15; ///< Metres from the finish gate to the track's end.
constexpr float climbRun = 6;     ///< Metres of a climb for each metre of its height, on each side.
constexpr float splashDepth = 0.8f;
constexpr float waterDepth = 0.45f; ///< Where a splash is deepest.
constexpr float levelBlend = 8;     ///< Metres over which the land eases into a mud or a splash.
constexpr float logSpacing = 7;
constexpr float logRadius = 0.15f;
constexpr float thornSpacing = 4.5f;
constexpr float thornReach = 1.5f; ///< Metres from the track's edge to a bush's middle.
constexpr float postSpacing = 30;
constexpr float lineClear = 1.3f; ///< Metres to either side of a rock field's middle where no rock is big.
constexpr Rect courseArea{{-660, -680}, {780, 700}}; ///< Where the land is fine for the tracks.

// By the event's order: each place of the run asks a little more, on a narrower track. The tracks lie south of the
// stage, two to a row, but for the fifth and the last, which run north along the east edge.
constexpr std::array<Course, levelCount> courses{{
    {{-570, -255}, 90, 340, 14, 240, 7, {Hazard{Kind::Logs, 110, 2}, Hazard{Kind::Climb, 210, 3}}},
    {{-130, -265},
     90,
     400,
     18,
     260,
     6.5f,
     {Hazard{Kind::Mud, 100, 18}, Hazard{Kind::Logs, 200, 3}, Hazard{Kind::Climb, 290, 4}}},
    {{-600, -375},
     90,
     430,
     22,
     250,
     6,
     {Hazard{Kind::Splash, 120, 22}, Hazard{Kind::Mud, 220, 20}, Hazard{Kind::Logs, 330, 3}}},
    {{-60, -380},
     90,
     480,
     24,
     240,
     6,
     {Hazard{Kind::Rocks, 90, 40}, Hazard{Kind::Climb, 200, 6}, Hazard{Kind::Splash, 330, 24},
      Hazard{Kind::Logs, 420, 3}}},
    {{725, 345},
     0,
     330,
     12,
     260,
     6,
     {Hazard{Kind::Logs, 60, 3}, Hazard{Kind::Mud, 140, 30}, Hazard{Kind::Thorns, 230, 40}}},
    {{-610, -495},
     90,
     520,
     26,
     230,
     5.5f,
     {Hazard{Kind::Thorns, 80, 50}, Hazard{Kind::Climb, 190, 6}, Hazard{Kind::Mud, 310, 25},
      Hazard{Kind::Rocks, 400, 40}, Hazard{Kind::Logs, 490, 4}}},
    {{0, -500},
     90,
     570,
     26,
     220,
     5.5f,
     {Hazard{Kind::Splash, 80, 26}, Hazard{Kind::Rocks, 170, 50}, Hazard{Kind::Climb, 280, 7},
      Hazard{Kind::Thorns, 420, 60}, Hazard{Kind::Mud, 530, 25}}},
    {{-620, -615},
     90,
     600,
     28,
     210,
     5,
     {Hazard{Kind::Climb, 70, 7}, Hazard{Kind::Thorns, 190, 70}, Hazard{Kind::Mud, 300, 30},
      Hazard{Kind::Splash, 390, 28}, Hazard{Kind::Rocks, 480, 50}, Hazard{Kind::Logs, 610, 4}}},
    {{80, -620},
     90,
     540,
     28,
     200,
     5,
     {Hazard{Kind::Rocks, 70, 60}, Hazard{Kind::Splash, 180, 30}, Hazard{Kind::Climb, 300, 8},
      Hazard{Kind::Thorns, 430, 80}, Hazard{Kind::Mud, 560, 30}, Hazard{Kind::Logs, 640, 5}}},
    {{720, -470},
     0,
     760,
     30,
     230,
     4.5f,
     {Hazard{Kind::Mud, 70, 30}, Hazard{Kind::Climb, 160, 8}, Hazard{Kind::Thorns, 290, 80},
      Hazard{Kind::Splash, 410, 30}, Hazard{Kind::Rocks, 500, 60}, Hazard{Kind::Climb, 610, 9},
      Hazard{Kind::Logs, 760, 5}}},
}};

/// Metres of the course that a hazard takes.
float lengthOf(const Hazard& hazard) {
    switch (hazard.kind) {
    case Kind::Logs:
        return (hazard.size - 1) * logSpacing;
    case Kind::Climb:
        return 2 * climbRun * hazard.size;
    default:
        return hazard.size;
    }
}

/// The event's order of the scene's levels as a new table has it: the flights go by the place in the run.
const std::vector<int>& eventOrder() {
    static const std::vector<int> order = [] {
        const TimeLimitedEventsData table;
        for (const auto& event : table.Events)
            if (event.ScenarioName == sceneName)
                return event.LevelsOrder;
        return std::vector<int>{};
    }();
    return order;
}

/// The place in the run at which the event plays that level.
int placeOf(int level) {
    const auto& order = eventOrder();
    const auto found = std::ranges::find(order, level);
    return found == order.end() ? level : static_cast<int>(found - order.begin());
}

const Course& courseOf(int level) {
    return courses.at(placeOf(level));
}

Route flatLine(const Course& course) {
    constexpr float step = 20; // Metres between the points that the curve goes through.
    constexpr float swayIn = 60;
    const float heading = course.heading * degToRad;
    const Vec2 ahead(std::sin(heading), std::cos(heading));
    const Vec2 right(ahead.y, -ahead.x);
    Path points;
    for (float along = 0; along <= course.span; along += step) {
        const float sway = course.sway * std::sin(2 * pi * along / course.swayWave) * std::min(1.f, along / swayIn);
        const Vec2 ground = course.start + ahead * along + right * sway;
        points.emplace_back(ground.x, 0, ground.y);
    }
    return Route::curve(points);
}

/// 1 over [from, to], easing to 0 over `blend` outside it.
float within(float along, float from, float to, float blend) {
    return std::min(rise(from - blend, from, along), rise(to + blend, to, along));
}

/// Metres from a splash's middle to the edge of its water, each way.
float waterReach(const Hazard& splash) {
    return splash.size / 2 + 2;
}

/// The lowest of the land within so many metres each way of a point.
float lowestAround(Vec3 point, const Terrain& land, float reach) {
    constexpr float step = 2; // Metres.
    float lowest = infinity;
    for (float x = -reach; x <= reach; x += step)
        for (float z = -reach; z <= reach; z += step)
            lowest = std::min(lowest, land.surfaceAt({point.x + x, point.z + z}).y);
    return lowest;
}

/// The track as it is laid: it follows the land, smoothed, is level through mud and water, dips for a splash and
/// rises over each climb.
Route trackOf(const Course& course, const Terrain& land) {
    constexpr float step = 4;    // Metres between its points.
    constexpr float smooth = 12; // Metres each way that the land's height is averaged over.
    const Route line = flatLine(course);
    const auto heightAt = [&](float along) {
        float sum = 0;
        for (const float d : {-smooth, -smooth / 2, 0.f, smooth / 2, smooth}) {
            const Vec3 point = line.at(std::clamp(along + d, 0.f, line.length())).position;
            sum += land.surfaceAt({point.x, point.z}).y;
        }
        return sum / 5;
    };
    Path points;
    for (float along = 0; along <= line.length(); along += step) {
        Vec3 point = line.at(along).position;
        point.y = heightAt(along);
        for (const auto& hazard : course.hazards) {
            if (!hazard)
                continue;
            const float from = hazard->at;
            const float to = from + lengthOf(*hazard);
            if (hazard->kind == Kind::Mud || hazard->kind == Kind::Splash) {
                const float middle = (from + to) / 2;
                // A splash lies in a hollow below all the land round it, so that its water fills only the dip.
                const float level = hazard->kind == Kind::Mud
                                        ? heightAt(middle)
                                        : lowestAround(line.at(middle).position, land, waterReach(*hazard));
                point.y = lerp(point.y, level, within(along, from, to, levelBlend));
                if (hazard->kind == Kind::Splash)
                    point.y -= splashDepth * within(along, from + levelBlend, to - levelBlend, levelBlend);
            } else if (hazard->kind == Kind::Climb && along > from && along < to) {
                point.y += hazard->size * square(std::sin(pi * (along - from) / (to - from)));
            }
        }
        points.push_back(point);
    }
    return Route(std::move(points));
}

/// The mud and the water of a course stay whichever course is driven, as the track's own.
void addWetGround(Object& scenery, const Course& course, const Route& track) {
    for (const auto& hazard : course.hazards) {
        if (!hazard || (hazard->kind != Kind::Mud && hazard->kind != Kind::Splash))
            continue;
        const float middle = hazard->at + hazard->size / 2;
        const Place place = track.at(middle);
        if (hazard->kind == Kind::Mud) {
            addMudPatch(scenery, place, {course.width, hazard->size});
            continue;
        }
        const Vec3 lowest = track.at(middle).position;
        const float surface = lowest.y + waterDepth;
        const Vec2 reach(waterReach(*hazard));
        addWater(scenery, {Vec2(lowest.x, lowest.z) - reach, Vec2(lowest.x, lowest.z) + reach}, surface, 1.5f);
    }
}

/// Trees close by on both sides, so that a track runs through the woods rather than over a clearing. Their crowns
/// stay clear of the air over the track and beside it, where the chase camera swings out behind a car in the bends.
void lineWithTrees(Object& scenery, const Terrain& land, const Route& track, float width, Random& random) {
    constexpr float spacing = 14;   // Metres along the track, on each side.
    constexpr float ends = 25;      // Metres kept clear at the start and at the finish.
    constexpr float cameraRoom = 3; // Metres beyond the track's edge kept clear of crowns.
    constexpr float deepest = 4.5f; // Metres further into the woods that a tree may stand.
    constexpr float least = 4;      // Metres from any paving, other tracks' too.
    for (float along = ends; along < track.length() - ends; along += spacing)
        for (const float side : {-1.f, 1.f}) {
            if (random.value() < 0.4f)
                continue;
            const TreeKind kind = random.value() < 0.75f ? TreeKind::Spruce : TreeKind::Poplar;
            const float scale = random.range(0.8f, 1.3f);
            const float nearest = crownReach(kind) * scale + cameraRoom;
            const Place at = track.at(along + random.range(-3.f, 3.f),
                                      side * (width / 2 + random.range(nearest, nearest + deepest)));
            const Vec2 ground(at.position.x, at.position.z);
            if (land.clearanceAt(ground) < least)
                continue;
            addTree(scenery, {land.surfaceAt(ground), random.range(0.f, 360.f)}, kind, scale,
                    {random.range(0.75f, 0.95f), random.range(0.85f, 1.f), random.range(0.7f, 0.9f)});
        }
}

/// Lays the track of every course into the woods, by its place in the run.
std::vector<Route> layTracks(Object& scenery, Terrain& land) {
    std::vector<Route> laid;
    for (const Course& course : courses) {
        Route track = trackOf(course, land);
        land.makeRoomFor(track, course.width);
        addRoad(scenery, track,
                {.width = course.width,
                 .edgeLines = false,
                 .centerLine = CenterLine::None,
                 .surface = Stuff::Gravel,
                 .ground = Ground::Dirt});
        addWetGround(scenery, course, track);
        laid.push_back(std::move(track));
    }
    Random random(57);
    for (int place = 0; place < levelCount; ++place)
        lineWithTrees(scenery, land, laid[place], courses[place].width, random);
    return laid;
}

/// By level of the scene.
std::vector<LevelPlaces> levelPlaces(std::span<const Route> laid) {
    std::vector<LevelPlaces> places;
    for (int level = 0; level < levelCount; ++level) {
        const Route& track = laid[placeOf(level)];
        places.push_back({track.at(startAlong).moved({0, 0.3f, 0}), track.at(track.length() - finishShort)});
    }
    return places;
}

/// A log across the way, lying a little aslant and half sunk.
void addLog(Object& content, const Place& place, float length, float slant) {
    const MeshBuilder log =
        madeOf(Stuff::Matte, Color::hex(0x6A4A30), cylinder(logRadius, length, 8))
            .add(madeOf(Stuff::Matte, Color::hex(0xC9A878), cylinder(logRadius * 0.8f, length + 0.02f, 8)))
            .turn({0, 0, 90})
            .move({0, logRadius * 0.7f, 0});
    Object& object = addScenery(content, "Log", log, place.moved({}, slant));
    object.add<CapsuleCollider>(logRadius, length, 0, Vec3(0, logRadius * 0.7f, 0));
}

/// Loose rocks, from cobbles to ones that a car must pick its way between.
void addRockField(Object& content, const Route& track, float from, float length, float width, Random& random) {
    const int count = static_cast<int>(length * width / 12);
    for (int i = 0; i < count; ++i) {
        const float along = from + random.range(0.f, length);
        const float across = random.range(-width / 2, width / 2);
        const Place place = track.at(along, across).moved({0, -0.1f, 0}, random.range(0.f, 360.f));
        // The big ones, which stop a car dead, lie off the track's middle: a car that keeps to the line bumps over the
        // rocks there, and the picking of a way is left to the sides.
        const float size = random.range(0.5f, 1.1f);
        addRock(content, place, std::abs(across) < lineClear ? std::min(size, 0.7f) : size, random.next());
    }
}

/// A thorn bush on each side, every few metres.
void addThornBushes(Object& content, const Route& track, float from, float length, float width, Random& random) {
    for (float along = from; along <= from + length; along += thornSpacing)
        for (const float side : {-1.f, 1.f}) {
            const float reach = side * (width / 2 + thornReach + random.range(0.f, 0.3f));
            addThorns(content, track.at(along, reach).moved({}, random.range(0.f, 360.f)), {1.2f, 1.2f});
        }
}

/// White posts with an orange top on alternate sides, to show the way through the trees.
void addMarkerPosts(Object& content, const Route& track, float width) {
    static const SceneryModel post(
        madeOf(Stuff::Paint, Livery::white, block({0.12f, 0.9f, 0.12f}))
            .add(madeOf(Stuff::Paint, Livery::orange, block({0.13f, 0.25f, 0.13f}, {0, 0.9f, 0}))));
    float side = 1;
    for (float along = postSpacing; along < track.length() - finishShort - 10; along += postSpacing) {
        post.addTo(addPlaced(content, "Marker post", track.at(along, side * (width / 2 + 0.5f))));
        side = -side;
    }
}

void addHazards(Object& content, const Course& course, const Route& track, int level) {
    Random random(static_cast<unsigned>(101 + level));
    for (const auto& hazard : course.hazards) {
        if (!hazard)
            continue;
        switch (hazard->kind) {
        case Kind::Logs:
            for (int i = 0; i < static_cast<int>(hazard->size); ++i)
                addLog(content, track.at(hazard->at + i * logSpacing), course.width + 1.5f,
                       (i % 2 ? -1.f : 1.f) * random.range(2.f, 6.f));
            break;
        case Kind::Rocks:
            addRockField(content, track, hazard->at, hazard->size, course.width, random);
            break;
        case Kind::Thorns:
            addThornBushes(content, track, hazard->at, hazard->size, course.width, random);
            break;
        default:
            break;
        }
    }
    addMarkerPosts(content, track, course.width);
    addMarking(content, chequers({static_cast<int>(course.width) - 1, 2}, 1),
               track.at(startAlong + 2).moved({0, 0.02f, 0}));
}

/// From high over the finish, back along the course over each hazard, down to behind the car.
void addFlight(ScenarioFrame& frame, int level, const Course& course, const Route& track) {
    constexpr float height = 30; // Metres, over the trees.
    constexpr float aside = 18;
    const Place finish = track.at(track.length() - finishShort);
    std::vector<Vec3> path{finish.moved({aside, 40, 50}).position};
    std::vector<Vec3> sights{finish.position};
    std::vector<Hazard> reversed;
    for (const auto& hazard : course.hazards)
        if (hazard)
            reversed.insert(reversed.begin(), *hazard);
    for (int index = 0; const Hazard& hazard : reversed) {
        const float middle = hazard.at + lengthOf(hazard) / 2;
        const float side = index++ % 2 ? -1.f : 1.f;
        path.push_back(track.at(middle + 35).moved({side * aside, height, 0}).position);
        sights.push_back(track.at(middle).position);
    }
    const Place start = track.at(startAlong);
    path.push_back(start.moved({-3, 6, -20}).position);
    path.push_back(start.moved({0, 3.5f, -12}).position);
    sights.push_back(start.position);
    sights.push_back(start.position);
    addIntroFlight(frame, placeOf(level), std::move(path), std::move(sights));
}

std::shared_ptr<const ScenarioData> makeScenario() {
    return std::make_shared<const ScenarioData>(ScenarioData{
        .ScenarioName = sceneName,
        .ScenarioNameUIKey = "Scenario/OffRoad/Name",
        .DefaultCarFromMenu = 57,
        .LocationAnalyticsName = sceneName,
        ._scenes = std::vector<std::string>(levelCount, sceneName),
        ._openScenarioFirstSessionEventName = "OffRoadOpen",
    });
}

} // namespace

std::shared_ptr<const ScenarioData> scenario() {
    static const auto made = makeScenario();
    return made;
}

int levelAt(int place) {
    const auto& order = eventOrder();
    return place >= 0 && place < std::ssize(order) ? order[place] : place;
}

Route courseLine(int level) {
    return flatLine(courseOf(level));
}

void build() {
    std::vector<Route> laid;
    gameplayManager& hub = michigan::buildWoods(
        {.detailed = courseArea, .lay = [&](Object& scenery, Terrain& land) { laid = layTracks(scenery, land); }});
    // Outside an event's run the car starts where the woods start it; the event's entry moves it to the course.
    const bool woodsSpawn = hub._useCustomSpawnPoint;
    const Ref<Transform> woodsPoint = hub._customSpawnPoint;

    Object& entry = Object::create("Off-road event");
    auto& environment = entry.add<TimeLimitedEventsEnvironmentScenarioEntryPoint>();
    Object& container = entry.addChild("Event");
    container.setActive(false);
    auto& entryPoint = container.addChild("Off-road").add<ScenarioEntryPoint>();
    ScenarioFrame frame = addScenarioFrame(
        hub, entryPoint, {.scenario = scenario(), .levels = levelPlaces(laid), .finishWidth = 12, .fallHeight = -20});
    frame.root.transform().setParent(&container.transform());
    frame.finish.transform().setParent(&container.transform());
    for (int level = 0; level < levelCount; ++level) {
        const Course& course = courseOf(level);
        const Route& track = laid[placeOf(level)];
        addHazards(frame.levelContent(level), course, track, level);
        addFlight(frame, level, course, track);
    }

    auto& order = entry.add<OffRoadLevelsOrderChanger>();
    order._scenarioContentSwitcher = frame.switcher;
    // The rally stage's start, calls and gates are not the event's.
    auto& disabler = entry.add<ScenarioContentDisabler>();
    disabler._displayMode = SwitchScenarioMode::Cumulative;
    ScenarioContent rally{._level = 0};
    for (const char* name : {"Stage start", "Pace notes", "Checkpoints"})
        if (Object* found = Object::findByName(name, Inactive::Include))
            rally._content.emplace_back(*found);
    disabler._scenarioContents = {rally};
    order._scenarioContentDisabler = disabler;

    environment._timeLimetedEventScenarioContainer = container;
    environment._spawnPoint = hub._customSpawnPoint;
    environment._levelsOrderChanger = order;
    hub._useCustomSpawnPoint = woodsSpawn;
    hub._customSpawnPoint = woodsPoint;
}

} // namespace content::off_road
