/*
 * Builds the desert map from numbers in code: landHeight shapes the ground, the add functions lay
 * roads, yard and scatter over it, and build runs them in order. The canyon and ridge functions
 * serve both the ground and what stands on it, so the ramps and the tunnel follow when those
 * shapes change. Roads and the yard claim their room in the Terrain first, then the land joins the
 * scenery, and boulders and scrub ask it for clearance and height after that.
 */
#include "content/maps/utah/utah.hpp"

#include "content/maps/gameplay_scene.hpp"
#include "content/maps/kit/buildings.hpp"
#include "content/maps/kit/drift.hpp"
#include "content/maps/kit/markings.hpp"
#include "content/maps/kit/nature.hpp"
#include "content/maps/kit/obstacles.hpp"
#include "content/maps/kit/props.hpp"
#include "content/maps/kit/roads.hpp"
#include "content/maps/kit/terrain.hpp"
#include "content/maps/kit/weather.hpp"
#include "content/maps/scenarios/arena_scenario.hpp"
#include "content/maps/scenarios/bot_races.hpp"
#include "content/maps/scenarios/scenario_kit.hpp"
#include "content/maps/scenarios/straight_runs.hpp"
#include "engine/math/random.hpp"
#include "engine/render/static_batch.hpp"

namespace content::utah {

using namespace engine;

namespace {

// The grass entry is the same 0xC98A55 that the header gives the minimap as its land, so a new
// colour belongs in both places.
constexpr GroundPalette desert{.grass = Color::hex(0xC98A55),
                               .meadow = Color::hex(0xDDB27A),
                               .dirt = Color::hex(0x9E5434),
                               .rock = Color::hex(0x8E3F2A)};
// The mountains start at its edge and the scatter falls within it. The minimap's area in the
// header repeats the same four numbers.
constexpr Rect drivable{{-900, -900}, {900, 1100}};

// The canyon runs east to west across the south of the map, and the track crosses it at both of these.
constexpr float westJumpX = -250;
constexpr float eastJumpX = 250;
constexpr float canyonDepth = 24;

// Swings between z = -345 and -255: about -340 at the west jump and -260 at the east one.
float canyonMiddle(float x) {
    return -300 + 45 * std::sin(x / 230);
}

/// Narrow at the west jump, wide at the east one.
float canyonHalfWidth(float x) {
    // 11 m up to x = -100 and 18 m from x = 100, so the width holds steady around both jumps.
    return 11 + 7 * rise(westJumpX + 150, eastJumpX - 150, x);
}

/// The ridge that the highway tunnels through.
float ridgeMiddle(float x) {
    return 330 + 30 * std::sin(x / 160);
}
constexpr float ridgeHeight = 34;

float landHeight(Vec2 ground) {
    const float dunes = 1.2f * landNoise(ground, 140, 2);
    const float butteShape = landNoise(ground + 900.f, 300, 2);
    // Two steps make flat-topped terraces: noise between 0.3 and 0.48 stays level at 30 m, and
    // above 0.53 at 52 m.
    const float buttes = 30 * rise(0.22f, 0.3f, butteShape) + 22 * rise(0.48f, 0.53f, butteShape);
    const float ridgeGap = std::abs(ground.y - ridgeMiddle(ground.x));
    // With its bounds given downwards, rise is full within 70 m of the middle line and nothing
    // beyond 110 m. The other two factors leave the ridge whole from x = -450 to 600 and fade it
    // out past those.
    const float ridge = ridgeHeight * rise(110, 70, ridgeGap) * rise(-700, -450, ground.x) * rise(800, 600, ground.x);
    const float canyonGap = std::abs(ground.y - canyonMiddle(ground.x));
    // The walls slope over 6 m. At the west jump the floor reaches 8 m from the middle and the rim
    // lies at 14 m, which is why addJumpTrack adds 3 to the half width to find it.
    const float canyon = canyonDepth * rise(canyonHalfWidth(ground.x) + 3, canyonHalfWidth(ground.x) - 3, canyonGap);
    const float out = distance(ground, glm::clamp(ground, drivable.min, drivable.max));
    // Inside the drivable area out is 0, so no mountain reaches in. Crests form where the noise
    // crosses zero: 90 + 160 = 250 m, once 700 m out.
    const float mountains = rise(0, 700, out) * (90 + 160 * square(1 - std::abs(landNoise(ground, 900, 3))));
    // The larger of butte and ridge counts, since a sum would pile one on top of the other.
    return dunes + std::max(buttes, ridge) - canyon + mountains;
}

GroundCover coverAt(Vec3 point, float slopeDegrees) {
    const Vec2 ground(point.x, point.z);
    // Height and slope choose the cover. Halfway down the canyon, at y = -13, the shade is 0.35 *
    // (-11 / -22) = 0.175.
    return {.meadow = clamp01(0.4f + landNoise(ground + 300.f, 90)),
            .dirt = clamp01(inverseLerp(1, 12, point.y) + 0.6f * landNoise(ground - 200.f, 50)),
            .rock = inverseLerp(24, 34, slopeDegrees),
            .shade = 0.35f * inverseLerp(-2, -canyonDepth, point.y)};
}

constexpr float tunnelX = 150;
constexpr float tunnelLength = 130;

// The ridge's middle is at about 354 here, so the mouths lie near z = 289 and 419. The header's
// tunnelNorth is a fixed 470 and has to be moved by hand if the ridge or the tunnel moves.
float tunnelSouth() {
    return ridgeMiddle(tunnelX) - tunnelLength / 2;
}

/// It runs straight through the tunnel and some way either side of it.
Route highway() {
    const float south = tunnelSouth();
    // The points that share x = tunnelX hold the curve straight, so that the road stays between
    // the tunnel's walls. They all keep y = 0, which is the level the tunnel is built on.
    return Route::curve({highwayStart.position,
                         {0, 0, 40},
                         {tunnelX, 0, south - 100},
                         {tunnelX, 0, south - 50},
                         {tunnelX, 0, south},
                         {tunnelX, 0, south + tunnelLength},
                         {tunnelX, 0, south + tunnelLength + 50},
                         {tunnelX, 0, south + tunnelLength + 100},
                         {300, 0, 780},
                         {520, 0, 1000}});
}

/// A box of concrete over the highway where it passes under the ridge, with a portal at each end.
void addTunnel(Object& map, Random& random) {
    constexpr float width = 14;
    constexpr float height = 6.5f;
    constexpr float wall = 1.5f;
    constexpr float roof = 1.2f;
    constexpr float length = tunnelLength;
    const Place entry{{tunnelX, 0, tunnelSouth()}};
    // Rocks line both edges of the roof, 14 to a side, from 4 m inside the south mouth.
    for (float along = 4; along < length; along += 9)
        for (const float side : {-1.f, 1.f})
            addRock(map,
                    {entry.moved({side * random.range(8.f, 11.f), height + roof, along}).position,
                     random.range(0.f, 360.f)},
                    random.range(9.f, 14.f), random.next());
    // Centred at 7.75 m, the walls have their inner faces at 7 m, which leaves the full 14 m
    // clear. The roof is 17 m wide to reach their outer faces.
    for (const float side : {-1.f, 1.f})
        addWall(map, entry.moved({side * (width + wall) / 2, 0, 0}), {wall, height + roof, length});
    addWall(map, entry.moved({0, height, 0}), {width + 2 * wall, roof, length});
    addTunnelEcho(map, entry, {width, height, length});
    // Both places face into the tunnel, so negative z is outside at either end and one body serves
    // both.
    for (const Place& mouth : {entry, entry.moved({0, 0, length}, 180)}) {
        addTunnelMouth(map, mouth.moved({0, 0, 3}), width, height, {0, 0, 25});
        addScenery(map, "Portal", madeOf(Stuff::Concrete, Color::hex(0xB9A48C), block({width + 8, 2.2f, 1.2f})),
                   mouth.moved({0, height - 0.4f, 0}));
        // 0.65 m out is just clear of the portal's face, as the block is 1.2 m deep.
        addSignText(map, "CANYON TUNNEL", mouth.moved({0, height + 0.2f, -0.65f}), 1.1f, Livery::navy);
        // The barriers start 40 m out and stop 2 m short of the mouth, at 6.2 m from the middle,
        // just off the 12 m road.
        for (const float side : {-1.f, 1.f})
            addBarrier(map, Route::straight(mouth.moved({side * (width / 2 - 0.8f), 0, -40}), 38), Livery::red);
    }
}

// The barrels stand 3, 2 and 1 to a row, each row centred on x = 3.4: the lowest at 2.74, 3.40 and
// 4.06, the next at 3.07 and 3.73.
void addHighway(Object& map, Object& props, Terrain& land, std::vector<Pose>& respawns, Random& random) {
    constexpr float width = 12;
    const Route road = highway();
    addRoad(map, road, {.width = width});
    land.makeRoomFor(road, width);
    addTunnel(map, random);
    // Respawn points sit 3 m off the centre line and slightly above the road, and keep 60 m from
    // its far end.
    for (float along = 120; along < road.length() - 60; along += 160)
        respawns.push_back(road.at(along, -3).moved({0, 0.15f, 0}).pose());
    addGantry(map, road.at(60), width + 6, "ROUTE 9  CANYONLANDS");
    // Far enough behind the start that the chase camera keeps its distance there.
    addCrashWall(map, road.at(0).moved({0, 0, -14}, 180), width + 4);

    // A roadblock of barrels soon after the start, beside the lane.
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 3 - row; ++i)
            addBarrel(props, highwayStart.moved({3.4f + (i - (2 - row) / 2.f) * 0.66f, row * barrelHeight, 45}),
                      row % 2 ? Livery::white : Livery::red);
    for (float along = 30; along < 90; along += 6)
        addCone(props, highwayStart.moved({-width / 2 + 0.6f, 0, along}));
}

/// The track jumps the canyon where it is narrow and again where it is wide, and comes back along the rim.
void addJumpTrack(Object& map, Object& props, Terrain& land, std::vector<Pose>& respawns) {
    constexpr float width = 9;
    constexpr RampShape kicker{.width = width, .length = 14, .height = 2.4f, .deck = 1.2f};
    constexpr RampShape landing{.width = width, .length = 18, .height = 2, .deck = 1.5f, .color = Livery::yellow};
    for (const float x : {westJumpX, eastJumpX}) {
        const float rimNorth = canyonMiddle(x) + canyonHalfWidth(x) + 3;
        const float rimSouth = canyonMiddle(x) - canyonHalfWidth(x) - 3;
        // 14 + 1.2 + 1 = 16.2 m, so the ramp and its deck end 1 m before the rim.
        const float kickerFoot = kicker.length + kicker.deck + 1; // Metres from the rim.
        // The run-up heads south and stops at the ramp's foot, 313.8 m on. The header's trackStart
        // is a fixed place on the western one, about 34 m from its north end.
        const Route runUp = Route::straight({{x, 0, rimNorth + 330}, 180}, 330 - kickerFoot);
        addRoad(map, runUp,
                {.width = width,
                 .edgeLines = false,
                 .centerLine = CenterLine::None,
                 .surface = Stuff::Gravel,
                 .ground = Ground::Dirt});
        land.makeRoomFor(runUp, width);
        addRamp(map, {{x, 0, rimNorth + kickerFoot}, 180}, kicker);
        // Turned to face north, so its deck is the end nearest the canyon, 25 m beyond the south
        // rim. From deck to deck the western jump is 1 + 28 + 25 = 54 m, the eastern 68 m.
        addRamp(map, {{x, 0, rimSouth - 25 - landing.length - landing.deck}, 0}, landing);
        addSignboard(map, {{x + width / 2 + 3, 0, rimNorth + 60}, 180}, {5, 1.4f}, "CANYON JUMP", Livery::red);
        for (float along = 0; along < 30; along += 5)
            for (const float side : {-1.f, 1.f})
                addCone(props, {{x + side * (width / 2 + 0.8f), 0, rimNorth + 40 + along}});
        respawns.push_back(runUp.at(30).moved({0, 0.15f, 0}).pose());
    }
    // Something to send flying soon after the track's start.
    for (int i = 0; i < 6; ++i)
        addCrate(props, trackStart.moved({1.2f * (i % 3) - 1.2f, crateSize * static_cast<float>(i / 3), 45}));
    // Repeats rimNorth + 330 from the loop above; the two must change together, or the rim road no
    // longer meets the run-ups.
    const auto runUpStart = [](float x) { return Vec3(x, 0, canyonMiddle(x) + canyonHalfWidth(x) + 3 + 330); };
    const Route rim = Route::curve({runUpStart(westJumpX), {0, 0, -185}, runUpStart(eastJumpX)});
    addRoad(map, rim,
            {.width = width,
             .edgeLines = false,
             .centerLine = CenterLine::None,
             .surface = Stuff::Gravel,
             .ground = Ground::Dirt});
    land.makeRoomFor(rim, width);
}

void addRoadhouse(Object& map, Object& props, Terrain& land) {
    const Rect lot{{30, -60}, {90, 10}};
    addPavedArea(map, edgeOf(lot, 4));
    land.makeRoomFor(lot);
    // The block reaches 12 m south from z = 10, so its back wall is at z = -2 and the sign hangs
    // 0.1 m outside it.
    addOfficeBlock(map, {{60, 0, 10}, 180}, {28, 6, 12}, Color::hex(0xE9D8B4));
    addSignText(map, "DUSTY'S DINER", {{60, 6.6f, -2.1f}}, 1.6f, Livery::red); // Over the back wall, to the lot.
    for (int i = 0; i < 3; ++i)
        addContainer(map, {{86, 0, -50 + 13.f * i}, -90}, i % 2 ? Livery::teal : Livery::orange);
    for (int i = 0; i < 6; ++i)
        addCrate(props, {{40 + 1.f * (i % 3), crateSize * static_cast<float>(i / 3), -40}});
    for (int i = 0; i < 4; ++i)
        addDentableBarrel(props, {{44 + 0.8f * i, 0, -20}}, i % 2 ? Livery::yellow : Livery::red);
    addLampPost(map, {{32, 0, -20}, 90});
    // These belong to the start on the plain, in a row 40 m ahead of it, and not to the yard.
    for (int i = 0; i < 5; ++i)
        addBarrel(props, plain.moved({0.8f * i - 1.6f, 0, 40}), i % 2 ? Livery::orange : Livery::teal);
    addLampPost(map, {{32, 0, -50}, 90});
}

void addBoulders(Object& map, const Terrain& land, Random& random) {
    for (int i = 0; i < 260; ++i) {
        const Vec2 ground(random.range(drivable.min.x, drivable.max.x), random.range(drivable.min.y, drivable.max.y));
        // A skipped try is not repeated, so 260 is an upper limit. It also draws fewer random
        // numbers, so moving a road can shift the boulders and scrub that come after.
        if (land.clearanceAt(ground) < 20)
            continue;
        addRock(map, {land.surfaceAt(ground), random.range(0.f, 360.f)}, random.range(1.5f, 7.f), random.next());
    }
    // Dry scrub, low and scattered.
    for (int i = 0; i < 500; ++i) {
        const Vec2 ground(random.range(drivable.min.x, drivable.max.x), random.range(drivable.min.y, drivable.max.y));
        const Vec3 foot = land.surfaceAt(ground);
        // The height limits keep scrub off the buttes and the ridge and out of the canyon.
        if (land.clearanceAt(ground) < 15 || foot.y > 8 || foot.y < -3)
            continue;
        addTree(map, {foot, random.range(0.f, 360.f)}, TreeKind::Oak, random.range(0.3f, 0.5f),
                {random.range(0.75f, 0.9f), random.range(0.7f, 0.8f), 0.45f});
    }
}

/// Balloons high over the desert, and tumbleweeds that the wind rolls north across the plain ahead of its start.
void addDrifters(Object& props, const Terrain& land) {
    constexpr float breeze = 1.2f; // m/s aloft.
    // Balloons drift, so they get an object of their own outside the scenery, which build batches
    // as static.
    Object& sky = Object::create("Balloons");
    addBalloon(sky, {{40, 85, 260}, 20}, Livery::red, breeze); // Ahead of the highway's start.
    addBalloon(sky, {{-150, 180, 320}, 25}, Livery::teal, breeze);
    addBalloon(sky, {{420, 130, -250}, 15}, Livery::yellow, breeze);
    for (unsigned i = 0; i < 6; ++i) {
        // The row starts 22 to 32 m south of the line ahead of the start, so that rolling north
        // takes the tumbleweeds across it.
        const Vec2 ground(plain.position.x - 30 - 14.f * static_cast<float>(i), plain.position.z - 22 - 5.f * (i % 3));
        addTumbleweed(props, {land.surfaceAt(ground), 10}, i);
    }
}

} // namespace

void build() {
    constexpr float batchSize = 200; // Metres.
    GameplaySetting setting{.sunBearing = 250, .fog = Fog{.start = 80, .end = 3200, .color = Color::hex(0xE8C9A0)}};
    for (const Place& start : starts)
        setting.respawnPoints.push_back(start.pose());

    Object& scenery = Object::create("Scenery");
    Object& props = Object::create("Props");
    // Both jumps and the tunnel lie in the detailed area. A 70 m cell is wider than the whole
    // canyon, at most 42 m from rim to rim, and could not shape its walls.
    Terrain land({.extent = {{-3000, -3000}, {3000, 3200}},
                  .detailed = {{-420, -420}, {560, 640}},
                  .fineCell = 6,
                  .coarseCell = 70},
                 &landHeight);
    // One generator with a fixed seed serves the tunnel's rocks, then the boulders and scrub; an
    // extra draw early on changes all that follow.
    Random random(11);
    addHighway(scenery, props, land, setting.respawnPoints, random);
    addJumpTrack(scenery, props, land, setting.respawnPoints);
    addRoadhouse(scenery, props, land);
    // Comes after the roads and the yard, which have to make their room in the land first.
    land.addTo(scenery, desert, &coverAt);
    addBoundary(scenery, drivable);
    addBoulders(scenery, land, random);
    addDrifters(props, land);
    // Has to follow the last addition to the scenery. Props stay out of it, as they are there to
    // be knocked about.
    batchStatic(scenery, batchSize);
    // The setting is handed over here because addHighway and addJumpTrack have been adding respawn
    // points to it.
    addWeather(addGameplay(setting), {.clouds = 40});

    // The races on the highway north of its start and in the diner's yard, the night road by the tunnel's north mouth,
    // the rampage out on the plain.
    Object& markers = Object::create("Scenario markers");
    addScenarioMarker(markers, highwayStart.moved({0, 0, 80}), bot_races::duelScenario());
    addScenarioMarker(markers, tunnelNorth.moved({0, 0, 40}), straight_runs::nightScenario());
    addScenarioMarker(markers, {{62, 0, -28}, 180}, bot_races::packScenario());
    const Place rampage = plain.moved({0, 0, 22});
    // The plain's place has y = 0, so the marker takes its height from the land instead.
    addScenarioMarker(markers, {land.surfaceAt({rampage.position.x, rampage.position.z}), rampage.heading},
                      arena_scenario::scenario());
}

} // namespace content::utah
