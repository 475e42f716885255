#include "content/cars/display_car.hpp"
#include "content/cars/driving_assets.hpp"
#include "content/cars/player/player_car.hpp"
#include "content/cars/wheels.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/cameras/mode_cameras.hpp"
#include "game/layers.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/extras/stop_rotation.hpp"
#include "game/vehicles/car/extras/top_wheel_collider_creator.hpp"
#include "game/vehicles/car/wheel_collider.hpp"
#include "game/vehicles/parts/linkages.hpp"
#include "game/vehicles/parts/tire_cap.hpp"
#include "game/vehicles/tank/tank_drive_control.hpp"

namespace content {

using namespace engine;
using namespace game;

namespace {

constexpr int cornerCount = 4;
constexpr float rearBrakeShare = 0.5f; ///< Of a front brake's torque, as the controller deals it out.

std::string wheelName(int wheel) {
    constexpr std::array corners{"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};
    return wheel < cornerCount ? corners[wheel] : "Wheel_Extra";
}

void setUpChassis(const PlayerCar& car) {
    const DrivingRecord& driving = car.model.record->driving;
    const WheelLayout& wheels = car.model.record->wheels;
    auto& body = car.root.require<Rigidbody>();
    body.setMass(driving.mass);
    body.drag = QVL_CarControllerV3::freeDrag;
    body.angularDrag = QVL_CarControllerV3::freeAngularDrag;

    QVL_CarControllerV3& controller = car.controller;
    controller.COM = car.root.addChild("COM").transform();
    controller.COM->setLocalPosition(
        {0, driving.massHeight, lerp(wheels.axles.back(), wheels.axles.front(), driving.frontWeight)});
    const float frontBrakesWorth = 2 + 2 * rearBrakeShare * static_cast<float>(wheels.axles.size() - 1);
    controller.brakeTorque = driving.braking * driving.mass * standardGravity * wheels.radius / frontBrakesWorth;
    controller.steerAngle = driving.steeringLock;
    controller.downForce = driving.downForce;
    controller.useTurbo = driving.engine.turbo;
    controller.useNOS = driving.engine.nitro;
    // The catalogue's entry sets every other layout.
    if (driving.drivetrain == Drivetrain::SixWheel)
        controller.wheelTypeChoise = QVL_CarControllerV3::WheelType::AWD;
}

/// Sits over the rim as the rim sits in the wheel, and is held still by its own body until it flies off.
void addHubCap(const PlayerCar& car, Object& hub, int wheel) {
    constexpr float capMass = 0.4f; // kg
    const WheelLayout& layout = car.model.record->wheels;
    Object& cap = hub.addChild("cap");
    const float rimScale = tyreStyles()[layout.tyre].rimScale;
    cap.transform().setLocalScale({layout.width / stockWheelWidth, Vec2(layout.radius / stockWheelRadius * rimScale)});
    if (car.model.landmarks.wheels.at(wheel).x < 0)
        cap.transform().setLocalEuler({0, 0, 180});
    cap.setLayer(layers::looseWheel);
    addMesh(cap, hubCapMesh(layout.rim), car.materials.rim);
    auto& body = cap.add<Rigidbody>();
    body.setMass(capMass);
    body.setKinematic(true);
    cap.add<tireCap>().id = wheel;
}

/// A ray wheel has no collider of its own, so this is what the world's triggers meet of a tyre, such as a spike strip.
/// It has a body of its own, so that what it meets is not reported to the car.
void addTyreTrigger(Object& wheelModel, int wheel) {
    Object& tread = wheelModel.addChild(wheelName(wheel));
    tread.setLayer(layers::looseWheel);
    tread.add<SphereCollider>(stockWheelRadius).setTrigger(true);
    tread.add<Rigidbody>().setKinematic(true);
}

/// Child 0 is the hub cap, and child 1 the wheel itself.
Transform& addWheelTransform(const PlayerCar& car, Object& holder, int wheel) {
    Object& hub = holder.addChild(wheelName(wheel) + " Model");
    hub.transform().setLocalPosition(car.model.landmarks.wheels[wheel]);
    addHubCap(car, hub, wheel);
    Object& model = addWheelModel(hub, car.model, car.materials, wheel);
    model.transform().find("caliper")->object().add<stopRotation>();
    if (wheel < cornerCount)
        addTyreTrigger(model, wheel);
    return hub.transform();
}

QVL_WheelCollider& addWheelCollider(const PlayerCar& car, Object& holder, int wheel) {
    const CarRecord& record = *car.model.record;
    Object& mount = holder.addChild(wheelName(wheel));
    auto& running = mount.add<WheelController>();
    auto& spare = mount.add<SimpleWheel>();
    for (Wheel* either : std::initializer_list<Wheel*>{&running, &spare}) {
        either->radius = record.wheels.radius;
        either->width = record.wheels.width;
        either->spring = {record.driving.suspension.travel, record.driving.suspension.sag};
    }
    spare.setEnabled(false);
    running.activeFrictionPreset = frictionPreset(record.driving.tyres);
    mount.transform().setLocalPosition(car.model.landmarks.wheels[wheel] - running.localPosition());

    constexpr float handbrakeStrength = 2.5f; // Against a front brake: it locks the wheel on any tyre.
    auto& bridge = mount.add<QVL_WheelCollider>();
    bridge.useWheels3D = true;
    bridge.width = record.wheels.width;
    bridge.offset = 0;
    bridge.handbrakeMultiplier = handbrakeStrength;
    if (wheel >= cornerCount) {
        // It goes by the number and the roles of the rear wheel on its side.
        bridge.idWheel = 2 + wheel % 2;
        bridge.canBrake = bridge.canHandbrake = true;
        bridge.brakingMultiplier = rearBrakeShare;
    }
    return bridge;
}

/// Off-road tyres stand out of the body, and so a rock or a kerb that comes at one from the side meets its upper half,
/// a little oversize, and not only the ray of its wheel.
void addTopCollider(const PlayerCar& car, Object& mount, int wheel) {
    Object& top = mount.addChild("Top collider");
    top.transform().setPosition(car.model.landmarks.wheels[wheel]);
    auto& creator = top.add<TopWheelColliderCreator>();
    creator.wheel = mount.require<WheelController>();
    creator.topMeshCollider = top.add<MeshCollider>(nullptr, true);
    auto& follower = top.add<copyPosition>();
    follower.target = car.root.transform().find("Wheel Models")->child(wheel);
    follower.moveOffset = true;
    follower.posOnly = wheel >= 2;
}

void addWheels(const PlayerCar& car) {
    Object& modelHolder = car.root.addChild("Wheel Models");
    Object& colliderHolder = car.root.addChild("Wheel Colliders");
    modelHolder.transform().setSiblingIndex(1);
    colliderHolder.transform().setSiblingIndex(2);
    std::vector<Ref<Transform>> models;
    std::vector<Ref<QVL_WheelCollider>> colliders;
    for (int wheel = 0; wheel < std::ssize(car.model.landmarks.wheels); ++wheel) {
        models.push_back(addWheelTransform(car, modelHolder, wheel));
        colliders.push_back(addWheelCollider(car, colliderHolder, wheel));
        if (car.model.record->driving.tyres == "offRoad" && !car.model.record->tank)
            addTopCollider(car, colliders.back()->object(), wheel);
    }

    QVL_CarControllerV3& controller = car.controller;
    controller.FrontLeftWheelTransform = models[0];
    controller.FrontRightWheelTransform = models[1];
    controller.RearLeftWheelTransform = models[2];
    controller.RearRightWheelTransform = models[3];
    controller.ExtraRearWheelsTransform.assign(models.begin() + cornerCount, models.end());
    controller.FrontLeftWheelCollider = colliders[0];
    controller.FrontRightWheelCollider = colliders[1];
    controller.RearLeftWheelCollider = colliders[2];
    controller.RearRightWheelCollider = colliders[3];
    controller.ExtraRearWheelsCollider.assign(colliders.begin() + cornerCount, colliders.end());
}

/// Low beside the rear left wheel, looking ahead along the flank, so that the front wheel and the side of the body are
/// in view.
void addWheelCamera(const PlayerCar& car) {
    constexpr float outboard = 0.6f; // Metres beyond the tyre's face.
    constexpr float raised = 0.05f;  // Metres above the wheel's centre.
    constexpr float toeIn = 7;       // Degrees towards the body.
    const CarLandmarks& landmarks = car.model.landmarks;
    const Vec3 wheel = landmarks.wheels.at(2);
    const float side = wheel.x < 0 ? -1.f : 1.f;
    Object& mount = car.root.addChild("Wheel camera");
    mount.transform().setLocalPose(
        {wheel + Vec3(side * (landmarks.wheelWidth / 2 + outboard), raised, 0), fromEuler(0, -side * toeIn, 0)});
    mount.add<QVL_WheelCamera>();
}

/// A four-wheel drive on off-road tyres hands the power of a spinning wheel to those that grip, as its lockers would.
void addTractionAid(const PlayerCar& car) {
    const DrivingRecord& driving = car.model.record->driving;
    if (driving.drivetrain != Drivetrain::FourWheel || driving.tyres != "offRoad")
        return;
    car.root.add<QVL_TorqueRedistributionHelper>()._carController = car.controller;
}

} // namespace

void addRunningGear(const PlayerCar& car) {
    addWheels(car);
    setUpChassis(car);
    addWheelCamera(car);
    addTractionAid(car);
}

} // namespace content
