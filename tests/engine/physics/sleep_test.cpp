/*
 * Puts rigid bodies to sleep and then checks that a push, a lost support or a moved joint still
 * takes effect on them. The tests build a small scene from crates, hooks and joints, wait until it
 * is at rest, change one thing, run on briefly and compare speeds or heights with hand
 * calculation. The fixture is parameterized, so each test runs once for each value of
 * `bothSteps()`.
 */
#include "engine/physics/joint.hpp"
#include "support/physics_rig.hpp"
#include "support/stepped_world.hpp"

namespace engine {
namespace {

using namespace support;

class Sleepers : public AtEachStep {
protected:
    void waitForSleep(const Rigidbody& body) {
        // A fatal assertion leaves only this helper, so after a timeout the test is marked as
        // failed but its body carries on.
        ASSERT_TRUE(world.runUntil([&] { return body.isSleeping(); }));
        // Only one body is watched; the extra second gives the rest of the scene time to settle.
        world.run(1s);
    }

    static Rigidbody& addHook(Vec3 position) {
        Rigidbody& hook = addCrate(position);
        hook.setKinematic(true);
        return hook;
    }
};
INSTANTIATE_TEST_SUITE_P(, Sleepers, bothSteps(), stepName);

TEST_P(Sleepers, APushOnARowOfCratesReachesTheLast) {
    addFloor();
    Rigidbody& last = addCrate({2, 0.5f, 0});
    addCrate({1, 0.5f, 0});
    Rigidbody& first = addCrate({0, 0.5f, 0});
    waitForSleep(first);

    first.addForce({150, 0, 0}, ForceMode::Impulse);
    world.run(100ms);
    EXPECT_THAT(last.velocity().x, IsBetween(4, 5)); // A third of 15 m/s, less some friction.
}

TEST_P(Sleepers, APushOnOneOfAWeldedPairMovesBoth) {
    addFloor();
    Rigidbody &pushed = addCrate({0, 0.5f, 0}), &welded = addCrate({2, 0.5f, 0});
    pushed.object().add<FixedJoint>().setConnectedBody(&welded);
    waitForSleep(welded);

    pushed.addForce({100, 0, 0}, ForceMode::Impulse);
    world.run(100ms);
    // The impulse is shared by two 10 kg crates: 100 / 20 is 5 m/s, less 0.59 m/s of friction over
    // 0.1 s, about 4.41.
    EXPECT_NEAR(welded.velocity().x, 5 - 0.6f * 9.81f * 0.1f, 0.1f);
}

TEST_P(Sleepers, FallWhenWhatHeldThemUpGoes) {
    addBlock({0, -1, 0});
    Rigidbody& below = addCrate({});
    Rigidbody& stacked = addCrate({0, 1, 0});

    Rigidbody &lostHook = addHook({10, 2, 0}), &hanging = addCrate({10, 0, 0});
    hanging.object().add<FixedJoint>().setConnectedBody(&lostHook);

    Rigidbody& gripped = addCrate({20, 0, 0});
    Joint& grip = addHook({20, 2, 0}).object().add<FixedJoint>();
    grip.setConnectedBody(&gripped);

    Rigidbody& floating = addCrate({30, 0, 0});
    floating.useGravity = false;
    waitForSleep(stacked);

    below.transform().setPosition({-10, 0, 0});
    lostHook.object().destroy();
    grip.destroy();
    floating.useGravity = true;
    // Free fall for 0.6 s covers about 1.77 m, enough to pass -1 from a height of 0.
    world.run(600ms);
    EXPECT_LT(stacked.transform().position().y, 0.1f);
    for (const Rigidbody* body : {&hanging, &gripped, &floating})
        EXPECT_LT(body->transform().position().y, -1) << "at " << body->transform().position().x;
}

TEST_P(Sleepers, FollowASpringWhoseOtherEndMoves) {
    Rigidbody &hook = addHook({0, 2, 0}), &weight = addCrate({});
    SpringJoint& spring = weight.object().add<SpringJoint>();
    spring.stiffness = 981;
    spring.damping = 200;
    spring.setConnectedBody(&hook);
    waitForSleep(weight);

    hook.transform().translate({0, 1, 0});
    waitForSleep(weight);
    // The spring sags by 98.1 N / 981 N/m = 0.1 m, and the raised hook puts the unloaded height at
    // 1, hence 0.9.
    EXPECT_NEAR(weight.transform().position().y, 0.9f, 0.01f);
}

TEST_P(Sleepers, AreDrawnStillWhileTheirParentDrivesOff) {
    addFloor();
    Rigidbody &car = addCrate({0, 5, 0}), &lostDoor = addCrate({5, 0.5f, 0});
    lostDoor.transform().setParent(&car.transform());
    car.useGravity = false;
    car.setVelocity({0, 0, 30});
    waitForSleep(lostDoor);
    world.runFrames();
    EXPECT_THAT(lostDoor.transform().drawnPose().position, IsNear(lostDoor.transform().position()));
}

} // namespace
} // namespace engine
