/*
 * Tests the bot's drive and its helper components one at a time on small hand-built objects
 * instead of the full prefab. Each test wires the references a component needs, sets an input or a
 * pose, runs frames or seconds, and reads the torques, angles, hit points or collider state that
 * result. The drive tests share a floating four-wheeled body, and the others build what they need
 * in a world of their own.
 */
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel.hpp"
#include "engine/physics/wheel_controller.hpp"
#include "engine/render/mesh.hpp"
#include "game/damage/bots/health_controller.hpp"
#include "game/vehicles/bots/car_supports.hpp"
#include "game/vehicles/bots/car_view.hpp"
#include "game/vehicles/bots/wheel_collider_car_controller.hpp"
#include "support/physics_rig.hpp"
#include "support/world.hpp"

namespace game {
namespace {

using namespace engine;

/// A bot's drive on a body that floats, with its four wheels.
class BotDrive : public testing::Test {
protected:
    support::World world;
    WheelColliderCarController* drive = nullptr;
    std::array<SimpleWheel*, 4> wheels{};

    BotDrive() {
        assemble([&] {
            Object& car = Object::create("Bot");
            auto& body = car.add<Rigidbody>();
            // There is no floor under this body, so gravity would add a fall to the speed that
            // step sets.
            body.useGravity = false;
            drive = &car.add<WheelColliderCarController>();
            drive->Rigidbody = body;
            for (int i = 0; i < 4; ++i) {
                wheels[i] = &car.addChild("Wheel").add<SimpleWheel>();
                // Odd indices sit on the right and the first two in front: wheel 0 is front left
                // at (-0.8, 1.3) and wheel 3 rear right at (0.8, -1.3). The assignments and the i
                // < 2 checks in the tests rely on this order.
                wheels[i]->transform().setLocalPosition({i % 2 ? 0.8f : -0.8f, 0, i < 2 ? 1.3f : -1.3f});
            }
            drive->frontLeftWheel = *wheels[0];
            drive->frontRightWheel = *wheels[1];
            drive->rearLeftWheel = *wheels[2];
            drive->rearRightWheel = *wheels[3];
        });
    }

    void step(float kmh = 0) {
        // Sets the whole velocity anew, so the default of 0 also stops a car left moving by an
        // earlier step. 75 km/h becomes 20.8 m/s.
        drive->Rigidbody->setVelocity(Axis::forward * (kmh / 3.6f));
        world.runFrames(2); // The first frame may come before the first physics step.
    }
};

TEST_F(BotDrive, InputsAreClampedAndStoredBackAndDriveTheRearWheelsBrakeAllAndSteerTheFront) {
    // The inputs, then the values the drive writes back over them, then what reaches the wheels.
    struct Case {
        float motor, steer, brake;
        float storedMotor, storedSteer, storedBrake;
        float rearTorque, brakeTorque, steerAngle;
    };
    // Full input means 2000 of torque, 3000 of brake and 30 degrees, so 0.5 gives 1000 and 15.
    // Out-of-range inputs are clamped first: a brake of 1.7 is stored as 1 and gives 3000, and
    // -0.3 is stored as 0. A brake of 0.005 is kept as it is but is too slight to brake.
    const Case cases[] = {
        {-1, 0, 0.005f, -1, 0, 0.005f, -2000, 0, 0},
        {1.5f, -2, 1.7f, 1, -1, 1, 2000, 3000, -30},
        {0.5f, 0.5f, -0.3f, 0.5f, 0.5f, 0, 1000, 0, 15},
    };
    for (const Case& c : cases) {
        drive->motorInput = c.motor;
        drive->steerInput = c.steer;
        drive->brakeInput = c.brake;
        step();
        EXPECT_EQ(drive->motorInput, c.storedMotor);
        EXPECT_EQ(drive->steerInput, c.storedSteer);
        EXPECT_EQ(drive->brakeInput, c.storedBrake);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(wheels[i]->motorTorque, i < 2 ? 0 : c.rearTorque) << "wheel " << i;
            EXPECT_EQ(wheels[i]->brakeTorque, c.brakeTorque) << "wheel " << i;
            EXPECT_EQ(wheels[i]->steerAngle, i < 2 ? c.steerAngle : 0) << "wheel " << i;
        }
    }
}

TEST_F(BotDrive, TheSteerAngleNarrowsWithSpeedWhenLimited) {
    drive->SetSteerLimiting(true, 8, 150);
    drive->steerInput = 1;
    // The angle falls in a straight line from 30 to 8 degrees: at 75 of 150 km/h it is 30 - 22 *
    // 0.5 = 19. Past the threshold it stays at 8.
    for (const auto [kmh, degrees] : {std::pair{0.f, 30.f}, {75, 19}, {150, 8}, {200, 8}}) {
        step(kmh);
        EXPECT_NEAR(wheels[1]->steerAngle, degrees, 0.05f) << kmh << " km/h";
    }
    // Limits outside the range are clamped as they are stored: the angle to 0 to 30 degrees, the
    // speed to 0 to 999.
    drive->SetSteerLimiting(true, 45, 1200);
    EXPECT_EQ(drive->highSpeedSteerAngle, 30);
    EXPECT_EQ(drive->speedThreshold, 999);
    drive->SetSteerLimiting(false, -5, -1);
    EXPECT_EQ(drive->highSpeedSteerAngle, 0);
    EXPECT_EQ(drive->speedThreshold, 0);
}

TEST(FlippedDamage, HurtsAtOnceAndEverySecondOnlyWhileTheCarLiesBeyondAHundredAndTwentyDegrees) {
    support::World world;
    HealthController& health = support::spawn<HealthController>();
    auto& dealer = health.object().add<FlippedDamageDealer>();
    dealer._healthController = health;
    world.runFrames(1);

    health.transform().setEuler({0, 0, 119});
    // Longer than the one-second interval, so a repeating hit would have shown by now.
    world.run(1.5s);
    EXPECT_EQ(health.CurrentHealth(), 100) << "Just short of the threshold";

    health.transform().setEuler({0, 0, 121});
    world.runFrames(1);
    EXPECT_EQ(health.CurrentHealth(), 90);
    // Long enough for one more hit after the immediate one, and too short for a third.
    world.run(1.1s);
    EXPECT_EQ(health.CurrentHealth(), 80);

    health.transform().setEuler({0, 0, 0});
    world.run(2s);
    EXPECT_EQ(health.CurrentHealth(), 80);
    // Tips over about another axis, so it is the tilt that counts and not the roll alone. The
    // upright spell before it ended the earlier count, hence the immediate hit.
    health.transform().setEuler({180, 0, 0});
    world.runFrames(1);
    EXPECT_EQ(health.CurrentHealth(), 70) << "A new flip hurts at once";
}

TEST(WheelRotation, TheWheelsTurnByTheDistanceTravelledAndAlwaysForwards) {
    support::World world;
    WheelsView& view = support::spawn<WheelsView>();
    Transform& wheel = view.object().addChild("Wheel").transform();
    view._wheelColliderAndViewMap.push_back({wheel, WheelType::Other});
    auto& turner = view.object().add<WheelRotationController>();
    turner.Initialize(&view, 0.5f);
    world.runFrames(1);

    // With a radius of 0.5 the tyre's round is pi metres, and a quarter of that is a 90 degree
    // turn. The move is backwards, yet the expected angle is positive.
    view.transform().translate({0, 0, -pi * 0.25f}); // A quarter of the tyre's round, backwards.
    world.runFrames(1);
    EXPECT_NEAR(angleBetween(wheel.localRotation(), rotationAbout(Axis::right, 90)), 0, 0.1f);
}

TEST(WheelTopCollider, IsOnOnlyWhileTheWheelStandsOnSomethingThatFacesItsSide) {
    struct Case {
        const char* what;
        float floorRoll; ///< Degrees about the car's forward axis.
        float height;    ///< Of the wheel's mount above the floor's middle.
        bool on;
    };
    const Case cases[] = {
        {"on flat ground", 0, 0.5f, false},
        {"against a steep kerb", 70, 0.5f, true},
        {"on a camber", 20, 0.5f, false},
        {"in the air", 0, 5, false},
    };
    for (const Case& c : cases) {
        support::World world;
        support::addFloor(10).transform().setEuler({0, 0, c.floorRoll});
        WheelDynamicTopCollider* top = nullptr;
        engine::assemble([&] {
            // The crate is 0.6 above the wanted height and the mount 0.6 below the crate, which
            // puts the wheel's mount at exactly c.height. Being kinematic, it holds that height
            // whatever the floor's slope.
            Rigidbody& body = support::addCrate({0, c.height + 0.6f, 0}, Vec3(0.5f), 100);
            body.setKinematic(true);
            Object& mount = body.object().addChild("Wheel");
            mount.transform().setLocalPosition({0, -0.6f, 0});
            auto& wheel = mount.add<WheelController>();
            // Starts without a mesh, although the last check reads one, so the components have to
            // supply it as the world runs.
            auto& collider = mount.addChild("Top").add<MeshCollider>(nullptr, true);
            top = &mount.add<WheelDynamicTopCollider>();
            top->_topMeshCollider = collider;
            top->_wheelController = wheel;
        });
        world.run(200ms);
        EXPECT_EQ(top->_topMeshCollider->isEnabled(), c.on) << c.what;
        EXPECT_LT(top->_topMeshCollider->mesh()->bounds().max.y, 0.33f - 0.02f) << "Smaller than the wheel";
    }
}

} // namespace
} // namespace game
