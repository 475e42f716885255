/*
 * Puts a test car through drives and crashes and checks the collision code around it: how fast it
 * ticks, which colliders the hull lists, how dents spread and where sparks appear. The yard owns
 * the car and moves time on by frames; the tests read the manager's and the hull's fields
 * afterwards. Many effects show only some frames after their cause, so the waits between an action
 * and its check are part of the tests. Scene, time scale and performance mode change which timing
 * rules apply.
 */
#include "engine/core/time.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "game/environment/contact_effects.hpp"
#include "game/softbody/collision/dynamic_collider.hpp"
#include "game/softbody/collision/render_mesh_collider.hpp"
#include "game/softbody/skinning/fast_node.hpp"
#include "game/state/time_manager.hpp"
#include "support/crash_yard.hpp"
#include "support/physics_rig.hpp"
#include "support/picture.hpp"

namespace {

using namespace engine;
using namespace game;
using support::CrashYard;
using support::IsNear;
using testing::ElementsAre;
using testing::IsEmpty;

/// Keeps the car at that speed in the air, clear of everything, for a moment.
void cruise(CrashYard& yard, float speed) {
    yard.body().transform().setPosition({0, 50, -100});
    // The velocity is set anew before each frame, so falling cannot build up and alter the speed
    // under test.
    for (int frame = 0; frame < 3; ++frame) {
        yard.launch(-Axis::forward * speed);
        yard.runFrames();
    }
}

/// The tick and the physics step in milliseconds, and the divisor of the push-back.
Vec3 timing(const CrashYard& yard) {
    return {yard.manager().latestInvokeTime * 1000, Time::stepLength() * 1000, yard.manager().multiplierForceDynamic};
}

bool lists(const CrashYard& yard, const Collider& collider) {
    // Exactly one entry is required, so a collider listed twice fails as well as one left out.
    return std::ranges::count(yard.hull().penetrateMeshes, &collider, &Ref<Collider>::get) == 1;
}

/// A box inside the hull, over the roof, that touches nothing.
BoxCollider& addBoxOverRoof() {
    return support::addBlock({0, 1.55f, 0}, Vec3(0.2f));
}

TEST(TickRate, FollowsTheSpeedAndTakesThePhysicsStepAlongOnlyInPerformanceMode) {
    // m/s and milliseconds. The second and the fourth speed are too near the one before to count.
    const std::pair<float, float> ticks[] = {{0, 20},      {4, 20}, {10, 14.286f}, {14, 14.286f},
                                             {35, 4.082f}, {80, 2}, {3, 20}};
    for (const bool performanceMode : {true, false}) {
        CrashYard yard({.performanceMode = performanceMode});
        // The speeds share one yard and their order counts, as a tick holds until the speed has
        // changed enough. The values fit 1000 / (7 * speed), kept between 2 and 20 ms: 10 m/s
        // gives 14.286, 35 gives 4.082, and 80 would give 1.79 but stops at 2. At 14 m/s the tick
        // stays where 10 m/s had put it.
        for (const auto& [speed, tick] : ticks) {
            cruise(yard, speed);
            // In performance mode the physics step equals the tick, and otherwise it stays at 2
            // ms. The divisor is half the step in milliseconds either way.
            const Vec3 expected = performanceMode ? Vec3(tick, tick, tick / 2) : Vec3(tick, 2, 1);
            EXPECT_THAT(timing(yard), IsNear(expected, 0.05f)) << speed << " m/s, mode " << performanceMode;
        }
    }
}

TEST(TickRate, IsFinestInSlowMotionAndTheStepComesBackAfterIt) {
    CrashYard yard;
    TimeManager::SetTimeScale(0.3f);
    yard.runFrames(5); // The check comes with the next physics step, four frames on at this pace.
    EXPECT_THAT(timing(yard), IsNear(Vec3(2, 2, 1)));

    TimeManager::SetTimeScale(1);
    yard.runFrames(3);
    // Only the step returns at once, and the divisor with it. The tick keeps its slow-motion value
    // until the speed next changes, which the cruise below brings about.
    EXPECT_THAT(timing(yard), IsNear(Vec3(2, 20, 10)));
    cruise(yard, 10);
    EXPECT_THAT(timing(yard), IsNear(Vec3(14.286f, 14.286f, 7.143f), 0.05f));
}

TEST(TickRate, NeverChangesInAChase) {
    for (const bool performanceMode : {true, false}) {
        CrashYard yard({.scene = "ChaseScenario", .performanceMode = performanceMode});
        for (const float timeScale : {1.f, 0.3f}) {
            TimeManager::SetTimeScale(timeScale);
            cruise(yard, 35);
            // At 35 m/s the tick would be about 4 ms elsewhere and in slow motion 2. Here it stays
            // at 20, and the divisor at 10 even when the step is 2 ms.
            EXPECT_THAT(timing(yard), IsNear(Vec3(20, performanceMode ? 20 : 2, 10)));
        }
    }
}

TEST(PushBack, IsDoubledWhenParkingAndSoftenedAtGreatSpeed) {
    CrashYard yard;
    // The force is divided by these values, so 0.5 doubles the push at 30 km/h and 1.75 weakens it
    // at 150.
    for (const auto& [kmh, divisor] : {std::pair(30.f, 0.5f), {90, 1}, {150, 1.75f}}) {
        cruise(yard, kmh / 3.6f);
        EXPECT_NEAR(yard.manager().collisionForce, divisor, 0.02f) << kmh;
    }
}

TEST(Hull, ListsSolidThingsAndWakesOnlyWhenOneOfThemOrTheCarMoves) {
    CrashYard yard;
    const BoxCollider& still = addBoxOverRoof();
    BoxCollider &trigger = addBoxOverRoof(), &wet = addBoxOverRoof(), &mover = addBoxOverRoof();
    trigger.setTrigger(true);
    wet.object().tag = "wet";
    mover.object().add<dynamicCollider>();
    yard.run(1s);
    EXPECT_THAT((std::array{lists(yard, still), lists(yard, trigger), lists(yard, wet), lists(yard, mover)}),
                ElementsAre(true, false, false, true));
    // Being listed is not enough to wake the hull: two boxes are inside it, but neither they nor
    // the car move.
    EXPECT_FALSE(yard.hull().penetrating);

    for (int frame = 0; frame < 5; ++frame) {
        // Steps of 2 cm, 10 cm in all, count as movement without carrying the box far from where
        // it was listed.
        mover.transform().translate(Axis::forward * 0.02f);
        yard.runFrames();
    }
    EXPECT_TRUE(yard.hull().penetrating);
}

TEST(Hull, ForgetsMovingCollidersThatGoAndKeepsTheOthersInStep) {
    CrashYard yard;
    BoxCollider &doomed = addBoxOverRoof(), &leaving = addBoxOverRoof(), &staying = addBoxOverRoof();
    // A second collider on the same object. The object counts once among the three moving ones,
    // yet this collider must be listed too.
    auto& second = leaving.object().add<BoxCollider>(Vec3(0.1f));
    for (const BoxCollider* box : {&doomed, &leaving, &staying})
        box->object().add<dynamicCollider>();
    yard.runFrames(5);
    ASSERT_EQ(yard.hull().penetrateDynamicColliders.size(), 3);
    ASSERT_TRUE(lists(yard, second));

    doomed.object().destroy();
    // One box is destroyed and one moves 10 m away, so both ways of leaving are covered. The list
    // of ids and the list of components must lose the same entries, since they run in parallel.
    leaving.transform().translate(Axis::up * 10.f);
    yard.runFrames(5);
    EXPECT_THAT(yard.hull().penetrateDynamicCollidersInstanceID, ElementsAre(staying.instanceId()));
    EXPECT_THAT(yard.hull().penetrateDynamicColliders, ElementsAre(staying.object().get<dynamicCollider>()));
}

TEST(Hull, KeepsHoldOfTheRoadWhileTheCarRisesOnItsSprings) {
    CrashYard yard;
    yard.body().setVelocity(Axis::up * 1.5f);
    // The frame is run in the loop's last part, so the road is checked before the first frame and
    // then after each one.
    for (int frame = 0; frame < 60; ++frame, yard.runFrames())
        ASSERT_EQ(yard.hull().penetrateMeshes.size(), 1) << frame;
}

TEST(Hull, ListsAgainWhatIsStillInsideItAfterARepair) {
    CrashYard yard;
    // A copy, because the repair empties the hull's own list and the test needs the old entries to
    // compare with.
    const std::vector<Ref<Collider>> floor = yard.hull().penetrateMeshes;
    ASSERT_EQ(floor.size(), 1);
    yard.repair();
    EXPECT_THAT(yard.hull().penetrateMeshes, IsEmpty());
    yard.runFrames(3);
    EXPECT_EQ(yard.hull().penetrateMeshes, floor);
}

TEST(SolidBody, HasTheShapeOfTheNetAndShrinksWithIt) {
    CrashYard yard;
    const MeshCollider& solid = *testModifyContacts::instance->col;
    // The very same mesh object is shared, so what deforms the hull's net reaches the solid body
    // too.
    ASSERT_EQ(solid.mesh(), yard.hull().colliderRebuilder->mesh());
    const float whole = solid.bounds().size().z;

    yard.crash(100);
    EXPECT_LT(solid.bounds().size().z, whole - 0.3f);
    yard.repair();
    yard.run(1s);
    EXPECT_NEAR(solid.bounds().size().z, whole, 0.02f);
}

TEST(ImpactWave, WeakensAlongTheBeamsAndPassesOverLockedNodes) {
    CrashYard yard;
    SimulateCloth& hood = yard.part("hood");
    hood.waveForce(Axis::up * 0.1f, 1, 0, 2);

    // Node 1 takes the whole 0.1, nodes 2 and 5 get four fifths of it, and nodes 0 and 3 stay
    // where they are.
    const std::pair<int, float> moves[] = {{1, 0.1f}, {2, 0.08f}, {5, 0.08f}, {0, 0}, {3, 0}};
    for (const auto& [node, metres] : moves)
        EXPECT_NEAR(hood.displacement(node), metres, 1e-4f) << node;
}

TEST(MissingParts, DoNotClaimTheFirstNodesOfTheList) {
    CrashYard yard;
    SimulateCloth& body = yard.part("body");
    // The glass takes the place in the list that the hood had before.
    SimulateCloth& glass = yard.part("glass");
    // The parts are registered afresh, between initAwake and initStart, with only the body and the
    // glass. The hood is left out, so its place in the list belongs to another part.
    yard.manager().initAwake();
    yard.manager().GetCollisions(body);
    yard.manager().GetCollisions(glass);
    yard.manager().initStart(false);
    yard.run(1s);

    // An engine block that would push these nodes away, were they taken for the hood's.
    Object& block = yard.body().object().addChild("Block");
    yard.manager().engineCollider = block.add<MeshCollider>(support::boxCorners(Vec3(0.2f)), true);
    // For both nodes the block is set just above them and the car is driven along; any dent would
    // mean that the block pushed a node of the wrong part.
    for (const Transform* node : {body.controlPoints[10].get(), glass.controlPoints[5].get()}) {
        block.transform().setPosition(node->position() + Axis::up * 0.12f);
        yard.launch(-Axis::forward * 4.f);
        yard.run(0.3s);
        EXPECT_EQ(yard.dent(), 0) << node->object().name;
    }

    // A fender's wave would leave this locked corner where it is.
    yard.crash(40, 180);
    EXPECT_GT(body.displacement(7), 0.05f);
}

} // namespace

TEST(ScrapeSparks, SprayWhereTheCarMeetsTheWallAlongItsNormalAndStopOnceItIsClear) {
    CrashYard yard;
    support::startGraphicsForShots();
    const sparksController& sparks = *yard.body().object().getInChildren<sparksController>();
    EXPECT_EQ(yard.hull().sparks.get(), &sparks) << "it registers itself with the hull";
    yard.launchAtWall(30);
    bool sprayed = false;
    // The moment of impact is not fixed, so frames run one at a time and stop at the first spray,
    // with 60 as the limit. The emitter is then still where the contact put it.
    for (int frame = 0; frame < 60 && !sprayed; ++frame) {
        yard.runFrames();
        sprayed = sparks.isPlaying;
    }
    ASSERT_TRUE(sprayed);
    ASSERT_FALSE(yard.hull().collisionPoints.empty());
    const Transform& emitter = *sparks.tr.front();
    EXPECT_NEAR(emitter.position().z, CrashYard::wallFace, 0.3f) << "on the wall's face";
    // The wall's normal points along -forward, away from the wall, and the emitter's up axis has
    // to follow it.
    EXPECT_THAT(emitter.up(), IsNear(-Axis::forward, 0.2f)) << "along the wall's normal, back at the car";
    EXPECT_TRUE(sparks.pts.front()->isEmitting());
    yard.runFrames(4);
    support::shootIfAsked("scrape_sparks", emitter.position() + Vec3(-4, 0.6f, -1), emitter.position());

    // Back off the wall and at rest, nothing is touched and nothing sprays.
    yard.launch(-Axis::forward * 4.f);
    yard.run(1.5s);
    // The controller's flag and the particle system are checked separately, as both must have
    // stopped.
    EXPECT_FALSE(sparks.isPlaying);
    EXPECT_FALSE(sparks.pts.front()->isEmitting());
}
