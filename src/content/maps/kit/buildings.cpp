/*
 * Builds the larger structures of a map out of simple solids, and adds each to the scene with a
 * much plainer collider. Walled buildings share one frame: the ground at y = 0, the front wall at
 * z = 0 and the depth running along z, centred on x. Hangars and office blocks hand over a
 * function that makes their shape, which is called once for the detailed mesh and once for the
 * distant one. The tower crane is the one that moves: its parts are joined by scripts that refer
 * to one another, so the slewing top must be in place before the trolley, and the trolley before
 * the hook and cable.
 */
#include "content/maps/kit/buildings.hpp"

#include "engine/physics/collider.hpp"
#include "engine/render/effects/lens_flare.hpp"
#include "engine/render/lod_group.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/cameras/helpers/by_distance.hpp"
#include "game/cameras/helpers/facing.hpp"
#include "game/cameras/helpers/followers.hpp"
#include "game/cameras/helpers/motions.hpp"
#include "game/vehicles/parts/part_companions.hpp"

#include <fmt/format.h>

namespace content {

using namespace engine;

namespace {

// Shapes and colliders start 0.3 m below the ground, so that no gap shows under them where it is
// uneven.
constexpr Vec3 footing{0, -0.3f, 0};
constexpr Color roofColor = Color::hex(0xAEB6BE);
constexpr Color plinthColor = Color::hex(0xA9ABAE);
/// Metres within which a building shows its window frames, fins and door slats; beyond, a plainer shape of the same
/// bulk and colours stands in for it.
constexpr float detailReach = 150;

/// A box that stands `proud` of all four walls of a building, between two heights.
MeshBuilder belt(Vec3 size, float from, float to, float proud) {
    // `block` stands on its point, so `from` is the underside. With `proud` at 0 this is the plain
    // bulk of the building; otherwise it sticks out equally on all sides, the front face lying at
    // z = -proud.
    return block({size.x + 2 * proud, to - from, size.z + 2 * proud}, {0, from, size.z / 2});
}

/// Glass all round a building, with mullions unless it is seen from afar.
MeshBuilder windowBand(Vec3 size, float from, float to, Color frameColor, bool framed = true) {
    // A target only: the panes are stretched or squeezed to fit the wall evenly.
    constexpr float paneWidth = 3;
    if (!framed)
        return belt(size, from, to, 0.06f).slot(Stuff::Glazing);
    MeshBuilder mullions;
    // The corner posts are 0.4 m thick and are made on the right, then mirrored to the left.
    for (const float z : {0.f, size.z})
        mullions.add(block({0.4f, to - from, 0.4f}, {size.x / 2, from, z}).addMirrorImage());
    // Each of the others is a fin through the whole building, which shows on two walls.
    const int across = roundToInt(size.x / paneWidth);
    // From 1 to `across` - 1, since the corners already have posts. A 44 m wall gives 44 / 3,
    // rounded to 15 panes of 2.93 m. The fins stick out 0.15 m, clear of the glass, which sticks
    // out 0.06 m.
    for (int i = 1; i < across; ++i)
        mullions.add(block({0.16f, to - from, size.z + 0.3f}, {size.x * i / across - size.x / 2, from, size.z / 2}));
    const int deep = roundToInt(size.z / paneWidth);
    for (int i = 1; i < deep; ++i)
        mullions.add(block({size.x + 0.3f, to - from, 0.16f}, {0, from, size.z * i / deep}));
    return belt(size, from, to, 0.06f).slot(Stuff::Glazing).add(madeOf(Stuff::Paint, frameColor, mullions));
}

/// From afar the slats are one panel.
MeshBuilder rollerDoor(Vec2 size, float offset, Color color, bool slatted) {
    constexpr float slat = 0.6f;
    // The dark surround is 0.4 m deep and the slats 0.5 m, so the slats stand 5 cm in front and
    // the surround shows through the gaps between them.
    MeshBuilder door = madeOf(Stuff::Paint, Livery::navy, block({size.x + 0.7f, size.y + 0.4f, 0.4f}, {offset, 0, 0}));
    // The panel is cut to whole slats so that its height matches the slatted door's: 4.8 / 0.6
    // gives 8 slats. The 0.02 keeps a quotient that lands just under 8 from being rounded down to
    // 7.
    if (!slatted)
        door.add(madeOf(Stuff::Paint, color,
                        block({size.x, floorToInt(size.y / slat + 0.02f) * slat, 0.5f}, {offset, 0, 0})));
    // The 0.01 lets the last slat in although `y` gathers rounding errors: at 4.2 m it ends at 4.8
    // m, exactly the door's height.
    for (float y = 0; slatted && y + slat <= size.y + 0.01f; y += slat)
        door.add(madeOf(Stuff::Paint, color, block({size.x, slat - 0.05f, 0.5f}, {offset, y, 0})));
    for (const float side : {-1.f, 1.f})
        door.add(block({0.36f, 1.4f, 0.6f}, {offset + side * (size.x / 2 + 0.2f), 0, 0}).slot(Stuff::Hazard));
    return door;
}

/// The line of a curved roof over walls `width` apart, from right to left.
Outline arch(float width, float eaves, float rise) {
    // The curve is a parabola of 12 straight pieces, so 13 points.
    constexpr int steps = 12;
    Outline line;
    for (int i = 0; i <= steps; ++i) {
        // Runs from 1 at the right wall to -1 at the left. At 3 steps it is 0.5, where the roof
        // has reached 1 - 0.25 = 0.75 of its rise; at both walls the rise is 0.
        const float across = 1 - 2.f * i / steps;
        line.emplace_back(across * width / 2, eaves + rise * (1 - across * across));
    }
    return line;
}

Object& addSolidBuilding(Object& map, std::string name, MeshBuilder shape, const Place& place, Vec3 size) {
    Object& building = addScenery(map, std::move(name), std::move(shape), place);
    // One box stands for the whole building. Subtracting the negative footing makes it 0.3 m
    // taller, so a building 10 m high is solid from -0.3 to 10 m. It ends at `size.y`: a curved
    // roof or anything else above that is not part of it.
    addSolidBlock(building, size - footing, footing + Axis::forward * size.z / 2.f);
    return building;
}

/// `shape(true)` near, `shape(false)` from afar.
Object& addSolidBuilding(Object& map, std::string name, FunctionRef<MeshBuilder(bool fine)> shape, const Place& place,
                         Vec3 size) {
    // The MeshBuilder from `shape(true)` selects the overload above, which also adds the collider,
    // so there is one collider however the building is drawn. Both calls to `shape` are over
    // before this returns, so a lambda that refers to the caller's locals will do.
    Object& building = addSolidBuilding(map, std::move(name), shape(true), place, size);
    // A child of the building, so it takes the same pose without being given one.
    Object& afar = addScenery(building, "From afar", shape(false));
    addLevels(building, detailReach, building.require<MeshRenderer>(), afar.require<MeshRenderer>());
    return building;
}

void addTextOnBothSides(Object& map, const std::string& text, const Place& middle, float thickness, float size) {
    // Text at heading 0 is read from the -z side; the copy on the far side is turned by 180
    // degrees so that it doesn't read backwards.
    addSignText(map, text, middle.moved({0, 0, -thickness / 2}), size);
    addSignText(map, text, middle.moved({0, 0, thickness / 2}, 180), size);
}

/// A square lattice girder from the origin along x.
MeshBuilder girder(float length, float side) {
    // Whole bays only: a length of 46 and a side of 1.8 give 26 bays of 1.77 m. The length must be
    // at least half the side, or there would be no bays to divide by.
    const int bays = roundToInt(length / side);
    const float bay = length / bays;
    // One face is a single corner bar and its zigzag. Four copies round the x axis supply the
    // other three bars, which is why only one is made here.
    MeshBuilder face = rod(Vec3(0, side, side) / 2.f, {length, side / 2, side / 2}, 0.07f, 5);
    for (int i = 0; i < bays; ++i) {
        // The sign flips with each bay, so every diagonal starts at the height where the last one
        // ended.
        const float rise = (i % 2 ? side : -side) / 2;
        face.add(rod({i * bay, rise, side / 2}, {(i + 1) * bay, -rise, side / 2}, 0.04f, 3));
    }
    return face.repeatAround(Axis::right, 4);
}

} // namespace

void addHangar(Object& map, const Place& place, Vec3 size, Color color, std::string name) {
    constexpr Vec2 doorSize{6, 4.8f};
    constexpr float doorSpacing = 10;
    // The height of the gable over the walls: 7.28 m on a hangar 56 m wide.
    const float rise = size.x * 0.13f;
    const Vec3 middle(0, 0, size.z / 2);

    const auto hall = [&](bool fine) {
        MeshBuilder shape = madeOf(Stuff::Cladding, Livery::white, belt(size, 0, size.y, 0));
        // An extrusion is centred on its own depth, so it is moved back by half the hangar's to
        // line up with the walls.
        shape.add(madeOf(Stuff::Cladding, color, extrusion(arch(size.x, size.y, rise), size.z).move(middle)));
        // The roof overhangs the walls by 0.6 m at each side and 0.8 m at the front and back.
        shape.add(madeOf(Stuff::Paint, roofColor,
                         extrusion(band(arch(size.x + 1.2f, size.y, rise + 0.2f), 0.4f), size.z + 1.6f).move(middle)));
        shape.add(madeOf(Stuff::Concrete, plinthColor, belt(size, footing.y, 1.1f, 0.1f)));
        // The doors' surrounds reach up to 5.2 m, so the walls have to be at least 7.2 m high for
        // the windows to stay clear of them.
        shape.add(windowBand(size, size.y - 2, size.y - 0.7f, Livery::white, fine));
        // One door for each full 10 m of width but never none, centred as a row: 44 m gives four
        // doors, at -15, -5, 5 and 15.
        const int doors = std::max(1, floorToInt(size.x / doorSpacing));
        for (int i = 0; i < doors; ++i)
            shape.add(rollerDoor(doorSize, (i - (doors - 1) / 2.f) * doorSpacing, color, fine));
        return shape;
    };
    addSolidBuilding(map, "Hangar", hall, place, size);
    // The sign is sized by the gable and not by the walls, and sits 5 cm in front so that it
    // doesn't flicker against the cladding.
    if (!name.empty())
        addSignText(map, std::move(name), place.moved({0, size.y + rise * 0.38f, -0.05f}), rise * 0.52f);
}

void addOfficeBlock(Object& map, const Place& place, Vec3 size, Color color) {
    constexpr float storey = 3.6f;
    const auto house = [&](bool fine) {
        MeshBuilder shape = madeOf(Stuff::Concrete, Color::white, belt(size, footing.y, size.y, 0));
        // Only storeys that fit whole get windows: at 15 m high there are four, the top one ending
        // at 14.4 m.
        for (float floor = 0; floor + storey <= size.y; floor += storey)
            shape.add(windowBand(size, floor + 1.1f, floor + 2.9f, Livery::navy, fine));
        shape.add(madeOf(Stuff::Paint, color, belt(size, size.y - 0.4f, size.y + 0.4f, 0.35f)));

        // The stair tower is a quarter of the width left of the middle. It stands 0.3 m in front
        // of the wall and 2.4 m above the roof, and its strip of glass sticks out another 0.1 m.
        const float stairsAt = size.x * -0.25f;
        shape.add(madeOf(Stuff::Cladding, color, block({5, size.y + 2.4f, 5}, {stairsAt, 0, 2.2f})));
        shape.add(block({2.2f, size.y, 0.2f}, {stairsAt, 0, -0.3f}).slot(Stuff::Glazing));
        shape.add(madeOf(Stuff::Cladding, Livery::grey, block({4, 1.8f, 3}, {size.x * 0.2f, size.y, size.z / 2})));
        return shape;
    };
    addSolidBuilding(map, "Office block", house, place, size);
}

void addTower(Object& map, const Place& place, Vec3 size, Color color) {
    constexpr float storey = 3.6f;
    constexpr float finSpacing = 4.5f;
    MeshBuilder tower = belt(size, footing.y, size.y, 0).slot(Stuff::Glazing);
    // Starts at the first floor above the ground and stops a metre short of the top, so that no
    // slab runs into the parapet, which starts 0.4 m below it.
    for (float floor = storey; floor < size.y - 1; floor += storey)
        tower.add(madeOf(Stuff::Concrete, color, belt(size, floor - 0.55f, floor + 0.35f, 0.08f)));
    // Fins through the whole tower, which show on two walls each.
    MeshBuilder fins;
    const int across = roundToInt(size.x / finSpacing);
    for (int i = 1; i < across; ++i)
        fins.add(block({0.3f, size.y, size.z + 0.3f}, {size.x * i / across - size.x / 2, 0, size.z / 2}));
    const int deep = roundToInt(size.z / finSpacing);
    for (int i = 1; i < deep; ++i)
        fins.add(block({size.x + 0.3f, size.y, 0.3f}, {0, 0, size.z * i / deep}));
    tower.add(madeOf(Stuff::Concrete, color, fins));
    tower.add(madeOf(Stuff::Paint, Livery::grey, belt(size, size.y - 0.4f, size.y + 0.8f, 0.3f)));
    tower.add(madeOf(Stuff::Cladding, Livery::grey, block({size.x * 0.4f, 3, size.z * 0.4f}, {0, size.y, size.z / 2})));
    // A finished mesh is passed here and not a function, so the tower looks the same at every
    // distance.
    addSolidBuilding(map, "Tower", tower, place, size);
}

void addContainer(Object& map, const Place& place, Color color) {
    constexpr Vec3 size{12, 2.6f, 2.45f};
    MeshBuilder frame = belt(size, 0, 0.18f, 0.03f).add(belt(size, size.y - 0.15f, size.y + 0.01f, 0.03f));
    // Set in by 0.07 m and 0.22 m thick, so the corner posts stick out 0.04 m, a little more than
    // the rails at top and bottom.
    for (const float z : {0.07f, size.z - 0.07f})
        frame.add(block({0.22f, size.y, 0.22f}, {size.x / 2 - 0.07f, 0, z}).addMirrorImage());
    MeshBuilder container = madeOf(Stuff::Cladding, color, belt(size, 0, size.y, 0));
    // The frame is a darker shade of the container's colour; `withAlpha` keeps it opaque whatever
    // the scaling does to the alpha.
    container.add(madeOf(Stuff::Paint, (color * 0.75f).withAlpha(1), frame));
    addSolidBuilding(map, "Container", container, place, size);
}

void addControlTower(Object& map, const Place& place, float height) {
    constexpr int sides = 8;
    constexpr float shaft = 3;
    // Profiles are pairs of radius and height, with heights counted from the cabin's level, so
    // `height` raises the cabin and only the shaft grows longer.
    const auto turned = [&](Outline profile) { return lathe(profile, sides, 10).move({0, height, 0}); };
    // The `-height` cancels the lift in `turned`, which brings the shaft's foot to 0.3 m below the
    // ground.
    MeshBuilder tower = madeOf(Stuff::Concrete, Color::white, turned({{shaft, footing.y - height}, {2.3f, -3}}));
    // Each part starts at the radius and height where the one below it ends: the shaft at 2.3 and
    // -3, the bowl at 5 and 0.6, the glass at 5.9 and 3.8 under the roof. Move such a point in
    // both profiles, or a gap opens.
    tower.add(madeOf(Stuff::Paint, Livery::orange, turned({{2.3f, -3}, {5.6f, -0.6f}, {5.6f, 0.6f}, {5, 0.6f}})));
    tower.add(turned({{5, 0.6f}, {5.9f, 3.8f}}).slot(Stuff::Glazing));
    tower.add(madeOf(Stuff::Paint, Livery::white, turned({{0, 3.8f}, {6.6f, 3.8f}, {6.6f, 4.4f}, {0, 5.4f}})));
    // The bars follow the slope of the glass, from radius 5 to 5.9, and have to change with it.
    tower.add(madeOf(Stuff::Paint, Livery::navy,
                     rod({5, height + 0.6f, 0}, {5.9f, height + 3.8f, 0}, 0.13f, 4).repeatAround(Axis::up, sides)));
    tower.add(madeOf(Stuff::Paint, Livery::red, turned({{0.16f, 5}, {0.05f, 12}})));
    // The capsule is centred on the foot, so half of it is underground: for a height of 26 it runs
    // from -26 to 26. That keeps its rounded end away from the ground, where cars meet the full
    // radius.
    addScenery(map, "Control tower", tower, place).add<CapsuleCollider>(shaft, 2 * height);
}

void addGrandstand(Object& map, const Place& place, float width) {
    constexpr int rows = 7;
    constexpr Vec2 step{1.1f, 0.6f}; // Deep and high.
    constexpr float front = 1.4f;
    constexpr float roof = 9;
    // The width must be at least 4 m, or this rounds to 0 and the next line divides by it.
    const int bays = roundToInt(width / 8);
    const float bay = width / bays;

    MeshBuilder stand;
    for (int row = 0; row < rows; ++row) {
        const float top = front + row * step.y;
        const float z = (row + 0.5f) * step.x;
        // Each row is a solid block down to the footing, not just a step. The tops rise from 1.4 m
        // in the first row to 5 m in the seventh.
        stand.add(madeOf(Stuff::Concrete, Color::white, block({width, top - footing.y, step.x}, {0, footing.y, z})));
        for (int i = 0; i < bays; ++i)
            stand.add(madeOf(Stuff::Paint, i % 2 ? Livery::orange : Livery::blue,
                             block({bay - 1.2f, 0.42f, 0.45f}, {(i + 0.5f) * bay - width / 2, top, z + 0.25f})));
    }
    const float back = rows * step.x;
    // One more post than there are bays, to close both ends.
    for (int i = 0; i <= bays; ++i) {
        const float x = i * bay - width / 2;
        stand.add(madeOf(
            Stuff::Paint, Livery::navy,
            block({0.3f, roof - 0.6f, 0.4f}, {x, 0, back}).add(rod({x, roof - 3, back}, {x, roof, 1.5f}, 0.1f, 4))));
    }
    stand.add(madeOf(Stuff::Paint, Livery::white,
                     box({width + 2, 0.25f, back + 2.5f}).turn({8, 0, 0}).move({0, roof - 0.1f, back / 2 - 0.4f})));
    // The box is only as high as the middle of the slope, 1.4 + 7 * 0.6 / 2 = 3.5 m, and leaves
    // out the posts and the roof.
    addSolidBuilding(map, "Grandstand", stand, place, {width, front + rows * step.y / 2, back});
}

void addGantry(Object& map, const Place& place, float span, const std::string& text) {
    constexpr float beamHeight = 7.2f;
    constexpr float side = 1.1f;
    constexpr Vec3 pier{1.8f, 1.8f, 1.8f};
    // 0.3 m deeper than the beam, so that the board covers it at the front and back. The neon tube
    // on the yard's gantry is placed by these measures.
    const Vec3 board(span * 0.72f, 2.1f, side + 0.3f);
    const Vec3 foot(span / 2, footing.y, 0);

    // Only the right half is built: one leg, a girder turned upright, and the beam from the middle
    // outwards.
    MeshBuilder leg = girder(beamHeight + side / 2, side).turn({0, 0, 90}).move({foot.x, 0, 0});
    leg.add(girder(span / 2 + side / 2, side).move({0, beamHeight, 0}));
    MeshBuilder gantry = madeOf(Stuff::Paint, Livery::white, leg);
    // The mirroring applies to all that the gantry holds so far: leg, half beam and pier. The
    // board spans both halves already, so it has to be added after this.
    gantry.add(block(pier, foot).slot(Stuff::Hazard)).addMirrorImage();
    gantry.add(madeOf(Stuff::Paint, Livery::navy, box(board).move({0, beamHeight, 0})));
    gantry.add(
        madeOf(Stuff::Paint, Livery::orange, block({board.x, 0.2f, board.z}, {0, beamHeight - board.y / 2 - 0.2f, 0})));

    Object& object = addScenery(map, "Gantry", gantry, place);
    // Just the piers and the legs are solid; nothing is added for the beam and the board overhead.
    for (const float x : {-foot.x, foot.x}) {
        addSolidBlock(object, pier, {x, foot.y, 0});
        addSolidBlock(object, {side, beamHeight, side}, {x, 0, 0});
    }
    // Leaves as much room beside the text as above and below it. For a span of 21 m the board is
    // 15.12 m wide, and the text gets 15.12 - 0.85 = 14.27 m.
    const float margin = board.y - 1.25f;
    addTextOnBothSides(map, text, place.moved({0, beamHeight, 0}), board.z,
                       signTextSize(text, 1.25f, board.x - margin));
}

void addSignboard(Object& map, const Place& place, Vec2 size, const std::string& text, Color color) {
    constexpr float legs = 2.2f;
    constexpr float thickness = 0.16f;
    const Vec3 middle(0, legs + size.y / 2, 0);
    MeshBuilder sign = madeOf(Stuff::Paint, Livery::grey,
                              block({0.1f, legs - footing.y, 0.1f}, {size.x * 0.35f, footing.y, 0}).addMirrorImage());
    // Half as thick as the coloured panel and 0.08 m larger all round, so it shows as a white
    // border on both faces.
    sign.add(madeOf(Stuff::Paint, Livery::white, box({size + 0.16f, thickness / 2}).move(middle)));
    sign.add(madeOf(Stuff::Paint, color, box({size, thickness}).move(middle)));
    addScenery(map, "Signboard", sign, place);
    const float letters = size.y * 0.58f;
    // The margin is the height that the letters leave over: on a board of 4 by 1.2 m they are 0.7
    // m high and have 3.5 m of width.
    addTextOnBothSides(map, text, place.moved(middle), thickness,
                       signTextSize(text, letters, size.x - (size.y - letters)));
}

void addLampPost(Object& map, const Place& place) {
    constexpr float height = 10;
    constexpr float radius = 0.16f;
    MeshBuilder post = lathe({{radius, footing.y}, {0.08f, height}}, 6, 70);
    // The slot is set on the post and the arm together, so the lamp's head must be added after it
    // to keep its own paint.
    post.add(rod({0, height - 0.05f, 0}, {0, height + 0.35f, 1.8f}, 0.06f, 4)).slot(Stuff::Steel);
    post.add(madeOf(Stuff::Paint, Livery::navy, block({0.45f, 0.16f, 1.1f}, {0, height + 0.28f, 2.2f})));
    // Reaches from 1 m below the ground to the top of the post, so that the capsule's rounded
    // lower end is buried.
    addScenery(map, "Lamp post", post, place)
        .add<CapsuleCollider>(radius, height + 1, 1, Vec3(0, height / 2 - 0.5f, 0));
}

void addWindTurbine(Object& map, const Place& place, float bladeAngle) {
    constexpr float height = 78;
    constexpr float radius = 2.4f;
    const Outline blade{{-0.7f, 0}, {0.7f, 0}, {2.6f, 8}, {0.2f, 42}, {-0.5f, 42}};
    // The mast goes 6 m into the ground, which covers a slope under its wide foot.
    MeshBuilder turbine = lathe({{radius, -6}, {1.3f, height}}, 8, 70);
    turbine.add(roundedBox({3.6f, 3.6f, 10}, 1, 0).move({0, height, 0}));
    // The order matters: the three blades are set round the origin and turned there, and only then
    // moved to the hub at the front of the housing. Turned after the move, the rotor would swing
    // round the mast's foot. The tips pass 78 - 42 = 36 m above the ground.
    turbine.add(extrusion(blade, 0.6f).repeatAround(Axis::forward, 3).turn({0, 0, bladeAngle}).move({0, height, -5}));
    // Twice the height and centred on the foot, as for the control tower.
    addScenery(map, "Wind turbine", madeOf(Stuff::Matte, Color::white, turbine), place)
        .add<CapsuleCollider>(radius, 2 * height);
}

namespace {

constexpr Color craneColor = Livery::yellow;

constexpr float craneDetailReach = 300; ///< Metres within which its small parts are drawn.

/// Drawn only within `craneDetailReach` of the camera.
void showNearBy(Object& object, const std::vector<Renderer*>& renderers) {
    object.add<LodGroup>().addLevel(craneDetailReach, renderers);
}

// The measures depend on one another: `farthestHook` must stay under `jib`, and `drop` well under
// `height`. As set, the hook block hangs 46 - 1.35 - 24 = 20.65 m above the ground.
struct CraneSize {
    float height = 46;       ///< Metres from the foot to the top of the mast.
    float side = 1.8f;       ///< Metres across the mast and the jib.
    float jib = 42;          ///< Metres from the mast to the jib's tip.
    float counterJib = 13;   ///< Metres behind the mast.
    float nearestHook = 9;   ///< Metres from the mast that the trolley comes in to,
    float farthestHook = 38; ///< and runs out to.
    float drop = 24;         ///< Metres of cable under the trolley.
};

/// The mast, fine near by and a plain box from afar, by the distance of `eye`.
void addCraneMast(Object& crane, const CraneSize& size, Transform& eye) {
    constexpr float fineWithin = 260; // Metres: beyond, its lattice is under a pixel wide.
    Object& mast = crane.addChild("Mast");
    const MeshBuilder lattice = girder(size.height, size.side).turn({0, 0, 90}).move({size.side / 2, 0, 0});
    Object& fine = addScenery(mast, "Lattice", madeOf(Stuff::Paint, craneColor, lattice));
    Object& plain = addScenery(
        mast, "Plain", madeOf(Stuff::Paint, craneColor, block(Vec3(size.side * 0.8f, size.height, size.side * 0.8f))));
    auto& levels = mast.add<game::MapLODs>();
    levels.cam = eye;
    levels.HighLODs = {fine.transform()};
    levels.LowLODs = {plain.transform()};
    levels.poses = {crane.transform()};
    levels.minDist = fineWithin;
    levels.local = true;
}

/// The jib and the counter-jib with its weights and the cab, in three levels that the distance of the main camera
/// picks: a lattice, then solid beams, then the beams alone.
void addCraneJib(Object& top, const CraneSize& size) {
    const auto beams = [&](bool lattice, bool dressed) {
        // The beams are slimmer than the mast, at 1.35 m. Other parts repeat the 0.75 to find
        // their underside.
        const float boom = size.side * 0.75f;
        // Either way the top of the beams lies at y = 0, the top of the mast. A girder is centred
        // on its axis and so drops by half its thickness, while a block stands on its point and
        // drops by all of it. The single block is 55 m long and centred at 14.5, so it spans the
        // same -13 to 42 as the two girders.
        MeshBuilder shape =
            lattice ? girder(size.jib, boom)
                          .move({0, -boom / 2, 0})
                          .add(girder(size.counterJib, boom).turn({0, 180, 0}).move({0, -boom / 2, 0}))
                    : block({size.jib + size.counterJib, boom, boom}, {(size.jib - size.counterJib) / 2, -boom, 0});
        MeshBuilder crane = madeOf(Stuff::Paint, craneColor, std::move(shape));
        // The apex over the mast, with ties to both tips.
        const Vec3 apex(0, 7, 0);
        crane.add(madeOf(Stuff::Paint, craneColor, rod({-1, 0, 0}, apex, 0.2f, 4).add(rod({1, 0, 0}, apex, 0.2f, 4))));
        if (dressed) {
            crane.add(madeOf(
                Stuff::Steel, Livery::grey,
                rod(apex, {size.jib * 0.7f, 0, 0}, 0.05f, 3).add(rod(apex, {-size.counterJib, 0, 0}, 0.05f, 3))));
            // The weights hang flush under the counter-jib, their tops at its underside.
            crane.add(madeOf(Stuff::Concrete, Livery::grey,
                             block({3, 2.4f, size.side + 0.4f}, {-size.counterJib + 2, -size.side * 0.75f - 2.4f, 0})));
            crane.add(madeOf(Stuff::Cladding, Livery::white, block({2.2f, 2.2f, 1.8f}, {1.2f, -2.6f, size.side})));
            crane.add(madeOf(Stuff::Glazing, Color::white, block({2, 1.1f, 0.1f}, {1.2f, -1.7f, size.side + 0.9f})));
        }
        return SceneryModel(crane);
    };
    Object& jib = top.addChild("Jib");
    auto& levels = jib.add<LodGroup>();
    const std::array looks{beams(true, true), beams(false, true), beams(false, false)};
    // No level has a limit of its own, which leaves the choice to the two distances given to the
    // chooser below.
    for (std::size_t level = 0; level < looks.size(); ++level)
        levels.addLevel(infinity, {&looks[level].addTo(jib.addChild(fmt::format("Level {}", level)))});
    auto& chooser = jib.add<game::LODManager>();
    chooser.lodGroup = levels;
    chooser.transform_position = top.transform();
    chooser.lod1Dist = 140;
    // The ties, weights and cab go at the same distance as the trolley, hook and floodlight.
    chooser.lod2Dist = craneDetailReach;

    // A warning lamp on the apex, for aircraft, that glows brighter as the camera comes near.
    Object& lamp = top.addChild("Warning lamp");
    lamp.transform().setLocalPosition({0, 7.3f, 0});
    auto& flare = lamp.add<LensFlare>();
    flare.color = Livery::red;
    flare.size = 1.4f;
    lamp.add<game::LensFlareReduceBrightByDistance>().maxDistance = 300;
}

/// It hangs under the jib looking along it, and dips towards what `watched` stands over.
void addCraneFloodlight(Object& top, Transform& watched) {
    Object& mount = top.addChild("Floodlight mount");
    // Just below the beams, and turned by 90 degrees so that its forward points along the jib.
    mount.transform().setLocalPose({{4, -1.6f, 0}, fromEuler(0, 90, 0)});
    // A separate object from the mount, so that the script that aims it leaves the mount's heading
    // along the jib alone.
    Object& light = mount.addChild("Floodlight");
    MeshBuilder lamp = madeOf(Stuff::Paint, Livery::black, block({0.9f, 0.7f, 0.5f}, {0, -0.35f, -0.25f}));
    lamp.add(madeOf(Stuff::Glazing, Color::white, block({0.8f, 0.6f, 0.05f}, {0, -0.3f, 0})));
    MeshRenderer& housing = SceneryModel(lamp).addTo(light);
    Object& glare = light.addChild("Glare");
    glare.transform().setLocalPosition({0, 0, 0.1f});
    auto& flare = glare.add<LensFlare>();
    flare.color = Color::hex(0xFFF4D8);
    flare.size = 2.5f;
    flare.beams = true;
    // The flare is listed with the housing so that both vanish together; otherwise the glare would
    // hang in the air without a lamp.
    showNearBy(light, {&housing, &flare});
    light.add<game::lookAtX>().target = watched;
}

/// The trolley runs out and back along the jib; the hook hangs on its own and is drawn after it, so that it trails
/// behind as the trolley and the jib move, and the cable runs from the trolley to wherever the hook is.
void addCraneHook(Object& machinery, Object& top, const CraneSize& size) {
    constexpr float roundTrip = 50; // Seconds out and back.
    Object& trolley = top.addChild("Trolley");
    // The same distance as the curve's first key, so the trolley doesn't jump when the animation
    // starts.
    trolley.transform().setLocalPosition({size.nearestHook, -size.side * 0.75f, 0});
    showNearBy(trolley,
               {&SceneryModel(madeOf(Stuff::Paint, Livery::grey, block({1.6f, 0.6f, size.side + 0.3f}, {0, -0.6f, 0})))
                     .addTo(trolley)});
    auto& run = trolley.add<game::fixedAnimation>();
    // The first and last keys are equal, so the run repeats without a break. Each way is 29 m in
    // 25 seconds.
    run.curve = Curve::smooth({{0, size.nearestHook}, {0.5f, size.farthestHook}, {1, size.nearestHook}});
    run.speed = 1 / roundTrip;
    // Read after the trolley has been placed, since it has to carry the height under the jib.
    run.localPos = trolley.transform().localPosition();

    // It starts where the trolley is, so that it is drawn to the trolley however near it comes.
    Object& hook = machinery.addChild("Crane hook");
    // A world position, so the crane, its top and the trolley must all have been placed by now.
    // The hook is a child of `machinery` because under the top it would be swept round rigidly
    // with the jib.
    hook.transform().setPosition(trolley.transform().position());
    Object& hookBlock = hook.addChild("Hook block");
    // The hook object itself stays level with the trolley and only this block hangs below, so the
    // pull between the two is purely sideways when they drift apart.
    hookBlock.transform().setLocalPosition({0, -size.drop, 0});
    MeshBuilder shape = madeOf(Stuff::Paint, Livery::orange, roundedBox({0.9f, 1.2f, 0.5f}, 0.2f).move({0, 0.6f, 0}));
    shape.add(madeOf(Stuff::Steel, Livery::grey, torus(0.28f, 0.07f, 12, 5).turn({90, 0, 0}).move({0, -0.1f, 0})));
    showNearBy(hookBlock, {&SceneryModel(shape).addTo(hookBlock)});
    auto& pull = hook.add<game::dualSpringJoint>();
    pull.connectedTransform = trolley.transform();
    pull.springStrength = 0.02f;
    pull.maxDistance = 8;

    Object& cable = trolley.addChild("Cable");
    cable.transform().setLocalPosition({0, -0.6f, 0});
    // Modelled along z from its upper end, because the script below turns its forward towards the
    // hook block. Its length is fixed: the block is 23.4 m away when it hangs straight and 23.74 m
    // when it trails by 4 m.
    showNearBy(cable,
               {&SceneryModel(madeOf(Stuff::Steel, Livery::black, rod({}, {0, 0, size.drop}, 0.04f, 3))).addTo(cable)});
    cable.add<game::lookAtForward>().at = hookBlock.transform();
}

} // namespace

void addTowerCrane(Object& machinery, const Place& place, Transform& eye) {
    constexpr float slewing = 2.5f; // Degrees a second.
    const CraneSize size;
    Object& crane = addPlaced(machinery, "Tower crane", place);
    addCraneMast(crane, size, eye);
    addScenery(crane, "Base", madeOf(Stuff::Concrete, plinthColor, block({6, 1, 6}, footing)));
    // Only the mast is solid; the jib, the trolley and the hook get no collider.
    addSolidBlock(crane, {size.side, size.height, size.side});

    Object& top = crane.addChild("Slewing unit");
    top.transform().setLocalPosition({0, size.height, 0});
    // At 2.5 degrees a second, a full turn takes 144 seconds.
    top.add<game::RotateBehaviourFixed>().RotationAmount = {0, slewing, 0};
    addCraneJib(top, size);

    // What the floodlight watches: the player's car, whichever it is.
    Object& watch = machinery.addChild("Crane's watch");
    // Copying late in the frame takes the position after the car has moved, so the floodlight
    // doesn't lag behind it.
    watch.add<game::copyPos>().lateUpdate = true;
    addCraneFloodlight(top, watch.transform());
    addCraneHook(machinery, top, size);
}

} // namespace content
