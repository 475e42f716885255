#include "content/cars/player/player_car.hpp"
#include "content/meshes/shapes.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/softbody/views/interior_holder.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"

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

/// `hub` is the centre of the right wheel.
MeshBuilder axle(Vec3 hub) {
    const Vec3 upright = hub - Axis::right * 0.16f;
    const Vec3 middle(0, hub.y, hub.z);
    MeshBuilder half = coilSpring(upright + Axis::up * 0.06f, upright + Vec3(-0.1f, 0.42f, 0));
    half.add(rod(middle, hub, 0.022f)).add(cylinder(0.15f, 0.03f).turn({0, 0, 90}).move(hub));
    for (const float along : {-0.2f, 0.2f})
        half.add(rod(upright - Axis::up * 0.08f, middle + Vec3(0.2f, -0.08f, along), 0.018f));
    return half.addMirrorImage().add(sphere(0.12f, 12).move(middle));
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
    const CarModel& model = car.model;
    const std::shared_ptr<Material> material = GameContext::Instance->CarsData->suspensionMat;
    Object& root = car.parts.addChild("interiorHolder");
    root.transform().setPose({});
    interiorHolder& holder = root.add<interiorHolder>();
    const auto show = [&](Object& object, std::shared_ptr<Mesh> mesh) -> Object& {
        const std::vector materials(mesh->subMeshCount(), material);
        holder.AddRend(addMesh(object, std::move(mesh), materials));
        return object;
    };

    show(root.addChild("Front suspension"), axle(model.landmarks.wheels.at(1)).build()).add<suspensionModel>();
    show(root.addChild("Rear suspension"), axle(model.landmarks.wheels.at(3)).build()).add<suspensionModel>();
    show(root.addChild("Drive line"), driveLine(model).build());
    const CarPart& tank = model.part("gasTank");
    show(root.addChild("Tank"), tank.mesh).transform().setPose(tank.pose);
    // These are nodes of the soft body, and their pictures go where they are pushed.
    for (const char* name : {"Engine", "Radiator", "steeringWheel"})
        show(car.part(name).addChild("X-ray"), model.part(name).mesh);
}

} // namespace content
