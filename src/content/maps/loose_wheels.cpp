/*
 * Builds four wheels that can roll on their own, with the look of the first car's wheels but a
 * plainer collision shape. addLooseWheels makes one root, adds each wheel's model to it and passes
 * that to makeLoose, which gives it a collider and a kinematic body at the parking spot. The
 * root's wheelsPhys is given the renderer and mesh filters of the same four wheels.
 */
#include "content/maps/loose_wheels.hpp"

#include "content/cars/display_car.hpp"
#include "content/cars/wheels.hpp"
#include "content/meshes/shapes.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/layers.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/extras/wheel_displays.hpp"

namespace content {

using namespace engine;

namespace {

constexpr int firstCar = 0; // Lends its rims and tyres, until the player's car hands over its own.

/// The tread is narrow and round-shouldered, so that a wheel that slows down falls over.
std::shared_ptr<Mesh> rollingShape() {
    constexpr float radius = stockWheelRadius;
    constexpr float side = stockWheelWidth / 2;
    // Only the middle 30 % of the width is flat; the edges drop to 85 % of the radius.
    const Outline profile{
        {radius * 0.85f, -side}, {radius, -side * 0.3f}, {radius, side * 0.3f}, {radius * 0.85f, side}};
    // The profile is spun about its second axis; the quarter turn lays that axis along x, like an
    // axle.
    return lathe(profile, 24).turn({0, 0, 90}).build();
}

Rigidbody& makeLoose(Object& tire, const std::shared_ptr<Mesh>& shape) {
    static const auto rubber = std::make_shared<const PhysicsMaterial>(
        PhysicsMaterial{.name = "Loose wheel", .friction = 0.9f, .bounciness = 0.5f});
    tire.transform().find("caliper")->object().setActive(false);
    tire.transform().setPosition(game::gameplayManager::looseWheelParking);
    tire.add<MeshCollider>(shape, true).material = rubber;

    auto& body = tire.add<Rigidbody>();
    // Kinematic, so that the wheel stays parked and does not fall until it is released.
    body.setKinematic(true);
    body.setMass(20);
    body.drag = 0.3f;
    body.angularDrag = 0.5f;
    body.maxAngularSpeed = 60;
    body.continuous = true;
    return body;
}

} // namespace

std::array<Ref<Rigidbody>, 4> addLooseWheels() {
    Object& root = Object::create("Loose wheels");
    root.setLayer(game::layers::looseWheel);
    const auto model = carModel(firstCar);
    const CarMaterials materials(*model);
    const auto shape = rollingShape();

    std::array<Ref<Rigidbody>, 4> wheels;
    auto& looks = root.add<game::wheelsPhys>();
    // One index serves both the returned bodies and the lists in looks, so entry 2 of each is the
    // same wheel.
    for (int wheel = 0; wheel < std::ssize(wheels); ++wheel) {
        Object& tire = addWheelModel(root, *model, materials, wheel);
        wheels[wheel] = makeLoose(tire, shape);
        looks.wheels[wheel] = tire.transform().find("disc")->object().require<MeshRenderer>();
        looks.rubbers[wheel] = tire.transform().find("tyre")->object().require<MeshFilter>();
        looks.rims[wheel] = tire.transform().find("rim")->object().require<MeshFilter>();
    }
    return wheels;
}

} // namespace content
