#include "content/cars/player/player_car.hpp"
#include "content/meshes/shapes.hpp"
#include "content/textures/painter.hpp"
#include "engine/physics/wheel_controller.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "game/softbody/net/simulate_cloth.hpp"
#include "game/softbody/views/interior_holder.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/extras/authoring_tools.hpp"
#include "game/vehicles/car/wheel_collider.hpp"
#include "game/vehicles/parts/fuel_tank.hpp"
#include "game/vehicles/parts/linkages.hpp"
#include "game/vehicles/parts/part_effects.hpp"

namespace content {
namespace {

using namespace engine;
using namespace game;

MeshBuilder coilSpring(Vec3 foot, Vec3 head) {
    constexpr int turns = 5, stepsPerTurn = 8;
    constexpr float radius = 0.07f;
    Path path;
    for (int step = 0; step <= turns * stepsPerTurn; ++step) {
        const float angle = 2 * pi * static_cast<float>(step) / stepsPerTurn;
        path.push_back(lerp(foot, head, angle / (2 * pi * turns)) + Vec3(std::cos(angle), 0, std::sin(angle)) * radius);
    }
    return tube(path, 0.012f, 5).add(rod(foot, head, 0.025f));
}

constexpr float springHeight = 0.38f; // m, at rest.
constexpr float uprightInset = 0.16f; // m from the wheel's centre.

/// Adds an x-ray picture as a new child, at a place in the car.
Object& addPicture(interiorHolder& holder, Object& parent, std::string name, std::shared_ptr<Mesh> mesh, Pose pose) {
    Object& object = parent.addChild(std::move(name));
    object.transform().setPose(pose);
    const std::vector materials(mesh->subMeshCount(), GameContext::Instance->CarsData->suspensionMat);
    holder.AddRend(addMesh(object, std::move(mesh), materials));
    return object;
}

constexpr float wheelTravel = 0.1f; // m either way that the followers are made for.

/// A radius rod from a pivot ahead of the rear wheel back to its hub, which tilts as the wheel rises.
void addTrailingArm(interiorHolder& holder, Object& axle, Transform& disc, Vec3 hub) {
    constexpr float length = 0.45f; // m
    const float side = signOf(hub.x);
    const Vec3 pivot = hub + Vec3(-side * uprightInset, -0.05f, length);
    MeshBuilder arm = rod({}, Vec3(0, 0.05f, -length), 0.02f).add(sphere(0.035f, 8));
    auto& tilt = addPicture(holder, axle, "Trailing arm", arm.build(), {pivot}).add<angleXPos>();
    tilt.target = disc;
    tilt.maxY = wheelTravel;
    tilt.maxAngle = std::atan(wheelTravel / length) * radToDeg;
}

/// A brake disc that goes with the wheel, a wishbone that swings after it, and a spring that it squeezes. Returns the
/// disc.
Transform& addCorner(interiorHolder& holder, Object& axle, Transform& wheel, bool steers) {
    const Vec3 hub = wheel.position();
    const float side = signOf(hub.x);
    Object& disc = addPicture(holder, axle, "Disc", cylinder(0.15f, 0.03f).turn({0, 0, 90}).build(), {hub});
    auto& follower = disc.add<copyPosition>();
    follower.target = wheel;
    follower.moveOffset = true;
    follower.posOnly = !steers;

    const Vec3 pivot(side * 0.15f, hub.y, hub.z), reach = hub - pivot;
    MeshBuilder arm = rod({}, reach, 0.022f);
    for (const float along : {-0.2f, 0.2f})
        arm.add(rod({0, -0.08f, along}, reach - Vec3(side * uprightInset, 0.08f, 0), 0.018f));
    auto& swing = addPicture(holder, axle, "Wishbone", arm.build(), {pivot}).add<ikAngle>();
    swing.target = disc.transform();
    swing.maxAngleAxis = std::atan(swing.maxPosAxis / reach.x) * radToDeg;

    const Vec3 turret = hub + Vec3(-side * (uprightInset + 0.1f), springHeight, 0);
    const auto coil = coilSpring({side * 0.1f, -springHeight, 0}, {}).build();
    auto& squeeze = addPicture(holder, axle, "Spring", coil, {turret}).add<ikAngle>();
    squeeze.target = disc.transform();
    squeeze.useScale = true;
    squeeze.maxScale = squeeze.maxPosAxis / springHeight;
    if (!steers)
        addTrailingArm(holder, axle, disc.transform(), hub);
    return disc.transform();
}

/// The steering rack behind the front axle, and a track rod from each of its ends to the arm of a wheel's upright,
/// which swings round with the steering and lengthens to reach it.
void addSteeringRack(interiorHolder& holder, Object& axle, Transform& leftDisc, Transform& rightDisc) {
    constexpr float behind = 0.14f;    // m from the hubs' line.
    constexpr float armInset = 0.1f;   // m from the hub's centre towards the car's middle.
    constexpr float rackInset = 0.32f; // m of each end from the hub.
    constexpr float maxSteer = 30;     // Degrees for which the lengthening is worked out.
    const Vec3 leftHub = leftDisc.position(), rightHub = rightDisc.position();
    const Vec3 rackLeft = leftHub + Vec3(rackInset, 0, -behind), rackRight = rightHub + Vec3(-rackInset, 0, -behind);
    addPicture(holder, axle, "Steering rack", rod(rackLeft, rackRight, 0.03f, 10).build(), {});
    for (Transform* disc : {&leftDisc, &rightDisc}) {
        const Vec3 hub = disc->position();
        const float side = signOf(hub.x);
        const Vec3 inner = side < 0 ? rackLeft : rackRight;
        Object& arm = disc->object().addChild("Steering arm");
        arm.transform().setPosition(hub + Vec3(-side * armInset, 0, -behind));
        const Vec3 reach = arm.transform().position() - inner;
        const float rest = length(reach);
        // Where the arm goes at full lock, turned about the hub.
        const Vec3 turned = hub + rotationAbout(Axis::up, maxSteer) * (arm.transform().position() - hub);
        auto& rodFollower = addPicture(holder, axle, "Track rod", rod({}, Vec3(rest, 0, 0), 0.016f).build(), {inner})
                                .add<ikScaleAngle>();
        rodFollower.target = *disc;
        rodFollower.target2 = arm.transform();
        rodFollower.useY = true;
        rodFollower.invert = true;
        rodFollower.maxAngle = maxSteer;
        rodFollower.scaleMax = 1 - distance(turned, inner) / rest;
        rodFollower.maxYpos = wheelTravel;
        rodFollower.scalemax2 = std::sqrt(1 + wheelTravel * wheelTravel / (rest * rest)) - 1;
    }
}

/// The axle's origin lies where fitting the suspension puts a model of the first type, so that a fit finds it in
/// place and follows wheels that have been moved.
Object& addAxle(interiorHolder& holder, Transform& left, Transform& right, bool steers) {
    const Vec3 middle = (left.position() + right.position()) / 2.f;
    const Vec3 origin = middle + suspensionAutoPos::originOffset(0, steers);
    Object& axle =
        addPicture(holder, holder.object(), "Suspension", sphere(0.12f, 12).move(middle - origin).build(), {origin});
    axle.add<suspensionModel>();
    Transform& leftDisc = addCorner(holder, axle, left, steers);
    Transform& rightDisc = addCorner(holder, axle, right, steers);
    if (steers)
        addSteeringRack(holder, axle, leftDisc, rightDisc);
    return axle;
}

/// The column below the steering wheel, which turns with it, and the shaft from its foot down to the rack, which turns
/// about its own line by as much.
void addSteeringColumn(interiorHolder& holder, const PlayerCar& car) {
    constexpr float columnLength = 0.42f; // m
    Transform& wheel = car.part("steeringWheel").transform();
    const Pose rest = car.model.part("steeringWheel").pose;
    MeshBuilder column = rod({}, Axis::forward * columnLength, 0.022f).add(box({0.07f, 0.018f, 0.02f}));
    Object& upper = addPicture(holder, car.parts, "Steering column", column.build(), rest);
    upper.add<copyRotation>().tr = wheel;

    const Vec3 foot = rest.toWorld(Axis::forward * columnLength);
    const Vec3 rack(foot.x, car.model.landmarks.wheels[0].y, car.model.landmarks.wheels[0].z - 0.14f);
    const float shaftLength = distance(foot, rack);
    MeshBuilder shaft = rod({}, Axis::forward * shaftLength, 0.016f).add(box({0.05f, 0.05f, 0.03f}));
    Object& lower = addPicture(holder, car.parts, "Steering shaft", shaft.build(), {foot, lookRotation(rack - foot)});
    lower.add<copyRotationZ>().tr = wheel;
}

/// A beam from one brake disc of the axle to the other, which tilts and stretches as the wheels rise and fall, and
/// stays where it was once a wheel is knocked out of place.
void addAxleBeam(interiorHolder& holder, Object& axle, QVL_WheelCollider& left, QVL_WheelCollider& right) {
    std::vector<Ref<Transform>> discs;
    for (Transform* child : axle.transform().children())
        if (child->object().name == "Disc")
            discs.emplace_back(*child);
    const float span = distance(discs.at(0)->position(), discs.at(1)->position());
    const Vec3 end(span / 2, 0, 0);
    const Vec3 middle = (discs[0]->position() + discs[1]->position()) / 2.f;
    Object& beam = addPicture(holder, axle, "Axle beam", rod(-end, end, 0.035f).build(), {middle});
    auto& between = beam.add<copyPosBetween>();
    between.beam = beam.transform();
    between.p1 = discs[0];
    between.p2 = discs[1];
    between.wheels = {left.object().require<WheelController>(), right.object().require<WheelController>()};
    between.scaleMultiplier = true;
}

/// Half full, with the fuel in a colour of its own.
void addFuelTank(interiorHolder& holder, Object& root, const CarPart& part) {
    Object& tank = addPicture(holder, root, "Tank", part.mesh, part.pose);
    const Bounds bounds = part.mesh->bounds();
    const auto fuel = Material::create("xray_fuel", Color::hex(0x5FE0FF));
    fuel->setFloat("_Bottom", bounds.min.y).setFloat("_Top", bounds.max.y);
    MeshRenderer& renderer = tank.require<MeshRenderer>();
    renderer.setMaterials(std::vector(part.mesh->subMeshCount(), fuel));
    auto& slosh = tank.add<gasTank>();
    slosh.mesh = renderer;
    slosh.maxSpeed = 1.5f;
    slosh.dampAngle = 0.6f;
    slosh.dampSpeed = 0.4f;
}

/// Behind the radiator, turning while the engine runs.
void addFan(interiorHolder& holder, Object& radiator, const CarPart& part) {
    constexpr int blades = 7;
    constexpr float spin = 720; // Degrees a second.
    const Bounds bounds = part.mesh->bounds();
    const float radius = std::min(bounds.size().x, bounds.size().y) * 0.42f;
    MeshBuilder fan = cylinder(radius * 0.22f, 0.05f, 12).turn({90, 0, 0});
    fan.add(MeshBuilder(box({radius * 0.3f, radius * 0.78f, 0.01f}))
                .turn({0, 22, 0})
                .move({0, radius * 0.58f, 0})
                .repeatAround(Axis::forward, blades));
    const Vec3 place = part.pose.position + Axis::forward * (bounds.min.z - 0.06f);
    addPicture(holder, radiator, "Fan", fan.build(), {place}).add<Rotate>().rotateZSpeed = spin;
}

/// Keeps the belt's own material as far drawn back as the rest of the x-ray picture, and its ribs running while the
/// engine turns.
class BeltDrive final : public Component {
public:
    Ref<beltUV> belt;
    Ref<QVL_CarControllerV3> car;

private:
    void onLateUpdate() override {
        const Material& shared = *GameContext::Instance->CarsData->suspensionMat;
        belt->mat->setFloat("_StartDistance", shared.getFloat("_StartDistance"));
        belt->setEnabled(car->engineRunning);
    }
};

struct Pulley {
    Vec2 centre; ///< On the engine's front, across and up.
    float radius;
};

/// Around the pulleys, outside all of them: each point with the way out of the belt there.
std::vector<std::pair<Vec2, Vec2>> beltLoop(std::span<const Pulley> pulleys) {
    constexpr int steps = 96;
    std::vector<std::pair<Vec2, Vec2>> loop;
    for (int step = 0; step < steps; ++step) {
        const float angle = 2 * pi * static_cast<float>(step) / steps;
        const Vec2 out(std::cos(angle), std::sin(angle));
        const auto reach = [&](const Pulley& pulley) { return dot(pulley.centre, out) + pulley.radius; };
        const Pulley& outer = *std::ranges::max_element(pulleys, {}, reach);
        loop.emplace_back(outer.centre + out * outer.radius, out);
    }
    return loop;
}

/// A band of `width` round the loop at `front`, seen from both sides, whose u runs along it a repeat every `pitch`.
MeshBuilder beltBand(const std::vector<std::pair<Vec2, Vec2>>& loop, float front, float width, float pitch) {
    MeshBuilder band;
    float along = 0;
    for (std::size_t i = 0; i <= loop.size(); ++i) {
        const auto& [point, out] = loop[i % loop.size()];
        if (i > 0)
            along += distance(point, loop[i - 1].first);
        for (const float side : {-1.f, 1.f})
            for (const float facing : {1.f, -1.f})
                band.addVertex({.position = {point.x, point.y, front + side * width / 2},
                                .normal = Vec3(out.x, out.y, 0) * facing,
                                .uv = {along / pitch, side < 0 ? 0.f : 1.f}});
    }
    // Four vertices a point: back and front edge, each facing out and in.
    for (int i = 0; i + 4 < std::ssize(band.vertices); i += 4) {
        band.addQuad(i, i + 4, i + 6, i + 2);
        band.addQuad(i + 1, i + 3, i + 7, i + 5);
    }
    return band;
}

std::shared_ptr<Texture> beltRibs() {
    constexpr int ribs = 4;
    Painter painter(64, 8, Color::white);
    for (int rib = 0; rib < ribs; ++rib)
        painter.rectangle({{rib * 16.f, 0}, {rib * 16.f + 6, 8}}, Color(0.25f, 0.25f, 0.25f, 0.4f));
    return std::make_shared<Texture>(std::move(painter.image));
}

/// On the front of a tank's engine: the belt from the crank to the water pump and the alternator, whose ribs run while
/// the engine turns, as the pulleys do.
void addAccessoryBelt(interiorHolder& holder, const PlayerCar& car) {
    constexpr float beltWidth = 0.05f, ribPitch = 0.1f; // m
    constexpr float spin = 540;                         // Degrees a second of the crank's pulley.
    Object& engine = car.part("Engine");
    const Bounds block = car.model.part("Engine").mesh->bounds();
    const float front = block.max.z + 0.04f;
    const Vec2 size(block.size().x, block.size().y);
    const std::array pulleys{Pulley{{block.center().x, block.min.y + size.y * 0.22f}, 0.09f},
                             Pulley{{block.center().x, block.max.y - size.y * 0.2f}, 0.06f},
                             Pulley{{block.center().x + size.x * 0.32f, block.center().y + size.y * 0.1f}, 0.05f}};
    const Pose place = car.model.part("Engine").pose;

    Object& belt = addPicture(holder, engine, "Accessory belt",
                              beltBand(beltLoop(pulleys), front, beltWidth, ribPitch).build(), place);
    const auto ribbed = GameContext::Instance->CarsData->suspensionMat->copy();
    ribbed->setMainTexture(beltRibs());
    belt.require<MeshRenderer>().setMaterials({ribbed});
    auto& scroll = belt.add<beltUV>();
    scroll.mat = ribbed;
    auto& drive = belt.add<BeltDrive>();
    drive.belt = scroll;
    drive.car = car.controller;

    for (const Pulley& pulley : pulleys) {
        Object& wheel =
            addPicture(holder, engine, "Pulley", cylinder(pulley.radius, beltWidth * 1.4f, 16).turn({90, 0, 0}).build(),
                       {place.toWorld({pulley.centre.x, pulley.centre.y, front}), place.rotation});
        // The belt runs as fast round each of them.
        wheel.add<Rotate>().rotateZSpeed = spin * pulleys[0].radius / pulley.radius;
    }
}

MeshBuilder driveLine(const CarModel& model) {
    const Vec3 motor = model.part("Engine").pose.position;
    const Vec3 rearAxle = model.landmarks.wheels.at(2) * Vec3(0, 1, 1);
    const Vec3 gearbox(0, rearAxle.y + 0.05f, motor.z - 0.65f);
    MeshBuilder line = cone(0.17f, 0.09f, 0.6f, 12).turn({-90, 0, 0}).move(gearbox).add(rod(gearbox, rearAxle, 0.035f));
    for (const Vec3 tip : model.landmarks.exhausts) {
        const float low = rearAxle.y - 0.12f, x = signOf(tip.x) * 0.18f;
        line.add(
            tube({{x, motor.y - 0.1f, motor.z}, {x, low, gearbox.z}, {x, low, rearAxle.z + 0.3f}, tip}, 0.025f, 6));
    }
    return line;
}

} // namespace

void addXrayInterior(const PlayerCar& car) {
    Object& root = car.parts.addChild("interiorHolder");
    interiorHolder& holder = root.add<interiorHolder>();
    addAxle(holder, *car.controller.FrontLeftWheelTransform, *car.controller.FrontRightWheelTransform, true);
    Object& rear =
        addAxle(holder, *car.controller.RearLeftWheelTransform, *car.controller.RearRightWheelTransform, false);
    addAxleBeam(holder, rear, *car.controller.RearLeftWheelCollider, *car.controller.RearRightWheelCollider);
    addSteeringColumn(holder, car);
    skinToBody(addPicture(holder, root, "Drive line", driveLine(car.model).build(), {}),
               car.part("body").require<SimulateCloth>());
    addFuelTank(holder, root, car.model.part("gasTank"));
    // These are nodes of the soft body, and their pictures go where they are pushed.
    for (const char* name : {"Radiator", "steeringWheel"})
        addPicture(holder, car.part(name), "X-ray", car.model.part(name).mesh, car.model.part(name).pose);
    addFan(holder, car.part("Radiator"), car.model.part("Radiator"));
    if (car.model.record->tank)
        addAccessoryBelt(holder, car);

    // The engine's node shows only this outline, in one material; the block that is seen otherwise is its child.
    const Mesh& block = *car.model.part("Engine").mesh;
    const auto outline = std::make_shared<Mesh>(block);
    outline->setTriangles(block.triangles());
    car.part("Engine").require<MeshFilter>().setMesh(outline);
    MeshRenderer& silhouette = car.part("Engine").require<MeshRenderer>();
    silhouette.setMaterials({GameContext::Instance->CarsData->suspensionMat});
    holder.AddRend(silhouette);
}

} // namespace content
