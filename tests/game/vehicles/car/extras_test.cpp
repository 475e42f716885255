#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/damage/deformation_test.hpp"
#include "game/vehicles/bots/stabilizers.hpp"
#include "game/vehicles/bots/wheel_collider_car_controller.hpp"
#include "game/vehicles/car/extras/authoring_tools.hpp"
#include "game/vehicles/parts/linkages.hpp"
#include "support/physics_rig.hpp"
#include "support/test_track.hpp"

namespace {

using namespace engine;
using namespace game;

Rigidbody& addFloatingBody() {
    Rigidbody& body = support::addCrate({});
    body.useGravity = false;
    body.angularDrag = 0;
    body.setInertia(Vec3(1000));
    return body;
}

TEST(Stabilizers, ACarOnItsSideIsTurnedUpright) {
    support::World world;
    Rigidbody& body = addFloatingBody();
    body.transform().setEuler({0, 0, 90});
    body.object().add<AutoStabilizer>().Initialize(body, 5000);
    world.frameTime = 0.02f;
    world.run(100ms);
    EXPECT_NEAR(body.angularVelocity().z, -0.5f, 0.01f);
}

TEST(Stabilizers, ABotThatPushesAndSteersInVainIsTwistedAfterHalfASecond) {
    support::World world;
    Rigidbody& body = addFloatingBody();
    auto& bot = body.object().add<WheelColliderCarController>();
    bot.Rigidbody = body;
    bot.motorInput = 1;
    bot.steerInput = -1;
    body.object().add<CarStuckRotator>().Initialize(&bot, 3000, 1.5f, 0.5f);
    world.run(450ms);
    EXPECT_EQ(body.angularVelocity().y, 0);
    world.run(250ms);
    EXPECT_NEAR(body.angularVelocity().y, -0.6f, 0.1f);

    bot.motorInput = 0;
    const float spin = body.angularVelocity().y;
    world.run(200ms);
    EXPECT_FLOAT_EQ(body.angularVelocity().y, spin);
}

TEST(AuthoringTools, FitWheelsAndASuspensionModelToTheWheelModels) {
    support::TestTrack track({.adjust = [](QVL_CarControllerV3& car) {
        const Vec3 authored = car.RearLeftWheelCollider->transform().position();
        car.transform().find("Wheel Colliders")->object().destroyNow();
        QVL_Core::CreateWheelColliders(car);
        EXPECT_NEAR(car.RearLeftWheelCollider->object().require<SimpleWheel>().radius, 0.35f, 0.005f);
        EXPECT_NEAR(car.RearLeftWheelCollider->transform().position().z, authored.z, 0.005f);
    }});
    Object& model = track.car->object().addChild("Suspension");
    auto& tool = model.add<suspensionAutoPos>();
    tool.front = true;
    tool.flHolder = model.addChild().add<copyPosition>();
    tool.frHolder = model.addChild().add<copyPosition>();
    tool.place();
    EXPECT_EQ(tool.frHolder->target, track.car->FrontRightWheelCollider->wheelModel);
    EXPECT_NEAR(model.transform().localPosition().z, 1.43f - 1.3363f, 0.02f);
}

TEST(AuthoringTools, WireAnImportedBodyIntoTheCar) {
    support::TestTrack track({.adjust = [](QVL_CarControllerV3& car) {
        auto& body = *car.object().getInChildren<bodyMesh>();
        Object& imported = *body.object().parent()->parent();
        for (int wheel = 0; wheel < 4; ++wheel) {
            Transform& mark = imported.addChild("Wheel mark").transform();
            mark.setSiblingIndex(wheel);
            mark.setPosition(car.cornerWheelModels()[wheel]->position() + Axis::forward * 0.1f);
        }
        const Vec3 rearRight = imported.transform().child(3).position();
        const auto hull = support::boxCorners({1, 0.2f, 1});
        body.renders.at(1)->object().getOrAdd<MeshCollider>().setMesh(hull);

        imported.add<carsetup>().setup();
        EXPECT_LT(distance(car.RearRightWheelTransform->position(), rearRight), 0.001f);
        EXPECT_LT(distance(car.RearRightWheelCollider->transform().position(), rearRight), 0.001f);
        EXPECT_EQ(car.object().require<deformationTest>().colliderMesh, hull);
    }});
    EXPECT_EQ(track.car->name(), "car0");
    EXPECT_FALSE(bodyMesh::instance->renders[1]->object().get<MeshCollider>());
}

} // namespace
