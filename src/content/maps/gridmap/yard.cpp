/*
 * Lays out the flat test yard as a list of placements in metres, x across and z along. `addYard`
 * paves the ground and then calls one helper for each part of the grounds. What a car can scatter
 * (barrels, crates, cones) goes under `props`, while paving, markings, ramps, walls and buildings
 * go under `map`. Most helpers take one `Place` as their frame and put the rest relative to it
 * with `moved`, so that shifting that place carries its lane, paint and obstacles along. Several
 * distances are matched by hand between helpers, and to the shapes that the building kit makes.
 */
#include "content/maps/gridmap/grounds.hpp"
#include "content/maps/kit/buildings.hpp"
#include "content/maps/kit/markings.hpp"
#include "content/maps/kit/nature.hpp"
#include "content/maps/kit/obstacles.hpp"
#include "content/maps/kit/props.hpp"
#include "content/maps/kit/roads.hpp"
#include "engine/render/effects/line_renderer.hpp"
#include "engine/render/material.hpp"
#include "game/environment/line_controller.hpp"

#include <fmt/format.h>

namespace content::gridmap {

using namespace engine;

namespace {

// The deepest building in `addBuildings` ends 30 m out (2 m of gap and a 28 m hangar to the north,
// 4 and 26 to the south), so a deeper one needs this raised.
constexpr float buildingDepth = 34; // Metres paved beyond each end of the yard, for its buildings.

Place at(float x, float z, float heading = 0) {
    return {{x, 0, z}, heading};
}

/// A strip of asphalt over the yard's slabs.
void addLane(Object& map, const Place& start, float length, float width, Color lineColor) {
    // `start` is the middle of the lane's near end, and the lane runs from there along its
    // heading.
    const Route lane = Route::straight(start, length);
    addFlatScenery(map, "Lane", solidLine(lane, width).slot(Stuff::Asphalt));
    // The edge lines lie 0.4 m in from the sides: on an 11 m lane they are offset by -5.1 and 5.1.
    addMarking(map, solidLine(lane, 0.22f, 0.4f - width / 2).add(solidLine(lane, 0.22f, width / 2 - 0.4f)), {},
               lineColor);
}

void addFloor(Object& map, Terrain& land) {
    // The second component of these vectors is z, so the floor grows at the two ends and not at
    // the sides.
    const Rect floor{yardArea.min - Vec2(0, buildingDepth), yardArea.max + Vec2(0, buildingDepth)};
    addPavedArea(map, edgeOf(floor, 6), Stuff::Slabs);
    // The land gives way to the same rectangle that is paved; the two have to change together.
    land.makeRoomFor(floor);

    // The headings of 90 and -90 turn the lamps' arms inward from both sides.
    for (float z = yardArea.min.y + 35; z < yardArea.max.y; z += 45) {
        addLampPost(map, at(yardArea.min.x + 1, z, 90));
        addLampPost(map, at(yardArea.max.x - 1, z, -90));
    }
    addBarrier(map, Route::straight(at(yardArea.min.x + 3, yardArea.min.y + 26), 196), Livery::blue);
    addBarrier(map, Route::straight(at(yardArea.max.x - 3, skidPadCenter.z + 12), 136), Livery::blue);
}

void addCrashLane(Object& map, const Place& obstacle, const std::string& name) {
    constexpr float width = 11;
    // The obstacle's place is the far end of the lane, and everything is measured back from it.
    // The obstacle itself is left to the caller.
    const Place start = obstacle.moved({0, 0, -runUp});
    addLane(map, start, runUp, width, Livery::yellow);
    // Starts 20 m into the lane and is 40 m shorter than it, so it also stops 20 m before the
    // obstacle.
    addMarking(map, dashedLine(Route::straight(start.moved({0, 0, 20}), runUp - 40), 0.15f));
    addRoadText(map, name, start.moved({0, 0, 9}), 1.3f * name.size());
    // Each number lies 4 m before its bar, so a driver meets it first. `runUp` must exceed 154 for
    // the first of them to fall on the lane.
    for (const int metres : {150, 100, 50}) {
        // 10.2 m wide, so it reaches just to the middles of the two edge lines.
        addMarking(map, plane({width - 0.8f, 0.3f}), obstacle.moved({0, 0, -metres}));
        addRoadText(map, fmt::to_string(metres), obstacle.moved({2.7f, 0, -metres - 4}), 3.2f);
    }
    // Chevrons at 4, 8, 12 and 16 m before the obstacle; 20 is left out.
    for (float before = 4; before < 20; before += 4)
        addMarking(map, chevron(5), obstacle.moved({0, 0, -before}), Livery::yellow);
    // The board's middle is 8 m from the lane's and it is 4 m wide, which leaves half a metre
    // between it and the asphalt.
    addSignboard(map, start.moved({width / 2 + 2.5f, 0, 16}), {4, 1.2f}, name, Livery::navy);
}

void addCrashLanes(Object& map) {
    constexpr float offsetWallWidth = 7;
    addCrashLane(map, fullWall, "FULL");
    addCrashWall(map, fullWall, 14);
    addCrashLane(map, offsetWall, "OFFSET");
    // Shifted by half its width, so that the wall's right edge stays at `offsetWallEdge` whatever
    // the width. The lane above keeps to the unshifted place, which is what makes the hit an
    // offset one.
    addCrashWall(map, offsetWall.moved({offsetWallEdge - offsetWallWidth / 2, 0, 0}), offsetWallWidth);
    addCrashLane(map, crashPole, "POLE");
    addPole(map, crashPole);
}

// Each row has one barrel fewer than the row below and is centred, so a barrel rests over the gap
// between two. With a base of 4, the bottom row sits at -1.5, -0.5, 0.5 and 1.5 pitches and the
// next at -1, 0 and 1, ten barrels in all.
void addBarrelPyramid(Object& props, const Place& place, int base) {
    // The 6 cm keeps neighbours from touching at the start.
    constexpr float pitch = 2 * barrelRadius + 0.06f;
    constexpr Color colors[] = {Livery::red, Livery::blue, Livery::yellow, Livery::white};
    for (int row = 0; row < base; ++row)
        for (int i = 0; i < base - row; ++i)
            addBarrel(props, place.moved({(i - (base - row - 1) / 2.f) * pitch, row * barrelHeight, 0}),
                      colors[row % std::size(colors)]);
}

// Stacked like the barrels but cut off at `rows`: a base of 4 and 3 rows take 4 + 3 + 2 = 9
// crates. Rows beyond `base` would be empty.
void addCrateWall(Object& props, const Place& place, int base, int rows) {
    constexpr float pitch = crateSize + 0.08f;
    for (int row = 0; row < rows; ++row)
        for (int i = 0; i < base - row; ++i)
            addCrate(props, place.moved({(i - (base - row - 1) / 2.f) * pitch, row * crateSize, 0}));
}

/// A neon tube along the top of a gantry's board, on the side that the start faces, whose colours drift along it.
void addNeon(Object& map, const Place& gantry, float length) {
    // `addGantry` centres a 2.1 m high board at 7.2 m, so its top is at 8.25 m, just above the
    // tube.
    constexpr float height = 8.2f; // m
    // That board is 1.4 m deep, so its face is at -0.7 m and the tube hangs 0.1 m in front of it.
    constexpr float face = -0.8f;  // m
    using game::LineController;
    Object& tube = map.addChild("Neon");
    tube.transform().setPose(gantry.moved({0, height, face}).pose());
    auto& line = tube.add<LineRenderer>();
    // The points below are relative to the tube's own pose.
    line.worldSpace = false;
    line.points = LineController::MakeLine({-length / 2, 0, 0}, {length / 2, 0, 0}, 100);
    line.width = 0.16f;
    line.setMaterial(Material::create("unlit", Color::white));
    // It begins and ends in the same colour, so that no seam shows where the drifting colours wrap
    // round.
    line.gradient = {{{0, Livery::orange}, {0.35f, Color::white}, {0.7f, Livery::yellow}, {1, Livery::orange}}};
    tube.add<LineController>().myAnimationType = LineController::AnimationType::Shift;
}

/// What the player sees first: barrels and crates to scatter, a wall to the right, and straight on a jump with a wall
/// beyond.
void addAvenue(Object& map, Object& props) {
    constexpr float width = 16;
    const Place start = starts[0];
    // From 20 m behind the start to 218 m ahead of it, where the last crash wall stands.
    addLane(map, start.moved({0, 0, -20}), 238, width, Livery::white);
    addMarking(map, chequers({15, 2}, 1), start.moved({0, 0, 5}));
    addMarking(map, arrow(7), start.moved({0, 0, 13}));
    addGantry(map, start.moved({0, 0, 30}), width + 5, "DENTWORKS");
    // 0.72 is the share of the span that `addGantry` gives its board; the tube is as long as the
    // board is wide.
    addNeon(map, start.moved({0, 0, 30}), (width + 5) * 0.72f);
    for (const float side : {-1.f, 1.f}) {
        addKerb(map, Route::straight(start.moved({side * width / 2, 0, -8}), 36));
        for (float along = 6; along < 28; along += 5)
            addCone(props, start.moved({side * (width / 2 - 1.4f), 0, along}));
        // `-90 * side` turns the arms over the road on either side.
        for (float along = 50; along < 210; along += 38)
            addLampPost(map, start.moved({side * (width / 2 + 1.5f), 0, along}, -90 * side));
    }
    addBarrelPyramid(props, start.moved({-4.2f, 0, 38}), 4);
    addCrateWall(props, start.moved({4.4f, 0, 42}), 4, 3);
    addCrashWall(map, start.moved({17, 0, 40}, 15), 9);
    addCrashWall(map, start.moved({0, 0, 218}), width);
    addRamp(map, start.moved({0, 0, 88}), {.width = 8, .length = 14, .height = 2, .deck = 14, .landing = 26});
    // The middle line breaks off at 84 m and resumes at 148 m, round the ramp placed at 88 m,
    // whose three lengths add up to 54 m.
    addMarking(map, dashedLine(Route::straight(start.moved({0, 0, 24}), 60), 0.2f));
    addMarking(map, dashedLine(Route::straight(start.moved({0, 0, 148}), 60), 0.2f));
}

void addJumps(Object& map, Object& props) {
    addLane(map, at(42, -100), 170, 8, Livery::white);
    addRamp(map, at(42, -45), {.width = 6, .length = 7, .height = 0.8f, .color = Livery::teal});
    addRamp(map, at(42, 25), {.width = 6, .length = 10, .height = 1.8f, .color = Livery::blue});
    addCrateWall(props, at(42, 58), 5, 3);

    // The big one, over a row of containers.
    addLane(map, at(62, -125), 100, 10, Livery::orange);
    addRamp(map, at(62, -25), {.width = 10, .length = 24, .height = 5, .color = Livery::red});
    constexpr Color freight[] = {Livery::blue, Livery::orange, Livery::teal, Livery::yellow};
    // `z` is raised before use, so the containers stand at 8, 12, 16 and 20. Each is 2.45 m deep,
    // which leaves gaps of 1.55 m.
    for (float z = 4; const Color color : freight)
        addContainer(map, at(62, z += 4), color);
    // Turned round to face the take-off, so that its slope is the landing; it is 4 m wider than
    // the take-off and a metre lower.
    addRamp(map, at(62, 66, 180), {.width = 14, .length = 36, .height = 4, .deck = 3, .color = Livery::red});

    // For two wheels only, to roll the car.
    addLane(map, at(79, -70), 130, 7, Livery::yellow);
    // A metre right of the lane's middle and 1.6 m wide, so only one side of a car climbs it.
    addRamp(map, at(80, -30), {.width = 1.6f, .length = 7, .height = 1.4f, .color = Livery::yellow});
    addRamp(map, at(80, 30), {.width = 1.6f, .length = 7, .height = 1.4f, .color = Livery::yellow});
}

void addHandlingCourse(Object& map, Object& props) {
    const Place bumps = at(98, -50);
    addLane(map, bumps, 125, 9, Livery::white);
    // Five bumps 9 m apart, each harsher than the last: the final argument grows from 0.05 to
    // 0.11.
    for (int i = 0; i < 5; ++i)
        addSpeedBump(map, bumps.moved({0, 0, 12.f + 9 * i}), 8, 0.05f + 0.015f * i);
    addSpikeStrip(map, spikeStrip, 4);
    for (int i = 0; i < 4; ++i)
        addKerb(map, Route::straight(bumps.moved({-4, 0, 62.f + 3 * i}, 90), 8));
    // A slalom: the poles stand by turns 1.5 m left and right of the middle, the last 5 m before
    // the lane ends.
    for (int i = 0; i < 4; ++i)
        addPole(map, bumps.moved({i % 2 ? 1.5f : -1.5f, 0, 84.f + 12 * i}));

    for (int i = 0; i < 6; ++i) {
        const Place gate = at(36 + 14 * i, -132);
        addCone(props, gate);
        // The ring belongs to the map, so it still marks the spot once the cone is knocked away.
        addMarking(map, solidLine(Route::ring({}, 0.7f), 0.12f), gate, Livery::orange);
    }
    addBarrelPyramid(props, at(79, -88), 3);
}

void addGreenery(Object& map) {
    constexpr float treeSpacing = 17;
    constexpr Rect avenueBeds[] = {{{-11, -66}, {-2, -8}}, {{-11, 12}, {-2, 70}}, {{25, 62}, {34, 100}}};
    for (const Rect& bed : avenueBeds) {
        addLawn(map, bed);
        // Taking the heading from z varies the trees without random numbers: 17 m further on adds
        // 680 degrees, which leaves each tree turned 40 degrees back from the one before.
        for (float z = bed.min.y + 4; z < bed.max.y; z += treeSpacing)
            addTree(map, at(bed.center().x, z, z * 40), TreeKind::Poplar, 0.8f);
    }
    constexpr Rect cornerBeds[] = {{{-27, -171}, {-12, -144}}, {{36, -171}, {44, -144}}, {{92, -122}, {110, -86}}};
    for (const Rect& bed : cornerBeds) {
        addLawn(map, bed);
        for (float z = bed.min.y + 5; z < bed.max.y; z += treeSpacing)
            addTree(map, at(bed.center().x, z, z * 40), TreeKind::Oak);
    }
    // Offset along the world's axes from the position alone, so it suits only lanes that run along
    // z.
    for (const Place& lane : {fullWall, offsetWall})
        addLawn(map, Rect::fromSize({lane.position.x - 13, lane.position.z - 155}, {6, 130}));
}

void addBuildings(Object& map) {
    // Buildings extend from their front wall along their own z. Heading 0 here, and 180 at the
    // south end, put the fronts towards the yard and the bulk away from it.
    const float north = yardArea.max.y + 2;
    addHangar(map, at(-44, north), {56, 10, 28}, Livery::orange, "CRASH LAB");
    addOfficeBlock(map, at(12, north + 4), {36, 15, 18}, Livery::orange);
    addControlTower(map, at(42, north + 12), 26);
    addHangar(map, at(80, north), {44, 9, 28}, Livery::blue, "BODY SHOP");

    const float south = yardArea.min.y - 4;
    addHangar(map, at(12, south, 180), {42, 9, 26}, Livery::orange, "DENTWORKS");
    addHangar(map, at(-46, south, 180), {32, 8, 26}, Livery::teal, "STORES");
    addOfficeBlock(map, at(62, south, 180), {30, 8, 16}, Livery::blue);
    addContainer(map, at(96, south - 4, 180), Livery::red);
    addContainer(map, at(97, south - 7, 180), Livery::teal);
    // Raised by a container's height, 2.6 m, and set between the two below so that it lies across
    // both.
    addContainer(map, at(96.5f, south - 5, 174).moved({0, 2.6f, 0}), Livery::yellow);
}

} // namespace

void addYard(Object& map, Object& props, Terrain& land) {
    addFloor(map, land);
    addCrashLanes(map);
    addAvenue(map, props);
    addJumps(map, props);
    addHandlingCourse(map, props);
    addGreenery(map);
    addBuildings(map);
}

} // namespace content::gridmap
