/*
 * Checks separate pieces of the scenery: mud nodes, prop dents, river water, rubbish bags, a
 * spring joint and a verlet net. The mud and dent jobs are plain structs that point at the
 * caller's arrays, so they are executed directly, one index at a time, and compared with sums done
 * by hand. The other pieces are components, spawned into a world that is then run for some frames
 * or seconds. A world has to exist before anything is spawned, and the river tests share a fixture
 * that has already run its first frames.
 */
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "framework/utils/object_pool.hpp"
#include "game/damage/object_deformation.hpp"
#include "game/damage/simulate_dirt.hpp"
#include "game/environment/contact_effects.hpp"
#include "game/environment/river_flow.hpp"
#include "game/environment/scene_scripts.hpp"
#include "game/environment/soft_water.hpp"
#include "support/physics_rig.hpp"
#include "support/world.hpp"

#include <atomic>

namespace {

using namespace engine;
using namespace game;

/// Where one node ends up among four wheels, all far away but one.
Vec3 pushed(Vec3 node, Vec3 wheel, float radius, float nodeRange, int variant, bool* touched = nullptr) {
    const std::array<Vec3, 4> wheels{wheel, Vec3(1000), Vec3(1000), Vec3(1000)};
    Vec3 result;
    std::atomic<bool> contact = false;
    // The job holds bare pointers to these locals and to the node parameter. That works because
    // Execute returns before they go out of scope. The flag starts false for each call, so it
    // tells of this one node.
    const dirtJob job{.controlPoinstPosJ = &node,
                      .spheresPosJ = wheels.data(),
                      .radiusSpheres = radius,
                      .nodeRangeJ = nodeRange,
                      .resultPosJ = &result,
                      .simVar = variant,
                      .collisionDetectedJ = &contact};
    job.Execute(0);
    if (touched)
        *touched = contact;
    return result;
}

TEST(MudNodes, GoAsideAndDownByTheOverlapWithAWheel) {
    // A wheel of radius 0.35 gives spheres of (0.35 + 0.25) / 1.5 = 0.4, and nodes of 0.2.
    const Vec3 wheel{0, 0.5f, 0};
    bool touched = false;
    // The node is 0.5 below the wheel's middle and the reach is 0.4 + 0.2 = 0.6, so the overlap is
    // 0.1. It moves 0.1 away from the wheel, here straight down, and half that again downwards:
    // 0.15 in all.
    EXPECT_THAT(pushed({0, 0, 0}, wheel, 0.4f, 0.2f, 0, &touched), support::IsNear(Vec3(0, -0.15f, 0), 1e-5f));
    EXPECT_TRUE(touched);
    EXPECT_THAT(pushed({0.5f, 0.5f, 0}, wheel, 0.4f, 0.2f, 0), support::IsNear(Vec3(0.6f, 0.45f, 0), 1e-5f))
        << "0.1 away from the wheel and half that down";
    EXPECT_THAT(pushed({0.5f, 0.5f, 0}, wheel, 0.4f, 0.2f, 1), support::IsNear(Vec3(0.6f, 0.55f, 0), 1e-5f))
        << "the other variant lifts";

    // At a distance of exactly 0.6 the overlap is zero: contact is reported but the position comes
    // back unchanged.
    EXPECT_EQ(pushed({0.6f, 0.5f, 0}, wheel, 0.4f, 0.2f, 0, &touched), Vec3(0.6f, 0.5f, 0)) << "touching is not moving";
    EXPECT_TRUE(touched);
    // With variant 2 an overlap of 0.3 neither moves the node nor reports contact. The flag was
    // left true by the call before, so false here was written by this one.
    EXPECT_EQ(pushed({0.3f, 0.5f, 0}, wheel, 0.4f, 0.2f, 2, &touched), Vec3(0.3f, 0.5f, 0));
    EXPECT_FALSE(touched);

    // With the node on the wheel's middle there is no direction to push along, and normalising a
    // zero vector could give NaN. Down is taken instead: an overlap of 0.6 and half of it again
    // make 0.9, from 0.5 to -0.4.
    const Vec3 atMiddle = pushed(wheel, wheel, 0.4f, 0.2f, 0);
    EXPECT_TRUE(std::isfinite(atMiddle.y));
    EXPECT_THAT(atMiddle, support::IsNear(Vec3(0, 0.5f - 0.6f * 1.5f, 0), 1e-5f)) << "a node at the middle goes down";
}

TEST(PropDents, FadeFromTheHitToTheRimAndRoughenOnlyAPropWithoutItsCollider) {
    // Against a radius of 1 these lie at the hit, halfway, on the rim, at about 2.33 and at 3.5.
    // The last two fall on either side of three radii.
    const std::vector<Vec3> before{{0, 0, 0}, {0.5f, 0, 0}, {1, 0, 0}, {2.3f, 0, 0.37f}, {3.5f, 0, 0}};
    std::vector<Vec3> after(before.size());
    DamageCalculation dent{.OriginalVerties = before.data(),
                           .NewVerties = after.data(),
                           .impactVelocity = 10,
                           .deformationStrength = 0.1f,
                           .noizeSize = 0.0105f,
                           .maxRadius = 1,
                           .normal = {0, -1, 0}};
    for (int i = 0; i < 5; ++i)
        dent.Execute(i);
    EXPECT_FLOAT_EQ(after[0].y, -0.1f);
    // The weight is exp(-d² / (2r²)): half a metre out with a radius of 1 gives exp(-0.25 / 2) =
    // exp(-0.125).
    EXPECT_FLOAT_EQ(after[1].y, -0.1f * std::exp(-0.125f));
    // The weight at the rim would still be exp(-0.5), about 0.61, so it is the distance limit and
    // not the fade that leaves this vertex alone.
    EXPECT_EQ(after[2], before[2]) << "the rim itself stays";
    EXPECT_FLOAT_EQ(DamageCalculation::Weight({}, {1, 0, 0}, 3), std::exp(-1 / 18.f));

    dent.collider = false;
    for (int i = 0; i < 5; ++i)
        dent.Execute(i);
    EXPECT_NE(after[3], before[3]) << "roughened up to three radii";
    EXPECT_EQ(after[4], before[4]);

    dent.impactVelocity = 3;
    dent.maxRadius = 2;
    dent.collider = true;
    dent.Execute(3);
    // The array still holds the roughened position from the loop above, so equality means that
    // Execute writes the original back for a vertex out of reach instead of skipping it.
    EXPECT_EQ(after[3], before[3]) << "at 3 m/s the radius is 1.5";
    // This vertex, 1 m out, stood on the rim before. With a radius of 1.5 it lies inside and is
    // pushed down.
    dent.Execute(2);
    EXPECT_LT(after[2].y, 0);
}

TEST(PropDents, IgnoreSlowHitsAndIgnoredLayers) {
    struct Case {
        float speed; // m/s, downwards onto the prop
        int layer;
        bool dents;
    };
    // The second case differs from the first by speed alone and from the third by layer alone, so
    // each refusal has one cause.
    for (const Case& c : {Case{1, 0, false}, Case{12, 0, true}, Case{12, 5, false}}) {
        support::World world;
        auto& prop = support::spawn<ObjectDeformation>([](ObjectDeformation& made) {
            made._meshFilter = made.object().add<MeshFilter>(support::boxCorners({4, 1, 4}));
            // The collider takes its mesh from the filter, so the filter has to be added first.
            made._meshCollider = made.object().add<MeshCollider>(made._meshFilter->mesh(), true);
            made._ignoreLayers = layerMask(5);
        });
        world.runFrames();
        int dents = 0;
        prop.OnGetDamage.add([&](float) { ++dents; });
        Rigidbody& hitter = support::addCrate({0, 0.75f, 0}, Vec3(0.4f));
        hitter.object().setLayer(c.layer);
        hitter.setVelocity({0, -c.speed, 0});
        world.run(300ms);
        EXPECT_EQ(dents > 0, c.dents) << c.speed << " m/s on layer " << c.layer;
    }
}

// The members are built in the order written: the world before its objects, and the camera before
// the river whose set-up reads it. The constructor then runs frames, so that the river has started
// when a test begins.
class River : public testing::Test {
protected:
    support::World world;
    Transform& camera = Object::create("Camera").transform();
    softWater& patches = support::spawn<softWater>();
    riverFlow& river = support::spawn<riverFlow>([this](riverFlow& made) {
        made.cam = camera;
        made.points = {Object::create("Upstream").transform(), Object::create("Downstream").transform()};
        made.points[1]->setPosition({10, 0, 0});
        made.matDef = Material::create();
        made.matDefNoWet = made.matDef;
        // This differs from matDef so that a test can tell from the patch's material which side of
        // the surface the river takes the camera to be on.
        made.matDoubleSide = Material::create();
        made.softRend[0] = Object::create("Patch").add<MeshRenderer>();
        made.waterTypeN = riverFlow::Leak;
    });
    BoxCollider& first = support::addBlock({0, 0, 0});
    BoxCollider& second = support::addBlock({0, 0, 0});

    River() { world.runFrames(); }
};

TEST_F(River, TheCarIsInTheWaterUntilItHasLeftEveryVolume) {
    river.enterWaterTrigger(first, riverFlow::Leak);
    river.enterWaterTrigger(second, riverFlow::Leak);
    river.enterWaterTrigger(second, riverFlow::Leak);
    // The second volume was entered twice and is left once, yet leaving the first then ends the
    // water. Volumes are therefore remembered by identity, not by a count of entries.
    river.exitWaterTrigger(second);
    EXPECT_TRUE(river.inWater);
    river.exitWaterTrigger(first);
    EXPECT_FALSE(river.inWater);
}

TEST_F(River, ACameraThatDippedStaysUnderUntilItRisesToTheLastSurface) {
    river.softRend[0]->transform().setPosition({0, 2, 0});
    river.enterWaterTrigger(first, riverFlow::Leak);
    camera.setPosition({0, 1, 0});
    world.runFrames();
    // The surface is taken 0.03 above the patch: 2 + 0.03. The camera at 1 is below it, and at 2.1
    // further down it is clear of it.
    EXPECT_FLOAT_EQ(river.waterHeight, 2.03f);
    EXPECT_TRUE(river.camUnderWater);
    EXPECT_EQ(river.softRend[0]->material(), river.matDoubleSide);

    river.exitWaterTrigger(first);
    world.runFrames();
    EXPECT_TRUE(river.camUnderWater) << "still below the surface it was in";
    camera.setPosition({0, 2.1f, 0});
    world.runFrames();
    EXPECT_FALSE(river.camUnderWater);
    EXPECT_EQ(river.softRend[0]->material(), river.matDef);
}

TEST_F(River, ScrollsItsTexturesDownstream) {
    river.enterWaterTriggerNear();
    world.run(2s);
    EXPECT_GT(river.matDefNoWet->getTextureOffset("_MainTex").x, 1) << "10 m of flow at half speed for about 2 s";
    EXPECT_NEAR(river.matDefNoWet->getTextureOffset("_MainTex").y, 0, 1e-5f);
}

TEST(RiverOfOnePoint, SaysSoOnceAndNeverScrolls) {
    support::World world;
    // Announced before the river is spawned, since the complaint comes when the river starts up
    // with a single point.
    support::expectError("in array points less than 2 points");
    auto& river = support::spawn<riverFlow>([](riverFlow& made) {
        made.points = {Object::create("Spring").transform()};
        made.matDefNoWet = Material::create();
    });
    world.run(1s);
    EXPECT_EQ(river.dir, Vec3{});
    EXPECT_EQ(river.matDefNoWet->getTextureOffset("_MainTex"), Vec2{});
}

TEST(Rubbish, BurstsFourAndAHalfSecondsAfterTheRightThingHitsItAndIsGone) {
    support::World world;
    auto& pool = support::spawn<qtx::ObjectPool>([](qtx::ObjectPool& made) {
        made._pools = {{.tag = "Explosion",
                        .prefab = {"Blast", [](Object& root) { root.add<Boltmere::Explosion>(); }},
                        .size = 1}};
    });
    (void)pool;
    auto& bag = support::spawn<TrashParticle>([](TrashParticle& made) {
        made.object().add<BoxCollider>().setTrigger(true);
        made.triggerTags = {"Player"};
    });
    int completions = 0;
    bag.onComplete.add([&] { ++completions; });
    // This reference can be asked whether the object still lives. The plain reference named bag
    // cannot, and must not be used once the object is destroyed.
    Ref<Object> bagObject = bag.object();
    Rigidbody& stranger = support::addCrate({0, 3, 0}, Vec3(0.3f));
    world.run(1s);
    EXPECT_FALSE(bag.triggered) << "it is not tagged";
    // The player's crate falls from the same place, so the stranger has to be out of the way
    // first.
    stranger.object().destroy();

    Rigidbody& player = support::addCrate({0, 3, 0}, Vec3(0.3f));
    player.object().tag = "Player";
    // Stopping at the moment of the hit lets the waits below count from it: the bag is there after
    // 4.3 s and gone after 4.7 s.
    ASSERT_TRUE(world.runUntil([&] { return bag.triggered; }, 2s));
    world.run(4.3s);
    EXPECT_TRUE(bagObject);
    world.run(0.4s);
    EXPECT_FALSE(bagObject);
    // A listener hears onComplete twice for one bag, so its handler has to bear a repeat.
    EXPECT_EQ(completions, 2);
    const auto blasts = Object::findAll<Boltmere::Explosion>();
    ASSERT_EQ(blasts.size(), 1);
    world.run(3.1s);
    EXPECT_FALSE(blasts[0]->object().isActive()) << "it goes back to its pool";
}

TEST(SpringJoint, DampsTheBodiesMovingApartAndLeavesThemAloneWithinItsLength) {
    support::World world;
    Rigidbody& anchor = support::addCrate({0, 10, 0});
    // Neither body feels gravity, so any change in the bob's speed comes from the joint. The
    // kinematic anchor stays where it is, which puts the rest position 3 m below it, at 7.
    anchor.useGravity = false;
    anchor.setKinematic(true);
    Rigidbody& bob = support::addCrate({0, 7, 0});
    bob.useGravity = false;
    auto& spring = bob.object().add<CustomSpringJoint>();
    spring.connectedBody = anchor;
    spring.anchor = {};
    spring.spring = 200;
    spring.damper = 30;
    world.runFrames(); // It holds the bob where it is now.

    // Pulled 3 m away and let go, a damped spring comes to rest instead of swinging ever wider.
    bob.transform().setPosition({0, 4, 0});
    world.run(6s);
    EXPECT_NEAR(bob.transform().position().y, 7, 0.01f);
    EXPECT_LT(bob.speed(), 0.01f);

    spring.minDistance = 2;
    // The bob is now 4 m from the anchor and at 1 m/s ends about 4.2 m away. An unchanged speed
    // shows that no force acted over that stretch.
    bob.transform().setPosition({0, 6, 0});
    bob.setVelocity({0, -1, 0});
    world.run(0.2s);
    EXPECT_NEAR(bob.velocity().y, -1, 1e-3f) << "within its length it neither pulls nor damps";
}

TEST(VerletNet, RestsOnTheGround) {
    support::World world;
    auto& net =
        support::spawn<Verlet3>([](Verlet3& made) { made.object().add<MeshFilter>(support::boxCorners(Vec3(1))); });
    world.run(5s);
    for (const Verlet3::Point& point : net.m_points)
        EXPECT_GE(point.curPos.y, 0);
    // That is 56, as many links as eight strings of eight points have, with seven to a string.
    EXPECT_EQ(net.m_numConstraints, 8 * 8 - 8);
    // The loop above shows that no point sank through the ground. This shows that the net came
    // down to it and is not still in the air.
    EXPECT_NEAR(net.mesh->bounds().min.y, 0, 0.01f);
}

} // namespace
