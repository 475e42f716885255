/*
 * Exercises hinge, spring, fixed and configurable joints under load, at limits, while breaking and
 * through teleports. The fixture builds a moving car with a hinged door, and a driver component on
 * the door calls back into the test at each physics step, so forces can be applied and extremes
 * measured between frames. Other tests hang crates from fixed places in the world. Gravity is off
 * for car and door, so loads on the hinge come from the test itself.
 */
#include "engine/physics/joint.hpp"
#include "support/physics_rig.hpp"
#include "support/stepped_world.hpp"

namespace engine {
namespace {

using support::IsNear;

// Runs a test's function at every physics step and keeps the force reported when a joint on its
// object breaks. The force stays empty as long as nothing has broken.
class Driver : public Component {
public:
    std::function<void()> eachStep;
    std::optional<float> brokeAt;

private:
    void onPhysicsStep() override {
        if (eachStep)
            eachStep();
    }
    void onJointBreak(float force) override { brokeAt = force; }
};

/// A 20 kg door, 1 m long and hinged upright at its front edge, on a weightless car that does 20 m/s.
class Joints : public support::AtEachStep {
protected:
    Rigidbody& car = support::addCrate({}, {1.7f, 1, 4}, 1400);
    Rigidbody& door = support::addCrate({1, 0, 0}, {0.1f, 0.8f, 1}, 20);
    // The Ref turns false once the joint is destroyed, which is how the tests notice a break.
    Ref<HingeJoint> hinge = door.object().add<HingeJoint>();
    Driver& driver = door.object().add<Driver>();

    Joints() {
        door.transform().setParent(&car.transform());
        hinge->setAxis(Axis::up);
        // In the door's own space this is the middle of its front edge, at (1, 0, 0.5) in the
        // car's.
        hinge->setAnchor({0, 0, 0.5f});
        hinge->setConnectedBody(&car);
        hinge->useLimits = true;
        hinge->limits = {-60, 0};
        // Both bodies get the same velocity, so the hinge starts without any load.
        for (Rigidbody* body : {&car, &door}) {
            body->useGravity = false;
            body->setVelocity({0, 0, 20});
        }
    }

    // The hinge point as the door sees it against the same point as the car sees it. Any distance
    // between them is error of the joint.
    float anchorGap() const {
        return distance(door.transform().pointToWorld({0, 0, 0.5f}), car.transform().pointToWorld({1, 0, 0.5f}));
    }
};
INSTANTIATE_TEST_SUITE_P(, Joints, support::bothSteps(), support::stepName);

TEST_P(Joints, ADoorSwingsToItsLimitAndLocksAtEqualLimits) {
    float widest = 0;
    driver.eachStep = [&] {
        // A relative force turns along with the door, so it keeps pushing it open at every angle.
        door.addRelativeForce({150, 0, 0});
        // Opening is negative, so the smallest angle is the widest. It is taken at every step
        // because a brief overshoot would be gone by the end.
        widest = std::min(widest, hinge->angle());
    };
    world.run(2s);
    EXPECT_NEAR(hinge->angle(), -60, 0.5f);
    EXPECT_GT(widest, -62);
    EXPECT_LT(anchorGap(), 0.005f);

    hinge->limits = {-20, -20};
    world.run(1s);
    EXPECT_NEAR(hinge->angle(), -20, 0.5f);
    // Euler angles are given from 0 to 360, so -20 degrees reads as 340.
    EXPECT_NEAR(door.transform().localEuler().y, 340, 0.5f);
}

TEST_P(Joints, ADoorBreaksOffAtItsBreakForce) {
    hinge->limits = {0, 0};
    hinge->breakForce = 3000;
    float pull = 0;
    driver.eachStep = [&] {
        // The pull grows by 2000 N each second and freezes when the hinge goes, so it should stop
        // near 3000 after 1.5 s.
        pull += hinge ? 2000 * Time::delta() : 0;
        door.addForce(Axis::forward * pull);
        // The opposite force acts on the car at the same point. The two cancel for the pair, so
        // the hinge has to carry the full pull.
        car.addForceAtPosition(-Axis::forward * pull, door.worldCenterOfMass());
    };
    ASSERT_TRUE(world.runUntil([&] { return !hinge; }, 3s));
    EXPECT_NEAR(pull, 3000, 80);
    EXPECT_NEAR(driver.brokeAt.value_or(0), 3000, 60);
}

TEST_P(Joints, TheMotorAndTheSpringTurnTheHinge) {
    hinge->useMotor = true;
    // Turning at -30 degrees a second from 0 gives -30 after the one second run.
    hinge->motor = {-30, 300};
    world.run(1s);
    EXPECT_NEAR(hinge->angle(), -30, 1.5f);

    hinge->useMotor = false;
    hinge->useSpring = true;
    // The spring takes over at the -30 the motor left and settles at its own target, -10.
    hinge->spring = {200, 60, -10};
    world.run(3s);
    EXPECT_NEAR(hinge->angle(), -10, 0.5f);
}

TEST_P(Joints, TeleportingTheCarTakesTheDoorAlong) {
    // The force limit is low enough to betray a jolt: if the door stayed behind for one step, the
    // joint would have a gap of hundreds of metres to close.
    hinge->breakForce = 500;
    world.run(200ms);
    car.transform().setPosition({500, 20, -300});
    world.run(200ms);
    ASSERT_TRUE(hinge);
    EXPECT_LT(anchorGap(), 0.002f);
}

TEST_P(Joints, ADoorThatCutsIntoItsCarPutsNoLoadOnItsHinge) {
    // The side of the car is at x = 0.85 and the door now reaches in to 0.82, so they overlap by 3
    // cm. With collisions between them on, the hinge must not break from that at 100 N.
    door.transform().setPosition({0.87f, 0, 0});
    hinge->setConnectedBody(&car);
    hinge->collideConnected = true;
    hinge->breakForce = 100;
    door.continuous = true;
    world.run(1s);
    EXPECT_TRUE(hinge);
}

TEST_P(Joints, AFrozenDoorNeitherHoldsNorPushesTheCarThatCarriesIt) {
    door.setKinematic(true);
    car.addForce({0, 0, 5}, ForceMode::VelocityChange);
    world.run(100ms);
    EXPECT_THAT(car.velocity(), IsNear(Vec3(0, 0, 25)));

    // Without the hinge, the door is moved to lie wholly inside the car's box, from 0.75 to 0.85.
    // It must not push its own parent aside.
    hinge->destroyNow();
    door.transform().setLocalPosition({0.8f, 0, 0});
    world.run(500ms);
    EXPECT_NEAR(car.transform().position().x, 0, 0.001f);
}

TEST_P(Joints, AStiffUndampedSpringHoldsALightChain) {
    Rigidbody* above = nullptr;
    for (int i = 0; i < 4; ++i) {
        Rigidbody& link = support::addCrate({50, -0.3f * static_cast<float>(i), 0}, Vec3(0.2f), 1);
        SpringJoint& spring = link.object().add<SpringJoint>();
        spring.stiffness = 100000;
        spring.damping = 0;
        // The exchange hands over the link above and remembers this one for the next round. The
        // first link gets null, so it hangs from the world, and after the loop the variable holds
        // the lowest link.
        spring.setConnectedBody(std::exchange(above, &link));
    }
    world.run(5s);
    // Three links further down at 0.3 m each make -0.9. Even the top spring, bearing 4 kg,
    // stretches by less than half a millimetre.
    EXPECT_THAT(above->transform().position(), IsNear(Vec3(50, -0.9f, 0), 0.005f));
}

TEST_P(Joints, FixedAndConfigurableJointsKeepTheirFreedoms) {
    Rigidbody& welded = support::addCrate({50, 0, 0});
    welded.object().add<FixedJoint>().setAnchor({0.5f, 0, 0});
    Rigidbody& slider = support::addCrate({60, 0, 0});
    // One axis of the fixed joint is given 0.3 m of play, so the crate drops that far and stops.
    slider.object().add<FixedJoint>().linear[1] = {.limit = 0.3f};
    Rigidbody& sprung = support::addCrate({70, 0, 0});
    // A crate of 10 kg weighs 98.1 N, which a stiffness of 981 N/m balances at 0.1 m below the
    // start.
    sprung.object().add<ConfigurableJoint>().linear[1] = {.stiffness = 981, .damping = 200};
    world.run(3s);

    EXPECT_THAT(welded.transform().position(), IsNear(Vec3(50, 0, 0), 0.005f));
    EXPECT_NEAR(slider.transform().position().y, -0.3f, 0.005f);
    EXPECT_NEAR(sprung.transform().position().y, -0.1f, 0.005f);
}

} // namespace
} // namespace engine
