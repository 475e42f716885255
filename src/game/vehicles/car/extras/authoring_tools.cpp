/*
 * Two setup jobs on a car's object tree. One fits a suspension model to an axle: it ties the
 * holders to the axle's two wheel models, gives a rigid beam a component that spans them, and sets
 * the model at their midpoint plus an offset from a table. The other moves a template's wheels to
 * a new body's marks and hands that body's collision mesh to the car's own collider and damage
 * component. Both find parts by child name and child index, so the order of children in the tree
 * matters.
 */
#include "game/vehicles/car/extras/authoring_tools.hpp"

#include "engine/render/mesh_renderer.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/damage/deformation_test.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/wheel_collider.hpp"
#include "game/vehicles/parts/linkages.hpp"

#include <fmt/format.h>

namespace game {

using namespace engine;

namespace {

/// From the middle of an axle to a suspension model's origin, at scale 1.
struct SuspensionOrigin {
    float frontZ;
    float rearZ;
    float y;
};

constexpr std::array<SuspensionOrigin, 3> suspensionOrigins{{
    {-1.336307f, 1.314715f, -0.31858f},
    {-1.62081f, 1.451206f, -0.4699f},
    {-1.349041f, 1.27775f, -0.3131495f},
}};

// The child has to exist: callers get a reference and have no null to test.
Transform& childNamed(const Transform& parent, std::string_view name) {
    return *Ref<Transform>(parent.find(name));
}

} // namespace

void suspensionAutoPos::place() {
    const Ref<QVL_CarControllerV3> car = object().getInParents<QVL_CarControllerV3>();
    const Transform& models = childNamed(car->transform(), "Wheel Models");
    const Transform& colliders = childNamed(car->transform(), "Wheel Colliders");
    // Both groups list the front pair first, so the rear axle is children 2 and 3.
    const int left = front ? 0 : 2;
    flHolder->car = frHolder->car = car;
    flHolder->target = models.child(left);
    frHolder->target = models.child(left + 1);

    if (beam) {
        assemble([&] {
            auto& axle = object().parent()->parent()->add<copyPosBetween>();
            axle.beam = beam;
            axle.wheels = {colliders.child(left).object().require<WheelController>(),
                           colliders.child(left + 1).object().require<WheelController>()};
            axle.p1 = flHolder->target;
            axle.p2 = frHolder->target;
            axle.replaceWheelCamber = true;
        });
    }

    // The offset is turned with the car: added along the world's axes it would put the model beside a car that stands
    // at an angle.
    const Vec3 offset = car->transform().rotation() * (originOffset(type, front) * transform().localScale());
    // For type 0 at the front, at scale 1 on an unturned car, the model ends 0.319 below the
    // midpoint of the wheel models and 1.336 from it towards negative z.
    transform().setPosition((flHolder->target->position() + frHolder->target->position()) / 2.f + offset);
}

Vec3 suspensionAutoPos::originOffset(int type, bool front) {
    // Types run from 0 to 2; at() throws for others.
    const SuspensionOrigin origin = suspensionOrigins.at(type);
    return {0, origin.y, front ? origin.frontZ : origin.rearZ};
}

void carsetup::setup() {
    Transform& own = transform();
    // The marks are read in world space below, so the body's own pose is reset before they are
    // copied.
    own.setLocalPose({});
    auto& body = childNamed(own.child(own.childCount() - 1), "body").object().require<bodyMesh>();
    Transform& chassis = *own.parent()->parent();
    auto& car = chassis.parent()->object().require<QVL_CarControllerV3>();
    car.object().name = fmt::format("car{}", body.curCar);

    // By the controller's own references: a template's wheels may each hang from a holder of their own.
    const std::array models = car.cornerWheelModels();
    const std::array wheels = car.cornerWheels();
    for (int wheel = 0; wheel < 4; ++wheel) {
        Transform& mark = own.child(wheel);
        models[wheel]->setPosition(mark.position());
        wheels[wheel]->transform().setPosition(mark.position());
        mark.object().destroy();
    }

    auto& shell = childNamed(chassis, "collider").object().require<MeshCollider>();
    // Taken before the loop below destroys the renderers' colliders, this one among them.
    shell.setMesh(body.renders.at(1)->object().require<MeshCollider>().mesh());
    shell.transform().setPosition(body.transform().position());
    auto& damage = car.object().require<deformationTest>();
    damage.collider = shell;
    damage.colliderMesh = shell.mesh();
    for (const Ref<MeshRenderer>& part : body.renders)
        if (auto* collider = part->object().get<MeshCollider>())
            collider->destroy();
    body.isGarage = false;
}

} // namespace game
