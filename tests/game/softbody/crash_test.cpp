/*
 * Sends simulated cars into walls, poles, logs and a moving truck, then checks how they bend, what
 * comes off them and whether a repair makes them new. A test builds a CrashYard, sometimes with
 * extra obstacles, launches the car and lets frames run, then reads dents, vertices and damage
 * flags from the yard. Tests that go through several cases in one yard repair the car between
 * them, because damage stays until then. Others build a fresh yard for each run, so that frame
 * rate, worker count or starting gap is all that differs between the runs compared. The skinner
 * tests also work on a bare track or a three-vertex mesh, where no crash is needed to move the
 * nodes.
 */
#include "content/maps/kit/obstacles.hpp"
#include "engine/core/jobs.hpp"
#include "engine/physics/wheel_controller.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/damage/appearance/tire_deformation.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/environment/river_flow.hpp"
#include "game/modes/challenges/trucks.hpp"
#include "game/softbody/collision/dynamic_collider.hpp"
#include "game/softbody/collision/simulate_single.hpp"
#include "game/softbody/skinning/fast_node.hpp"
#include "game/softbody/skinning/node_vertex_updater.hpp"
#include "game/softbody/views/interior_holder.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/parts/engine_joint.hpp"
#include "support/crash_yard.hpp"
#include "support/physics_rig.hpp"
#include "support/picture.hpp"
#include "support/test_track.hpp"
#include "support/world.hpp"

#include <fmt/format.h>

namespace {

using namespace engine;
using namespace game;
using support::CrashYard;
using support::IsBetween;
using support::IsNear;
using testing::Each;
using testing::ElementsAre;

// The tests take 0 for a pane without cracks and 1 for a cracked one. A shattered pane reads 0
// again, so 0 alone does not show that the glass is whole; the destructed flags have to be looked
// at too.
float windscreenCracks(const CrashYard& yard) {
    return yard.damage().meshBody->frontGlass->material()->getFloat("_CrackVal");
}

/// The parameter is the performance setting.
class Crashes : public testing::TestWithParam<bool> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam() may be used in
    // this initialiser. Each test gets a yard of its own.
    CrashYard yard{{.performanceMode = GetParam()}};
};
INSTANTIATE_TEST_SUITE_P(Performance, Crashes, testing::Bool());

// The four cases share one yard. A turn of 180 brings the tail to the wall, 90 the left door and
// -90 the right one. The repair at the end of each round is needed because the part hit in one
// case is the spared part of the next or the one before.
TEST_P(Crashes, DentTheSideThatIsHitAndSpareTheOther) {
    const struct {
        float kmh, turn;
        const char *hit, *spared;
    } cases[] = {{56, 0, "frontBumper", "backBumper"},
                 {50, 180, "backBumper", "frontBumper"},
                 {50, 90, "door_FL", "door_FR"},
                 {50, -90, "door_FR", "door_FL"}};
    const std::vector<Vec3> asNew = yard.vertices();
    for (const auto& [kmh, turn, hit, spared] : cases) {
        SCOPED_TRACE(hit);
        yard.crash(kmh, turn);
        // The upper bound matters as much as the lower: a node flung away from the car would also
        // count as a dent, but a far larger one.
        EXPECT_THAT(yard.dent(hit), IsBetween(0.1f, 1.2f));
        EXPECT_LT(yard.dent(spared), 0.05f);
        EXPECT_GT(yard.changeSince(asNew), 0.1f);
        // 15 km/h is 4.2 m/s, against the 13.9 m/s or more at which the car arrives, so the wall
        // must have taken most of the speed.
        EXPECT_LT(yard.body().speed(), 15 / 3.6f);
        yard.repair();
        yard.run(0.5s);
    }
}

// The speeds must rise from round to round, since each dent is compared with the one before.
TEST_P(Crashes, GrowWithSpeedFromCrackedGlassToAWreckThatTheWallStillHolds) {
    float lastDent = 0;
    for (const float kmh : {25, 70, 200}) {
        SCOPED_TRACE(kmh);
        yard.repair();
        yard.run(0.5s);
        // In the third round this also shows that the repair took away the cracks of the 70 km/h
        // crash.
        EXPECT_EQ(windscreenCracks(yard), 0);
        yard.crash(kmh);
        // std::exchange hands back the dent of the last round while it stores this one. The first
        // round is compared with 0, so even 25 km/h must leave a mark.
        EXPECT_GT(yard.dent(), std::exchange(lastDent, yard.dent()));
        EXPECT_LT(yard.body().worldCenterOfMass().z, CrashYard::wallFace);
        if (kmh == 70) {
            EXPECT_EQ(windscreenCracks(yard), 1);
            EXPECT_THAT(yard.damage().pooledWheel, Each(false));
        }
    }
    // The repair stands at the head of the loop, so the wreck of the 200 km/h crash is still there
    // for these checks. A node driven to infinity or NaN would show up here.
    EXPECT_TRUE(std::ranges::all_of(yard.vertices(), isFinite));
    EXPECT_THAT(yard.damage().pooledWheel, ElementsAre(true, true, false, false));
    EXPECT_EQ(yard.manager().health, 0);
}

TEST_P(Crashes, AtWalkingPaceDoNotThrowTheCarBack) {
    // launchAtWall leaves it to the test to run the frames, which lets the loop below watch the
    // speed through the whole impact.
    yard.launchAtWall(10);
    // The wall lies towards +z, so a negative z velocity is movement away from it. Starting at 0
    // keeps the approach itself from counting.
    float rebound = 0;
    for (int frame = 0; frame < 90; ++frame, yard.runFrames())
        rebound = std::max(rebound, -yard.body().velocity().z);

    EXPECT_GT(yard.dent(), 0);
    // 10 km/h is 2.8 m/s: the car may not come off the wall as fast as it went in.
    EXPECT_LT(rebound, 10 / 3.6f);
}

/// A pole stands in front of the wall, which the car meets well before the wall. The parameter is the performance
/// setting.
class PoleCrashes : public testing::TestWithParam<bool> {
protected:
    // With this radius the near side of the pole stands 1.5 + 0.18 = 1.68 m before the wall.
    static constexpr float pole = CrashYard::wallFace - 1.5f; // The z of its axis, which lies a radius past its place.
    static constexpr float radius = 0.18f;

    // The pole has to be built along with the yard. The lambda needs no capture, because pole and
    // radius are static constants.
    CrashYard yard{{.performanceMode = GetParam(), .build = [] {
                        content::addPole(Object::create("Poles"), {{0, 0, pole - radius}}, radius);
                    }}};
};
INSTANTIATE_TEST_SUITE_P(Performance, PoleCrashes, testing::Bool());

/// Metres by which a point lies within the outline that the car's nodes had, seen from above: 0 outside it.
float insideOutline(const CrashYard& yard, const std::vector<Vec3>& rest, Vec3 point) {
    // The nodes in rest must be in the body's own space, as the point is brought into it here, and
    // there must be at least one, since minmax has no result for an empty range.
    const Vec3 local = yard.body().transform().pointToLocal(point);
    // The projection only chooses what is compared; left and right are whole nodes, hence left.x
    // and right.x below.
    const auto [left, right] = std::ranges::minmax(rest, {}, [](Vec3 node) { return node.x; });
    const auto [tail, nose] = std::ranges::minmax(rest, {}, [](Vec3 node) { return node.z; });
    // The smallest of the distances to the four sides, which is negative outside the rectangle and
    // so clamped to 0. With sides at x = -0.9 and 0.9 and ends at z = -2 and 2, the point x = 0.5,
    // z = 1 gives min(1.4, 0.4, 3, 1) = 0.4.
    return std::max(0.f, std::min({local.x - left.x, right.x - local.x, local.z - tail.z, nose.z - local.z}));
}

TEST_P(PoleCrashes, StopTheCarWrappedRoundThePoleWhereverItIsMet) {
    std::vector<Vec3> rest;
    // Taken before the first crash and relative to the body, so the outline stays that of the
    // undented car wherever the car ends up. Measured against it, the pole's depth shows how far
    // the bodywork has wrapped round it.
    for (const Ref<SimulateCloth>& part : yard.manager().allCloth)
        for (const Ref<Transform>& node : part->controlPoints)
            rest.push_back(yard.body().transform().pointToLocal(node->position()));
    const struct {
        float kmh, turn, aside;
        float deepest; ///< Metres that the pole may come within the car's outline: not as far as its cabin.
    } cases[] = {{60, 90, 0, 0.5f},   {100, 90, 0, 0.7f}, {60, 90, 0.6f, 0.5f},
                 {100, 90, -1, 0.7f}, {60, 0, 0.3f, 1},   {100, 0, -0.6f, 1.2f}};
    for (const auto& [kmh, turn, aside, deepest] : cases) {
        SCOPED_TRACE(testing::Message() << kmh << " km/h, turned " << turn << ", " << aside << " m aside");
        // The car is sent at the wall beyond when it comes side on, and at the pole itself when nose on.
        yard.crash(kmh, turn, aside, turn == 0 ? pole - radius : CrashYard::wallFace);
        // Gives a car that is sliding round the pole time to get past it, which the next check
        // would then catch.
        yard.run(1s);
        EXPECT_LT(yard.body().worldCenterOfMass().z, pole) << "it has not gone by";
        // The pole stands at x = 0. The height given does not matter, as the outline is measured
        // in x and z.
        EXPECT_LT(insideOutline(yard, rest, {0, 0, pole}), deepest);
        EXPECT_GT(yard.dent(), 0.2f);
        yard.repair();
        yard.run(0.5s);
    }
}

constexpr float truckSpeed = 10; // m/s

/// A truck that comes at the car from its right, so far off, so many metres behind its middle.
CrashYard truckYard(float away, float aside) {
    return CrashYard({.build = [=] {
        Object& truck = Object::create("Truck");
        // The yaw of -90 degrees turns the truck's forward axis to -x, towards the car. The car's
        // nose points to +z, so a positive aside, negated here, puts the truck behind its middle.
        truck.transform().setPose({{away, 1.6f, -aside}, fromEuler(0, -90, 0)});
        truck.add<BoxCollider>(Vec3(2.5f, 3, 6));
        // A kinematic body is not slowed by what it hits, so the truck keeps its pace while it
        // pushes the car.
        truck.add<Rigidbody>().setKinematic(true);
        truck.add<dynamicCollider>();
        auto& drive = truck.add<moveFixedUpdate>();
        drive.speed = drive.initSpeed = truckSpeed * 0.002f;
    }});
}

TEST(ParkedCars, AreDentedAndShovedByATruckThatDrivesIntoThemButNotThrownFasterThanItGoes) {
    for (const float aside : {0.f, 1.6f}) {
        SCOPED_TRACE(testing::Message() << "hit " << aside << " m behind the middle");
        // A new yard for each case, as a repair of the car would not bring the truck back to its
        // start.
        CrashYard yard = truckYard(8, aside);
        const Vec3 parked = yard.body().transform().position();
        float fastest = 0;
        // The speed is read before each frame runs and the highest is kept, because a car thrown
        // off at the first touch may have slowed down again by the end.
        for (int frame = 0; frame < 72; ++frame, yard.runFrames())
            fastest = std::max(fastest, yard.body().speed());
        EXPECT_GT(yard.dent(), 0.1f);
        // The truck drives towards -x, so being carried along makes x smaller.
        EXPECT_LT(yard.body().transform().position().x, parked.x - 5) << "carried along by the truck";
        EXPECT_LT(fastest, truckSpeed * 1.2f) << "m/s";
    }
}

// Only the length of a frame differs between the runs compared, so a difference in dent means that
// the result of the impact hangs on where the frames fall.
TEST(Crash, DentsTheCarAsDeeplyAtAnyFrameRate) {
    struct Case {
        int car;
        float kmh;
        float turn;
    };
    for (const Case& crash : {Case{0, 50, 0}, {0, 50, 20}, {44, 56, 0}, {44, 60, 0}, {57, 56, 0}}) {
        SCOPED_TRACE(testing::Message() << "car " << crash.car << " at " << crash.kmh << " km/h, turned "
                                        << crash.turn);
        const auto dent = [&](float framesASecond) {
            // Each run gets a yard of its own, so that no earlier crash or repair can have a part
            // in the result.
            CrashYard yard({.car = crash.car});
            yard.frameTime = 1 / framesASecond;
            yard.crash(crash.kmh, crash.turn);
            return yard.dent();
        };
        // Half a km/h more or less changes these dents by up to 0.015 m; at one speed they agree to a tenth of a
        // millimetre.
        const float atSixty = dent(60);
        // The tolerance is a fifteenth of what half a km/h can do to the dent, so even a small
        // error in the speed of impact that came with longer frames would show.
        for (const float framesASecond : {30.f, 20.f, 10.f})
            EXPECT_NEAR(dent(framesASecond), atSixty, 0.001f) << framesASecond << " frames a second";
    }
}

TEST(Crash, DentsACarThatMeetsTheWallInItsFirstFrameAsDeeply) {
    const auto dent = [](float framesASecond, float closer) {
        CrashYard yard;
        yard.frameTime = 1 / framesASecond;
        // The car sets off a fixed gap before the z it is aimed at, so aiming past the wall face
        // by closer starts it that much nearer to the wall.
        yard.launchAtWall(50, 0, 0, CrashYard::wallFace + closer);
        yard.run(1s);
        return yard.dent();
    };
    // At 50 km/h the car covers 13.9 m/s / 10 = 1.39 m in one frame at 10 frames a second. From 1
    // m closer about half a metre is left, which it crosses well inside its first frame.
    const float fromTheUsualGap = dent(60, 0);
    // From 1.5 m closer the car's nose is at the wall as it sets off; from 1 m it gets there within a frame at 10.
    for (const float framesASecond : {60.f, 10.f})
        for (const float closer : {1.f, 1.5f})
            EXPECT_NEAR(dent(framesASecond, closer), fromTheUsualGap, 0.1f)
                << closer << " m closer at " << framesASecond << " frames a second";
}

TEST(ParkedCars, AreDentedAndShovedAlikeAtAnyFrameRate) {
    struct Hit {
        float dent;
        float shove;   ///< Metres.
        float fastest; ///< m/s.
    };
    // Runs the same collision at the given frame rate and sums it up in three figures, so that
    // runs at different rates can be compared.
    const auto hit = [](float framesASecond) {
        CrashYard yard = truckYard(18, 0); // It meets the car a little after the yard has settled.
        const float from = yard.body().transform().position().x;
        yard.frameTime = 1 / framesASecond;
        float fastest = 0;
        // The loop counts simulated time and not frames, so each rate gets the same 2.5 s: about
        // 150 frames at 60 a second and 25 at 10.
        for (double time = 0; time < 2.5; time += yard.frameTime, yard.runFrames())
            fastest = std::max(fastest, yard.body().speed());
        // The shove is the way gone towards -x, the direction of the truck, and so comes out
        // positive.
        return Hit{yard.dent(), from - yard.body().transform().position().x, fastest};
    };
    // A truck 1 % slower or faster changes the dent by up to 0.31 m and the shove by up to 0.87 m.
    const Hit atSixty = hit(60);
    // If the truck had missed or barely touched the car, the runs would agree without proving
    // anything.
    ASSERT_GT(atSixty.shove, 10);
    for (const float framesASecond : {60.f, 20.f, 10.f}) {
        SCOPED_TRACE(testing::Message() << framesASecond << " frames a second");
        // The run at 60 is not repeated. It stays in the list so that its top speed is checked as
        // well, though its dent and shove are compared with themselves.
        const Hit then = framesASecond == 60 ? atSixty : hit(framesASecond);
        // This tolerance and the next are smaller than what 1 % of the truck's speed can change,
        // as given above.
        EXPECT_NEAR(then.dent, atSixty.dent, 0.3f);
        EXPECT_NEAR(then.shove, atSixty.shove, 0.5f);
        EXPECT_LT(then.fastest, truckSpeed * 1.2f) << "m/s";
    }
}

TEST(Crash, ComesOutTheSameWithOneWorkerOrEight) {
    const auto wreck = [](int workers) {
        // Set before the yard is made, so that building and settling the car run under the same
        // limit as the crash.
        setWorkerLimit(workers);
        CrashYard yard;
        yard.crash(90, 20);
        EXPECT_GT(yard.dent(), 0.3f);
        return yard.vertices();
    };
    // Exact equality is meant: the order in which workers finish may not change even the last bit
    // of a vertex. Either call may run first, since each sets its own limit.
    EXPECT_TRUE(wreck(1) == wreck(8));
    // The limit belongs to no yard and would outlast this test, so it is set back for those that
    // follow.
    setWorkerLimit(0);
}

TEST(Crash, LeavesNoDentAndNoLooseWheelIfThePlayerHasSetItSo) {
    CrashYard yard({.damage = [](CarDamageSettingsData& settings) { settings = {0, false}; }});
    const std::vector<Vec3> asNew = yard.vertices();
    yard.crash(56);
    // A push of one metre is well past the half metre at which a wheel comes off under the usual
    // settings, so only the setting can keep this one on.
    yard.manager().allWheels[0]->transform().translate(-Axis::right);
    yard.runFrames(2);

    EXPECT_LT(yard.dent("body"), 1e-4f);
    EXPECT_LT(yard.changeSince(asNew), 1e-4f);
    EXPECT_THAT(yard.damage().pooledWheel, Each(false));
}

TEST(Crash, BendsTheCoarseShadowOfEachPanelWithThePanel) {
    CrashYard yard;
    // Finds the panel's renderer and that of its child named Shadow. Both must exist, as the
    // results are used without a check.
    const auto renderers = [&](std::string_view name) {
        const Transform& part = yard.part(name).transform();
        return std::pair(&part.object().require<MeshRenderer>(),
                         &part.find("Shadow")->object().require<MeshRenderer>());
    };
    // The shadow lies within the panel, wherever the panel is bent to.
    const auto followed = [&](std::string_view name) {
        // These bounds are boxes along the same axes, so if both extreme corners of one lie in the
        // other, the whole box does. The 2 cm allow for the coarse mesh cutting corners
        // differently.
        const auto [fine, coarse] = renderers(name);
        const Bounds around = fine->bounds().grown(0.02f);
        return around.contains(coarse->bounds().min) && around.contains(coarse->bounds().max);
    };
    for (const char* name : {"body", "hood", "frontBumper", "door_FL", "fender_FR"}) {
        const auto [fine, coarse] = renderers(name);
        EXPECT_EQ(fine->casterDetail, Renderer::CasterDetail::Fine) << name;
        EXPECT_EQ(coarse->casterDetail, Renderer::CasterDetail::Coarse) << name;
        // The shadow mesh must have less than a third of the panel's triangles, or it would save
        // little.
        EXPECT_LT(coarse->drawnMesh()->triangleCount() * 3, fine->drawnMesh()->triangleCount()) << name;
        EXPECT_TRUE(followed(name)) << name;
    }
    // In the panel's own space, as the car is moved back by a repair.
    const auto hoodShadow = [&] { return renderers("hood").second->drawnMesh()->bounds(); };
    const Bounds hoodBefore = hoodShadow();

    yard.crash(56);
    // Without a real dent in the hood, the checks on its shadow would pass even if the shadow
    // never bent.
    ASSERT_GT(yard.dent("hood"), 0.1f);
    EXPECT_GT(distance(hoodShadow().max, hoodBefore.max), 0.05f);
    for (const char* name : {"body", "hood", "frontBumper"})
        EXPECT_TRUE(followed(name)) << name;
    yard.repair();
    EXPECT_LT(distance(hoodShadow().max, hoodBefore.max), 1e-3f);
}

TEST(Crash, EachWheelCastsThroughACoarseDrumThatLeavesWithTheWheel) {
    CrashYard yard;
    // The return type is spelled out because a lambda would otherwise return the object by value.
    const auto shadowOf = [&](int wheel) -> const Object& {
        return yard.damage().wheelModels.at(wheel)->transform().find("Shadow")->object();
    };
    for (int wheel = 0; wheel < 4; ++wheel) {
        const Transform& model = yard.damage().wheelModels.at(wheel)->transform();
        const MeshRenderer& coarse = shadowOf(wheel).require<MeshRenderer>();
        EXPECT_EQ(coarse.casterDetail, Renderer::CasterDetail::Coarse) << wheel;
        // That is, fewer than 100 triangles.
        EXPECT_LT(coarse.drawnMesh()->triangleCount() * 10, 1'000) << wheel;
        const MeshRenderer& rim = model.find("rim")->object().require<MeshRenderer>();
        EXPECT_EQ(rim.casterDetail, Renderer::CasterDetail::Fine) << wheel;
        EXPECT_TRUE(coarse.bounds().grown(0.01f).contains(rim.bounds().center())) << wheel;
    }
    // The soft tyres that the car drives on, in place of the wheels' own rubber.
    const std::vector<TireDeformation*> tyres = Object::findAll<TireDeformation>();
    // Must stop the test if it fails, since tyres[0] is used below.
    ASSERT_EQ(tyres.size(), 4u);
    for (const TireDeformation* tyre : tyres)
        EXPECT_EQ(tyre->rubberRend->casterDetail, Renderer::CasterDetail::Fine);
    const Bounds rubber = tyres[0]->rubberRend->bounds();
    EXPECT_LT(maxComponent(abs(shadowOf(0).require<MeshRenderer>().bounds().size() - rubber.size())), 0.03f)
        << "the tyre's own size";

    // One metre aside, twice the distance that tears a wheel off; the frames that follow let the
    // damage code notice it.
    yard.manager().allWheels[0]->transform().translate(-Axis::right);
    yard.runFrames(2);
    ASSERT_TRUE(yard.damage().pooledWheel[0]);
    // The shadow hangs below the wheel model, so it is out of use as soon as the model is switched
    // off, whatever its own flag says.
    EXPECT_FALSE(shadowOf(0).isActiveInHierarchy()) << "torn off, the wheel takes its shadow along";
    EXPECT_TRUE(shadowOf(1).isActiveInHierarchy());
    yard.repair();
    EXPECT_TRUE(shadowOf(0).isActiveInHierarchy());
}

TEST(Crash, TheEngineBlockCastsThroughACoarseCopyThatFallsOutWithIt) {
    CrashYard yard;
    // The mount is reached through a static pointer to the current one, so the yard with its car
    // has to be made first.
    engineJoint& mount = *engineJoint::instance;
    const MeshRenderer& block = mount.object().require<MeshRenderer>();
    const MeshRenderer& coarse = mount.transform().find("Shadow")->object().require<MeshRenderer>();
    EXPECT_EQ(block.casterDetail, Renderer::CasterDetail::Fine);
    EXPECT_EQ(coarse.casterDetail, Renderer::CasterDetail::Coarse);
    EXPECT_LT(coarse.drawnMesh()->triangleCount() * 3, block.drawnMesh()->triangleCount());

    const float height = block.bounds().center().y;
    mount.breakJoint();
    yard.run(1s);
    // If the block had stayed in place, a shadow that did not follow it would pass the next check.
    ASSERT_LT(block.bounds().center().y, height - 0.1f) << "it has dropped out";
    EXPECT_LT(distance(coarse.bounds().center(), block.bounds().center()), 0.05f);
}

TEST(Crash, RattlesEvenTheNodeAtThePointOfImpactByCentimetresOnly) {
    CrashYard yard;
    Transform& node = *yard.manager().allControlPoints[0];
    // The car first moves at 1 m/s, so that the launch at 20 m/s further down is a sudden change
    // of speed.
    yard.launch(-Axis::forward);
    yard.run(0.5s);
    // Where the node will be when the sudden change of speed is taken for an impact.
    const Vec3 velocity = -Axis::forward * 20.f;
    // The point of impact is set one physics step ahead along the new velocity, so that it
    // coincides with the node and the node gets the strongest rattle.
    yard.manager().latestPointCollision = node.position() + velocity * Time::stepLength();
    yard.manager().latestNormalCollision = Axis::up;
    yard.launch(velocity);
    float largest = 0;
    // The rattle is read from the node's parent, which carries it apart from the dent in the
    // node's own position. The peak is kept because the movement may have died down after 20
    // frames.
    for (int frame = 0; frame < 20; ++frame, yard.runFrames())
        largest = std::max(largest, length(node.parent()->localPosition()));

    // The upper bound works out at 0.15625 m plus a tenth of a millimetre for rounding; the lower
    // one makes sure that there was a rattle at all.
    EXPECT_THAT(largest, IsBetween(0.01f, 0.025f / (0.2f * 0.8f) + 1e-4f));
}

// At 20,000 m neighbouring float values are about 2 mm apart. Node positions that went through
// world space and back in each frame would pick up such errors and slowly turn into a dent.
TEST(Distance, FromTheOriginDoesNotWearTheNodesOutOfPlace) {
    CrashYard yard;
    const Vec3 faraway(20000, 0, 20000);
    support::addFloor(500).transform().setPosition(faraway);
    // The old position is added, not replaced, to keep the car's height above the ground. Turned
    // by 30 degrees, the car moves in x and z at once, so both coordinates are rounded.
    yard.body().transform().setPose({faraway + yard.body().transform().position(), fromEuler(0, 30, 0)});
    yard.launch(yard.body().transform().forward() * 4.f);
    yard.run(2s);

    // The hull must be touching something, or a dent of 0 would say little about the nodes being
    // worked on.
    ASSERT_TRUE(yard.hull().penetrating);
    EXPECT_EQ(yard.dent(), 0);
}

TEST(Glass, CracksThenShattersWhenAPaneBendsAndStaysSoUntilRepaired) {
    CrashYard yard;
    Transform& paneNode = *yard.part("glass").controlPoints[5];
    // Asked while the pane is still straight: this must not shatter it, as the flag checked below
    // shows.
    yard.damage().destructFrontGlass();
    paneNode.translate(Axis::up * 0.07f);
    yard.runFrames();
    EXPECT_EQ(windscreenCracks(yard), 1);
    EXPECT_FALSE(yard.damage().glassFrontDestructed);

    // The node is now 0.07 + 0.02 = 0.09 m out of place, and the same call as before does shatter
    // the pane.
    paneNode.translate(Axis::up * 0.02f);
    yard.runFrames();
    yard.damage().destructFrontGlass();
    EXPECT_TRUE(yard.damage().glassFrontDestructed && yard.damage().glassDestructed);
    EXPECT_TRUE(yard.damage().glassParticles->isActive());
    EXPECT_EQ(windscreenCracks(yard), 0);

    yard.repair();
    // The frames after the repair show that the glass is not broken anew by a bend left over from
    // before.
    yard.runFrames(2);
    EXPECT_FALSE(yard.damage().glassFrontDestructed || yard.damage().glassDestructed);
    EXPECT_FALSE(yard.damage().glassParticles->isActive());
}

TEST(LostWheels, TearOffWhenPushedHalfAMetreAsideAndComeBackWithARepair) {
    CrashYard yard;
    simulateSingle& wheel = *yard.manager().allWheels[2];
    const Rigidbody& loose = *gameplayManager::instance->WheelPhys[2];
    const Vec3 home = wheel.transform().localPosition();
    // Four signs that belong together: all true while the wheel is on the car, all false once it
    // is off. The loose body is kinematic as long as it waits unused.
    const auto parts = [&] {
        return std::array{wheel.wheelModel->isActive(), wheel.object().require<WheelController>().isEnabled(),
                          interiorHolder::instance->suspensions[1]->isActive(), loose.isKinematic()};
    };
    // The wheel is 0.75 m from home in a straight line but only 0.45 m aside, and must stay on:
    // height does not count towards tearing off.
    wheel.transform().setLocalPosition(home + Vec3(-0.45f, 0.6f, 0));
    yard.runFrames();
    EXPECT_THAT(parts(), Each(true));

    wheel.transform().setLocalPosition(home + Vec3(-0.55f, 0, 0));
    // Gives the loose wheel a direction to fly in. The car goes at 1 m/s, and the wheel is
    // expected to leave the same way at about 7.
    yard.body().setVelocity(-Axis::forward);
    yard.runFrames();
    EXPECT_THAT(parts(), Each(false));
    EXPECT_THAT(yard.damage().pooledWheel, ElementsAre(false, false, true, false));
    EXPECT_THAT(loose.velocity(), IsNear(Vec3(0, 0, -7), 1.5f));
    EXPECT_THAT(loose.transform().position(), IsNear(wheel.transform().position(), 0.7f));

    yard.repair();
    // No frame runs between the repair and these checks, so the wheel must be back by the time
    // repair() returns.
    EXPECT_THAT(parts(), Each(true));
    EXPECT_THAT(wheel.transform().localPosition(), IsNear(home));
    EXPECT_EQ(loose.transform().position(), gameplayManager::looseWheelParking);
}

/// Lifts a wheel's node after every physics step, as the collision tick does when something knocks it from below.
class KnockFromBelow : public Component {
public:
    // The loop ends only with the routine itself and gives way at each step. A frame at 10 a
    // second holds more physics steps than one at 60, so knocking once a frame would make the load
    // depend on the frame rate. The node is taken by value so that the handle lives as long as the
    // coroutine.
    Routine knock(Ref<Transform> node) {
        while (true) {
            co_await physicsStep();
            node->translate(Axis::up * 0.1f);
        }
    }
};

TEST(WheelMounts, AKnockFromBelowLowersTheCarAtNoFrameRate) {
    for (const float framesASecond : {60.f, 20.f, 10.f}) {
        SCOPED_TRACE(testing::Message() << framesASecond << " frames a second");
        CrashYard yard;
        const float standing = yard.body().transform().position().y;
        yard.frameTime = 1 / framesASecond;
        KnockFromBelow& knocks = support::spawn<KnockFromBelow>();
        knocks.startRoutine(knocks.knock(yard.manager().allWheels.at(0)->transform()));
        // Starts at the standing height and can only go down, so the check below measures how far
        // the car ever sank, up to 3 mm.
        float lowest = standing;
        for (double time = 0; time < 1.5; time += yard.frameTime, yard.runFrames())
            lowest = std::min(lowest, yard.body().transform().position().y);
        EXPECT_NEAR(lowest, standing, 0.003f);
    }
}

// What a tyre climbs is no knock: the off-roader keeps its wheels over the event's logs however it meets them.
TEST(LostWheels, StayOnOverLogsAcrossTheWay) {
    // The second log lies 7 m on, at z = -33, so a car past logZ + 8 = -32 has cleared both. Being
    // static, the constants can be used in the build lambda without a capture.
    static constexpr float logZ = -40, logRadius = 0.15f;
    CrashYard yard({.car = 57, .build = [] {
                        for (const float z : {logZ, logZ + 7}) {
                            Object& log = Object::create("Log");
                            log.transform().setPosition({0, 0, z});
                            // The capsule's axis lies 0.105 m above the log's own position, so its
                            // top is at 0.255 m and its lowest 0.045 m are sunk below that
                            // position.
                            log.add<CapsuleCollider>(logRadius, 9.f, 0, Vec3(0, logRadius * 0.7f, 0));
                        }
                    }});
    for (const float kmh : {40, 70})
        for (const float turn : {0, 20, -35}) {
            SCOPED_TRACE(testing::Message() << kmh << " km/h, turned " << turn);
            yard.launchAtWall(kmh, turn, 0, logZ);
            yard.run(1.5s);
            EXPECT_GT(yard.body().transform().position().z, logZ + 8) << "over both";
            EXPECT_THAT(yard.damage().pooledWheel, Each(false));
            yard.repair();
            yard.run(0.5s);
        }
}

TEST(Repair, MakesTheCarNewAtAnyMomentOfACrash) {
    CrashYard yard;
    const std::vector<Vec3> asNew = yard.vertices();
    // Few frames catch the car while it is still being crushed, 60 when the crash is further on,
    // so the repair has to cope with movement that is still going on.
    for (const int frames : {6, 9, 60}) {
        SCOPED_TRACE(frames);
        yard.launchAtWall(150, 15);
        yard.runFrames(frames);
        ASSERT_GT(yard.changeSince(asNew), 0.1f);

        yard.repair();
        EXPECT_FALSE(yard.hull().penetrating) << "what it touched is forgotten until it is met again";
        yard.runFrames();
        EXPECT_LT(yard.changeSince(asNew), 0.001f);
        yard.launch(-Axis::forward); // The meshes follow the nodes only while the car moves.
        yard.run(0.7s);
        EXPECT_LT(yard.changeSince(asNew), 0.001f);
        // These wrappers hold the offset that an impact gives a node on top of its dent. They must
        // be back at exactly zero, or the offset would stay in the car for good.
        for (const Ref<Transform>& wrapper : yard.manager().offsetControlPoints)
            ASSERT_EQ(wrapper->localPosition(), Vec3(0));
    }
}

TEST(Repair, LogsWhereItPutsTheCarAndWhereItsBodyStillIsUntilTheNextStep) {
    CrashYard yard;
    Transform& car = yard.body().transform();
    car.setPosition(car.position() + Vec3(4, 0, -3));
    yard.runFrames();
    // Kept before the repair, as car refers to the live transform and changes with it.
    const Vec3 away = car.position();
    yard.repair();
    const auto text = [](Vec3 v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); };
    // The log must hold the new position first and the old one second, each rounded to two
    // decimals, so the text is built here in the same format.
    EXPECT_TRUE(support::wasLogged(fmt::format("{} | {}", text(car.position()), text(away))));
}

TEST(Repair, TakesTheViewOutOfTheWaterThatTheCarWasIn) {
    // Declared before the yard because the build lambda fills it in while the yard is being
    // constructed.
    Ref<riverFlow> river;
    CrashYard yard({.build = [&river] {
        river = support::spawn<riverFlow>([](riverFlow& made) {
            made.points = {Object::create("Upstream").transform(), Object::create("Downstream").transform()};
            made.matDef = Material::create();
            made.matDoubleSide = Material::create();
            made.softRend[0] = Object::create("Patch").add<MeshRenderer>();
        });
    }});
    river->enterWaterTriggerNear();
    river->setCameraState(1);
    // Makes sure that the view really was in the water; otherwise the material checked after the
    // repair might never have changed.
    ASSERT_EQ(river->softRend[0]->material(), river->matDoubleSide);

    yard.repair();
    EXPECT_EQ(river->softRend[0]->material(), river->matDef);
    EXPECT_FALSE(river->nearRiver);
}

TEST(Repair, AndCrashesWorkAsBeforeAfterACarChange) {
    CrashYard yard;
    const std::vector<Vec3> asNew = yard.vertices();
    const std::size_t nodeCount = yard.manager().allControlPoints.size();
    // Eight frames at 200 km/h leave the car in the middle of its crash when it is exchanged, the
    // hardest moment for leftovers.
    yard.launchAtWall(200);
    yard.runFrames(8);
    gameplayManager::instance->loadNewCar(0);
    yard.run(1s);
    EXPECT_LT(yard.changeSince(asNew), 0.001f);
    // Had the old car's nodes stayed in the manager's lists, these counts would be too high.
    // radiuses must match the nodes one to one, since both are looked up by the same index.
    EXPECT_EQ(yard.manager().allControlPoints.size(), nodeCount);
    EXPECT_EQ(yard.manager().radiuses.size(), nodeCount);
    EXPECT_EQ(yard.manager().allWheels.size(), 4);
    EXPECT_TRUE(gameplayManager::instance->WheelPhys[0]->isKinematic());

    yard.crash(56);
    EXPECT_THAT(yard.dent(), IsBetween(0.25f, 1.2f));
    yard.repair();
    yard.run(1s);
    EXPECT_LT(yard.changeSince(asNew), 0.001f);
}

struct Bed {
    int car;
    std::vector<const char*> dentedFromBehind; ///< At 56 km/h; the rest of the load is left alone.
};

/// The pickup, whose short bed puts its crate within reach of a wall behind, and the six-wheeled truck.
class Load : public testing::TestWithParam<Bed> {};
INSTANTIATE_TEST_SUITE_P(Beds, Load, testing::Values(Bed{26, {"crate", "toolbox"}}, Bed{37, {"toolbox"}}));

TEST_P(Load, InTheBedLiesWithinTheHullDentsWhereItIsHitAndComesBackWhole) {
    CrashYard yard{{.car = GetParam().car}};
    support::startGraphicsForShots();
    const SimulateCloth &crate = yard.part("crate"), &toolbox = yard.part("toolbox");
    // Each box is paired with the number of nodes it should have.
    for (const auto& [box, nodes] : {std::pair(&crate, 26), std::pair(&toolbox, 8)}) {
        SCOPED_TRACE(box->name());
        EXPECT_EQ(box->nodeCount(), nodes);
        EXPECT_EQ(box->iterations, 0);
        EXPECT_EQ(box->mainSoft.get(), &yard.part("body"));
        // The box's nodes start at this index in the manager's lists; the radius of the first one
        // is used for all of them.
        const float radius = yard.manager().radiuses.at(box->pointStartInColManager);
        for (const Ref<Transform>& node : box->controlPoints) {
            // The result is empty for a node outside the hull, so it has to be checked before
            // depth is read.
            const auto inHull = yard.hull().colSoft->penetration(node->position(), radius);
            ASSERT_TRUE(inHull);
            // Deeper than the node is wide, which leaves a margin before the load could be the
            // first thing to touch a wall.
            EXPECT_GT(inHull->depth, 2 * radius) << node->object().name;
        }
    }

    // Into the tailgate, and nose first, which leaves the load alone.
    const std::vector<Vec3> asNew = yard.vertices();
    for (const float turn : {180.f, 0.f}) {
        SCOPED_TRACE(turn);
        yard.crash(56, turn);
        const Transform& car = yard.body().transform();
        support::shootIfAsked(fmt::format("load_car{}_{}", GetParam().car, turn), car.pointToWorld({2.2f, 2.6f, -4.8f}),
                              car.pointToWorld({0, 1, -2}));
        for (const char* box : {"crate", "toolbox"}) {
            // Searching for a string_view compares the text of the names; with plain pointers it
            // would compare addresses.
            if (turn == 180 && std::ranges::count(GetParam().dentedFromBehind, std::string_view(box)) > 0)
                EXPECT_THAT(yard.dent(box), IsBetween(0.1f, 0.5f)) << box;
            else
                EXPECT_LT(yard.dent(box), 0.01f) << box;
        }
        yard.repair();
        yard.run(1s);
        EXPECT_LT(yard.changeSince(asNew), 0.001f);
    }
}

TEST(Skinners, WithoutAHubLeaveTheCarInShapeTakeARepairBeforeTheirStartAndFollowEveryMove) {
    std::vector<std::pair<Ref<MeshFilter>, std::vector<Vec3>>> built;
    support::TestTrack track({.adjust = [&](QVL_CarControllerV3& car) {
        // Runs while the car is still being set up, so the repair reaches skinners that have not
        // started yet. The vertices noted here are the shape that the start must leave alone.
        for (fastNode* skinner : car.object().getAllInChildren<fastNode>()) {
            skinner->repair();
            if (MeshFilter* filter = skinner->object().get<MeshFilter>())
                built.emplace_back(filter, filter->mesh()->vertices());
        }
    }});

    // With nothing collected the loop below would check nothing and pass.
    ASSERT_FALSE(built.empty());
    for (const auto& [filter, vertices] : built)
        EXPECT_TRUE(filter->mesh()->vertices() == vertices) << filter->name();

    // With no hull to tell when the car touches something, a skinner follows its nodes whenever they move.
    const auto parts = track.car->object().getAllInChildren<SimulateCloth>(Inactive::Include);
    const fastNode& hood = *(*std::ranges::find(parts, "hood", &SimulateCloth::name))->nodeController;
    // Has to be a copy, or the mesh would be compared with itself after the node has moved.
    const std::vector<Vec3> unbent = hood.mesh()->vertices();
    hood.controlPoints[5]->translate(-Axis::up * 0.2f);
    track.runFrames();
    EXPECT_FALSE(hood.mesh()->vertices() == unbent);
}

TEST(Skinners, CanHandOverToOneWhosePullEndsAtHalfAMetre) {
    support::Game game;
    const auto mesh = std::make_shared<Mesh>();
    mesh->setVertices({{0, 0, 0}, {2, 0, 0}, {2, 0, 1}});
    mesh->setTriangles({0, 1, 2});
    fastNode& skinner = support::spawn<fastNode>([&](fastNode& created) {
        // Set while the skinner is being made, ahead of its start. After the two frames below, the
        // other updater is expected on the same object.
        created.useNodeVertexUpdater = true;
        created.object().add<MeshFilter>().setMesh(mesh);
        for (const float x : {0.25f, -0.45f})
            created.object().addChild().transform().setLocalPosition({x, 0, 0});
    });
    game.runFrames(2);
    skinner.object().require<NodeVertexUpdater>().forceUpdate = true;
    // With a pull that fades to nothing at 0.5 m, the nodes weigh 1 - 0.25 / 0.5 = 0.5 and 1 -
    // 0.45 / 0.5 = 0.1 on the first vertex, so this one has a share of 5/6. Raised by 0.6, it
    // lifts the vertex by 0.5. The other two vertices are out of reach of both nodes and stay put.
    skinner.controlPoints[0]->translate(Axis::up * 0.6f);
    game.runFrames();

    // The two nodes pull the first vertex by 0.5 and 0.1.
    EXPECT_THAT(skinner.object().require<MeshFilter>().mesh()->vertices(),
                ElementsAre(IsNear(Vec3(0, 0.5f, 0)), Vec3(2, 0, 0), Vec3(2, 0, 1)));
}

TEST(Skinners, TheRearBumperIsBentByLinearWeightsInACrashAndPutBackByARepair) {
    CrashYard yard;
    const Object& bumper = yard.part("backBumper").object();
    // The bumper has the other updater and its own skinner is switched off, so what the rest of
    // this test measures is the work of the former.
    ASSERT_TRUE(bumper.get<NodeVertexUpdater>());
    EXPECT_FALSE(bumper.require<fastNode>().isEnabled());
    const std::vector<Vec3> asNew = bumper.require<MeshFilter>().mesh()->vertices();
    const auto furthest = [&] {
        float most = 0;
        const std::vector<Vec3>& now = bumper.require<MeshFilter>().mesh()->vertices();
        // Vertices are compared by index, which holds because bending moves them without changing
        // their number or order.
        for (std::size_t i = 0; i < now.size(); ++i)
            most = std::max(most, distance(now[i], asNew[i]));
        return most;
    };
    yard.crash(25, 180);
    EXPECT_GT(furthest(), 0.05f);
    yard.repair();
    yard.run(0.5s);
    EXPECT_LT(furthest(), 1e-4f);
}

/// A replay puts the nodes where they were and asks every skinner to redraw, also while the car hangs in the air.
TEST(Skinners, TheRearBumperRedrawsWhenAReplayMovesItsNodesInTheAir) {
    CrashYard yard;
    SimulateCloth& bumper = yard.part("backBumper");
    const std::vector<Vec3> asNew = bumper.object().require<MeshFilter>().mesh()->vertices();
    std::vector<Vec3> rest;
    for (const Ref<Transform>& node : bumper.controlPoints)
        rest.push_back(node->localPosition());
    yard.crash(25, 180);
    const std::vector<Vec3> dented = bumper.object().require<MeshFilter>().mesh()->vertices();
    ASSERT_NE(dented, asNew);

    // A kinematic body does not fall, so the car stays 20 m up while the frames run.
    yard.body().setKinematic(true);
    yard.body().transform().translate(Axis::up * 20.f);
    yard.runFrames(3);
    // The hull must be touching nothing here: in that state only the redraw asked for below can
    // bring the mesh up to date.
    ASSERT_FALSE(yard.hull().penetrating);
    // Puts the nodes back by hand, as a repair would also reset the meshes and hide a redraw that
    // did not happen.
    for (int i = 0; i < bumper.nodeCount(); ++i)
        bumper.controlPoints[i]->setLocalPosition(rest.at(i));
    for (const Ref<fastNode>& skinner : yard.manager().allFastNodes)
        skinner->forceRedraw();
    yard.runFrames(2);
    const std::vector<Vec3>& now = bumper.object().require<MeshFilter>().mesh()->vertices();
    float furthest = 0;
    for (std::size_t i = 0; i < now.size(); ++i)
        furthest = std::max(furthest, distance(now[i], asNew[i]));
    EXPECT_LT(furthest, 1e-4f);
}

} // namespace

TEST(LicencePlate, IsANodeOfTheTailThatARearCrashPushesInAndARepairPutsBack) {
    CrashYard yard;
    const Ref<simulateSingle> plate = yard.manager().licensePlate;
    ASSERT_TRUE(plate);
    // The local position is used below, so the movement of the car as a whole does not count as a
    // dent.
    const Transform& node = plate->transform();
    const Vec3 rest = node.localPosition();
    yard.crash(50, 180);
    EXPECT_GT(distance(node.localPosition(), rest), 0.05f);

    yard.repair();
    yard.run(0.5s);
    EXPECT_LT(distance(node.localPosition(), rest), 1e-4f);
}

TEST(Wreck, TakesTheXrayDriveLineAlongWhenTheNoseIsCrushed) {
    CrashYard yard;
    const Object& line = interiorHolder::instance->transform().find("Drive line")->object();
    // Finds the foremost vertex along the car's own z. Each one goes from the line's space to the
    // world and from there to the body's, so the result does not depend on where the crash leaves
    // the car.
    const auto front = [&] {
        float foremost = -infinity;
        for (const Vec3 vertex : line.require<MeshFilter>().mesh()->vertices())
            foremost =
                std::max(foremost, yard.body().transform().pointToLocal(line.transform().pointToWorld(vertex)).z);
        return foremost;
    };
    const float asNew = front();
    yard.crash(100);
    EXPECT_GT(yard.dent(), 0.5f);
    // The foremost point must have gone back by over 10 cm relative to the body. A line that kept
    // its shape would stick out of the crushed nose.
    EXPECT_LT(front(), asNew - 0.1f);
}
