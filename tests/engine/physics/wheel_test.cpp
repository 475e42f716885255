/*
 * Drives a four-wheeled cart over a flat or sloping floor and compares its motion with textbook
 * figures for sag, rolling, traction, braking and cornering. Each test builds a `Cart`, usually
 * lets it settle on its springs, sets torques or speeds, runs the world and reads the body and the
 * wheels. The wheels' order is shared knowledge: indexes 0 and 1 are the steered pair at positive
 * z, 2 and 3 the rear pair.
 */
#include "engine/physics/wheel_controller.hpp"
#include "support/physics_rig.hpp"
#include "support/stepped_world.hpp"

namespace engine {
namespace {

using support::IsBetween;

/// A 1,400 kg box on four wheels, with a wheelbase of 2.7 m, on a floor that may slope.
struct Cart {
    Rigidbody* body = nullptr;
    std::vector<WheelController*> wheels;

    explicit Cart(Vec3 floorTilt = {}) {
        support::addFloor(3000).transform().setEuler(floorTilt);
        body = &support::addCrate({}, {1.7f, 0.6f, 4.2f}, 1400);
        // The starting offset is rotated with the floor, so the cart begins 0.7 m from it along
        // its normal, whatever the slope.
        body->transform().setPose({fromEuler(floorTilt) * Vec3(0, 0.7f, 0), fromEuler(floorTilt)});
        for (const Vec3 place : {Vec3(-0.78f, 0, 1.35f), {0.78f, 0, 1.35f}, {-0.78f, 0, -1.35f}, {0.78f, 0, -1.35f}}) {
            Object& mount = body->object().addChild();
            mount.transform().setLocalPosition(place);
            wheels.push_back(&mount.add<WheelController>());
        }
    }

    Vec3 position() const { return body->transform().position(); }
    void command(float motor, float brake, float steer = 0) {
        for (int i = 0; i < 4; ++i) {
            wheels[i]->motorTorque = motor;
            wheels[i]->brakeTorque = brake;
            // Only the first two wheels steer, which relies on the order in which the constructor
            // adds them.
            wheels[i]->steerAngle = i < 2 ? steer : 0;
        }
    }
    // Gives the wheels the spin that matches the speed, so that they start out rolling rather than
    // skidding: 8 m/s on a radius of 0.33 m is about 231 rpm.
    void launch(float speed) {
        body->setVelocity(Axis::forward * speed);
        for (Wheel* wheel : wheels)
            wheel->setRpm(speed / wheel->radius * 30 / pi);
    }
};

using Wheels = support::AtEachStep;
INSTANTIATE_TEST_SUITE_P(, Wheels, support::bothSteps(), support::stepName);

TEST_P(Wheels, SettleAtTheirSagAndStayPut) {
    Cart cart;
    world.run(3s);
    const Vec3 rest = cart.position();
    world.run(10s);

    EXPECT_LT(distance(cart.position(), rest), 0.01f);
    // The expected height is a wheel radius plus 65% of 0.25 m: 0.33 + 0.1625 = 0.4925.
    EXPECT_NEAR(rest.y, 0.33f + 0.25f * 0.65f, 0.003f);
    EXPECT_NEAR(cart.wheels[0]->load(), 1400 * 9.81f / 4, 30);
    EXPECT_NEAR(cart.wheels[0]->forwardFriction.slip, 0, 0.001f);
}

TEST_P(Wheels, HoldOnASlopeWhenBrakedAndRollWhenNot) {
    Cart cart({11, 0, 10.3f}); // 15 degrees, both along the car and across it.
    cart.command(0, 2000);
    world.run(3s);
    const Vec3 rest = cart.position();
    world.run(10s);
    EXPECT_LT(distance(cart.position(), rest), 0.01f);

    cart.command(0, 0);
    world.run(2s);
    EXPECT_THAT(cart.body->speed(), IsBetween(3.f, 3.7f)); // 9.81 sin 11° is 1.87 m/s², less the wheels' share.
}

TEST_P(Wheels, AccelerateByTheirTorqueAndBrakeByTheirGrip) {
    Cart cart;
    world.run(1s);
    cart.command(400, 0);
    // 4,667 N on 1,440 kg is 3.24 m/s², which makes 19.45 m/s after these six seconds.
    world.run(6s);
    // (400 - 15) / 0.33 on four wheels is 4,667 N, on 1,400 kg and 40 kg of spinning wheels.
    EXPECT_NEAR(cart.body->speed(), 19.45f, 0.3f);
    EXPECT_THAT(cart.wheels[3]->forwardFriction.slip, IsBetween(0.f, 0.06f));
    EXPECT_NEAR(cart.position().x, 0, 0.1f);

    const Vec3 start = cart.position();
    cart.command(0, 4000);
    world.run(1s);
    // A slip of -1 means that the wheel is locked while the cart still slides.
    EXPECT_NEAR(cart.wheels[0]->forwardFriction.slip, -1, 0.01f);
    world.run(3s);
    // 19.45² / (2 · 0.82 · 9.81) is 23.5 m. Stopping takes about 2.4 s, so the cart stands still
    // well before the four seconds are over.
    EXPECT_NEAR(distance(cart.position(), start), 23.5f, 1); // Sliding at 0.82 g.
    EXPECT_LT(cart.body->speed(), 0.01f);
}

TEST_P(Wheels, TurnOnTheCircleThatTheSteeringAsksFor) {
    Cart cart;
    world.run(1s);
    cart.launch(8);
    cart.command(25, 0, 10);
    world.run(4s);
    // Speed divided by yaw rate is the radius of the circle being driven.
    EXPECT_NEAR(cart.body->speed() / cart.body->angularVelocity().y, 15.4f, 1); // 2.7 m / tan 10°.
    EXPECT_THAT(cart.wheels[3]->sideFriction.slip, IsBetween(-0.1f, -0.005f));
}

TEST_P(Wheels, RecoverFromANudgeAt300KilometresAnHour) {
    Cart cart;
    cart.body->setCenterOfMass({0, -0.1f, 0.1f});
    for (int rear : {2, 3})
        cart.wheels[rear]->sideFriction.grip = 1.1f;
    world.run(1s);
    cart.launch(83.4f);
    // The nudge is a yaw of 0.05 rad/s, which has to die down to less than a tenth of that within
    // six seconds.
    cart.body->setAngularVelocity({0, 0.05f, 0});
    world.run(6s);
    EXPECT_LT(length(cart.body->angularVelocity()), 0.005f);
    // Turns rpm back into rim speed, the inverse of `launch`, to show that the wheels still roll
    // with the road.
    EXPECT_NEAR(cart.wheels[0]->rpm() * pi / 30 * 0.33f, cart.body->speed(), 0.5f);
}

TEST_P(Wheels, ReadAsZerosInTheAirAndDoNotSpinWithoutBound) {
    Cart cart;
    // The wheels first stand on the floor, so the zeros below must replace real contact values and
    // are not just initial ones.
    world.run(1s);
    // Without gravity the lifted cart does not drop back onto the floor during the five seconds of
    // full torque.
    cart.body->useGravity = false;
    cart.body->transform().translate(Axis::up * 5.f);
    cart.command(2000, 0);
    world.run(5s);
    const Wheel& wheel = *cart.wheels[0];
    EXPECT_FALSE(wheel.isGrounded() || wheel.hit().collider);
    EXPECT_EQ(wheel.hit().point, Vec3(0));
    EXPECT_EQ(wheel.load(), 0);
    EXPECT_THAT(wheel.rpm(), IsBetween(300.f, 1200.f));
}

} // namespace
} // namespace engine
