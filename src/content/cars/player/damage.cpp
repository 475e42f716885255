#include "content/cars/player/player_car.hpp"
#include "content/effects/crash_effects.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/damage/deformation_test.hpp"
#include "game/softbody/collision/soft_collision_checker.hpp"
#include "game/softbody/net/simulate_cloth.hpp"
#include "game/softbody/views/node_points.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace content {

using namespace engine;
using namespace game;

namespace {

/// A hull that only grazes the road keeps losing it, and each time that it finds it again at another speed, the
/// difference counts as a crash.
void stretchHullToRoad(softCollisionChecker& hull) {
    constexpr float depthInRoad = 0.2f; // m. More than the springs lift the car.
    float lowest = 0;
    for (const Ref<Transform>& node : hull.soft->controlPoints)
        lowest = std::min(lowest, node->localPosition().y);
    hull._scale.y = std::max(hull._scale.y, (hull.transform().position().y + depthInRoad) / -lowest);
}

/// The highest vertices of the undamaged body, where an author looks for the roof.
std::vector<int> roofVertices(const Mesh& body) {
    constexpr float roofDepth = 0.02f; // m
    const std::vector<Vec3>& vertices = body.vertices();
    std::vector<int> roof;
    const float top = Bounds::around(vertices).max.y;
    for (int id = 0; id < std::ssize(vertices); ++id)
        if (vertices[id].y > top - roofDepth)
            roof.push_back(id);
    return roof;
}

/// A set of marker places on each of the meshes that the node view marks.
void addNodePoints(const PlayerCar& car) {
    constexpr std::size_t pointsPerMesh = 8;
    Object& holder = car.root.addChild("Node points");
    for (const char* name : {"body", "hood", "frontBumper", "backBumper"}) {
        if (!car.model.find(name))
            continue;
        auto& points = holder.addChild(std::string(name) + " points").add<nodePoints>();
        const std::string_view mesh = name;
        points.body = mesh == "body";
        points.hood = mesh == "hood";
        points.frontBumper = mesh == "frontBumper";
        points.backBumper = mesh == "backBumper";
        points.randomNodes.resize(pointsPerMesh);
    }
}

} // namespace

void wireDamage(const PlayerCar& car) {
    auto& damage = car.root.require<deformationTest>();
    damage.main = true;
    for (const CarPart& part : car.model.parts)
        damage.deformableMeshFilters.push_back(car.part(part.name).require<MeshFilter>());
    // The body's own, and not the pictures and bags that hang from its nodes.
    car.controller.deformableMeshFilters = damage.deformableMeshFilters;
    damage.collider = car.chassis.transform().find("collider")->object().require<MeshCollider>();
    damage.colliderMesh = damage.collider->mesh();
    damage.roofVerticesIds = roofVertices(*damage.colliderMesh);
    for (MeshCollider* mask : car.shell.transform().find("paintMesh")->object().getAllInChildren<MeshCollider>())
        damage.rendColliders.push_back(mask);

    const QVL_CarControllerV3& controller = car.controller;
    damage.wheels = {controller.FrontLeftWheelTransform, controller.FrontRightWheelTransform,
                     controller.RearLeftWheelTransform, controller.RearRightWheelTransform};
    damage.steeringWheel = controller.SteeringWheel;
    damage.originalFrontGlassLocalPos = car.part("glass").transform().localPosition();

    stretchHullToRoad(car.part("col(Soft)").require<softCollisionChecker>());

    constexpr Vec3 windowsShare{0.85f, 0.2f, 0.45f}; // Of the car's size.
    damage.sparkle = impactSparks();
    damage.glassParticles = addGlassSplinters(car.root, car.model.skin.bounds().size() * windowsShare);
    damage.glassParticles->transform().setLocalPosition(car.model.landmarks.driverEye * Vec3(0, 1, 1));
    addNodePoints(car);
}

} // namespace content
