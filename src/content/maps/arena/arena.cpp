/*
 * Builds the arena scene: an eight-sided walled floor in open land, with obstacles, spawn points,
 * a timed match against bots, and meteors. build() lays the grounds first, then creates the
 * gameplay hub, and then the match, which needs that hub. The builders work in polar fashion,
 * turning a Place to a side or a bearing and moving it outwards, so most positions follow from
 * innerRadius, spawnRadius and sides. Fixed things go under one scenery object that is batched at
 * the end, while things that can be knocked about go under a separate one.
 */
#include "content/maps/arena/arena.hpp"

#include "content/maps/arena/arena_screens.hpp"
#include "content/maps/gameplay_scene.hpp"
#include "content/maps/kit/buildings.hpp"
#include "content/maps/kit/markings.hpp"
#include "content/maps/kit/nature.hpp"
#include "content/maps/kit/obstacles.hpp"
#include "content/maps/kit/props.hpp"
#include "content/maps/kit/roads.hpp"
#include "content/maps/kit/terrain.hpp"
#include "content/maps/kit/weather.hpp"
#include "content/meshes/shapes.hpp"
#include "content/screens/hud/hud.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/static_batch.hpp"
#include "framework/utils/object_pool.hpp"
#include "game/hud/features/small_buttons.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/layers.hpp"
#include "game/modes/arena/arena_controller.hpp"
#include "game/modes/arena/bot_death_explosion_manager.hpp"
#include "game/modes/arena/bot_manager.hpp"
#include "game/modes/arena/damage_calculator.hpp"
#include "game/modes/arena/idle_timer_respawn.hpp"
#include "game/modes/arena/meteors.hpp"
#include "game/modes/arena/spawn_point.hpp"
#include "game/modes/scenario/respawn_helpers.hpp"
#include "game/modes/timer_playtime.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"

namespace content::arena {

using namespace engine;
using namespace game;

namespace {

constexpr int sides = 8;
constexpr float wallThickness = 2;
constexpr float timeMatchSeconds = 120;
constexpr float idleHintSeconds = 4; ///< Of standing still before the respawn button calls for attention.
constexpr float fallHeight = -8;     ///< Metres; a car below it has fallen out of the arena.
constexpr GroundPalette dustBowl{.grass = Color::hex(0x7C8A4C),
                                 .meadow = Color::hex(0xA59A62),
                                 .dirt = Color::hex(0x9A7F5B),
                                 .rock = Color::hex(0x8C8178)};

Place at(float x, float z, float heading = 0) {
    return {{x, 0, z}, heading};
}

/// The middle of a wall's inner face, facing out of the arena, for side `i`.
Place wallPlace(int i, float radius) {
    // The turn comes first, so the move goes along the side's own direction: side 2 of 8 is turned
    // by 90 degrees and then pushed out by the radius. Callers pass other radii to place things in
    // front of the wall or behind it.
    return Place{{}, 360.f * i / sides}.moved({0, 0, radius});
}

float landHeight(Vec2 ground) {
    // Distances count from 30 beyond the inner radius, so that the hills begin outside the walls.
    // The noise is weighted by distance as well, which keeps bumps away from the edge of the
    // floor.
    const float out = glm::length(ground) - (innerRadius + 30);
    return 14 * rise(0, 160, out) + 60 * rise(250, 900, out) + 4 * landNoise(ground, 90) * rise(0, 60, out);
}

GroundCover coverAt(Vec3 point, float slopeDegrees) {
    const Vec2 ground(point.x, point.z);
    // The offset of 300 samples another part of the noise, so that meadow and dirt do not follow
    // the same pattern. Rock comes in between 16 and 28 degrees of slope, and is at half strength
    // at 22.
    return {.meadow = clamp01(0.5f + landNoise(ground + 300.f, 70)),
            .dirt = 0.6f * inverseLerp(0.1f, 0.5f, landNoise(ground, 25)),
            .rock = inverseLerp(16, 28, slopeDegrees),
            .shade = 0};
}

void addFloor(Object& map, Terrain& land) {
    // Dividing by the cosine of half a side's angle turns the distance to the middle of a side
    // into the distance to a corner. The slabs thus reach 8 beyond the walls even at the middle of
    // each side.
    const float outer = (innerRadius + wallThickness + 8) / std::cos(pi / sides);
    Path edge;
    // The half step puts the corners between the middles of the walls: the first is at 22.5
    // degrees, while wall 0 is at 0.
    for (int i = 0; i < sides; ++i)
        edge.push_back(Place{{}, 360.f * (i + 0.5f) / sides}.moved({0, 0, outer}).position);
    addPavedArea(map, Route(std::move(edge), Ends::Closed), Stuff::Slabs);
    // This must happen before the terrain is added to the scene. The room is a square around the
    // whole octagon, so it takes in some ground beyond the slabs.
    land.makeRoomFor(Rect{Vec2(-outer), Vec2(outer)});

    // A ring to aim for in the middle, and the spokes of the bots' starts.
    addMarking(map, solidLine(Route::ring({}, 12), 0.5f), {}, Livery::orange);
    // Drawn at the radius that addSpawnPoints uses, so the bots start on this line.
    addMarking(map, solidLine(Route::ring({}, spawnRadius), 0.3f), {}, Livery::white.withAlpha(0.6f));
    addRoadText(map, "ARENA", at(0, 20), 14);
}

void addWalls(Object& map) {
    // The side of an octagon is twice the distance to its middle times the tangent of 22.5
    // degrees: 50 would give 41.4. It is measured at the outer face, and the extra 1 makes
    // neighbouring walls overlap at the corners instead of leaving a gap.
    const float width = 2 * (innerRadius + wallThickness) * std::tan(pi / sides) + 1;
    for (int i = 0; i < sides; ++i) {
        // Half a thickness further out, a wall centred on this place has its inner face at
        // innerRadius.
        const Place face = wallPlace(i, innerRadius + wallThickness / 2);
        addCrashWall(map, {face.position, face.heading + 180}, width);
    }
}

void addStands(Object& map) {
    for (int i = 0; i < sides; ++i) {
        const Place outside = wallPlace(i, innerRadius + wallThickness + 6);
        // Even sides get a grandstand and odd ones a lamp post, both turned round to face the
        // arena.
        if (i % 2 == 0)
            addGrandstand(map, {outside.position, outside.heading + 180}, 36);
        else
            addLampPost(map, {outside.position, outside.heading + 180});
    }
    for (int i = 0; i < 6; ++i)
        addHangar(map, wallPlace(1 + 2 * (i % 4), innerRadius + 60 + 15 * (i / 4)).moved({0, 0, 0}, 180), {30, 12, 22},
                  i % 2 ? Livery::grey : Livery::navy);
}

/// Scrub, trees and boulders on the land round the arena, thinning out towards the hills.
void addLandscape(Object& map, const Terrain& land) {
    // The fixed seed gives the same landscape each time. Skipped spots draw no further numbers, so
    // a change to the test below also changes everything that is placed after it.
    Random random(23);
    for (int i = 0; i < 700; ++i) {
        const Vec2 ground(random.range(-900.f, 900.f), random.range(-900.f, 900.f));
        if (glm::length(ground) < innerRadius + 45 || land.clearanceAt(ground) < 12)
            continue;
        const Vec3 foot = land.surfaceAt(ground);
        // Of every twelve indices three are rocks (0, 4, 8), three are poplars (3, 6, 9) and six
        // are oaks. Rejected spots use up their index, so fewer than 700 things may be placed.
        if (i % 4 == 0)
            addRock(map, {foot, random.range(0.f, 360.f)}, random.range(1.5f, 6.f), random.next());
        else
            addTree(map, {foot, random.range(0.f, 360.f)}, i % 3 ? TreeKind::Oak : TreeKind::Poplar,
                    random.range(0.7f, 1.2f), {random.range(0.85f, 1.f), random.range(0.8f, 0.95f), 0.75f});
    }
}

/// Things to ram, jump and hide behind, clear of the spawn ring.
void addObstacles(Object& map, Object& props) {
    // Kickers, up one side and down the other. Their sides slope too, so that a car that meets one from the side is
    // lifted and turned off it rather than held against a wall.
    constexpr float flare = 3;
    // Each ramp has a twin with its position and heading turned half a circle about the centre, so
    // the arena plays the same from either end. Move one and the other has to follow.
    addRamp(map, at(-6, 24, 90), {.width = 7, .length = 9, .height = 1.4f, .deck = 2, .landing = 6, .flare = flare});
    addRamp(map, at(6, -24, -90), {.width = 7, .length = 9, .height = 1.4f, .deck = 2, .landing = 6, .flare = flare});
    addRamp(map, at(-28, -4, 0),
            {.width = 6, .length = 10, .height = 1.6f, .landing = 5, .flare = flare, .color = Livery::yellow});
    addRamp(map, at(28, 4, 180),
            {.width = 6, .length = 10, .height = 1.6f, .landing = 5, .flare = flare, .color = Livery::yellow});

    // Container stacks along four of the walls, where a bot that is pushed into them can still back out.
    const Color containers[] = {Livery::red, Livery::teal, Livery::blue, Livery::orange};
    for (int i = 0; i < 4; ++i) {
        // Sides 1, 3, 5 and 7.
        const Place wall = wallPlace(1 + 2 * i, innerRadius - 1.5f);
        addContainer(map, wall.moved({-6, 0, 0}), containers[i]);
        // The upper container lies 2.6 up, shifted by 2 along the wall and turned by 8 degrees. It
        // takes the next colour in the list, wrapping round at the last, so no stack is of a
        // single colour.
        addContainer(map, wall.moved({-4, 2.6f, 0}, 8), containers[(i + 1) % 4]);
    }

    // Loose barrels and crates that fly about.
    Random random(11);
    const Color barrels[] = {Livery::red, Livery::yellow, Livery::blue, Livery::white};
    for (int i = 0; i < 4; ++i) {
        // The four piles stand at 20, 110, 200 and 290 degrees, 18 from the centre. They go into
        // props, since the scenery is batched as static and these have to move.
        const Place pile = Place{{}, 90.f * i + 20}.moved({0, 0, 18});
        // Two layers of three: barrel 4 stands in the middle of the upper layer, 0.7 along, one
        // barrel high and 0.2 back.
        for (int b = 0; b < 6; ++b)
            addBarrel(props, pile.moved({(b % 3) * 0.7f, barrelHeight * static_cast<float>(b / 3), (b / 3) * 0.2f}),
                      barrels[(i + b) % 4]);
        addDentableBarrel(props, pile.moved({3, 0, 1}), Livery::blue);
        // Two columns of two: crate 3 is the upper one of the outer column. Each is turned a
        // little at random.
        for (int c = 0; c < 4; ++c)
            addCrate(props, pile.moved({-3 - (c % 2) * 1.f, crateSize * static_cast<float>(c / 2), 0},
                                       random.range(-10.f, 10.f)));
    }
}

void addSpawnPoints(ArenaController& arena) {
    constexpr LayerMask occupying = layers::playerCar | layerMask(layers::bot);
    Object& holder = Object::create("Spawn points");
    for (int i = 0; i < spawnPointCount; ++i) {
        // Points are spread evenly from half a step on, and turned by 180 degrees to face the
        // centre. They float 0.3 above the floor, so that a car is not put into it.
        const Place ring = Place{{}, 360.f * (i + 0.5f) / spawnPointCount}.moved({0, 0.3f, spawnRadius}, 180);
        Object& point = holder.addChild("Spawn point");
        point.setLayer(layers::triggers);
        point.transform().setPose(ring.pose());
        // The mask names what to ignore, so it is the inverse: only the cars of the player and the
        // bots can occupy a point.
        point.add<game::arena::SpawnPoint>()._ignoreLayer = ~occupying;
        arena._spawnPoints.push_back(point.transform());
    }
    Object& pool = holder.addChild("Pool point");
    // Well outside the walls and also beyond the boundary, which ends 20 past the inner radius.
    pool.transform().setPosition({0, 0.3f, innerRadius + 80});
    arena._poolSpawnPoint = pool.transform();
}

} // namespace

qtx::ObjectPool& addObjectPool() {
    auto& pool = Object::create("Object pool").add<qtx::ObjectPool>();
    // The tag is the explosion manager's own constant, because that is the name it asks the pool
    // for.
    pool._pools.push_back(
        {.tag = BotDeathExplosionManager::EXPLOSION_POOL_TAG, .prefab = explosionPrefab(), .size = 4});
    return pool;
}

namespace {

/// Each bot that the player wrecks scores a "+1", which floats up from the HUD's messages.
class WreckScores : public Component {
private:
    // The event is static and outlives this component, so each subscription has to be undone in
    // onDisable; otherwise a wreck in a later scene would call an object that is gone.
    void onEnable() override { BotManager::OnDeathStatic.add(this, &WreckScores::score); }
    void onDisable() override { BotManager::OnDeathStatic.remove(this, &WreckScores::score); }

    void score(BotManager&, Transform* wreckedBy) {
        const GameplayUiHolder* hud = GameplayUiHolder::Instance.get();
        // Wrecks by anyone but the player score nothing, and without a HUD or its place for
        // messages there is nowhere to show the score.
        if (!DamageCalculator::isPlayer(wreckedBy) || !hud || !hud->MsgIngamePos)
            return;
        scorePrefab().instantiate(hud->MsgIngamePos.get()).require<scoreAdd>().SetValue("+1");
    }
};

} // namespace

void addWreckScores() {
    Object::create("Wreck scores").add<WreckScores>();
}

namespace {

void addMeteors() {
    Object& holder = Object::create("Meteors");
    auto& pool = holder.addChild("Meteor pool").add<MeteorsPool>();
    pool._meteorPrefab = meteorPrefab();
    // Now and then one comes down near the player, rather than a steady hail.
    auto& shower = holder.addChild("Meteor shower").add<MeteorShower>();
    // The shower and both craters draw their meteors from this one pool.
    shower._meteorsPool = pool;
    shower._spawnInterval = 2.5f;
    shower._aimRadius = 14;
    // The same spots as in addCraterVents, which draws what is seen there; change both together.
    for (const Place place : {at(-40, 0), at(40, 0)}) {
        Object& crater = holder.addChild("Crater");
        crater.transform().setPose(place.pose());
        auto& eruption = crater.add<MeteorCrater>();
        eruption._meteorsPool = pool;
        eruption._autoSpawn = true;
        eruption._autoSpawnInterval = 14;
        Object& mouth = crater.addChild("Mouth");
        mouth.transform().setLocalPosition({0, 1, 0});
        eruption._spawnPoint = mouth.transform();
    }
}

/// The vents that the craters erupt from: flat, so that the bots drive over them rather than run aground.
void addCraterVents(Object& map) {
    for (const float x : {-40.f, 40.f}) {
        // The glow is 0.01 higher than the dark disc around it, so that it shows on top and the
        // two do not flicker.
        addFlatScenery(map, "Crater", madeOf(Stuff::Stone, Color::hex(0x2E2622), cylinder(3.2f, 0.03f, 24)), at(x, 0));
        addFlatScenery(map, "Glow", madeOf(Stuff::Paint, Color::hex(0xFF6A1A), cylinder(1.4f, 0.04f, 24)), at(x, 0));
    }
}

ArenaController& addMatch(gameplayManager& hub) {
    Object& match = Object::create("Arena");
    auto& arena = match.add<ArenaController>();
    arena._botTypesHolderSO = Resources::load<BotTypesHolderSO>(BotTypesHolderSO::resourcePath);
    addSpawnPoints(arena);

    auto& clock = match.addChild("Match clock").add<TimerPlaytime>();
    clock._timeSec = timeMatchSeconds;
    arena._time = clock;
    match.add<ArenaCarDamageSettingsApplier>();

    Object& explosions = Object::create("Bot explosions");
    // Wired while switched off, so that the manager is not enabled before it has its pool.
    explosions.setActive(false);
    auto& blasts = explosions.add<BotDeathExplosionManager>();
    blasts._objectPool = addObjectPool();
    arena._botDeathExplosionManager = blasts;

    // Should the player's car ever get out and fall, it comes back, and a death match is over.
    auto& fall = Object::create("Fall watch").add<ResetAfterFallingComponent>();
    fall._minY = fallHeight;
    fall._arenaController = arena;

    Object& idle = Object::create("Idle hint");
    auto& hint = idle.add<IdleTimerRespawn>();
    // A clock of its own on its own object, apart from the match clock, so that the two count
    // independently.
    auto& idleClock = idle.add<TimerPlaytime>();
    idleClock._timeSec = idleHintSeconds;
    hint._timerToEnableRespawn = idleClock;

    // Comes last, when the arena already has its spawn points, clock and explosions for the
    // screens to use.
    addArenaScreens(arena, hub);
    return arena;
}

} // namespace

// The optional callback adds more fixed scenery and may be null. It runs before the batching, so
// what it adds is batched with the rest; things that move must not go into it.
void addGrounds(void (*extra)(Object& scenery)) {
    Object& scenery = Object::create("Scenery");
    Object& props = Object::create("Props");
    Terrain land({.extent = {{-2000, -2000}, {2000, 2000}}, .detailed = {{-160, -160}, {160, 160}}, .fineCell = 8},
                 &landHeight);
    // The floor claims its room in the terrain first, then the terrain is added, and the landscape
    // can then ask it for clearance and surface height.
    addFloor(scenery, land);
    land.addTo(scenery, dustBowl, &coverAt);
    addWalls(scenery);
    addStands(scenery);
    addLandscape(scenery, land);
    addObstacles(scenery, props);
    if (extra)
        extra(scenery);
    addBoundary(scenery, {Vec2(-innerRadius - 20), Vec2(innerRadius + 20)});
    // Has to stay last, so that everything placed in the scenery above is included.
    batchStatic(scenery, 200);
}

void build() {
    GameplaySetting setting{.daylight = Daylight::Dusk,
                            .sunBearing = 250,
                            .fog = Fog{.start = 90, .end = 1600},
                            .replay = ReplayPanel::None};
    // The same pose serves as respawn point and as the start below. It has to be in the setting
    // before addGameplay receives it.
    setting.respawnPoints.push_back(start.pose());
    addGrounds(&addCraterVents);

    Object& startPoint = Object::create("Player start");
    startPoint.transform().setPose(start.pose());
    gameplayManager& hub = addGameplay(setting);
    hub._useCustomSpawnPoint = true;
    hub._customSpawnPoint = startPoint.transform();
    addMatch(hub);
    addMeteors();
    addWreckScores();
}

void registerArena() {
    registerArenaBots();
    // The scene and its minimap are registered under the same name, which is how the two belong
    // together.
    Scene::define(sceneName, &build);
    addMinimapPreset(sceneName, minimap);
}

} // namespace content::arena
