/*
 * Builds what lies beneath a car's skin, from the floor and wheel wells to the engine and fuel
 * tank. Heights and widths are sampled from the skin along the car and drawn in a little, so that
 * parts follow the body without showing through it. The structure is one half, from x = 0
 * outwards, while the engine, radiator and tank span the full width. Sheets are described as pairs
 * of end points by position along the car, and a shared helper turns them into two-sided grids
 * whose fineness depends on the level of detail.
 */
#include "content/cars/body/chassis.hpp"

#include "content/meshes/shapes.hpp"

namespace content {

using namespace engine;

namespace {

constexpr Coat underseal = matte(0x161618);
constexpr Coat carpet = matte(0x1D1E21);
constexpr Coat primer = matte(0x3C3F45);
constexpr Coat plastic = matte(0x1A1B1D);
constexpr Coat alloy = metal(0x8F9297);

// In metres.
constexpr float clearance = 0.035f; ///< Between the skin and what is under it.
constexpr float steeringRoom = 0.13f;
constexpr float meshSize = 0.3f;

} // namespace

// wellX_ is the inner wall of the wheel wells: the wheel's inner face less room to steer. A track
// of 1.5 and a width of 0.2 give 0.65 - 0.13 = 0.52. Asking the skin for its sill at plus or minus
// infinity gives the car's front or rear end.
Chassis::Chassis(const CarRecord& car, const BodySkin& skin, CarDetail detail)
    : car_(car), skin_(skin), full_(detail == CarDetail::Full), floorY_(skin.sill(0).y + 0.02f),
      wellX_((car.wheels.track - car.wheels.width) / 2 - steeringRoom),
      firewallZ_(car.shape.cowl().x - car.shape.nose.screenBow - 0.02f), radiatorZ_(skin.sill(infinity).z - 0.08f) {}

MeshBuilder Chassis::structure() const {
    MeshBuilder mesh = carpet(floor());
    for (const float axle : car_.wheels.axles)
        mesh.add(underseal(wheelWell(axle)));
    if (car_.bed)
        mesh.add(loadBed());
    // With less detail a single box stands in for everything in front of the firewall, and the
    // parts below are left out.
    if (!full_)
        return mesh.add(
            primer(box(Bounds{{0, floorY_ + 0.1f, firewallZ_}, {wellX_, roomUnderHood(radiatorZ_), radiatorZ_}})));
    mesh.add(carpet(bulkhead(firewallZ_))).add(carpet(bulkhead(car_.cabin.rear))).add(carpet(parcelShelf()));
    mesh.add(underside())
        .add(engineBay())
        .add(bootTub())
        .add(crashBeam(BodyView::Front))
        .add(crashBeam(BodyView::Rear));
    // doorPillar() follows doorLines[1], so it needs that line to exist, and is built when there
    // is another line behind it.
    return car_.doorLines.size() > 2 ? mesh.add(doorPillar()) : mesh;
}

MeshBuilder Chassis::floor() const {
    // `across` gets the sill's half width at a row and returns the span of x that the floor covers
    // there, so a strip can narrow with the body.
    const auto strip = [&](float front, float rear, FunctionRef<Vec2(float)> across) {
        return sheetMetal(rowsFor(front - rear), [&](float share) {
            const Vec3 edge = skin_.sill(lerp(front, rear, share));
            const Vec2 span = across(edge.x);
            return std::pair(Vec3(span.x, edge.y + 0.02f, edge.z), Vec3(span.y, edge.y + 0.02f, edge.z));
        });
    };
    const WheelLayout& wheels = car_.wheels;
    // The middle strip runs the whole length between the wells and narrows with the nose and tail.
    // The outer strip fills the space from the wells to the sills, and stops at the arches to
    // leave the wheels free.
    MeshBuilder mesh = strip(skin_.sill(infinity).z - clearance, skin_.sill(-infinity).z + clearance,
                             [&](float edge) { return Vec2(0, std::min(wellX_, edge - clearance)); });
    return mesh.add(strip(wheels.axles[0] - wheels.archRadius, wheels.axles[1] + wheels.archRadius,
                          [&](float edge) { return Vec2(wellX_, edge - 0.01f); }));
}

/// What shows when the car is on its roof.  It hangs only a finger's width below the sills.
MeshBuilder Chassis::underside() const {
    // Parts hang from 1.5 cm above the sill's edge, so the 3.4 cm deep pans end 1.9 cm below it.
    const auto under = [&](float x, float z) { return Vec3(x, skin_.sill(z).y + 0.015f, z); };
    const auto run = [&](float x, float front, float rear) {
        Path path;
        // rowsFor() returns at least 2, so rows - 1 cannot be zero.
        for (int row = 0, rows = rowsFor(0.7f * (front - rear)); row < rows; ++row)
            path.push_back(under(x, lerp(front, rear, row / (rows - 1.f))));
        return path;
    };
    const float front = car_.wheels.axles.front(), rear = car_.wheels.axles.back();
    const float tail = skin_.sill(-infinity).z + 0.1f;
    const Outline channel{{0.04f, 0}, {0.03f, -0.022f}, {-0.03f, -0.022f}, {-0.04f, 0}};
    const Outline pan{{0.12f, 0}, {0.09f, -0.034f}, {-0.09f, -0.034f}, {-0.12f, 0}};

    MeshBuilder mesh = primer(sweep(channel, run(wellX_ - 0.07f, radiatorZ_, tail), {.section = Ends::Open}));
    mesh.add(alloy(tube(run(0.07f, front - 0.2f, rear - 0.3f), 0.024f, 5)));
    mesh.add(alloy(sweep(pan, run(0.12f, front + 0.3f, front - 0.25f))));
    // The min keeps this pan at least 15 cm long on a short tail. With the rear axle at -1.3 the
    // run starts at -1.55; a tail of -1.6 alone would end it at -1.5, backwards, so it ends at
    // -1.7.
    mesh.add(alloy(sweep(pan, run(0.18f, rear - 0.25f, std::min(tail + 0.1f, rear - 0.4f)))));
    for (const float axle : car_.wheels.axles) {
        // Each wheel hangs on a V-shaped arm, fixed to the chassis 17 cm before and behind the
        // axle.
        const Vec3 hub(car_.wheels.track / 2 - 0.1f, car_.wheels.radius - 0.06f, axle);
        mesh.add(primer(sweep(channel, {under(0, axle), under(wellX_, axle)}, {.section = Ends::Open})));
        mesh.add(
            primer(tube({under(wellX_ - 0.05f, axle + 0.17f), hub, under(wellX_ - 0.05f, axle - 0.17f)}, 0.02f, 4)));
    }
    return mesh;
}

// The arch is an outline in (z, y): a foot at the sill, a half circle over the axle from front to
// rear, and the other foot. It is used twice, as the lining that runs outwards and as the wall
// that closes the inner side.
MeshBuilder Chassis::wheelWell(float axle) const {
    const WheelLayout& wheels = car_.wheels;
    const float radius = wheels.archRadius + 0.008f;
    const int steps = full_ ? 10 : 4;
    Outline arch{{axle + radius, skin_.sill(axle + radius).y + 0.01f}};
    for (int step = 0; step <= steps; ++step) {
        // With 10 steps the inner corners reach 1.2% past the radius, with 4 steps 8%. The two
        // ends keep the plain radius, to stay above their feet.
        const float angle = pi * step / steps;
        // Out to the corners of a polygon that encloses the arch, so that the lining never shows in the opening.
        const float reach = step == 0 || step == steps ? radius : radius / std::cos(pi / steps / 2);
        arch.push_back(Vec2(axle, wheels.archHeight) + reach * Vec2(std::cos(angle), std::sin(angle)));
    }
    arch.emplace_back(axle - radius, skin_.sill(axle - radius).y + 0.01f);

    // One row for each point of the arch, so that share * last lands on an index. Rounding removes
    // the small error left by the division; another number of rows would skip or repeat corners.
    const int last = static_cast<int>(arch.size()) - 1;
    MeshBuilder mesh = sheetMetal(last + 1, [&](float share) {
        const Vec2 point = arch[roundToInt(share * last)];
        // Stops short of the skin, but not inside wellX_, or the lining would fold back over
        // itself where the body is narrow.
        const float outer = std::max(wellX_, skin_.halfWidth(point.y, point.x) - (full_ ? clearance : 0.012f));
        return std::pair(Vec3(wellX_, point.y, point.x), Vec3(outer, point.y, point.x));
    });
    MeshBuilder wall = polygon(arch).turn({0, -90, 0}).move({wellX_, 0, 0});
    // The wall is a plain polygon with one visible side. With full detail it gets a reversed copy,
    // so that it also shows from the other side.
    if (full_)
        wall.subdivide(1.5f * meshSize).add(MeshBuilder(wall).flip());
    return mesh.add(wall);
}

// A wall across the car, from the floor to the belt line. Within an arch's radius of an axle it is
// split in two: below the arch's top it ends at the wheel well, above it reaches the skin.
MeshBuilder Chassis::bulkhead(float z) const {
    const float bottom = skin_.sill(z).y + 0.02f;
    const float top = skin_.belt(z).y;
    const bool besideWheel =
        std::ranges::any_of(car_.wheels.axles, [&](float axle) { return std::abs(axle - z) < car_.wheels.archRadius; });
    // With an arch centred at 0.33 and a radius of 0.36 the split is at 0.71. Away from the wheels
    // the split is at the bottom, so the upper wall is the whole bulkhead.
    const float archTop = besideWheel ? car_.wheels.archHeight + car_.wheels.archRadius + 0.02f : bottom;
    const auto wall = [&](float from, float to, float widest) {
        return sheetMetal(rowsFor(2 * (to - from)), [&](float share) {
            const float y = lerp(from, to, share);
            return std::pair(Vec3(0, y, z), Vec3(std::min(widest, skin_.halfWidth(y, z) - clearance), y, z));
        });
    };
    // If the arch rises above the belt line, the min shrinks this part to nothing instead of
    // turning it upside down.
    MeshBuilder mesh = wall(std::min(archTop, top), top, infinity);
    return besideWheel ? mesh.add(wall(bottom, archTop, wellX_)) : mesh;
}

MeshBuilder Chassis::parcelShelf() const {
    // z falls towards the rear, so the max picks whichever end is further forward: the roof's or
    // the skin's.
    const float rear = std::max(car_.shape.roof.back().x, skin_.belt(-infinity).z + clearance);
    return sheetMetal(rowsFor(car_.cabin.rear - rear), [&](float share) {
        const Vec3 belt = skin_.belt(lerp(car_.cabin.rear, rear, share));
        return std::pair(Vec3(0, belt.y, belt.z), belt - Axis::right * clearance);
    });
}

MeshBuilder Chassis::engineBay() const {
    // Keeps the suspension tower at least 20 cm behind the radiator when the front axle is far
    // forward.
    const float axle = std::min(car_.wheels.axles.front(), radiatorZ_ - 0.2f);
    MeshBuilder mesh = primer(sheetMetal(rowsFor(radiatorZ_ - firewallZ_), [&](float share) {
        const float z = lerp(radiatorZ_, firewallZ_, share);
        return std::pair(Vec3(wellX_ - 0.01f, skin_.sill(z).y + 0.03f, z), Vec3(wellX_ - 0.01f, roomUnderHood(z), z));
    }));
    // A ledge from the top of the inner wall out to the skin. Both take their height from
    // roomUnderHood(), so their edges follow the same line.
    mesh.add(primer(sheetMetal(rowsFor(radiatorZ_ - firewallZ_), [&](float share) {
        const float z = lerp(radiatorZ_ - 0.15f, firewallZ_, share);
        const float y = roomUnderHood(z);
        return std::pair(Vec3(wellX_ - 0.01f, y, z),
                         Vec3(std::max(wellX_, skin_.halfWidth(y, z) - 2 * clearance), y, z));
    })));

    // The tower leans inwards towards its foot: the top stays in place, and a point 25 cm lower
    // moves 12.5 cm to the middle.
    const float towerTop = roomUnderHood(axle) + 0.012f;
    mesh.add(primer(cone(0.14f, 0.09f, 0.25f, 10).move({wellX_ - 0.03f, towerTop - 0.125f, axle})).warp([&](Vec3 p) {
        return Vec3(p.x - 0.5f * (towerTop - p.y), p.y, p.z);
    }));
    mesh.add(alloy(cylinder(0.035f, 0.02f, 8).move({wellX_ - 0.03f, towerTop + 0.004f, axle})));
    const float barTop = roomUnderHood(radiatorZ_) + 0.01f;
    return mesh.add(plastic(
        box(Bounds{{0, barTop - 0.04f, radiatorZ_ - 0.1f}, {wellX_, barTop, radiatorZ_ + 0.02f}}).subdivide(meshSize)));
}

// Empty when less than 5 cm is left between the rear arch and the tail.
MeshBuilder Chassis::bootTub() const {
    const float rear = skin_.sill(-infinity).z + 0.03f;
    const float front = car_.wheels.axles.back() - car_.wheels.archRadius;
    if (front < rear + 0.05f)
        return {};
    // Reaches 8 cm above the bumper but stays 2 cm under a load bed, if there is one. The box
    // below is at least 5 cm high even when that limit is lower.
    const float top = std::min(car_.shape.tail.bumperTop + 0.08f, car_.bed ? car_.bed->floor - 0.02f : infinity);
    const float bottom = skin_.sill(rear).y + 0.03f;
    return primer(box(Bounds{{0, bottom, rear}, {wellX_, std::max(top, bottom + 0.05f), front + 0.1f}})
                      .subdivide(1.5f * meshSize));
}

// Reads car_.bed without a check, so call it only for a car that has a bed. The walls rise from
// the bed's floor to 1 cm below the skin's top.
MeshBuilder Chassis::loadBed() const {
    const LoadBed& bed = *car_.bed;
    const auto rim = [&](float x, float z) { return skin_.top(x, z) - Axis::up * 0.01f; };
    const auto wall = [&](Vec2 from, Vec2 to) {
        return sheetMetal(rowsFor(distance(from, to)), [&](float share) {
            const Vec2 spot = lerp(from, to, share);
            return std::pair(Vec3(spot.x, bed.floor, spot.y), rim(spot.x, spot.y));
        });
    };
    const float side = bed.halfWidth + 0.002f;
    MeshBuilder mesh = wall({0, bed.front}, {side, bed.front});
    mesh.add(wall({side, bed.front}, {side, bed.rear})).add(wall({side, bed.rear}, {0, bed.rear}));
    // pingPong() gives 0 and 1 by turns at successive columns, so the floor rises and falls by 12
    // mm. This works because the grid has as many columns as ribs; with other numbers the ridges
    // would be cut off unevenly.
    const int ribs = full_ ? 14 : 1;
    return matte(0x26272A)(mesh.add(
        heightGrid({{0, bed.rear}, {side, bed.front}}, {ribs, rowsFor(bed.front - bed.rear)}, [&](float x, float) {
            return bed.floor + 0.012f * pingPong(x / side * ribs, 1);
        }).smooth(5)));
}

// Follows the straight line between the seam's two ends, whose points are (z, y): the height picks
// z, and the skin there gives x. It is set 8.5 cm inside the skin below the belt line and 5.5 cm
// above it.
MeshBuilder Chassis::doorPillar() const {
    const Outline& seam = car_.doorLines[1];
    const float head = skin_.onColumn(skin_.lines().windowHead, seam.back().x).y;
    Path path;
    for (int step = 0; step <= 7; ++step) {
        const float y = lerp(floorY_ + 0.04f, head, step / 7.f);
        const float z = lerp(seam.front().x, seam.back().x, inverseLerp(seam.front().y, seam.back().y, y));
        path.emplace_back(skin_.halfWidth(y, z) - (y < skin_.belt(z).y ? 0.085f : 0.055f), y, z);
    }
    return carpet(sweep(rectangle({0.05f, 0.1f}), path, {.up = Axis::forward}));
}

// Bends with the bumper: points on the skin at growing shares of its width, drawn 11 cm into the
// car and up to 8.4 cm towards the middle.
MeshBuilder Chassis::crashBeam(BodyView end) const {
    const float outwards = end == BodyView::Front ? 1 : -1;
    const Vec3 corner = skin_.sill(outwards * infinity);
    const float y = corner.y + 0.2f;
    Path path;
    for (const float across : {0.f, 0.25f, 0.5f, 0.7f})
        path.push_back(skin_.locate(end, {across, y}).position - Vec3(0.12f * across, 0, 0.11f * outwards));
    MeshBuilder mesh = alloy(sweep(rectangle({0.05f, 0.1f}), path));
    // A bracket from the third point, 30 cm towards the middle of the car.
    return mesh.add(primer(sweep(rectangle({0.08f, 0.08f}), {path[2], path[2] - Axis::forward * (0.3f * outwards)})));
}

MeshBuilder Chassis::engineBlock() const {
    // Made in a unit cube, and stretched to the bay.
    MeshBuilder mesh = alloy(roundedBox({0.72f, 0.62f, 0.56f}, 0.05f, 0).move({0.06f, 0.45f, -0.08f}));
    mesh.add(plastic(roundedBox({0.6f, 0.18f, 0.4f}, 0.05f, 0).move({0.06f, 0.09f, -0.08f})));
    mesh.add(gloss(0x17181B)(roundedBox({0.76f, 0.2f, 0.56f}, 0.07f).move({0.06f, 0.86f, -0.14f})));
    for (int rib = 0; rib < 3; ++rib)
        mesh.add((rib == 1 ? gloss(0xB3201B)
                           : metal(0xC9CCD1))(box({0.56f, 0.03f, 0.06f}).move({0.06f, 0.96f, -0.26f + 0.12f * rib})));
    for (int runner = 0; runner < 4; ++runner) {
        const float x = -0.17f + 0.15f * runner;
        mesh.add(
            metal(0xB9BCC2)(tube({{x, 0.8f, 0.1f}, {x, 0.82f, 0.3f}, {x, 0.7f, 0.42f}, {x, 0.48f, 0.38f}}, 0.045f, 6)));
    }
    mesh.add(plastic(rod({-0.26f, 0.45f, 0.36f}, {0.38f, 0.45f, 0.36f}, 0.09f)));
    mesh.add(alloy(cone(0.2f, 0.3f, 0.22f, 8).turn({0, 0, -90}).move({-0.39f, 0.36f, -0.08f})));
    mesh.add(plastic(rod({0.42f, 0.3f, -0.1f}, {0.48f, 0.3f, -0.1f}, 0.14f)))
        .add(plastic(rod({0.42f, 0.62f, 0.05f}, {0.48f, 0.62f, 0.05f}, 0.09f)));
    mesh.add(plastic(roundedBox({0.2f, 0.26f, 0.34f}, 0.03f, 0).move({-0.43f, 0.76f, 0.26f})));
    mesh.add(gloss(0xE0B020)(cylinder(0.04f, 0.04f, 8).move({0.37f, 0.97f, -0.14f})));

    const float front = radiatorZ_ - 0.16f;
    // The engine is up to 72 cm long and ends 5 cm before the firewall. With the radiator at 2 and
    // the firewall at 1.1 it runs from 1.84 back to 1.15, as 1.12 would be too close.
    const float rear = std::max(front - 0.72f, firewallZ_ + 0.05f);
    const float bottom = floorY_ + 0.05f;
    // The hood is sampled at 65% of the way from the engine's rear to its front, and that one
    // height scales the whole engine.
    const Vec3 size(2 * wellX_ - 0.2f, roomUnderHood(lerp(rear, front, 0.65f)) - bottom, std::max(front - rear, 0.2f));
    return mesh.scale(size).move({0, bottom, (front + rear) / 2});
}

// Built around its own centre and then lifted by half its height, so that its bottom edge stands 5
// cm above the sill.
MeshBuilder Chassis::radiator() const {
    const float bottom = skin_.sill(radiatorZ_).y + 0.05f;
    const float height = std::max(0.15f, roomUnderHood(radiatorZ_) - 0.04f - bottom);
    const float width = 2 * wellX_ - 0.2f;
    MeshBuilder mesh = Coat{Surface::Grille}(box({width, height, 0.04f}).scaleUvs({3, 3}));
    mesh.add(alloy(roundedBox({0.06f, height, 0.06f}, 0.015f, 0).move({width / 2, 0, 0}).addMirrorImage()));
    mesh.add(plastic(rod({0, 0, -0.02f}, {0, 0, -0.08f}, 0.42f * height, 12)));
    return mesh.move({0, bottom + height / 2, radiatorZ_ - 0.03f});
}

MeshBuilder Chassis::fuelTank() const {
    return plastic(roundedBox({2 * wellX_ - 0.15f, 0.2f, 0.42f}, 0.05f)
                       .move({0, floorY_ + 0.12f, car_.wheels.axles.back() + 0.1f}));
}

// `ends` gives a row's two end points for a share from 0 to 1. It is called twice for each row, so
// it must answer the same both times. `rows` must be at least 2, as the share divides by rows - 1.
MeshBuilder Chassis::sheetMetal(int rows, FunctionRef<std::pair<Vec3, Vec3>(float)> ends) const {
    float widest = 0;
    for (int row = 0; row < rows; ++row) {
        const auto [from, to] = ends(row / (rows - 1.f));
        widest = std::max(widest, distance(from, to));
    }
    // The widest row sets the columns for every row, since the loft joins rows point by point.
    const int columns = full_ ? rowsFor(widest) : 2;
    std::vector<Path> lines(rows);
    for (int row = 0; row < rows; ++row) {
        const auto [from, to] = ends(row / (rows - 1.f));
        for (int column = 0; column < columns; ++column)
            lines[row].push_back(lerp(from, to, column / (columns - 1.f)));
    }
    MeshBuilder mesh = loft(lines);
    // A reversed copy makes the sheet visible from both sides.
    return mesh.add(MeshBuilder(mesh).flip());
}

// Counts rows, one more than the spaces between them. A length of 0.9 gives 4 rows in full detail
// and 2 otherwise. Zero or negative lengths also give 2, so callers need not check.
int Chassis::rowsFor(float length) const {
    return 1 + std::max(1, roundToInt(length / (full_ ? meshSize : 4 * meshSize)));
}

// The lower of the hood's heights at the centre and above the wells, less 13 cm, so that a part as
// wide as the bay fits under a hood that slopes to the sides.
float Chassis::roomUnderHood(float z) const {
    return std::min(skin_.top(0, z).y, skin_.top(wellX_, z).y) - 0.13f;
}

} // namespace content
