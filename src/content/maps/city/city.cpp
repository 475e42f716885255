/*
 * Lays out a square downtown by looping over street numbers: each block gets a raised pavement,
 * then towers, a park or the plaza, and the streets get markings, lamps and loose things. What
 * goes under the scenery object is merged by batchStatic near the end, while the loose things go
 * under the props, which stay out of it. One seeded random sequence runs through the blocks and
 * then the street furniture, so an extra draw shifts whatever is drawn after it. The gameplay hub
 * comes once the ground and the streets exist.
 */
#include "content/maps/city/city.hpp"

#include "content/maps/gameplay_scene.hpp"
#include "content/maps/kit/buildings.hpp"
#include "content/maps/kit/markings.hpp"
#include "content/maps/kit/nature.hpp"
#include "content/maps/kit/obstacles.hpp"
#include "content/maps/kit/props.hpp"
#include "content/maps/kit/roads.hpp"
#include "content/maps/kit/terrain.hpp"
#include "content/maps/kit/weather.hpp"
#include "content/maps/scenarios/accident.hpp"
#include "content/maps/scenarios/scenario_kit.hpp"
#include "content/maps/scenarios/straight_runs.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/static_batch.hpp"
#include "game/layers.hpp"
#include "game/modes/challenges/missions.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"

namespace content::city {

using namespace engine;

namespace {

constexpr float pavementHeight = 0.15f;
constexpr float pavementWidth = 5;
// The last street's middle is at 330, so with half a street more this is 339 m.
constexpr float reach = streetAt(streetCount - 1) + streetWidth / 2; ///< Of the paving, from the middle.
constexpr Rect downtown{{-reach - 30, -reach - 30}, {reach + 30, reach + 30}};

constexpr Color facades[] = {Color::hex(0xC9C1B2), Color::hex(0x8C9AA6), Color::hex(0xB46A4E), Color::hex(0xE2DCCF),
                             Color::hex(0x5F6F7E), Color::hex(0xA89A7C), Color::hex(0x3E5566)};

// Hills grow with the distance from the downtown rectangle, over the span from 100 to 1200 m
// beyond it. Clamping the point to the rectangle makes that distance zero for ground inside, where
// just the gentle first term is left.
float landHeight(Vec2 ground) {
    const float out = distance(ground, glm::clamp(ground, downtown.min, downtown.max));
    return 2 * landNoise(ground, 200, 2) + rise(100, 1200, out) * (60 + 90 * landNoise(ground, 800, 2));
}

/// The land between two streets each way, inside the kerbs.
Rect blockArea(int column, int row) {
    // Each side is 110 - 18 = 92 m. Block 0, 0 runs from -321 to -229 both ways. Valid numbers
    // stop at streetCount - 2, as a block needs a street on its far side.
    const Vec2 from(streetAt(column) + streetWidth / 2, streetAt(row) + streetWidth / 2);
    return {from, from + Vec2(blockPitch - streetWidth)};
}

void addPavement(Object& map, const Rect& area) {
    const Vec2 size = area.size();
    const Vec3 foot(area.center().x, 0, area.center().y);
    Object& slab =
        addScenery(map, "Pavement", madeOf(Stuff::Slabs, Color::white, block({size.x, pavementHeight, size.y}, foot)));
    // The solid block starts 0.5 m below the street and is 0.5 m taller, so its top still meets
    // the visible slab at 0.15 m while cars get a thicker body to run against.
    addSolidBlock(slab, {size.x, pavementHeight + 0.5f, size.y}, foot - Vec3(0, 0.5f, 0));
    for (const float side : {-1.f, 1.f}) {
        // Kerbs are centred on the slab's edge and stand 0.01 m above it, which keeps the two top
        // faces from coinciding. This pair is 0.3 m longer than the block, to fill the corners
        // that the other pair leaves open.
        addScenery(map, "Kerb",
                   madeOf(Stuff::Concrete, Livery::grey, block({size.x + 0.3f, pavementHeight + 0.01f, 0.3f})),
                   {foot + Vec3(0, 0, side * size.y / 2)});
        addScenery(map, "Kerb", madeOf(Stuff::Concrete, Livery::grey, block({0.3f, pavementHeight + 0.01f, size.y})),
                   {foot + Vec3(side * size.x / 2, 0, 0)});
    }
}

/// Towers round the edge of the block, facing the streets.
void addTowers(Object& map, const Rect& area, Random& random) {
    const Rect inner{area.min + pavementWidth, area.max - pavementWidth};
    const float side = inner.size().x;
    // The upper bound of a whole-number range is left out, so this gives two or three towers a
    // side. On the 82 m inside the pavement each has a plot of 41 or about 27.3 m, of which 2 m
    // stay free as a gap.
    const int perSide = random.range(2, 4);
    const float width = side / static_cast<float>(perSide);
    for (int i = 0; i < perSide; ++i) {
        const float along = inner.min.x + width * (static_cast<float>(i) + 0.5f);
        // Captures the random sequence by reference, so each tower draws its own height and
        // facade. The depth passed in is 82 / 2 - 4 = 37 m, so the two rows together take 74 of
        // the 82 m and don't meet back to back.
        const auto tower = [&](const Place& place, float depth) {
            const float height = random.range(14.f, 24.f) * static_cast<float>(random.range(1, 4));
            const Color facade = facades[random.range(0, std::size(facades))];
            // The factor alone settles the kind: times one gives 24 m at the most, an office
            // block, and times two gives at least 28 m, a tower.
            if (height < 25)
                addOfficeBlock(map, place, {width - 2, height, depth}, facade);
            else
                addTower(map, place, {width - 2, height, depth}, facade);
        };
        tower({{along, pavementHeight, inner.min.y}}, side / 2 - 4);
        tower({{along, pavementHeight, inner.max.y}, 180}, side / 2 - 4);
    }
}

void addPark(Object& map, Object& props, const Rect& area, Random& random) {
    constexpr float border = pavementWidth + 2;
    // A border of 7 m on each side leaves 78 m of the 92 m block as grass, with a strip of paving
    // round it.
    const Rect lawn{area.min + border, area.max - border};
    addScenery(
        map, "Park",
        madeOf(Stuff::Lawn, Color::white,
               block({lawn.size().x, 0.06f, lawn.size().y}, {lawn.center().x, pavementHeight, lawn.center().y})));
    // A clump of four oaks in the middle, which the scattered trees keep clear of.
    constexpr float clumpReach = 9; // Metres from the middle.
    const Vec3 middle(lawn.center().x, pavementHeight, lawn.center().y);
    addTreeGroup(props, {middle}, TreeKind::Oak, {{{-4, -3}, {3.5f, -4}, {-2.5f, 4}, {4, 2.5f}}});
    // 26 is the number of tries, not of trees, since those that land in the clump are dropped.
    // Position, turn, kind and scale are drawn before that test, so a dropped tree uses up as many
    // numbers as a planted one and a new clumpReach leaves the rest of the city as it was.
    for (int i = 0; i < 26; ++i) {
        const Vec2 ground(random.range(lawn.min.x + 4, lawn.max.x - 4), random.range(lawn.min.y + 4, lawn.max.y - 4));
        const Place place{{ground.x, pavementHeight, ground.y}, random.range(0.f, 360.f)};
        const TreeKind kind = random.value() < 0.5f ? TreeKind::Oak : TreeKind::Poplar;
        const float scale = random.range(0.8f, 1.2f);
        if (distance(ground, lawn.center()) > clumpReach)
            addTree(map, place, kind, scale);
    }
}

void addStreetMarkings(Object& map) {
    constexpr float stopLine = 0.5f;
    for (int street = 0; street < streetCount; ++street)
        for (int block = 0; block + 1 < streetCount; ++block) {
            // Lines keep 3 m clear of the crossing at both ends. In block 0 they start at -330 + 9
            // + 3 = -318 and run 86 m to -232, short of the next street's kerb at -229.
            const float from = streetAt(block) + streetWidth / 2 + 3;
            const float length = blockPitch - streetWidth - 6;
            // The same stretch is used twice, once for the street running along z and once, turned
            // by 90 degrees, for the one along x. The markings below are placed relative to this
            // start, so they serve both.
            for (const Place& start : {Place{{streetAt(street), 0, from}}, Place{{from, 0, streetAt(street)}, 90}}) {
                const Route lane = Route::straight(start, length);
                addMarking(map, dashedLine(lane, 0.18f));
                // Traffic keeps to the right, so the stop line at the near end covers the left
                // half, for cars coming the other way, and the one at the far end covers the right
                // half.
                addMarking(map, plane({streetWidth / 2 - 0.5f, stopLine}), start.moved({-streetWidth / 4, 0, 0}));
                addMarking(map, plane({streetWidth / 2 - 0.5f, stopLine}), start.moved({streetWidth / 4, 0, length}));
            }
        }
}

/// Lamps along the kerbs, and loose things that a car scatters.
void addStreetFurniture(Object& map, Object& props, Random& random) {
    for (int street = 0; street < streetCount; ++street)
        for (int block = 0; block + 1 < streetCount; ++block) {
            const float middle = streetAt(block) + blockPitch / 2;
            for (const float side : {-1.f, 1.f}) {
                const float kerb = streetAt(street) + side * (streetWidth / 2 + 1);
                // Lamps on opposite sides stand 20 m before and 20 m after the block's middle, so
                // they alternate along the street. The turn points each one at the roadway.
                addLampPost(map, {{kerb, pavementHeight, middle + side * 20}, side > 0 ? -90.f : 90.f});
                const float x = streetAt(street) + side * (streetWidth / 2 - 0.8f);
                // Half of the spots get a plain barrel, 0.3 of the other half, or 15 in a hundred,
                // a dentable one, and the rest none.
                if (random.value() < 0.5f)
                    addBarrel(props, {{x, 0, middle + random.range(-35.f, 35.f)}}, Livery::orange);
                else if (random.value() < 0.3f)
                    addDentableBarrel(props, {{x, 0, middle + random.range(-35.f, 35.f)}});
                // Here the coordinates swap roles, which puts crates in the streets along x. The
                // kerb value lies 1 m beyond the street's edge, so taking off 1.8 m gives the same
                // 0.8 m inside it as the barrels have.
                if (random.value() < 0.4f)
                    addCrate(props, {{middle + random.range(-35.f, 35.f), 0, kerb - side * 1.8f}});
            }
        }
}

/// Sacks put out on the pavement for collection, in twos and threes by the kerb.
void addRubbish(Object& props) {
    Random random(57); // Apart from the layout's own, which this leaves as it was.
    for (int street = 0; street < streetCount; ++street)
        for (int block = 0; block + 1 < streetCount; ++block)
            for (const float side : {-1.f, 1.f}) {
                // Beyond the first and the last street there is no block, hence no pavement for
                // sacks to lie on.
                const bool outerEdge = (street == 0 && side < 0) || (street == streetCount - 1 && side > 0);
                if (random.value() > 0.35f || outerEdge)
                    continue;
                const float kerb = streetAt(street) + side * (streetWidth / 2 + 0.5f);
                const float along = streetAt(block) + blockPitch / 2 + random.range(-15.f, 15.f); // Between the lamps.
                const int sacks = random.range(2, 4);
                for (int i = 0; i < sacks; ++i) {
                    const Vec3 at{kerb + side * random.range(0.f, 0.3f), pavementHeight, along + 0.75f * i};
                    // Odd streets are taken as running along z and even ones along x, by swapping
                    // the two coordinates, so both directions get sacks from one loop.
                    addRubbishSack(props, {street % 2 ? at : Vec3(at.z, at.y, at.x), random.range(0.f, 360.f)});
                }
            }
}

// Goes on top of the pavement that addPavement has already laid over the same area, and is 0.01 m
// higher so that its own paving is what shows.
void addPlaza(Object& map, Object& props, const Rect& area) {
    addScenery(
        map, "Plaza",
        madeOf(Stuff::Slabs, Color::hex(0xD8D0C0),
               block({area.size().x, pavementHeight + 0.01f, area.size().y}, {area.center().x, 0, area.center().y})));
    const Place middle{{area.center().x, pavementHeight, area.center().y}};
    addControlTower(map, middle, 38);
    addSignboard(map, middle.moved({0, 0, -20}), {8, 2}, "CITY HALL", Livery::navy);
    for (int i = 0; i < 8; ++i)
        addCone(props, middle.moved({-14 + 4.f * i, 0, -30}));

    constexpr float missionRadius = 6;
    // The ring reaches from 32 to 44 m from the middle, between the cones at 30 m and the block's
    // edge at 46 m.
    const Place mission = middle.moved({0, 0, -38});
    addMarking(map, solidLine(Route::ring(mission.position + Vec3(0, 0.02f, 0), missionRadius), 0.5f), {},
               Livery::yellow);
    Object& marker = Object::create("Mission marker");
    marker.setLayer(game::layers::triggers);
    marker.transform().setPosition(mission.position);
    // The box is 4 m high and raised by half of that, so it stands on the ground. It is square, so
    // its corners reach outside the painted ring.
    marker.add<BoxCollider>(Vec3(2 * missionRadius, 4, 2 * missionRadius), Vec3(0, 2, 0)).setTrigger(true);
    marker.add<game::missionMarker>()._missionData =
        std::make_shared<game::MissionData>(game::MissionData{.reward = 100});
}

} // namespace

game::gameplayManager& buildDowntown() {
    constexpr float batchSize = blockPitch; // Metres.
    GameplaySetting setting{.sunBearing = 120, .fog = Fog{.start = 60, .end = 2200}};
    for (const Place& start : starts)
        setting.respawnPoints.push_back(start.pose());
    // Streets 1, 3 and 5 with blocks 0, 2 and 4 add nine points to the four starts, which stay
    // first in the list.
    for (int street = 1; street + 1 < streetCount; street += 2)
        for (int block = 0; block + 1 < streetCount; block += 2)
            setting.respawnPoints.push_back(Place{{streetAt(street) + 4, 0, streetAt(block) + blockPitch / 2}}.pose());

    Object& scenery = Object::create("Scenery");
    Object& props = Object::create("Props");
    Terrain land({.extent = {{-3000, -3000}, {3000, 3000}},
                  .detailed = {{-reach - 60, -reach - 60}, {reach + 60, reach + 60}},
                  .fineCell = 30,
                  .coarseCell = 90},
                 &landHeight);
    const Rect paved{{-reach, -reach}, {reach, reach}};
    addPavedArea(scenery, edgeOf(paved, 10));
    // Has to come before the land is added to the scenery below, so that the terrain leaves the
    // paved square free.
    land.makeRoomFor(paved);
    addStreetMarkings(scenery);

    Random random(31);
    for (int column = 0; column + 1 < streetCount; ++column)
        for (int row = 0; row + 1 < streetCount; ++row) {
            const Rect area = blockArea(column, row);
            addPavement(scenery, area);
            // The plaza is tested first. The park rule then picks one block in every row and every
            // column: columns 4, 2, 0, 5, 3 and 1 for rows 0 to 5.
            if (column == 2 && row == 3)
                addPlaza(scenery, props, area);
            else if ((column + 2 * row) % 7 == 4)
                addPark(scenery, props, area, random);
            else
                addTowers(scenery, area, random);
        }
    addStreetFurniture(scenery, props, random);
    addRubbish(props);
    // A fuel tank left by the kerb, ahead of the second start.
    addCistern(props, starts[1].moved({5.5f, 0, 45}), Livery::orange);
    land.addTo(scenery, {},
               [](Vec3, float slope) { return GroundCover{.meadow = 0.5f, .rock = inverseLerp(25, 35, slope)}; });
    addBoundary(scenery, {{-reach - 20, -reach - 20}, {reach + 20, reach + 20}});
    // Comes after the last piece of static scenery. Anything added to this object later would not
    // be part of the batches.
    batchStatic(scenery, batchSize);
    game::gameplayManager& hub = addGameplay(setting);
    // Beyond the north wall, its jib over the street along it.
    addTowerCrane(props, {land.surfaceAt({40, reach + 33})}, hub.camMain->transform());
    addWeather(hub, {.clouds = 120});
    return hub;
}

void build() {
    buildDowntown();
    // In the middle of a street, a block on from the first and the third start.
    Object& markers = Object::create("Scenario markers");
    addScenarioMarker(markers, {{streetAt(3), 0, streetAt(3) + 40}}, accident::scenario());
    addScenarioMarker(markers, starts[2].moved({4, 0, 40}), straight_runs::cityScenario());
}

} // namespace content::city
