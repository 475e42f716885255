#include "content/maps/stones/stones.hpp"

#include "content/maps/gameplay_scene.hpp"
#include "content/maps/kit/buildings.hpp"
#include "content/maps/kit/nature.hpp"
#include "content/maps/kit/obstacles.hpp"
#include "content/maps/kit/props.hpp"
#include "content/maps/kit/roads.hpp"
#include "content/maps/kit/terrain.hpp"
#include "content/maps/kit/weather.hpp"
#include "content/maps/scenarios/chase.hpp"
#include "content/maps/scenarios/scenario_kit.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/static_batch.hpp"
#include "game/modes/challenges/fall_rocks.hpp"
#include "game/modes/challenges/scenario_manager.hpp"
#include "game/sound/reverb_zones.hpp"

namespace content::stones {

using namespace engine;

namespace {

constexpr GroundPalette alpine{.grass = Color::hex(0x5F7A45),
                               .meadow = Color::hex(0x8F9560),
                               .dirt = Color::hex(0x857360),
                               .rock = Color::hex(0x8A8580)};
constexpr Rect drivable{{-300, -150}, {260, roadLength + 150}};
constexpr int rockCount = 10;

float landHeight(Vec2 ground) {
    const float east = ground.x - roadX - slopeFoot;
    // A steep scree slope up to a ledge, then the mountain behind it.
    const float slope = ledgeHeight * rise(0, 90, east) + 160 * rise(130, 420, east);
    const float west = roadX - 14 - ground.x;
    const float valley = -6 * rise(0, 60, west) + 70 * rise(140, 500, west);
    const float rough = 3 * landNoise(ground, 60, 2) * rise(4, 30, std::abs(ground.x - roadX));
    return slope + valley + rough + 25 * rise(0, 400, std::max(-ground.y, ground.y - roadLength));
}

GroundCover coverAt(Vec3 point, float slopeDegrees) {
    const Vec2 ground(point.x, point.z);
    return {.meadow = clamp01(0.4f + landNoise(ground + 200.f, 80)),
            .dirt = 0.5f * inverseLerp(0.2f, 0.6f, landNoise(ground, 30)),
            .rock = std::max(inverseLerp(18, 30, slopeDegrees), inverseLerp(90, 140, point.y)),
            .shade = 0};
}

constexpr float holeWidth = 7;
constexpr float holeHeight = 4.2f;
constexpr float holeWall = 1.5f;
constexpr Color holeRock = Color::hex(0xB4AEA6);

/// A garden gnome a little larger than life, standing on the ground of its place and looking along it.
MeshBuilder gnomeFigure() {
    constexpr Color coat = Color::hex(0x2F5FA8);
    constexpr Color hat = Color::hex(0xC8302A);
    constexpr Color skin = Color::hex(0xE8B898);
    constexpr Color beard = Color::hex(0xEEEDE6);
    constexpr Color boots = Color::hex(0x4A3424);
    MeshBuilder figure;
    for (const float side : {-1.f, 1.f}) {
        figure.add(
            madeOf(Stuff::Matte, boots, roundedBox({0.2f, 0.14f, 0.3f}, 0.05f).move({side * 0.13f, 0.07f, 0.04f})));
        figure.add(madeOf(Stuff::Paint, coat, sphere(0.085f, 8).move({side * 0.3f, 0.45f, 0.12f})));
        figure.add(madeOf(Stuff::Matte, skin, sphere(0.07f, 8).move({side * 0.33f, 0.36f, 0.16f})));
        figure.add(madeOf(Stuff::Paint, Livery::black, sphere(0.025f, 6).move({side * 0.065f, 0.98f, 0.16f})));
    }
    figure.add(madeOf(Stuff::Paint, coat, cone(0.34f, 0.2f, 0.6f).move({0, 0.12f, 0})));
    figure.add(madeOf(Stuff::Matte, boots, cylinder(0.3f, 0.07f).move({0, 0.42f, 0})));
    figure.add(madeOf(Stuff::Matte, skin, sphere(0.19f, 12).move({0, 0.95f, 0})));
    figure.add(madeOf(Stuff::Matte, skin, sphere(0.06f, 8).move({0, 0.92f, 0.19f})));
    figure.add(madeOf(Stuff::Matte, beard, cone(0.03f, 0.22f, 0.42f).move({0, 0.5f, 0.09f})));
    figure.add(madeOf(Stuff::Paint, hat, cone(0.22f, 0.01f, 0.62f).turn({-12, 0, 0}).move({0, 1.04f, -0.02f})));
    return figure;
}

/// An old mine working in the rocks at the foot of the slope: a dead end that echoes, with a gnome at the back who
/// speaks now and then to whoever waits inside. Returns the trigger that marks it.
Collider& addGnomeHole(Object& map, const Terrain& land, Random& random) {
    constexpr float roof = 1.4f;
    constexpr float sunk = 0.6f; // Below the ground, where the land dips.
    constexpr float depth = gnomeHoleDepth;
    constexpr float recess = 0.8f; // Of the lining behind the timber frame, which the boulders hide.
    const Place& mouth = gnomeHole;
    const auto addStone = [&](const Place& middle, Vec3 size) {
        const Vec3 foot(0, -sunk, 0);
        const Vec3 whole = size + Axis::up * sunk;
        addScenery(map, "Mine rock", madeOf(Stuff::Stone, holeRock, block(whole, foot)), middle)
            .add<BoxCollider>(whole, foot + Axis::up * (whole.y / 2));
    };
    const float lined = depth - recess;
    for (const float side : {-1.f, 1.f})
        addStone(mouth.moved({side * (holeWidth + holeWall) / 2, 0, recess + lined / 2}),
                 {holeWall, holeHeight, lined});
    addStone(mouth.moved({0, 0, depth + holeWall / 2}), {holeWidth + 2 * holeWall, holeHeight, holeWall});
    addStone(mouth.moved({0, holeHeight, recess + (lined + holeWall) / 2}),
             {holeWidth + 2 * holeWall, roof - sunk, lined + holeWall});
    // A ledge of rock at the back, for the gnome to stand on out of the way of the car's nose.
    addStone(mouth.moved({0, 0, depth - 0.6f}), {holeWidth, 0.7f, 1.2f});
    addScenery(map, "Gnome", gnomeFigure().scale(Vec3(1.3f)), mouth.moved({0.4f, 0.7f, depth - 0.7f}, 175));

    // Trodden gravel from the verge to the back, over the lie of the land.
    const Vec3 verge = mouth.moved({0, 0, -3.5f}).position;
    const Vec3 back = mouth.moved({0, 0, depth}).position;
    const Rect floorArea{{std::min(verge.x, back.x), mouth.position.z - holeWidth / 2},
                         {std::max(verge.x, back.x), mouth.position.z + holeWidth / 2}};
    const MeshBuilder floor = heightGrid(floorArea, {10, 4}, [&](float x, float z) {
        return land.surfaceAt({x, z}).y + 0.03f;
    });
    addFlatScenery(map, "Mine floor", madeOf(Stuff::Gravel, Color::white, floor));

    // The timber frame of the way in.
    constexpr Color timber = Color::hex(0x6B4A2E);
    constexpr float post = 0.35f;
    for (const float side : {-1.f, 1.f}) {
        const Place foot = mouth.moved({side * (holeWidth / 2 - post / 2), 0, 0.4f});
        addScenery(map, "Mine post", madeOf(Stuff::Matte, timber, block({post, holeHeight, post})), foot)
            .add<BoxCollider>(Vec3(post, holeHeight, post), Vec3(0, holeHeight / 2, 0));
    }
    addScenery(map, "Mine lintel", madeOf(Stuff::Matte, timber, block({holeWidth + 0.6f, 0.45f, 0.45f})),
               mouth.moved({0, holeHeight - 0.45f, 0.4f}));

    // Boulders heaped over it and round it, each clear of the way in: the largest reaches 0.55 of its size across and
    // 0.26 of it below its place.
    const auto addBoulder = [&](Vec3 offset, float size) {
        addRock(map, {mouth.moved(offset).position, random.range(0.f, 360.f)}, size, random.next());
    };
    for (float along = -0.6f; along < depth + holeWall; along += 2.6f) {
        for (const float side : {-1.f, 1.f}) {
            const float low = random.range(4.5f, 6.5f);
            addBoulder({side * (holeWidth / 2 + 0.56f * low), -0.2f, along + random.range(0.f, 1.f)}, low);
            const float high = random.range(4.f, 6.f);
            addBoulder({side * (holeWidth / 2 + 0.6f * high + 0.5f), 2.4f, along + 1.3f}, high);
            const float top = random.range(4.5f, 6.f);
            addBoulder({side * random.range(0.5f, 2.5f), holeHeight + 0.27f * top, along + 1}, top);
        }
    }
    // Rain stops at the way in, and keeps falling outside it; the car comes out backwards.
    addTunnelMouth(map, mouth.moved({0, 0, -3}), holeWidth, holeHeight, {0, 0, 10});
    return addTunnelEcho(map, mouth, {holeWidth, holeHeight, depth});
}

void addRoadAndRails(Object& map, Object& props, Terrain& land, std::vector<Pose>& respawns) {
    constexpr float width = 10;
    const Route road = Route::straight({{roadX, 0, 0}}, roadLength);
    addRoad(map, road, {.width = width});
    land.makeRoomFor(road, width);
    addGuardRail(map, road.stretch(10, roadLength - 10, -width / 2 - 1.5f), Side::Left);
    addSignboard(map, {{roadX + width / 2 + 3, 0, fallZone - 120}}, {6.6f, 1.6f}, "FALLING ROCKS", Livery::red);
    addSignboard(map, {{roadX - width / 2 - 3, 0, fallZone + 120}, 180}, {6.6f, 1.6f}, "FALLING ROCKS", Livery::red);
    for (const float end : {0.f, roadLength})
        addCrashWall(map, end == 0 ? Place{{roadX, 0, -4}, 180} : Place{{roadX, 0, roadLength + 4}}, width + 4);
    for (float along = 100; along < roadLength; along += 200)
        respawns.push_back(road.at(along, 3).moved({0, 0.15f, 0}).pose());
    for (float along = 40; along < 70; along += 6)
        addCone(props, {{roadX + 0.2f, 0, along}});
    for (int i = 0; i < 5; ++i)
        addBarrel(props, {{roadX - 3.5f + 0.7f * (i % 3), barrelHeight * static_cast<float>(i / 3), fallZone - 40}},
                  Livery::yellow);
    // And ahead of the starts that face south.
    for (const Place& start : {starts[1], starts[3]})
        for (int i = 0; i < 4; ++i)
            addCrate(props, start.moved({0.5f + 1.f * (i % 2), crateSize * static_cast<float>(i / 2), 40}));
}

void addRockFall(Object& props, const Terrain& land) {
    auto& fall = Object::create("Rock fall").add<game::fallRocksScenario>();
    Random random(5);
    for (int i = 0; i < rockCount; ++i) {
        const Vec2 ground(roadX + slopeFoot + 95 + random.range(0.f, 15.f), fallZone + 14.f * (i - rockCount / 2.f));
        const Place at{land.surfaceAt(ground) + Vec3(0, 9, 0), random.range(0.f, 360.f)};
        fall.rocks.push_back(addFallingRock(props, at, random.next()));
    }
    // Out over the ledge and down the scree towards the road, tumbling.
    fall.forceDir = {-0.45f, 0.12f, 0};
    fall.torqueDir = {0, 0, 0.004f};
    auto& hub = Object::create("Scenario manager").add<game::scenarioManager>();
    hub.useDynamicCollision = true; // Crashes here feel as they do on the other maps.
    hub.scenarioFallRocks = fall;
}

void addLandscape(Object& map, const Terrain& land) {
    Random random(17);
    for (int i = 0; i < 1800; ++i) {
        const Vec2 ground(random.range(drivable.min.x - 200, drivable.max.x + 200),
                          random.range(drivable.min.y - 200, drivable.max.y + 200));
        const Vec3 foot = land.surfaceAt(ground);
        if (land.clearanceAt(ground) < 10 || foot.y > 150 || (ground.x > roadX && ground.x < roadX + 140))
            continue;
        addTree(map, {foot, random.range(0.f, 360.f)}, TreeKind::Spruce, random.range(0.8f, 1.4f),
                {random.range(0.8f, 1.f), random.range(0.85f, 1.f), 0.85f});
    }
    for (int i = 0; i < 160; ++i) {
        const Vec2 ground(roadX + slopeFoot + random.range(4.f, 120.f), random.range(-100.f, roadLength + 100));
        addRock(map, {land.surfaceAt(ground), random.range(0.f, 360.f)}, random.range(1.f, 5.f), random.next());
    }
}

} // namespace

game::gameplayManager& buildMountainRoad() {
    constexpr float batchSize = 200; // Metres.
    GameplaySetting setting{.sunBearing = 110, .fog = Fog{.start = 60, .end = 1800}};
    for (const Place& start : starts)
        setting.respawnPoints.push_back(start.pose());

    Object& scenery = Object::create("Scenery");
    Object& props = Object::create("Props");
    Terrain land({.extent = {{-2500, -2200}, {2500, 3400}},
                  .detailed = {{-60, -40}, {180, roadLength + 40}},
                  .fineCell = 8,
                  .coarseCell = 70},
                 &landHeight);
    addRoadAndRails(scenery, props, land, setting.respawnPoints);
    land.addTo(scenery, alpine, &coverAt);
    addBoundary(scenery, drivable);
    addLandscape(scenery, land);
    addRockFall(props, land);
    Random random(29);
    Collider& gnomeZone = addGnomeHole(scenery, land, random);
    batchStatic(scenery, batchSize);
    game::gameplayManager& hub = addGameplay(setting);
    Object::findAny<game::reverbZone>()->gnomeZones.push_back(gnomeZone);
    addWeather(hub, {.clouds = 150});
    return hub;
}

void build() {
    buildMountainRoad();
    // On the road north of the rock fall, where the chase begins.
    addScenarioMarker(Object::create("Scenario markers"), {{roadX, 0, fallZone + 85}}, chase::scenario());
}

} // namespace content::stones
