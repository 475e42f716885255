/*
 * Builds roads that are laid piece after piece ahead of the car, and the city and night runs that
 * are driven on them. addRoadFrame makes what such a road needs in any mode: the hub and the
 * scenario basics, a pool with a builder for each kind of piece, the spawner, the traffic and the
 * watchers of the car. buildRun then adds the finish distance of each level, the progress bar, the
 * entry point and, for a timed run, the countdown and its bonuses. Throughout, x runs across the
 * road and z along it, and the car starts at world z 0.
 */
#include "content/maps/scenarios/straight_runs.hpp"

#include "content/cars/car_materials.hpp"
#include "content/cars/car_model.hpp"
#include "content/cars/display_car.hpp"
#include "content/cars/driving_assets.hpp"
#include "content/maps/gameplay_scene.hpp"
#include "content/maps/kit/markings.hpp"
#include "content/maps/kit/roads.hpp"
#include "content/maps/kit/scenery.hpp"
#include "content/maps/scenarios/scenario_kit.hpp"
#include "content/screens/widgets.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "framework/utils/object_pool.hpp"
#include "game/layers.hpp"
#include "game/modes/road/endless_road.hpp"
#include "game/modes/road/straight_scenario.hpp"
#include "game/modes/road/time_track.hpp"
#include "game/modes/road/traffic.hpp"
#include "game/modes/scenario/respawn_helpers.hpp"
#include "game/modes/scenario/road_watchers.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/modes/scenario/scenario_finish.hpp"
#include "game/modes/timer_playtime.hpp"
#include "game/softbody/collision/dynamic_collider.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/bots/car_view.hpp"

#include <fmt/format.h>

namespace content::straight_runs {

using namespace engine;
using namespace game;

namespace {

constexpr float roadHalfWidth = 6;    ///< Three lanes and a shoulder each side.
constexpr float groundHalfWidth = 40; ///< Of the piece's solid ground.
// Also places the lamp posts and sets the width of the wall at the road's end, so these move with
// the rails.
constexpr float railAt = 7;           ///< The guard rails' distance from the middle.
constexpr float hotStartSpeed = 20;   ///< m/s at the start and after each respawn.
constexpr float bonusSpacing = 100;   ///< Metres between time bonuses.

/// What a road piece looks like, beside the road itself.
struct PieceKind {
    // Serves as the pool's tag, the prefab's name and the key of the model cache, so it must
    // differ between kinds, even those of different looks.
    const char* tag;
    // More than a random seed: 2 also opens the square in the city and lights its lamps, and 4
    // makes the woods dense. It feeds the barrier rows too, so changing it changes where they
    // stand.
    unsigned seed; ///< For the scenery along it.
};

// The woods of the night road and of the highway share seed 4 and so get the same trees and
// barrier rows; their tags keep their models apart.
constexpr PieceKind cityPieces[] = {{"City road", 1}, {"City road with square", 2}};
constexpr PieceKind nightPieces[] = {{"Night road", 3}, {"Night road with woods", 4}};
constexpr PieceKind highwayPieces[] = {{"Highway", 5}, {"Highway with woods", 4}};

std::span<const PieceKind> piecesOf(Look look) {
    switch (look) {
    case Look::City:
        return cityPieces;
    case Look::Night:
        return nightPieces;
    case Look::Highway:
        return highwayPieces;
    }
    // Reached only by a value that is none of the cases above, which then gets city pieces.
    return cityPieces;
}

// A line along the whole piece in the piece's own coordinates, from z 0 to its far end, `offset`
// metres to the side of the middle.
Route alongPiece(float offset = 0) {
    return Route::straight(Place{{offset, 0, 0}}, pieceLength);
}

/// The road and its shoulders, the lane lines, and the ground beside it.
MeshBuilder surfaceShape(Look look) {
    const float groundY = -0.02f;
    MeshBuilder shape =
        laidFlat({{-roadHalfWidth, 0}, {roadHalfWidth, 0}, {roadHalfWidth, pieceLength}, {-roadHalfWidth, pieceLength}})
            .subdivide(40)
            .slot(Stuff::Asphalt);
    const Color verge = look == Look::City ? Color::hex(0x9C9A93) : Color::hex(0x3E5A2E);
    const Stuff::Slot vergeStuff = look == Look::City ? Stuff::Slabs : Stuff::Lawn;
    for (const float side : {-1.f, 1.f}) {
        const float inner = side * roadHalfWidth;
        const float outer = side * groundHalfWidth;
        // The smaller x comes first on either side, so both strips run round in the same direction
        // as the road's outline and face up like it. On the left, for example, x goes from -40 to
        // -6.
        Outline strip{{std::min(inner, outer), 0},
                      {std::max(inner, outer), 0},
                      {std::max(inner, outer), pieceLength},
                      {std::min(inner, outer), pieceLength}};
        shape.add(laidFlat(strip).subdivide(40).slot(vergeStuff).tint(verge).move({0, groundY, 0}));
    }
    return shape;
}

MeshBuilder lineShape() {
    constexpr float lineWidth = 0.18f;
    MeshBuilder lines;
    for (const float side : {-1.f, 1.f}) {
        lines.add(solidLine(alongPiece(), lineWidth, side * (1.5f * laneWidth + 0.3f)));
        // Half a lane from the middle on each side, which parts the three lanes; the solid lines
        // stand just outside the outer two.
        lines.add(dashedLine(alongPiece(), lineWidth, side * laneWidth / 2));
    }
    return lines.move({0, 0.01f, 0});
}

/// Blocks of offices and flats on both sides, so that the city never ends.
MeshBuilder cityBlocks(unsigned seed, std::vector<Bounds>& solids) {
    // One random stream serves both sides, left first, so an added or removed draw shifts every
    // later building. The same seed gives the same street each time.
    Random random(seed);
    constexpr Color fronts[] = {Color::hex(0xD9D2C3), Color::hex(0xB9C4C9), Color::hex(0xC9A98C), Color::hex(0x8E9AA6),
                                Color::hex(0xE6E0D4)};
    MeshBuilder blocks;
    for (const float side : {-1.f, 1.f})
        for (float z = 4; z < pieceLength - 20;) {
            const float depth = random.range(18.f, 34.f);
            // Only on the right-hand side, and only where a plot happens to begin between 150 and
            // 230 m, so the square may take several plots in a row. Its trees add nothing to
            // `solids` and can be driven through.
            const bool square = seed == 2 && side > 0 && z > 150 && z < 230;
            if (square) { // An open square with trees, for a break in the wall of houses.
                for (int tree = 0; tree < 6; ++tree) {
                    const Vec3 at{side * random.range(15.f, 30.f), 0, z + random.range(4.f, depth)};
                    blocks.add(madeOf(Stuff::Matte, Color::hex(0x5B4632), cylinder(0.25f, 3, 6).move(at)));
                    blocks.add(madeOf(Stuff::Foliage, Color::hex(0x4E7A35), sphere(2.4f, 8).move(at + Vec3(0, 4, 0))));
                }
                z += depth + 6;
                continue;
            }
            const float width = random.range(10.f, 16.f);
            const float height = random.range(12.f, 48.f);
            const Color front = fronts[random.range(0, 5)];
            // The front stays 13 m from the middle whatever the width: a house 10 m wide is
            // centred at 18 m, one 16 m wide at 21 m.
            const Vec3 foot{side * (13 + width / 2), 0, z + depth / 2};
            blocks.add(madeOf(Stuff::Concrete, front, block({width, height, depth}, foot)));
            // A band of glass each 3.4 m, as long as 2 m of wall are left above its foot. A house
            // 12 m high gets three, at 3, 6.4 and 9.8 m. The bands are 10 cm wider than the house,
            // so they stand out 5 cm from the wall on each side and are not buried in it.
            for (float floor = 3; floor + 2 < height; floor += 3.4f)
                blocks.add(block({width + 0.1f, 1.6f, depth - 2}, foot + Vec3(0, floor, 0)).slot(Stuff::Glazing));
            blocks.add(madeOf(Stuff::Paint, Livery::grey,
                              block({width + 0.4f, 0.5f, depth + 0.4f}, foot + Vec3(0, height, 0))));
            // The block is placed by its foot but the bounds by their centre, hence half the
            // height. buildPiece turns these into colliders.
            solids.push_back(Bounds::fromCenter(foot + Vec3(0, height / 2, 0), {width, height, depth}));
            z += depth + random.range(3.f, 9.f);
        }
    return blocks;
}

/// Lamp posts every 50 m on both sides, their heads alight.
MeshBuilder lampPosts(MeshBuilder& heads) {
    // Heads go to a mesh of their own, because they take a glowing material that the posts must
    // not have. The caller decides whether they are shown at all.
    constexpr float height = 9;
    constexpr float spacing = 50;
    MeshBuilder posts;
    for (const float side : {-1.f, 1.f})
        for (float z = spacing / 2; z < pieceLength; z += spacing) {
            // The posts stand behind the rail at 8.2 m, and `-side` turns the arms back over the
            // road: the heads hang at 5.8 m from the middle, just inside the edge of the asphalt.
            const Vec3 foot{side * (railAt + 1.2f), 0, z};
            posts.add(madeOf(Stuff::Steel, Livery::grey, cylinder(0.14f, height, 6).move(foot)));
            posts.add(madeOf(Stuff::Steel, Livery::grey,
                             rod(foot + Vec3(0, height, 0), foot + Vec3(-side * 2.2f, height + 0.3f, 0), 0.07f, 4)));
            heads.add(block({0.9f, 0.15f, 0.45f}, foot + Vec3(-side * 2.4f, height + 0.1f, 0)));
        }
    return posts;
}

/// Pines and rocks beyond the verge of the road by night.
MeshBuilder woods(unsigned seed) {
    Random random(seed);
    MeshBuilder trees;
    const int count = seed == 4 ? 70 : 30;
    for (int i = 0; i < count; ++i) {
        const float side = random.value() < 0.5f ? -1.f : 1.f;
        // Between 14 and 38 m from the middle, so the trees keep clear of the rails and on the
        // ground, which ends at 40 m.
        const Vec3 at{side * random.range(14.f, 38.f), 0, random.range(0.f, pieceLength)};
        const float size = random.range(0.8f, 1.4f);
        trees.add(madeOf(Stuff::Matte, Color::hex(0x4A3A2A), cylinder(0.25f * size, 3 * size, 6).move(at)));
        // The crown begins at two thirds of the trunk's height, so no gap shows between them at
        // any size.
        trees.add(madeOf(Stuff::Foliage, Color::hex(0x2F5A30),
                         cone(2.2f * size, 0, 7 * size, 8).move(at + Vec3(0, 2 * size, 0))));
    }
    return trees;
}

// What the pieces of one kind have in common. It is built once and only read afterwards; `solids`
// are in the piece's coordinates.
struct PieceModels {
    SceneryModel surface;
    SceneryModel lines;
    SceneryModel scenery;
    // Empty for a kind whose lamps are not lit.
    std::optional<SceneryModel> lamps;
    std::vector<Bounds> solids;
};

// Returns the cached models of the kind's tag or builds them on first use, so laying another piece
// of the same kind costs no new meshes. Since the tag alone is the key, the same tag must not come
// with two looks.
std::shared_ptr<const PieceModels> pieceModels(Look look, const PieceKind& kind) {
    static std::map<std::string, std::shared_ptr<const PieceModels>> made;
    // A reference to the map's own slot: the assignment at the end is what fills the cache.
    auto& models = made[kind.tag];
    if (models)
        return models;
    std::vector<Bounds> solids;
    MeshBuilder heads;
    // Must run before the lamps are made, as it fills `heads`; in the same way cityBlocks fills
    // `solids` before they are moved into the result.
    MeshBuilder scenery = lampPosts(heads);
    scenery.add(look == Look::City ? cityBlocks(kind.seed, solids) : woods(kind.seed));
    std::optional<SceneryModel> lamps;
    if (look == Look::Night || kind.seed == 2)
        lamps.emplace(madeOf(Stuff::Paint, Color::hex(0xFFE6A8), heads));
    models = std::make_shared<const PieceModels>(
        PieceModels{SceneryModel(surfaceShape(look)), SceneryModel(madeOf(Stuff::Marking, Livery::white, lineShape())),
                    SceneryModel(scenery), std::move(lamps), std::move(solids)});
    return models;
}

/// The lamp heads glow: one unlit material, so that they read as lights by night.
std::shared_ptr<Material> lampGlow() {
    static const auto material = Material::create("unlit", Color::hex(0xFFE2A0));
    return material;
}

/// Rows of water-filled barriers, each closing one or two lanes, for the races that have them. The first stands
/// `firstBarrier` metres into the piece.
void addObstacles(Object& holder, unsigned seed, float firstBarrier) {
    constexpr Vec3 size{2.6f, 1.1f, 0.9f};
    static const SceneryModel barrier(
        madeOf(Stuff::Paint, Livery::orange, block(size))
            .add(madeOf(Stuff::Paint, Livery::white, block({size.x + 0.02f, 0.25f, size.z + 0.02f}, {0, 0.55f, 0}))));
    Random random(seed * 7 + 1);
    for (float z = firstBarrier; z < pieceLength - 40; z += random.range(70.f, 110.f)) {
        // Lanes are counted 0 to 2 and wrap round, so a pair that starts in lane 2 closes lanes 2
        // and 0 and leaves the middle open. With two barriers at most, one of the three lanes is
        // free in each row.
        const int first = random.range(0, 3);
        const int count = random.value() < 0.3f ? 2 : 1;
        for (int i = 0; i < count; ++i) {
            const float x = laneWidth * static_cast<float>((first + i) % 3 - 1);
            Object& block = holder.addChild("Barrier");
            block.transform().setLocalPosition({x, 0, z});
            barrier.addTo(block);
            block.add<BoxCollider>(size, Vec3(0, size.y / 2, 0));
            block.add<Obstacle>();
        }
    }
}

/// `behindStart`: where the car's start lies on the first piece.
void buildPiece(Object& root, Look look, const PieceKind& kind, float behindStart) {
    const auto models = pieceModels(look, kind);
    // First on the root: it measures the piece and is the ground under the wheels.
    auto& ground = root.add<BoxCollider>(Vec3(2 * groundHalfWidth, 1, pieceLength), Vec3(0, -0.5f, pieceLength / 2));
    // The box is 1 m thick and centred at -0.5 m, so its top is level with the asphalt at height
    // 0, and it reaches from the piece's start to its end.
    ground.material = groundMaterial(Ground::Asphalt);
    models->surface.addTo(root.addChild("Surface"));
    models->lines.addTo(root.addChild("Lines"));
    models->scenery.addTo(root.addChild("Scenery"));
    if (models->lamps) {
        auto& heads = models->lamps->addTo(root.addChild("Lamps"));
        heads.setMaterials({lampGlow()});
    }
    // The houses are drawn as part of one scenery mesh, so these objects carry colliders alone.
    for (const Bounds& solid : models->solids) {
        Object& wall = root.addChild("Building");
        wall.add<BoxCollider>(solid.size(), solid.center());
    }
    // The numeric value of the side gives the rail its sign.
    for (const Side side : {Side::Left, Side::Right})
        addGuardRail(root, alongPiece(static_cast<float>(side) * railAt), side);

    Object& trigger = root.addChild("Next piece");
    trigger.setLayer(layers::triggers);
    // Past the start, so that every car of a race's grid passes it on the first piece, and early enough that the
    // next piece is laid well ahead.
    const float triggerAt = std::max(65.f, behindStart + 5);
    trigger.add<BoxCollider>(Vec3(2 * groundHalfWidth, 8, 4), Vec3(0, 4, triggerAt)).setTrigger(true);
    trigger.add<EndlesRoadTriger>();

    auto& pattern = root.add<Pattern>();
    Object& obstacles = root.addChild("Obstacles");
    // Barriers are built with each piece but start switched off; `Pattern` holds the root by which
    // they can be shown.
    obstacles.setActive(false);
    pattern._obstaclesRoot = obstacles;
    // A race's grid gets going and spreads out before the first of them.
    constexpr float clearAfterStart = 150;
    addObstacles(obstacles, kind.seed, behindStart + clearAfterStart);
}

/// A glowing clock over a lane, worth ten seconds.
Prefab bonusPrefab() {
    return {"Time bonus", [](Object& root) {
                static const SceneryModel ring(
                    madeOf(Stuff::Paint, Color::hex(0x3AE07A), torus(1.5f, 0.22f, 24, 6).turn({90, 0, 0})));
                static const SceneryModel hands(
                    madeOf(Stuff::Paint, Color::hex(0x3AE07A),
                           block({0.22f, 1.1f, 0.12f}, {0, 0, 0}).add(block({0.8f, 0.22f, 0.12f}, {0.4f, 0.44f, 0}))));
                static const auto glow = Material::create("unlit", Color::hex(0x5CFF9A));
                // The clock hangs on a child of its own, 2 m up, while the trigger stays on the
                // root and reaches from the ground to 3.2 m, where a car passes through it.
                Object& clock = root.addChild("Clock");
                clock.transform().setLocalPosition({0, 2, 0});
                ring.addTo(clock).setMaterials({glow});
                hands.addTo(clock).setMaterials({glow});
                root.setLayer(layers::triggers);
                root.add<BoxCollider>(Vec3(2.6f, 3.2f, 2), Vec3(0, 1.6f, 0)).setTrigger(true);
                root.add<TimeBonus>();
            }};
}

constexpr int trafficIds[] = {0, 8, 16, 24, 42, 47};
constexpr Color trafficPaints[] = {Color::hex(0xC8CDD2), Color::hex(0x2B4C7E), Color::hex(0x8B1E1E),
                                   Color::hex(0x1F1F22), Color::hex(0xE8E4DA), Color::hex(0x3E6B48)};

// `index` picks both the model and the paint, so the two tables must stay equally long.
Prefab trafficPrefab(int index) {
    return {
        fmt::format("Traffic car {}", index), [index](Object& root) {
            const int id = trafficIds[index];
            const auto model = carModel(id, CarDetail::Traffic);
            CarMaterials materials(*model);
            // The paint is copied before it is coloured, so that the material which came with the
            // model's set keeps its own colour.
            auto paint = std::make_shared<Material>(*materials[Surface::Paint]);
            paint->setColor(trafficPaints[index]);
            materials[Surface::Paint] = paint;
            Object& looks = root.addChild("Looks");
            addDisplayCar(looks, *model, materials, carModel(id, CarDetail::Distant).get());

            // A model without a "body" part gets a box of common car size that stands on the
            // ground.
            const Bounds body = model->find("body") ? model->find("body")->mesh->bounds()
                                                    : Bounds::fromCenter({0, 0.7f, 0}, {1.8f, 1.4f, 4.4f});
            auto& rigid = root.add<Rigidbody>();
            rigid.setMass(1400);
            // Kinematic, so forces and hits do not push the car; its movement has to come from
            // code.
            rigid.setKinematic(true);
            root.add<BoxCollider>(body.size(), body.center());
            root.add<dynamicCollider>();

            auto& wheels = root.add<WheelsView>();
            if (Transform* holder = looks.transform().find("Wheel Models"))
                for (int wheel = 0; Transform * child : holder->children())
                    wheels._wheelColliderAndViewMap.push_back({*child, static_cast<WheelType>(std::min(wheel++, 4))});

            Object& checker = root.addChild("Way ahead");
            checker.setLayer(layers::triggers);
            // The box is 10 m long and starts half a metre ahead of the bumper, so that the car
            // does not find itself. With the fallback body it covers 2.7 to 12.7 m from the car's
            // middle.
            checker.add<BoxCollider>(Vec3(2, 2, 10), Vec3(0, 1, body.max.z + 5.5f)).setTrigger(true);
            auto& obstacleChecker = checker.add<ObstacleChecker>();

            Object& neon = root.addChild("Neon");
            neon.setActive(false);
            static const SceneryModel glowStrip(
                madeOf(Stuff::Paint, Color::white, block({1.7f, 0.03f, 3.6f}, {0, 0.12f, 0})));
            static const auto neonGlow = Material::create("unlit", Color::hex(0x33C4FF));
            glowStrip.addTo(neon).setMaterials({neonGlow});

            auto& car = root.add<TrafficCar>();
            car._wheelsView = wheels;
            car._rigidbody = rigid;
            car._obstacleChecker = obstacleChecker;
        }};
}

struct RunSetting {
    Look look;
    std::shared_ptr<const ScenarioData> scenario;
    // Needs `levelCount` entries, as buildRun reads one for each level.
    std::vector<float> distances; ///< By level, before the save record's tuning.
    bool timed;
};

// Each timer gets a child object of its own, so several can hang under one parent and be told
// apart by name.
TimerPlaytime& addTimer(Object& parent, std::string name, float seconds) {
    auto& timer = parent.addChild(std::move(name)).add<TimerPlaytime>();
    timer._timeSec = seconds;
    return timer;
}

/// The panel of a timed run that has run out of time, and its way to try again. The countdown respawns the car itself
/// when it runs out, so nothing in the run opens it.
void addTimesUpPanel(Object& parent) {
    constexpr int aboveTheHud = 25;
    const Box area = screen(parent.addChild("Time up screen"), aboveTheHud);
    const Box panel = area.panel("Time up").at(Anchor::Center).width(440).padding(Theme::large).hidden();
    panel.heading({"Scenario/TimeUp", "Time's up!"});
    const auto again = panel.primaryButton({"Scenario/TryAgain", "Try again"}, "replay");
    auto& tryAgain = again.add<TryAgainButton>();
    tryAgain._button = again;
    tryAgain._timesUpPanel = panel.object();
}

void buildRun(const RunSetting& run) {
    RoadFrame road = addRoadFrame({.look = run.look, .scenario = run.scenario, .firstFinish = run.distances.front()});
    // The longest timed run is set to 2400 m, which is 24 spacings of 100 m, so 30 bonuses cover
    // it at one per spacing.
    if (run.timed)
        road.pool._pools.push_back({.tag = "TimeBonus", .prefab = bonusPrefab(), .size = 30});

    // Placed on the spawner's object. It receives the finish and the spawn point that the basics
    // made, and later the entry point and the progress bar refer to it, so it comes before both.
    auto& contents = road.spawner.object().add<EndlessRoadScenarioContentSwitcher>();
    contents._scenarioData = run.scenario;
    contents._finish = road.basics.finish.object();
    contents._spawnPoint = road.basics.spawn;
    for (int level = 0; level < levelCount; ++level)
        contents._endlessRoadScenarioContents.push_back(
            {._level = level, ._distance = run.distances[static_cast<std::size_t>(level)]});

    auto& progressBar = road.watch.add<EndlessRoadProgressBar>();
    progressBar.contentSwitcher = contents;
    progressBar._finish = road.basics.finish.transform();

    auto& entry = Object::create("Straight run").add<StraightScenarioEntryPoint>();
    entry._endlessRoadScenarioContentSwitcher = contents;
    entry._endlesRoadSpawn = road.spawner;
    entry._trafficSystem = road.traffic;
    entry._endlessRoadProgressBar = progressBar;
    entry._restartScenarioMediator = road.mediator;
    entry._scenarioProgressController = road.basics.progress;
    entry._respawnHelper = road.basics.helper;

    // The entry point and the mediator must share the same clock and bonuses, so that a restart
    // acts on those in play. An untimed run leaves these references at their defaults.
    if (run.timed) {
        auto& clock = road.watch.add<TimeTrackController>();
        clock._endlessRoadScenarioContentSwitcher = contents;
        clock._trackTimer = addTimer(road.watch, "Countdown", 10);
        auto& bonuses = road.watch.add<TimeBonusSpawner>();
        bonuses._pool = road.pool;
        bonuses._startPoint = road.basics.spawn.transform();
        bonuses._finishPoint = road.basics.finish.transform();
        bonuses._distanceBtwBonus = bonusSpacing;
        entry._timeTrackController = clock;
        entry._timeBonusSpawner = bonuses;
        road.mediator._timeTrackController = clock;
        road.mediator._timeBonusSpawner = bonuses;
        addTimesUpPanel(road.watch);
    }
}

// One name does three jobs: the scenario's name, the scene of every level, and the start of the
// first-session event's name. All levels are therefore played in one scene, which has to be
// defined under that name.
std::shared_ptr<const ScenarioData> makeScenario(const char* name, const char* key, const char* location) {
    return std::make_shared<const ScenarioData>(ScenarioData{
        .ScenarioName = name,
        .ScenarioNameUIKey = key,
        .LocationAnalyticsName = location,
        ._scenes = std::vector<std::string>(levelCount, name),
        ._openScenarioFirstSessionEventName = fmt::format("{}Open", name),
    });
}

} // namespace

// Makes the shared parts in order of need, each handed to those after it, and returns references
// to them for the caller to extend. The objects belong to the scene.
RoadFrame addRoadFrame(const RoadSetting& road) {
    GameplaySetting setting{.replay = ReplayPanel::None};
    if (road.look == Look::Night) {
        setting.daylight = Daylight::Night;
        setting.fog = Fog{.start = 40, .end = 650};
    } else {
        setting.sunBearing = 200;
        setting.fog = Fog{.start = 120, .end = 900};
    }
    gameplayManager& hub = addGameplay(setting);

    const Place start{{0, 0, 0}};
    // Only the first level's finish is placed here; buildRun gives the distances of all levels to
    // its content switcher.
    const Place finish{{0, 0, road.firstFinish}};
    ScenarioBasics basics = addScenarioBasics(
        hub, {.scenario = road.scenario, .levels = {{start, finish}}, .finishWidth = 14, .fallHeight = -15});

    auto& pool = Object::create("Object pool").add<qtx::ObjectPool>();
    std::vector<std::string> tags;
    for (const PieceKind& kind : piecesOf(road.look)) {
        // The builder captures copies, because it can be called after this function has returned,
        // when `road` and the loop's `kind` are gone.
        pool._pools.push_back({.tag = kind.tag,
                               .prefab = {kind.tag, [look = road.look, kind, behind = road.behindStart](
                                                        Object& root) { buildPiece(root, look, kind, behind); }},
                               .size = 4}); // Four of a kind may lie at once, just as a piece is laid.
        tags.push_back(kind.tag);
    }

    Object& roadRoot = Object::create("Endless road");
    Object& roadStart = roadRoot.addChild("Road start");
    // The first piece begins this far behind the car, which stays at world 0. With `behindStart`
    // at 40, the road starts at z -40 and the car stands 40 m into the piece.
    const float roadStartZ = -road.behindStart;
    roadStart.transform().setPosition({0, 0, roadStartZ});
    // The road has an end behind the start: a wall there, so that reversing does not drop the car into nothing.
    Object& end = roadRoot.addChild("Road end");
    // Runs from rail to rail, 14 m from x -7 to 7, half a metre inside the road's beginning.
    addBarrier(end, Route::straight(Place{{-railAt, 0, roadStartZ + 0.5f}, 90}, 2 * railAt));
    auto& spawner = roadRoot.add<EndlesRoadSpawn>();
    spawner._pool = pool;
    spawner.roadTags = tags;
    spawner.startPoint = roadStart.transform();
    spawner.maxRoadCount = 3;
    spawner.botRace = road.botRace;

    Object& trafficRoot = Object::create("Traffic");
    auto& trafficPool = trafficRoot.addChild("Traffic pool").add<TrafficPool>();
    trafficPool.EnableNeon = road.look == Look::Night;
    for (int i = 0; i < static_cast<int>(std::size(trafficIds)); ++i)
        trafficPool._prefabs.push_back(trafficPrefab(i));
    auto& traffic = trafficRoot.add<TrafficSystem>();
    traffic._pool = trafficPool;

    Object& watch = Object::create("Road watch");
    Object& behind = watch.addChild("Behind the start");
    // At the road's beginning, not at the car's start, so the point that reversing is measured
    // from moves back with `behindStart`.
    behind.transform().setPosition({0, 0, roadStartZ});
    auto& reverse = watch.add<ReverseMovementDetector>();
    reverse._start = behind;
    reverse._timerPlaytime = addTimer(watch, "Wrong way countdown", 5);
    reverse._timerInitCouldown = addTimer(watch, "Wrong way grace", 3);
    watch.add<HotStart>()._startForce = hotStartSpeed;
    auto& fast = watch.add<HighSpeedIndicator>();
    fast._timer = addTimer(watch, "High speed time", -1); // It only counts up.

    // Gets the parts that a restart concerns in every mode; a timed run adds its clock and bonuses
    // in buildRun.
    auto& mediator = watch.add<RestartScenarioMediator>();
    mediator._trafficSystem = traffic;
    mediator._autoRespawn = basics.autoRespawn;
    mediator._reverseMovementDetector = reverse;
    return {hub, basics, pool, spawner, traffic, reverse, mediator, watch};
}

std::shared_ptr<const ScenarioData> cityScenario() {
    // Made once, so every caller holds the same object and scenarios can be compared by pointer.
    static const auto made = makeScenario(citySceneName, "Scenario/EndlesCity/Name", "endless_city");
    return made;
}

std::shared_ptr<const ScenarioData> nightScenario() {
    static const auto made = makeScenario(nightSceneName, "Scenario/EndlesRoadNight/Name", "endless_road_night");
    return made;
}

void buildCity() {
    // The record tunes these: 600, 1000, 1700 and 2500 m, and the last level has no finish.
    buildRun({Look::City, cityScenario(), {600, 1000, 1700, 2500, -1}, false});
}

void buildNight() {
    // Every level has a finish here, unlike the city's, which a run against the clock needs in
    // order to end in success.
    buildRun({Look::Night, nightScenario(), {1000, 1500, 1800, 2100, 2400}, true});
}

} // namespace content::straight_runs
