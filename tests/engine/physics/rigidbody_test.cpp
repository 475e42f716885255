/*
 * Covers rigid bodies from end to end: resting, forces, spin, contact callbacks, layers, fast
 * movers, triggers, mesh colliders and repeatability. Scenes are made of crates, blocks and
 * floors, then the world runs for a set time and positions, velocities or logged callbacks are
 * compared. The suites ending in _P run at given step lengths, while the plain tests use the
 * default world. Logging components stand in for game code and are emptied each time they are
 * read.
 */
#include "engine/math/random.hpp"
#include "engine/physics/physics.hpp"
#include "support/physics_rig.hpp"
#include "support/stepped_world.hpp"

namespace engine {
namespace {

using namespace support;
using testing::ElementsAre;
using testing::IsEmpty;

// Writes down the physics callbacks of its object as text, in the order they come. Stays are
// counted rather than logged, since they repeat at every step and would swamp the list. The normal
// and the relative velocity belong to the latest hit.
class TouchLog : public Component {
public:
    Vec3 normal;
    Vec3 relativeVelocity;
    int stays = 0;

    std::vector<std::string> take() { return std::exchange(calls_, {}); }

private:
    void onTriggerEnter(Collider& other) override { calls_.push_back("enter " + other.name()); }
    void onTriggerExit(Collider& other) override { calls_.push_back("exit " + other.name()); }
    void onTriggerStay(Collider&) override { ++stays; }
    void onCollisionEnter(const Collision& collision) override {
        calls_.push_back("hit " + collision.other.name());
        normal = collision.contacts.front().normal;
        relativeVelocity = collision.relativeVelocity;
    }
    void onCollisionExit(const Collision& collision) override { calls_.push_back("left " + collision.other.name()); }

    std::vector<std::string> calls_;
};

// Without gravity the body keeps the velocity it is given, so tests can work out where it will be.
Rigidbody& addFloater(Vec3 position, Vec3 velocity = {}) {
    Rigidbody& body = addCrate(position);
    body.useGravity = false;
    body.setVelocity(velocity);
    return body;
}

using Bodies = AtEachStep;
INSTANTIATE_TEST_SUITE_P(, Bodies, bothSteps(), stepName);

TEST_P(Bodies, EveryShapeComesToRestAndFallsWhenTheGroundGoes) {
    Collider& floor = addFloor();
    addBlock({0, 0.5f, 10}, {20, 1, 4});
    std::vector<Rigidbody*> bodies;
    // One row lands on the floor, the other on a block whose top is at height 1.
    for (const float z : {0.f, 10.f})
        for (int kind = 0; kind < 4; ++kind) {
            Object& object = Object::create();
            object.transform().setPosition({static_cast<float>(kind) * 3 - 5, 3, z});
            bodies.push_back(&object.add<Rigidbody>());
            if (kind == 0)
                object.add<BoxCollider>();
            else if (kind == 1)
                object.add<SphereCollider>();
            else if (kind == 2)
                object.add<CapsuleCollider>(0.5f, 2.f, 0);
            else
                object.add<MeshCollider>(boxCorners(Vec3(1)), true);
            // Strong angular drag ends the rolling of the round shapes, which could otherwise stay
            // awake past the six seconds.
            bodies.back()->angularDrag = 3;
        }
    world.run(6s);
    for (const Rigidbody* body : bodies) {
        // Every shape rests with its centre half a metre above its ground: 0.5 on the floor, 1.5
        // on the block.
        EXPECT_NEAR(body->transform().position().y, body->transform().position().z > 7 ? 1.5f : 0.5f, 0.02f);
        EXPECT_TRUE(body->isSleeping());
    }

    // The sleeping bodies must notice that their support has gone. A free fall of 1 s covers about
    // 4.9 m, from 0.5 to some -4.4.
    floor.setEnabled(false);
    world.run(1s);
    EXPECT_LT(bodies[0]->transform().position().y, -4);
}

TEST_P(Bodies, ForcesActForOneStepByTheirMode) {
    // The parameter is the length of a physics step in seconds.
    const float dt = GetParam();
    // Two pushes of 10 act on a crate of 10 kg. As forces each adds 10 / 10 * dt, as impulses 1,
    // as accelerations 10 * dt and as velocity changes 10. Although several steps run, each push
    // counts once.
    const std::pair<ForceMode, float> cases[] = {{ForceMode::Force, 2 * dt},
                                                 {ForceMode::Impulse, 2},
                                                 {ForceMode::Acceleration, 20 * dt},
                                                 {ForceMode::VelocityChange, 20}};
    for (const auto& [mode, speed] : cases) {
        Rigidbody& body = addFloater({});
        // A quarter turn makes the body's own forward the world's right, so both pushes add up
        // along x.
        body.transform().setEuler({0, 90, 0});
        body.addForce({10, 0, 0}, mode);
        body.addRelativeForce({0, 0, 10}, mode);
        world.run(100ms);
        EXPECT_THAT(body.velocity(), IsNear(Vec3(speed, 0, 0)));
        // The next body appears in the same place and would collide with this one if it were still
        // there.
        body.object().destroyNow();
    }
}

TEST_P(Bodies, SpinAboutACentreOfMassThatMovesNothingWhenSet) {
    Rigidbody& body = addFloater({});
    body.angularDrag = 0;
    body.setCenterOfMass({1, 0, 0});
    world.run(100ms);
    EXPECT_EQ(body.transform().position(), Vec3(0));

    // A 10 kg cube of 1 m has an inertia of 10 / 6.
    body.addForceAtPosition({5, 0, 0}, {1, 0, 1}, ForceMode::Impulse);
    // This cancels the push but not its turn. The first impulse acts 1 m beside the centre of
    // mass, a turn of 5, and 5 / (10 / 6) = 3 radians a second.
    body.addForce({-5, 0, 0}, ForceMode::Impulse);
    world.run(500ms);
    EXPECT_THAT(body.angularVelocity(), IsNear(Vec3(0, 3, 0), 0.001f));
    EXPECT_THAT(body.worldCenterOfMass(), IsNear(Vec3(1, 0, 0), 0.001f));
}

TEST_P(Bodies, ObeyDragFreezingAndTheSpinCapAndFallAtMassZero) {
    Rigidbody& body = addCrate({}, Vec3(1), 0);
    body.drag = 10;
    body.freezePosition.x = body.freezeRotation.z = true;
    body.angularDrag = 0;
    body.setVelocity({5, 0, 0});
    body.setAngularVelocity({0, 50, 5});
    world.run(2s);
    // Fall and drag balance near 9.81 / 10, just under 1 m/s, whatever the mass. The speed along
    // the frozen x axis is gone.
    EXPECT_THAT(body.velocity(), IsNear(Vec3(0, -0.9f, 0), 0.12f));
    // The 50 given is cut to the default cap of 7, and the frozen z axis loses its 5.
    EXPECT_THAT(body.angularVelocity(), IsNear(Vec3(0, 7, 0)));
}

TEST_P(Bodies, KeepUnderTheSpinCapWhenAHitTurnsThem) {
    // The block begins at z = 0.4 and the crate ends at 0.5, so they meet on a narrow strip off
    // the centre, which makes the crate spin.
    addBlock({3, 0, 0.9f}, {1, 5, 1});
    Rigidbody& body = addFloater({}, {10, 0, 0});
    body.angularDrag = 0;
    body.maxAngularSpeed = 0.5f;
    float fastest = 0;
    for (int frame = 0; frame < 30; ++frame) {
        world.runFrames();
        // The peak is collected frame by frame, as the spin right after the hit is what might
        // exceed the cap.
        fastest = std::max(fastest, length(body.angularVelocity()));
    }
    EXPECT_GT(fastest, 0.25f) << "the corner has met the edge";
    EXPECT_LE(fastest, 0.5f + 1e-4f);
}

TEST_P(Bodies, AreToldOfAHitFromTheirOwnSide) {
    TouchLog& wall = addBlock({3, 0, 0}, {1, 5, 5}).object().add<TouchLog>();
    Rigidbody& body = addFloater({}, {5, 0, 0});
    // Crates are called "Block" by default as well, so a name of its own tells the two sides
    // apart.
    body.object().name = "Crate";
    TouchLog& crate = body.object().add<TouchLog>();
    // A disabled component is still told of collisions.
    crate.setEnabled(false);
    world.run(1s);
    body.setVelocity({-5, 0, 0});
    world.run(200ms);

    EXPECT_THAT(crate.take(), ElementsAre("hit Block", "left Block"));
    EXPECT_THAT(wall.take(), ElementsAre("hit Crate", "left Crate"));
    // The normal points from the other body towards the one being told, so the two sides see
    // opposite signs. The relative velocity is likewise the other's minus one's own: 0 - 5.
    EXPECT_THAT(crate.normal, IsNear(Vec3(-1, 0, 0), 0.01f));
    EXPECT_THAT(crate.relativeVelocity, IsNear(Vec3(-5, 0, 0)));
    EXPECT_THAT(wall.normal, IsNear(Vec3(1, 0, 0), 0.01f));
}

TEST_P(Bodies, PassThroughWhatLayersOrAModifierLeaveOut) {
    addFloor().object().setLayer(3);
    Rigidbody& ghost = addCrate({0, 0.5f, 0});
    Rigidbody& modified = addCrate({5, 0.5f, 0});
    bool ignoring = false;
    // The flag is captured by reference, so the same handler lets contacts stand at first and
    // drops them later. It picks those that push upwards, the ones with the floor.
    modified.colliders()[0]->modifyContacts.add([&](Collider&, std::span<Contact> contacts) {
        for (Contact& contact : contacts)
            contact.ignored = ignoring && contact.normal.y > 0.9f;
    });
    Physics::setLayersCollide(3, 4, false);
    world.run(400ms);
    EXPECT_GT(modified.transform().position().y, 0.48f);

    // Both crates are already lying on the floor when the rules change, so contacts that exist
    // must be given up as well.
    ghost.object().setLayer(4);
    ignoring = true;
    world.run(1s);
    EXPECT_LT(ghost.transform().position().y, -4);
    EXPECT_LT(modified.transform().position().y, -4);
}

TEST_P(Bodies, AContinuousOneCannotSkipAThinWall) {
    // The wall is 5 cm thick. At 900 m/s a body covers 90 cm in a single millisecond, so checking
    // just the end of each step would miss it.
    addBlock({31, 0, 0}, {0.05f, 9, 9});
    Rigidbody& shell = addFloater({}, {900, 0, 0});
    shell.continuous = true;
    world.run(200ms);
    EXPECT_LT(shell.transform().position().x, 31);
}

/// Steps long enough for a small fast body to reach into a wall within one.
class BodiesAtLongSteps : public AtEachStep {
protected:
    /// A weightless ball of 0.1 m.
    static Rigidbody& addBall(Vec3 place, Vec3 velocity, std::shared_ptr<PhysicsMaterial> material = nullptr) {
        Object& object = Object::create("Ball");
        object.transform().setPosition(place);
        object.add<SphereCollider>(0.1f).material = std::move(material);
        Rigidbody& ball = object.add<Rigidbody>();
        ball.useGravity = false;
        ball.setVelocity(velocity);
        return ball;
    }
};
// One long step is enough here: at 40 m/s it covers 0.8 m, many times the ball's radius.
INSTANTIATE_TEST_SUITE_P(, BodiesAtLongSteps, testing::Values(0.02f), stepName);

TEST_P(BodiesAtLongSteps, ThatMeetAWallAslantSlideOnAlongIt) {
    using enum PhysicsMaterial::Combine;
    const auto ice = std::make_shared<PhysicsMaterial>(PhysicsMaterial{.friction = 0, .frictionCombine = Minimum});
    addBlock({1, 0, 0}, {2, 9, 1000}).material = ice;
    // The ball has 0.4 m to go to the wall's face at x = 0, which it meets in the middle of the
    // first step.
    const Rigidbody& ball = addBall({-0.5f, 0, 0}, {40, 0, 40}, ice);
    world.run(100ms);
    // At 40 m/s the way along the wall is 4 m in 0.1 s. Dropping the rest of the step at the hit
    // would cost about 0.4 m and fail this.
    EXPECT_GT(ball.transform().position().z, 3.9f) << "metres along the wall in 0.1 s";
    EXPECT_LT(ball.transform().position().x, 0) << "its middle stays out of the wall";
}

TEST_P(BodiesAtLongSteps, ThatMeetACornerOfThinWallsAslantGoThroughNeither) {
    addBlock({1, 0, 0}, {0.05f, 9, 9});
    addBlock({0, 0, 1}, {9, 9, 0.05f});
    // The ball heads for the line where both walls meet and would move 2 m on each axis in one
    // step, so stopping at one wall must not let it through the other.
    const Rigidbody& ball = addBall({}, {100, 0, 100});
    world.run(100ms);
    EXPECT_LT(ball.transform().position().x, 1);
    EXPECT_LT(ball.transform().position().z, 1);
}

/// The first wall turns the ball along itself, into a second that the ball's own way passes by.
TEST_P(BodiesAtLongSteps, ThatSlideAlongOneWallIntoAnotherGoThroughNeither) {
    addBlock({1.5f, 0, 0}, {2, 9, 9});
    addBlock({-0.5f, 0, 1.5f}, {1.9f, 9, 0.05f});
    // The straight way crosses z = 1.475 at x = 1.475, well past the second wall's end at 0.45.
    // The ball meets that wall because the first one holds it at about x = 0.4.
    const Rigidbody& ball = addBall({}, {100, 0, 100});
    world.run(100ms);
    EXPECT_LT(ball.transform().position().x, 0.5f);
    EXPECT_LT(ball.transform().position().z, 1.5f);
}

TEST_P(Bodies, AContinuousOneHitsATargetThatFlees) {
    Rigidbody& target = addFloater({10, 0, 0}, {50, 0, 0});
    addFloater({}, {300, 0, 0}).continuous = true;
    world.run(200ms);
    // Two equal masses that do not bounce share their speed: (300 + 50) / 2. The gap of 9 m closes
    // at 250 m/s, so the hit falls well within the run.
    EXPECT_NEAR(target.velocity().x, 175, 1);
}

TEST_P(Bodies, RefuseAPoseThatIsNotANumber) {
    addFloor();
    Rigidbody& body = addCrate({3, 0.5f, 0});
    world.run(100ms);
    // The expected message is announced before the bad pose is set. The body then has to stay at
    // its last valid place.
    expectError("not a number");
    body.transform().setPosition(Vec3(std::nanf("")));
    world.run(500ms);
    EXPECT_THAT(body.transform().position(), IsNear(Vec3(3, 0.5f, 0), 0.01f));
}

TEST_P(Bodies, AreWokenAndPushedByMovingSceneryAndKinematicBodies) {
    addFloor();
    Rigidbody& lifted = addCrate({0, 1.5f, 0});
    Transform& lift = addBlock({0, 0.5f, 0}, {3, 1, 3}).transform();
    Rigidbody& shoved = addCrate({10, 0.5f, 0});
    Rigidbody& ram = addCrate({8, 0.5f, 0});
    ram.setKinematic(true);
    world.run(2s);
    // Both crates must be asleep first, or the loop below would not show that they are woken.
    ASSERT_TRUE(lifted.isSleeping() && shoved.isSleeping());

    for (int frame = 1; frame <= 120; ++frame) {
        // The block grows about its centre at 0.5. At three times its height the top is at 2, so
        // the crate ends at 2.5.
        lift.setLocalScale({1, 1 + static_cast<float>(frame) / 60, 1});
        // Steps of 0.025 m over 120 frames take the ram from 8 to 11. Its front is then at 11.5
        // and the shoved crate's centre at 12 or beyond.
        ram.movePosition(ram.transform().position() + Vec3(0.025f, 0, 0));
        world.runFrames();
    }
    EXPECT_NEAR(lifted.transform().position().y, 2.5f, 0.05f);
    EXPECT_GT(shoved.transform().position().x, 11.9f);
    EXPECT_THAT(ram.transform().position(), IsNear(Vec3(11, 0.5f, 0), 0.001f));
}

TEST_P(Bodies, AreDrawnMovingEvenlyAtAnyFrameRate) {
    const Transform& child = addFloater({}, {30, 0, 0}).object().addChild().transform();
    world.run(100ms);
    for (int frame = 0; frame < 12; ++frame) {
        const float before = child.drawnPose().position.x;
        world.runFrames();
        // At 30 m/s a frame of 1/60 s is worth half a metre, whether or not a physics step fell
        // into it. The child must move as evenly as its body.
        EXPECT_NEAR(child.drawnPose().position.x - before, 0.5f, 0.001f);
    }
}

TEST(Triggers, ReportTrueOverlapToTheColliderAndItsBodyButNotWithinIt) {
    World world;
    Rigidbody& body = addFloater({});
    Collider& sensor = body.object().addChild("Sensor").add<SphereCollider>(2.f);
    sensor.setTrigger(true);
    TouchLog& onBody = body.object().add<TouchLog>();
    TouchLog& onSensor = sensor.object().add<TouchLog>();
    Collider& block = addBlock({2.2f, 2.2f, 0}); // The boxes round them overlap; the shapes do not.
    world.run(100ms);
    EXPECT_THAT(onSensor.take(), IsEmpty());

    // The nearest corner comes to (1.3, 1.3), 1.84 from the middle and so within the radius of 2.
    // Before, it was 2.4 away.
    block.transform().setPosition({1.8f, 1.8f, 0});
    addFloor().transform().setPosition({0, -1.9f, 0});
    world.run(100ms);
    EXPECT_THAT(onSensor.take(), ElementsAre("enter Block", "enter Floor"));
    EXPECT_THAT(onBody.take(), ElementsAre("enter Block", "enter Floor"));
    // Two colliders with four stays each.
    EXPECT_EQ(onSensor.stays, 8);

    // Forgetting reports no exits but lets whatever still overlaps enter again.
    sensor.forgetOverlaps();
    world.run(100ms);
    EXPECT_THAT(onSensor.take(), testing::UnorderedElementsAre("enter Block", "enter Floor"));

    // A collider that is disabled sends no exit, so the floor left behind is the only one
    // reported.
    block.setEnabled(false);
    body.transform().setPosition({0, 50, 0});
    world.run(100ms);
    EXPECT_THAT(onSensor.take(), ElementsAre("exit Floor"));
}

TEST(Triggers, AListenerThatRemovesItselfHidesNothingFromTheNext) {
    class OneShot : public Component {
        void onTriggerEnter(Collider&) override { destroyNow(); }
    };
    World world;
    Collider& zone = addBlock({});
    zone.setTrigger(true);
    // This component destroys itself inside the callback, while the listeners are being told. The
    // log was added after it and must still get its turn.
    zone.object().add<OneShot>();
    TouchLog& log = zone.object().add<TouchLog>();
    addFloater({});
    world.run(100ms);
    EXPECT_THAT(log.take(), ElementsAre("enter Block"));
}

TEST(Triggers, AKinematicHullSeesSceneryAndOtherTriggersAndKeepsThemWhenBent) {
    World world;
    Object& object = addFloater({}).object().addChild();
    object.add<Rigidbody>().setKinematic(true);
    MeshCollider& hull = object.add<MeshCollider>(boxCorners(Vec3(4)), true);
    hull.setTrigger(true);
    object.setLayer(10);
    // The hull also encloses the parent crate, which is in layer 0. Turning this pair off keeps it
    // out of the log.
    Physics::setLayersCollide(10, 0, false);
    TouchLog& log = object.add<TouchLog>();
    // The zone begins at x = 1.8 and the hull ends at 2, so they overlap by 0.2.
    Collider& zone = addBlock({2.3f, 0, 0});
    zone.setTrigger(true);
    zone.object().setLayer(1);
    world.run(100ms);
    EXPECT_THAT(log.take(), ElementsAre("enter Block"));

    // Bending a corner and rebuilding the shape twice leaves the overlap in place, so neither an
    // exit nor a new enter may come.
    hull.mesh()->editVertices()[0] *= 0.5f;
    hull.setConvex(false);
    hull.setConvex(true);
    world.run(100ms);
    EXPECT_THAT(log.take(), IsEmpty());

    // The smaller hull ends at 1.5, short of the zone.
    hull.setMesh(boxCorners(Vec3(3)));
    world.run(100ms);
    EXPECT_THAT(log.take(), ElementsAre("exit Block"));
}

TEST(MeshColliders, ASnapshotKeepsTheBodysMassWhereItWas) {
    World world;
    Rigidbody& body = Object::create().add<Rigidbody>();
    MeshCollider& hull = body.object().addChild().add<MeshCollider>(boxCorners({2, 1, 4}), true);
    const Vec3 inertia = body.inertia();
    // A solid box has (y² + z², x² + z², x² + y²) * mass / 12. With 2, 1 and 4 at mass 1 that is
    // 17, 20 and 5.
    EXPECT_THAT(inertia, IsNear(Vec3(17, 20, 5) / 12.f));

    for (Vec3& vertex : hull.mesh()->editVertices())
        vertex.z = std::min(vertex.z, 1.f);
    // The collider works on its own copy, so the edit shows after the mesh is set again, even
    // though it is the same mesh.
    EXPECT_EQ(hull.bounds().max.z, 2);
    hull.setMesh(hull.mesh());
    EXPECT_EQ(hull.bounds().max.z, 1);
    // The shape is lopsided by now, yet centre and inertia stay as first worked out.
    EXPECT_EQ(body.centerOfMass(), Vec3(0));
    EXPECT_EQ(body.inertia(), inertia);
}

TEST(MeshColliders, ABodyThatIsScaledUpSpreadsItsMassWithIt) {
    World world;
    Rigidbody& body = Object::create().add<Rigidbody>();
    body.useGravity = false;
    body.object().add<MeshCollider>(boxCorners({1, 1, 1}), true);
    world.runFrames();
    EXPECT_THAT(body.inertia(), IsNear(Vec3(2) / 12.f));

    body.transform().setLocalScale({2, 2, 6});
    world.runFrames();
    // The mass stays 1 while the box becomes 2 by 2 by 6: 4 + 36 = 40 twice, and 4 + 4 = 8.
    EXPECT_THAT(body.inertia(), IsNear(Vec3(40, 40, 8) / 12.f));
}

TEST(Determinism, APileFallsTheSameWayTwice) {
    const auto drop = [] {
        // Each run builds a world of its own, gone before the next begins. The places are compared
        // exactly, so the global random numbers must also start over with it.
        World world;
        addFloor();
        std::vector<Transform*> crates;
        for (int i = 0; i < 30; ++i) {
            crates.push_back(&addCrate(Vec3(0, 1 + i * 2, 0) + Random::global().insideUnitSphere() * 0.2f).transform());
            crates.back()->setRotation(Random::global().rotation());
        }
        world.run(6s);
        std::vector<Vec3> places;
        for (const Transform* crate : crates)
            places.push_back(crate->position());
        return places;
    };
    const std::vector<Vec3> first = drop();
    EXPECT_EQ(first, drop());
    // A crate of 1 m lying on the floor has its centre at 0.5 or higher, so this shows that none
    // sank in.
    EXPECT_GT(Bounds::around(first).min.y, 0.4f);
}

} // namespace
} // namespace engine
