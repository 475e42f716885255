/*
 * Tests the stabilisers, the authoring helpers and the extra tyre colliders, each in the smallest
 * world that shows their effect. The stabiliser tests let a component turn a free-floating crate
 * and compare the spin with torque, inertia and time. The authoring tests rearrange the car inside
 * the track's adjust callback, and check some results there and others once the track stands. The
 * tyre tests run the whole game on a bare yard, since they need the player's car on its wheels.
 */
#include "content/maps/gameplay_scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/wheel_controller.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/damage/deformation_test.hpp"
#include "game/vehicles/bots/stabilizers.hpp"
#include "game/vehicles/bots/wheel_collider_car_controller.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/extras/authoring_tools.hpp"
#include "game/vehicles/car/extras/top_wheel_collider_creator.hpp"
#include "game/vehicles/parts/linkages.hpp"
#include "support/game.hpp"
#include "support/physics_rig.hpp"
#include "support/player_input.hpp"
#include "support/test_track.hpp"

namespace {

using namespace engine;
using namespace game;

// With no gravity and no angular drag, the component under test is what changes the spin, and the
// spin stays once the torque ends. The inertia of 1000 about each axis turns a torque straight
// into an acceleration: 5000 gives 5 rad/s².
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
    // At 90 degrees the full 5000 acts: 5 rad/s² over 0.1 s makes 0.5 rad/s. It is negative
    // because the roll has to go from +90 back towards 0.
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
    // At 0.45 s the half-second wait is not over, so the body must not have been touched at all.
    EXPECT_EQ(body.angularVelocity().y, 0);
    world.run(250ms);
    // Of the 0.7 s run so far, about 0.2 s lies after the wait: 3000 / 1000 x 0.2 = 0.6 rad/s, to
    // the left like the steering. The wide tolerance covers a step or two at the start.
    EXPECT_NEAR(body.angularVelocity().y, -0.6f, 0.1f);

    // Without a push the bot no longer counts as stuck. As nothing damps the body, its spin must
    // then stay the same.
    bot.motorInput = 0;
    const float spin = body.angularVelocity().y;
    world.run(200ms);
    EXPECT_FLOAT_EQ(body.angularVelocity().y, spin);
}

TEST(AuthoringTools, FitWheelsAndASuspensionModelToTheWheelModels) {
    support::TestTrack track({.adjust = [](QVL_CarControllerV3& car) {
        // Copied before the authored colliders are destroyed, as the same field holds a newly made
        // collider after CreateWheelColliders.
        const Vec3 authored = car.RearLeftWheelCollider->transform().position();
        car.transform().find("Wheel Colliders")->object().destroyNow();
        QVL_Core::CreateWheelColliders(car);
        EXPECT_NEAR(car.RearLeftWheelCollider->object().require<SimpleWheel>().radius, 0.35f, 0.005f);
        EXPECT_NEAR(car.RearLeftWheelCollider->transform().position().z, authored.z, 0.005f);
    }});
    Object& model = track.car->object().addChild("Suspension");
    auto& tool = model.add<suspensionAutoPos>();
    tool.front = true;
    // The holders start without a target. place() has to fill them in from the car's wheels.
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
            // Moved to the front of the children, ahead of the body that is already there, so that
            // the child index equals the wheel index. Child 3 is read below as the rear right
            // mark.
            mark.setSiblingIndex(wheel);
            // The 0.1 m shift makes sure that setup() has to move the wheels. Marks at the old
            // places would pass even if it did nothing.
            mark.setPosition(car.cornerWheelModels()[wheel]->position() + Axis::forward * 0.1f);
        }
        const Vec3 rearRight = imported.transform().child(3).position();
        const auto hull = support::boxCorners({1, 0.2f, 1});
        // Gives the body's second renderer a collision mesh. setup() must hand that mesh to
        // deformationTest, and the collider itself is gone by the end of the test.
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

namespace game {
namespace {

using namespace engine;

void buildYard() {
    // The box is 2 m thick and centred 1 m down, which puts its top at height 0.
    Object::create("Floor").add<BoxCollider>(Vec3(2000, 2, 2000), Vec3(0, -1, 0));
    content::addGameplay({});
}

TEST(TopWheelColliders, MakeTheUpperHalfOfAnOffRoadTyreSolidAndGoWithTheWheel) {
    constexpr int offRoader = 57;
    support::Game game{{.scene = "Yard", .build = buildYard, .car = offRoader}};
    game.runFrames(3);
    QVL_CarControllerV3& car = support::playerCar();
    car.placeAtRest({Axis::up * 0.05f, {}});
    game.run(1s);

    const std::vector<TopWheelColliderCreator*> tops = car.object().getAllInChildren<TopWheelColliderCreator>();
    ASSERT_EQ(tops.size(), 4u);
    const TopWheelColliderCreator& front = *tops[0];
    const WheelController& wheel = *front.wheel;
    // A tenth of the radius, but 0.1 m at most: a radius of 0.5 gives 0.05, and the limit applies
    // above 1 m.
    const float margin = std::min(wheel.radius * 0.1f, 0.1f);
    EXPECT_NEAR(front.topMeshCollider->mesh()->bounds().max.y, wheel.radius + margin, 0.01f);
    EXPECT_NEAR(front.topMeshCollider->mesh()->bounds().min.y, 0, 0.01f) << "only the upper half";

    // From the side, what comes at the upper half of the tyre meets it, and what comes below the axle does not.
    const Vec3 tyre = car.FrontLeftWheelTransform->position();
    // For a wheel on the left, the car's right points in towards the body.
    const Vec3 inwards = car.transform().right();
    const auto meets = [&](float height) {
        // Starts 2 m outside the tyre and is 2 m long, so it ends at the tyre's centre. Other
        // colliders may be hit on the way, so the loop looks through all hits for the one it
        // wants.
        const Ray ray{tyre - inwards * 2.f + Axis::up * height, inwards};
        for (const RayHit& hit : Physics::raycastAll(ray, 2))
            if (hit.collider == front.topMeshCollider)
                return true;
        return false;
    };
    EXPECT_TRUE(meets(wheel.radius * 0.6f));
    EXPECT_FALSE(meets(-wheel.radius * 0.6f));

    support::press(game, Key::D, 1s);
    EXPECT_GT(angleBetween(front.transform().rotation(), car.transform().rotation()), 10) << "it steers with the wheel";
    EXPECT_NEAR(front.transform().position().y, car.FrontLeftWheelTransform->position().y, 0.01f);
}

TEST(TopWheelColliders, AreOnlyOnCarsWithOffRoadTyres) {
    support::Game game{{.scene = "Yard", .build = buildYard}};
    game.run(0.5s);
    EXPECT_EQ(support::playerCar().object().getInChildren<TopWheelColliderCreator>(), nullptr);
}

} // namespace
} // namespace game
