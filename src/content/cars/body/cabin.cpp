/*
 * Models a car's interior around the driver's eye, together with the separate steering wheel and
 * pedals and the poses that place them. Positions are offsets from the eye, held within what the
 * body skin and the chassis allow, with x to the right, y up and z forward. The full version
 * builds the right half, mirrors it, and then adds the parts that exist once or face the driver.
 * The simple version is a leaning slab on each side and a sheet at the height of the belt line.
 * The poses come from the same offsets as the dashboard, so parts made apart still meet.
 */
#include "content/cars/body/cabin.hpp"

#include "content/meshes/shapes.hpp"

namespace content {

using namespace engine;

namespace {

constexpr Coat softTrim = matte(0x25262A);
constexpr Coat hardTrim = matte(0x161719);
constexpr Coat brightTrim = metal(0xB4B8BF);

// From the driver's eye, in metres.
constexpr Vec3 toSteeringWheel{0, -0.32f, 0.55f};
constexpr float toDashboard = 0.73f;
constexpr float toDashboardTop = -0.24f;
constexpr float toCushion = -0.74f;
constexpr float toSecondRow = -0.88f;

// The two pictures in the instruments' texture.
constexpr Rect dialUvs{{0, 0.5f}, {1, 1}};
constexpr Rect mapUvs{{0, 0}, {1, 0.5f}};

// The picture lies at z = 0, facing the driver at -z. The bezel is 0.02 deep and centred on 0.011,
// so its front is at 0.001, a millimetre behind the picture, and the two do not flicker through
// each other.
MeshBuilder display(Vec2 size, const Rect& uvs) {
    const Outline outline = rounded(rectangle(size), 0.015f, 2);
    MeshBuilder mesh = gloss(0x08090A)(extrusion(grown(outline, 0.008f), 0.02f).move({0, 0, 0.011f}));
    return mesh.add(Coat{Surface::Instruments}(polygon(outline).fitUvs(uvs)));
}

// Keeps references to the car, skin and chassis, so it must not outlive them.
class Cabin {
public:
    // The cushion is 0.74 below the eye but at least 0.12 above the floor. With the eye at 1.1 and
    // the floor at 0.2 it lies at 0.36; with the floor at 0.3 it is raised to 0.42.
    Cabin(const CarRecord& car, const BodySkin& skin, const Chassis& chassis)
        : car_(car), skin_(skin), chassis_(chassis), eye_(car.cabin.eye), leather_{Surface::Matte, car.cabin.seats},
          dashZ_(eye_.z + toDashboard), dashY_(eye_.y + toDashboardTop),
          cushionY_(std::max(eye_.y + toCushion, chassis.floorY() + 0.12f)) {}

    MeshBuilder furnished() const {
        // The half being built is the right one, so the seat goes to the eye's distance from the
        // centre, whichever side the driver sits on.
        MeshBuilder half = dashboard().add(seat(0.5f, true).move({std::abs(eye_.x), cushionY_, eye_.z}));
        // The second row sits 0.88 behind the eye, unless that would bring it closer than 0.26 to
        // the cabin's rear. With the eye at z = 0 and the rear at -1, it moves forward from -0.88
        // to -0.74.
        if (car_.cabin.seatRows > 1)
            half.add(seat(0.54f, false)
                         .move({0.28f, cushionY_ + 0.02f, std::max(eye_.z + toSecondRow, car_.cabin.rear + 0.26f)}));
        // The console straddles the centre, so it joins after the mirroring, or it would be
        // doubled. The shading that follows keeps half of a colour's brightness at the floor,
        // three quarters midway and all of it at the dashboard's top.
        half.addMirrorImage().add(console());
        // The sky lights the cabin as if it had no roof, so the gloom of the footwells is painted on.
        for (MeshBuilder::Vertex& vertex : half.vertices)
            vertex.color = lerp(Color::black, vertex.color,
                                0.5f + 0.5f * inverseLerp(chassis_.floorY(), dashY_, vertex.position.y));
        // These come after the mirroring because they belong to one side or turn to the driver,
        // and after the shading so that their colours stay as they are.
        return half.add(instruments()).add(rearViewMirror());
    }

    MeshBuilder sketched() const {
        MeshBuilder half =
            box({0.48f, 0.8f, 0.14f}).turn({-14, 0, 0}).move({std::abs(eye_.x), eye_.y - 0.36f, eye_.z - 0.14f});
        const float belt = skin_.belt(eye_.z).y;
        // Half of a sheet at belt height: from the centre of the cowl, out and back along the
        // side, to the centre at the rear. Mirroring completes it. The side points stay 4 cm
        // inside the skin so that the sheet does not poke through.
        const Vec3 front = skin_.belt(chassis_.firewallZ()), rear = skin_.belt(car_.shape.roof.back().x + 0.15f);
        half.addFacet({{0, front.y, car_.shape.cowl().x},
                       front - Axis::right * 0.04f,
                       {skin_.belt(eye_.z).x - 0.04f, belt, eye_.z},
                       rear - Axis::right * 0.04f,
                       {0, rear.y, rear.z}});
        return softTrim(half.addMirrorImage());
    }

private:
    /// The right half, which closes against the foot of the windscreen.
    MeshBuilder dashboard() const {
        const float side = skin_.belt(dashZ_).x - 0.085f;
        std::vector<Path> top, fascia, knee;
        // Walks from the centre outwards in steps of two columns. Exactly one step falls below
        // roofEdge, and it makes the dashboard's end: with center 12 and roofEdge 8, columns 12,
        // 10 and 8 follow the cowl and 6 is the end, set at `side`.
        for (int column = skin_.lines().center; column >= skin_.lines().roofEdge - 2; column -= 2) {
            const bool isEnd = column < skin_.lines().roofEdge;
            const Vec3 cowl = skin_.at(skin_.cowlStation(), isEnd ? skin_.lines().windowFoot : column) -
                              Vec3(isEnd ? 0.05f : 0, 0.012f, 0);
            const float x = isEnd ? side : cowl.x;
            // The top stays nearly level and then drops at the end: 2 mm lower halfway out, 3 cm
            // at the side. The front edge curves towards the driver more evenly, by 1 cm halfway
            // and 4 cm at the side.
            const float y = dashY_ - 0.03f * std::pow(x / side, 4.f);
            const float z = dashZ_ - 0.04f * square(x / side);
            top.push_back({{x, y - 0.06f, z + 0.012f},
                           {x, y - 0.03f, z},
                           {x, y - 0.006f, z + 0.025f},
                           {x, y + 0.012f, z + 0.12f},
                           cowl});
            // Each band starts or ends on a point of the band above it, so the three meet without
            // a gap. That is why `top` is filled first, then `fascia`, then `knee`.
            fascia.push_back({{x, y - 0.115f, z + 0.004f}, top.back().front()});
            knee.push_back({{x, y - 0.38f, chassis_.firewallZ()},
                            {x, y - 0.31f, z + 0.1f},
                            {x, y - 0.21f, z + 0.005f},
                            {x, y - 0.135f, z - 0.018f},
                            fascia.back().front()});
        }
        MeshBuilder mesh = softTrim(loft(top, Ends::Open, 60).flip());
        mesh.add(Coat{Surface::Grille}(loft(fascia).flip().scaleUvs({4, 4})))
            .add(leather_(loft(knee, Ends::Open, 60).flip()));

        Path strip;
        for (const Path& section : fascia)
            strip.push_back(section.front() - Axis::forward * 0.004f);
        // Closes the open side with the end column's section, which the loop pushed last. The
        // outline is drawn as (z, y) and turned into the plane x = side. The fascia needs no part
        // of its own: its two points are the knee's last and the top's first.
        Outline end;
        for (const Path& part : {knee.back(), top.back()})
            for (const Vec3 point : part)
                end.emplace_back(point.z, point.y);
        mesh.add(hardTrim(polygon(end).turn({0, -90, 0}).move({side, 0, 0})));
        return mesh.add(brightTrim(tube(strip, 0.007f, 4)));
    }

    /// About the point under the sitter's eye, at the top of the cushion.
    MeshBuilder seat(float width, bool isFront) const {
        // The back stops 14 cm below the eye in front and 20 cm in the rear, and is at most 60 cm
        // high. With the eye 0.74 above the cushion that gives 0.60 and 0.54.
        const float backHeight = std::min(0.6f, eye_.y - cushionY_ - (isFront ? 0.14f : 0.2f));
        // The warp raises the edges by 4.5 cm over the middle and narrows the part towards -z, by
        // 5% at z = -0.2. The subdivision has to come first: without vertices between the edges
        // there would be nothing to bend.
        const auto bolstered = [&](float length) {
            return roundedBox({width, 0.13f, length}, 0.05f, 0).subdivide(0.24f).warp([&](Vec3 p) {
                return Vec3(p.x * (1 + 0.25f * std::min(p.z, 0.f)), p.y + 0.045f * square(2 * p.x / width), p.z);
            });
        };
        // The back is modelled lying down, from z = 0 towards -z with the headrest at its far end,
        // and is then tilted up by 72 degrees.
        MeshBuilder back = bolstered(backHeight).move({0, 0, -backHeight / 2});
        back.add(roundedBox({0.24f, 0.1f, 0.17f}, 0.045f).move({0, 0.025f, -backHeight - 0.09f}));
        MeshBuilder mesh = leather_(back.turn({72, 0, 0})
                                        .move({0, -0.04f, 0.02f})
                                        .add(bolstered(0.52f).turn({-7, 0, 0}).move({0, -0.06f, 0.27f})));
        // The seat's origin is at the cushion, so for a seat placed at cushionY_ the base reaches
        // down to the floor.
        const float drop = cushionY_ - chassis_.floorY();
        return mesh.add(hardTrim(box(Bounds{{-0.42f * width, -drop, 0.02f}, {0.42f * width, -0.09f, 0.46f}})));
    }

    MeshBuilder console() const {
        const float floor = chassis_.floorY();
        const float top = cushionY_ + 0.14f;
        // The side view as (z, y): the floor, the front under the dashboard, the slope down from
        // it, and the flat top between the seats.
        const Outline profile{{eye_.z - 0.15f, floor},  {dashZ_ + 0.15f, floor}, {dashZ_ + 0.15f, dashY_ - 0.18f},
                              {dashZ_, dashY_ - 0.18f}, {dashZ_ - 0.16f, top},   {eye_.z - 0.12f, top}};
        MeshBuilder mesh = softTrim(extrusion(profile, 0.21f).turn({0, -90, 0}).subdivide(0.4f));
        mesh.add(leather_(roundedBox({0.19f, 0.07f, 0.34f}, 0.03f, 0).move({0, top + 0.025f, eye_.z + 0.07f})));
        mesh.add(gloss(0x0B0C0E)(box({0.15f, 0.008f, 0.26f}).move({0, top, eye_.z + 0.41f})));
        // The middle of the profile's slope, with the panel's up axis laid along it. The 0.18 and
        // 0.16 repeat the profile's numbers, so change them together or the controls will leave
        // the surface.
        const Pose slope{{0, (top + dashY_ - 0.18f) / 2, dashZ_ - 0.08f},
                         rotationBetween(Axis::up, {0, dashY_ - 0.18f - top, 0.16f})};
        MeshBuilder controls = gloss(0x0B0C0E)(box({0.17f, 0.1f, 0.008f}));
        controls.add(brightTrim(rod({0.052f, 0.01f, 0}, {0.052f, 0.01f, -0.018f}, 0.018f, 10).addMirrorImage()));
        mesh.add(controls.place(slope));
        return mesh.add(
            brightTrim(roundedBox({0.04f, 0.09f, 0.055f}, 0.016f, 0).move({0, top + 0.045f, eye_.z + 0.43f})));
    }

    MeshBuilder instruments() const {
        const Pose dials = dialsPose(car_.cabin);
        MeshBuilder mesh = display({0.29f, 0.105f}, dialUvs).place(dials);
        // The hood is lofted through four copies of this curve: inside the dials, the lip 3.5 cm
        // nearer to the driver, the outside, and a flattened one 26 cm ahead that sinks into the
        // dashboard.
        const Path cowling = spline(
            {{-0.175f, -0.06f, 0}, {-0.15f, 0.05f, 0}, {0, 0.076f, 0}, {0.15f, 0.05f, 0}, {0.175f, -0.06f, 0}}, 0.05f);
        std::vector<Path> hood(4);
        for (const Vec3 point : cowling) {
            hood[0].push_back(point * 0.85f + Vec3(0, 0, 0.03f));
            hood[1].push_back(point * 0.97f + Vec3(0, 0, -0.035f));
            hood[2].push_back(point * 1.06f + Vec3(0, 0, 0));
            hood[3].push_back(point * Vec3(0.8f, 0.1f, 1) + Vec3(0, -0.01f, 0.26f));
        }
        // Takes the dials' position but not their tilt, so the hood stays level.
        mesh.add(softTrim(loft(hood, Ends::Open, 70).move(dials.position)));
        // The sign turns the map towards the driver on either side, as it does for the mirror.
        mesh.add(display({0.27f, 0.115f}, mapUvs)
                     .turn({12, 12 * -signOf(eye_.x), 0})
                     .move({0, dashY_ - 0.005f, dashZ_ - 0.035f}));

        // The column follows the wheel's own z axis, so it stays in line with the separate wheel
        // mesh if the pose changes.
        const Pose wheel = steeringWheelPose(car_.cabin);
        return mesh.add(hardTrim(rod(wheel.toWorld({0, -0.01f, 0.03f}), wheel.toWorld({0, -0.01f, 0.26f}), 0.045f)));
    }

    MeshBuilder rearViewMirror() const {
        const Vec3 mount = skin_.top(0, car_.glazing.screenTop + 0.13f) - Axis::up * 0.006f;
        const Vec3 center = mount + Vec3(0, -0.036f, -0.035f);
        const Outline outline =
            rounded({{-0.095f, -0.025f}, {0.095f, -0.025f}, {0.085f, 0.025f}, {-0.085f, 0.025f}}, 0.022f, 4);
        // The glass is 5 mm smaller all round than its housing and lies 1 mm in front of the
        // housing's face.
        MeshBuilder mesh = hardTrim(extrusion(outline, 0.016f));
        mesh.add(metal(0x56606C)(polygon(grown(outline, -0.005f)).move({0, 0, -0.009f})));
        // Turned about its own centre before it is moved into place. The stalk is added last,
        // already in the car's space, so it still ends at the mount.
        return mesh.turn({0, -14 * signOf(eye_.x), 0})
            .move(center)
            .add(hardTrim(rod(mount, center + Vec3(0, 0.01f, 0.01f), 0.008f, 6)));
    }

    const CarRecord& car_;
    const BodySkin& skin_;
    const Chassis& chassis_;
    // Members are initialised in the order of declaration, and the constructor derives the
    // dashboard and cushion from eye_, so eye_ must stay above them.
    Vec3 eye_;
    Coat leather_;
    float dashZ_;
    float dashY_;
    float cushionY_;
};

} // namespace

MeshBuilder furnishCabin(const CarRecord& car, const BodySkin& skin, const Chassis& chassis, CarDetail detail) {
    const Cabin cabin(car, skin, chassis);
    return detail == CarDetail::Full ? cabin.furnished() : cabin.sketched();
}

MeshBuilder steeringWheelShape() {
    constexpr float radius = 0.168f;
    MeshBuilder mesh = matte(0x1B1C1F)(torus(radius, 0.03f, 32, 7).turn({90, 0, 0}));
    mesh.add(softTrim(lathe({{0.05f, -0.04f}, {0.064f, 0}, {0.056f, 0.016f}, {0, 0.022f}}, 16, 70)
                          .turn({-90, 0, 0})
                          .move({0, -0.004f, 0})));
    mesh.add(brightTrim(torus(0.017f, 0.005f, 12, 3).turn({90, 0, 0}).move({0, -0.004f, -0.023f})));
    // A side spoke and a bright strip that curves down to the rim's bottom, both on the right; the
    // mirroring below makes the left pair.
    MeshBuilder spokes =
        gloss(0x0B0C0E)(extrusion({{0.05f, -0.036f}, {radius, -0.012f}, {radius, 0.02f}, {0.05f, 0.026f}}, 0.018f));
    spokes.add(brightTrim(extrusion(
        band({{radius - 0.012f, -0.02f}, {0.062f, -0.044f}, {0.026f, -0.085f}, {0.018f, -radius + 0.01f}}, 0.011f),
        0.016f)));
    return mesh.add(spokes.addMirrorImage().move({0, 0, 0.004f}));
}

Pose steeringWheelPose(const CabinLayout& cabin) {
    return {cabin.eye + toSteeringWheel, fromEuler(20, 0, 0)};
}

MeshBuilder pedalShape(float width) {
    constexpr Vec3 toPad{0, -0.2f, -0.06f};
    MeshBuilder mesh = hardTrim(rod({}, toPad, 0.008f, 4));
    return mesh.add(matte(0x74787F)(box({width, 0.075f, 0.016f}).turn({25, 0, 0}).move(toPad)));
}

// The hinge is 5 cm before the firewall but at most 1.05 ahead of the eye, so a distant firewall
// does not take the pedals out of reach. With the eye at z = 0.1 and the firewall at 1.3, the
// choice is between 1.25 and 1.15, and 1.15 wins.
Vec3 pedalHinge(const CabinLayout& cabin, const Chassis& chassis) {
    constexpr float aboveFloor = 0.33f;
    constexpr float beforeFirewall = 0.05f;
    constexpr float furthest = 1.05f; // From the driver's eye.
    return {cabin.eye.x, chassis.floorY() + aboveFloor,
            std::min(chassis.firewallZ() - beforeFirewall, cabin.eye.z + furthest)};
}

// Just below the dashboard's top and 3 cm on the driver's side of its front, from the same offsets
// as Cabin's dashY_ and dashZ_.
Pose dialsPose(const CabinLayout& cabin) {
    return {cabin.eye + Vec3(0, toDashboardTop - 0.012f, toDashboard - 0.03f), fromEuler(14, 0, 0)};
}

} // namespace content
