/*
 * Builds the meshes of a tank's turret, track guards, track links and toothed bend wheels from the
 * sizes in its TankLayout. Simple solids are moved into place, given a surface slot and joined
 * into one MeshBuilder. The slots are Surface values, which addTrackBelts casts back to find the
 * materials for links and wheels. Shapes with paint go through pinPaintUvs last, once their faces
 * are all there. trackThickness is shared by belts, wheels and guards, so that they fit each
 * other.
 */
#include "content/cars/special/tank_shapes.hpp"

#include "content/meshes/shapes.hpp"

namespace content {

using namespace engine;

namespace {

constexpr int paintSlot = static_cast<int>(Surface::Paint);
constexpr int matteSlot = static_cast<int>(Surface::Matte);
constexpr int metalSlot = static_cast<int>(Surface::Metal);
constexpr int glassSlot = static_cast<int>(Surface::SideGlass);

const Color darkSteel = Color::hex(0x2B2D2C);
const Color rubber = Color::hex(0x151515);
const Color wornSteel = Color::hex(0x6C6E6A);

/// The turret's plan, anticlockwise from above, for a ring of radius 1: a wedge to the front and a bustle behind.
const Outline turretPlan{{0, 1.2f},      {-0.5f, 1.05f}, {-1, 0.45f}, {-1.02f, -0.5f}, {-0.85f, -1.3f},
                         {0.85f, -1.3f}, {1.02f, -0.5f}, {1, 0.45f},  {0.5f, 1.05f}};

// Lays a plan flat at height `y`: its second coordinate becomes z, which points to the front.
Path ring(const Outline& plan, float scale, float y) {
    Path path;
    for (const Vec2 point : plan)
        path.emplace_back(point.x * scale, y, point.y * scale);
    return path;
}

// A profile of radius against distance, turned from upright to point forwards. With a length of 5
// the sleeve runs from 2.65 to 3.4 and the muzzle ring from 4.7 to 5. The steps at the muzzle are
// fixed sizes, so a gun shorter than about 1.1 would make the profile run back on itself.
MeshBuilder barrel(const TankLayout& tank, int sides) {
    const float r = tank.gunRadius;
    const float length = tank.gunLength;
    const Outline profile{{0, 0},
                          {r * 2.2f, 0},
                          {r * 2.2f, 0.3f},
                          {r * 1.25f, 0.34f},
                          {r * 1.1f, length * 0.5f},
                          {r * 1.55f, length * 0.53f},
                          {r * 1.55f, length * 0.68f},
                          {r, length * 0.71f},
                          {r * 0.95f, length - 0.32f},
                          {r * 1.6f, length - 0.3f},
                          {r * 1.6f, length},
                          {r * 0.7f, length},
                          {r * 0.7f, length - 0.02f}};
    return lathe(profile, sides, 50).turn({90, 0, 0}).slot(paintSlot);
}

} // namespace

// Gives the corners of painted faces one and the same texture position, so the paint shows a
// single spot of its texture. It changes `shape` in place and leaves other slots alone, but faces
// added afterwards keep their own UVs.
MeshBuilder& pinPaintUvs(MeshBuilder& shape) {
    constexpr Vec2 roofMiddle{0.5f, 0.5f};
    for (const MeshBuilder::Face& face : shape.faces)
        if (face.slot == paintSlot)
            for (const int corner : face.corners)
                shape.vertices[corner].uv = roofMiddle;
    return shape;
}

float gunAxisHeight(const TankLayout& tank) {
    return tank.turretHeight * 0.5f;
}

// A pitch of 0.15 gives 0.045; a pitch of 0.1 would give 0.03 and is raised to 0.04.
float trackThickness(const TankLayout& tank) {
    return std::clamp(tank.trackPitch * 0.3f, 0.04f, 0.08f);
}

MeshBuilder turretShape(const TankLayout& tank, CarDetail detail) {
    const bool full = detail == CarDetail::Full;
    const float radius = tank.turretRadius;
    const float height = tank.turretHeight;
    MeshBuilder turret = loft({ring(turretPlan, radius * 0.9f, -0.05f), ring(turretPlan, radius, height * 0.3f),
                               ring(turretPlan, radius * 0.86f, height)},
                              Ends::Closed, 30)
                             .slot(paintSlot);
    Outline lid;
    // The same 0.86 as the top ring of the loft, so that the lid meets its edge. Change both
    // together.
    for (const Vec2 point : turretPlan)
        lid.push_back(point * radius * 0.86f);
    turret.add(polygon(lid).turn({90, 0, 0}).move({0, height, 0}).slot(paintSlot));

    const Vec3 mantlet{0, gunAxisHeight(tank), radius * 1.05f};
    turret.add(box({radius * 0.55f, height * 0.7f, 0.3f}).move(mantlet).slot(paintSlot));
    // The gun starts at the middle of the mantlet box, which hides its root. The muzzle therefore
    // lies at 1.05 radii plus the gun's length.
    turret.add(barrel(tank, full ? 12 : 6).move(mantlet));
    if (!full)
        return pinPaintUvs(turret);

    // Hatches, a periscope block and a storage rack on the bustle.
    turret.add(
        cylinder(radius * 0.22f, 0.06f, 12).move({-radius * 0.35f, height + 0.03f, -radius * 0.35f}).slot(paintSlot));
    turret.add(
        cylinder(radius * 0.2f, 0.05f, 12).move({radius * 0.38f, height + 0.025f, -radius * 0.25f}).slot(paintSlot));
    turret.add(roundedBox({radius * 0.18f, 0.12f, radius * 0.12f}, 0.02f)
                   .move({-radius * 0.35f, height + 0.1f, -radius * 0.1f})
                   .slot(paintSlot));
    // The glass sits on the front face of the periscope block: -0.1 + 0.12 / 2 = -0.04 radii.
    turret.add(
        box({radius * 0.1f, 0.05f, 0.02f}).move({-radius * 0.35f, height + 0.12f, -radius * 0.04f}).slot(glassSlot));
    // The rack's front face is at -1.42 + 0.175 = -1.245 radii, just inside the back of the
    // bustle, which is at about -1.26 at this height.
    turret.add(roundedBox({radius * 1.5f, 0.28f, radius * 0.35f}, 0.03f)
                   .move({0, height * 0.45f, -radius * 1.42f})
                   .tint(darkSteel)
                   .slot(matteSlot));
    // Smoke launchers on both cheeks.
    for (const float side : {-1.0f, 1.0f})
        for (int tube = 0; tube < 3; ++tube)
            turret.add(cylinder(0.045f, 0.22f, 6)
                           .turn({70, side * 35, 0})
                           .move({side * radius * (0.72f + 0.07f * static_cast<float>(tube)), height * 0.75f,
                                  radius * (0.62f - 0.09f * static_cast<float>(tube))})
                           .tint(darkSteel)
                           .slot(matteSlot));
    return pinPaintUvs(turret);
}

MeshBuilder trackGuards(const CarRecord& car) {
    const TankLayout& tank = *car.tank;
    // With a track of 2.8 and belts 0.5 wide, the guard reaches from 1.11 to 1.7 on each side.
    const float inner = car.wheels.track / 2 - tank.trackWidth / 2 - 0.04f;
    const float outer = car.wheels.track / 2 + tank.trackWidth / 2 + 0.05f;
    const float front = tank.trackFront + tank.trackBendRadius * 0.7f;
    const float rear = tank.trackRear - tank.trackBendRadius * 0.7f;
    // The belt's upper run has its outer face at two bend radii plus one thickness; the rest is
    // clearance.
    const float top = 2 * tank.trackBendRadius + trackThickness(tank) + 0.05f;
    const float skirtFoot = car.wheels.radius * 1.45f;
    MeshBuilder guards;
    for (const float side : {-1.0f, 1.0f}) {
        const float middle = (inner + outer) / 2 * side;
        guards.add(box({outer - inner, 0.035f, front - rear}).move({middle, top, (front + rear) / 2}));
        // The skirt, in panels, and its slope down to the front of the guard.
        constexpr int panels = 6;
        // The first 0.6 at the front is left for the shorter piece below. A guard 6.6 long gets
        // panels 1.0 apart, each 0.98 long, so that a seam shows.
        const float panelLength = (front - rear - 0.6f) / panels;
        for (int i = 0; i < panels; ++i)
            guards.add(box({0.035f, top - skirtFoot, panelLength - 0.02f})
                           .move({outer * side, (top + skirtFoot) / 2,
                                  front - 0.6f - panelLength * (static_cast<float>(i) + 0.5f)}));
        guards.add(box({0.035f, 0.16f, 0.55f}).move({outer * side, top - 0.08f, front - 0.3f}));
        // Stowage boxes on the guards.
        guards.add(box({0.32f, 0.22f, 0.7f}).move({middle, top + 0.12f, rear + 0.7f}));
        guards.add(box({0.32f, 0.18f, 0.5f}).move({middle, top + 0.1f, rear + 1.6f}));
    }
    return pinPaintUvs(guards.slot(paintSlot));
}

MeshBuilder trackLink(const TankLayout& tank) {
    const float width = tank.trackWidth;
    // Shorter than the pitch, which leaves a gap between links: 0.012 at a pitch of 0.15.
    const float length = tank.trackPitch * 0.92f;
    const float thick = trackThickness(tank);
    MeshBuilder link = roundedBox({width, thick * 0.6f, length}, thick * 0.15f).tint(darkSteel).slot(matteSlot);
    // The tread bars, and the rubber pads between them.
    link.add(roundedBox({width * 0.96f, thick * 0.45f, length * 0.28f}, 0.008f)
                 .move({0, thick * 0.4f, length * 0.22f})
                 .tint(wornSteel)
                 .slot(metalSlot));
    // The pads face the wheels. Their inner side is at -0.35 - 0.15 = -0.5 thicknesses, which
    // matches the half thickness that addBendWheels takes off the wheel's radius.
    for (const float side : {-1.0f, 1.0f})
        link.add(roundedBox({width * 0.4f, thick * 0.3f, length * 0.55f}, 0.01f)
                     .move({side * width * 0.25f, -thick * 0.35f, 0})
                     .tint(rubber)
                     .slot(matteSlot));
    // The guide horn that runs between the road wheels.
    link.add(box({0.04f, thick * 1.2f, length * 0.4f}).move({0, -thick * 0.8f, 0}).tint(darkSteel).slot(matteSlot));
    return link;
}

// The profile is turned about the upright axis, then laid over so that the axle runs along x. Hub
// and rim have the full width, with a thinner web between them.
MeshBuilder bendWheel(float radius, float width) {
    const Outline profile{{0, -width / 2},
                          {radius * 0.3f, -width / 2},
                          {radius * 0.35f, -width * 0.3f},
                          {radius * 0.82f, -width * 0.3f},
                          {radius * 0.86f, -width / 2},
                          {radius, -width / 2},
                          {radius, width / 2},
                          {radius * 0.86f, width / 2},
                          {radius * 0.82f, width * 0.3f},
                          {radius * 0.35f, width * 0.3f},
                          {radius * 0.3f, width / 2},
                          {0, width / 2}};
    MeshBuilder wheel = lathe(profile, 24, 35).turn({0, 0, 90}).tint(darkSteel).slot(matteSlot);
    constexpr int teeth = 12;
    // A tooth reaches from 0.95 to 1.13 radii, so its foot is sunk in the rim. addTrackBelts takes
    // the sprocket's size from the mesh's bounds, so taller teeth also change the radius offset it
    // gives the belts.
    MeshBuilder tooth = roundedBox({width * 0.35f, radius * 0.18f, radius * 0.16f}, 0.01f)
                            .move({0, radius * 1.04f, 0})
                            .tint(wornSteel)
                            .slot(metalSlot);
    for (const float side : {-1.0f, 1.0f}) {
        // Moves a copy, so that `tooth` stays in the middle for the other side.
        MeshBuilder row = MeshBuilder(tooth).move({side * width * 0.3f, 0, 0});
        wheel.add(row.repeatAround(Axis::right, teeth));
    }
    return wheel;
}

} // namespace content
