/*
 * Checks the small scene components that follow, face, shake, fade or move things, each in a bare
 * world with a few marks in place of real scenery. Components are spawned with their fields set,
 * frames are run, and the resulting transforms or values are compared with figures worked out by
 * hand. Frames last one physics step of 0.02 s, so several tests count frames as steps. The last
 * test is the exception: it needs a whole game scene, because its follower must find the player's
 * car.
 */
#include "engine/render/camera.hpp"
#include "engine/render/effects/lens_flare.hpp"
#include "engine/render/lod_group.hpp"
#include "game/cameras/camera_shake.hpp"
#include "game/cameras/helpers/by_distance.hpp"
#include "game/cameras/helpers/camera_recorder.hpp"
#include "game/cameras/helpers/facing.hpp"
#include "game/cameras/helpers/followers.hpp"
#include "game/cameras/helpers/motions.hpp"
#include "support/camera_scene.hpp"

namespace {

using namespace engine;
using namespace game;
using support::IsBetween;
using support::IsNear;
using support::spawn;

class SceneHelpers : public testing::Test, public support::World {
protected:
    /// One physics step to a frame.
    SceneHelpers() { frameTime = 0.02f; }

    static Transform& markAt(Vec3 position) {
        Transform& mark = Object::create("Mark").transform();
        mark.setPosition(position);
        return mark;
    }
    // The tag makes this the main camera, for components that are not handed one, such as the
    // level-of-detail manager and the glare below.
    static Camera& addMainCamera() {
        return spawn<Camera>([](Camera& camera) { camera.object().tag = Camera::mainTag; });
    }
};

TEST_F(SceneHelpers, ShakeSwaysAboutWhereverItsObjectIsPut) {
    auto& shake = spawn<CameraShake>([](CameraShake& made) { made.positionAmplitude = 0.1f; });
    shake.rotationAmplitude = 2;
    // The second home is set after ten seconds of shaking about the first. A shake that remembered
    // its first place would pull the object back up to 9000 and fail at once.
    for (const Vec3 home : {Vec3(0, 9000, 0), Vec3(0)}) {
        shake.transform().setLocalPosition(home);
        float widest = 0;
        for (int frame = 0; frame < 500; ++frame) {
            runFrames();
            widest = std::max(widest, angleBetween(shake.transform().rotation(), Quat()));
            // Swaying 0.1 m along three axes at once gives at most 0.1 x 1.732 = 0.173 m. In the
            // same way 2 degrees about each axis stay under 3.5, while the lower bound of 0.3
            // shows that it does turn.
            ASSERT_THAT(shake.transform().position(), IsNear(home, 0.18f));
        }
        EXPECT_THAT(widest, IsBetween(0.3f, 3.5f));
    }
}

TEST_F(SceneHelpers, RecorderPlaysItsTakesInOrderAndStopsAStepLater) {
    auto& recorder = spawn<cameraRecorder>();
    recorder.playRecord();
    runFrames();
    EXPECT_FALSE(recorder.nowPlaying) << "nothing was recorded";

    for (const float x : {1, 2, 3}) {
        recorder.transform().setPose({{x, 0, 0}, fromEuler(0, x * 10, 0)});
        // The call is a toggle: the first starts a take and the second ends it, so each pass
        // records one short take at its own pose.
        recorder.startRecord();
        runFrames();
        recorder.startRecord();
        runFrames();
    }
    recorder.playRecord();
    // The three takes play in the order they were made. The last pose is held for one more frame,
    // during which the recorder still counts as playing, and it stops by the end of that fourth
    // frame.
    for (const float x : {1, 2, 3, 3}) {
        EXPECT_TRUE(recorder.nowPlaying);
        runFrames();
        EXPECT_EQ(recorder.transform().position().x, x);
        EXPECT_NEAR(recorder.transform().euler().y, x * 10, 0.01f);
    }
    EXPECT_FALSE(recorder.nowPlaying);
}

TEST_F(SceneHelpers, RainAndCloudsGoToTheCameraThatComesIntoUse) {
    // The clouds come first because the other component refers to them, both as a transform to
    // turn and as a field of view to set.
    auto& clouds = spawn<copyField>([](copyField& made) { made.cam = made.object().add<Camera>(); });
    Transform& rain = markAt({});
    const auto& post = spawn<copyPostCam>([&](copyPostCam& made) {
        made.transform().setPose({{10, 0, 0}, fromEuler(0, 90, 0)});
        made.object().add<Camera>().fieldOfView = 33;
        made.rainPos = rain;
        made.cloudsCamera = {clouds.transform()};
        made.field = {clouds};
    });
    runFrames();
    // The camera at x = 10 faces along +x after its turn of 90 degrees, so the rain goes 5 m in
    // front of it, to 15.
    EXPECT_THAT(rain.position(), IsNear(Vec3(15, 0, 0)));
    EXPECT_THAT(clouds.transform().forward(), IsNear(post.transform().forward()));
    EXPECT_EQ(clouds.cam->fieldOfView, 33);
}

TEST_F(SceneHelpers, DetailAndGlareFollowTheCamerasDistance) {
    Transform& eye = addMainCamera().transform();
    Transform& origin = markAt({});
    const auto& levels = spawn<LODManager>([&](LODManager& made) {
        made.lodGroup = made.object().add<LodGroup>();
        made.transform_position = origin;
        made.N = 1;
    });
    const auto& map = spawn<MapLODs>([&](MapLODs& made) {
        made.cam = eye;
        made.poses = {origin};
        made.HighLODs = {markAt({})};
        made.LowLODs = {markAt({})};
        made.minDist = 64;
    });
    const auto& glare = spawn<LensFlareReduceBrightByDistance>([](Component& made) { made.object().add<LensFlare>(); });

    const struct {
        float distance;
        int level;
        bool fine;
        // The expected values lie on 2.4 - distance / 160: at 30 m that is 2.4 - 0.1875 = 2.2125.
        // The line would reach 1.6 at 128 m and goes no lower, so 500 m gives 1.6 as well.
        float brightness;
    } cases[] = {{30, 1, true, 2.2125f}, {64, 2, false, 2}, {99.1f, 3, false, 1.78f}, {500, 3, false, 1.6f}};
    for (const auto& expected : cases) {
        eye.setPosition({0, 0, expected.distance});
        run(1s);
        EXPECT_EQ(levels.lodGroup->forcedLevel, expected.level);
        // The set that is not in use is sunk to a height of -10000 rather than switched off, so
        // its height tells which one is shown.
        EXPECT_EQ(map.HighLODs[0]->position().y, expected.fine ? 0 : -10000);
        EXPECT_EQ(map.LowLODs[0]->position().y, expected.fine ? -10000 : 0);
        EXPECT_NEAR(glare.lensFlare->brightness, expected.brightness, 0.001f);
    }
}

TEST_F(SceneHelpers, FacingTurnsWhollyOrOnlyNods) {
    // The target is as far to the side as it is up, so facing it takes a turn of 90 degrees and a
    // tilt of 45 upwards, which reads as 315.
    Transform& target = markAt({5, 5, 0});
    const auto& whole = spawn<game::lookAt>([&](game::lookAt& made) { made.target = target; });
    const auto& nod = spawn<lookAtX>([&](lookAtX& made) { made.target = target; });
    const auto& sign = spawn<LookAtBehaviour>([&](LookAtBehaviour& made) {
        made.transform().setLocalScale(Vec3(4));
        made.object().addChild();
        made.Target = target;
        made.cam = true;
    });
    runFrames();
    EXPECT_THAT(whole.transform().euler(), IsNear(Vec3(315, 90, 0), 0.01f));
    // The nod keeps its heading of 0 but still tilts by the full slope to the target. Measured
    // along its own forward axis alone, where the target's distance is 0, the tilt would come out
    // as 90 degrees.
    EXPECT_THAT(nod.transform().euler(), IsNear(Vec3(315, 0, 0), 0.01f));
    EXPECT_THAT(sign.transform().euler(), IsNear(Vec3(315, 90, 0), 0.01f));
    EXPECT_THAT(sign.transform().child(0).scale(), IsNear(Vec3(0.08f)));
}

TEST_F(SceneHelpers, MotionsKeepTheirPace) {
    // Returns the body of a pushed object, so that the two ways of pushing can be compared by
    // velocity after the same second.
    const auto addPushed = [](bool often) {
        return spawn<moveDir>([often](moveDir& made) {
                   made.rigid = made.object().add<Rigidbody>();
                   made.dir = Axis::right;
                   made.speed = 2;
                   made.inv = often;
               })
            .rigid;
    };
    const auto eachStep = addPushed(false);
    const auto often = addPushed(true);
    const auto& walker = spawn<moveUpd>([](moveUpd& made) {
        made.x = 0.01f;
        made.speed = 3;
    });
    auto& spinner = spawn<RotateBehaviourFixed>();
    spinner.RotationAmount = {0, 45, 0};
    run(1s);
    EXPECT_NEAR(eachStep->velocity().x, 2, 0.001f);
    // Reaching 20 in 50 steps takes 0.4 a step, so two steps that have not yet been applied
    // account for 0.8 of the tolerance.
    EXPECT_NEAR(often->velocity().x, 20, 0.81f) << "the pushes of the last two steps may still be waiting";
    EXPECT_NEAR(walker.transform().position().z, 3, 0.05f);
    EXPECT_NEAR(spinner.transform().euler().y, 45, 0.01f);
}

TEST_F(SceneHelpers, SlideWaitsThenRepeatsItsCurve) {
    auto& slide = spawn<fixedAnimation>();
    // Each step moves 25 x 0.02 = 0.5 along the curve, which is 5 m of slide. After the end at 10
    // it starts again from 0.
    slide.curve = Curve::linear({{0, 0}, {1, 10}});
    slide.speed = 25;
    slide.delay = 0.03f;
    // The delay of 0.03 s is no whole number of steps and runs out within the second; the third
    // frame still shows the curve's start.
    runFrames(3);
    EXPECT_EQ(slide.transform().position().x, 0);
    for (const float x : {5, 10, 0, 5}) {
        runFrames();
        EXPECT_NEAR(slide.transform().position().x, x, 0.001f);
    }
}

TEST_F(SceneHelpers, TimedObjectHidesAfterEachShowing) {
    auto& timed = spawn<deactiveTime>();
    // Each showing is checked at 0.4 s and 0.6 s, on either side of the half second. The second
    // round passes only if the countdown has been filled up again.
    timed.time = timed.max = 0.5f;
    for (int showing = 0; showing < 2; ++showing) {
        timed.object().setActive(true);
        run(400ms);
        EXPECT_TRUE(timed.object().isActive());
        run(200ms);
        EXPECT_FALSE(timed.object().isActive());
    }
}

TEST_F(SceneHelpers, AJumpComesOnTheThirdFrameAndOnce) {
    auto& jump = spawn<posFrameChange>([](posFrameChange& made) { made.newPos = {0, 5, 0}; });
    std::vector<float> heights;
    for (int frame = 0; frame < 4; ++frame) {
        runFrames();
        heights.push_back(jump.transform().localPosition().y);
        // Putting the object back after each frame makes a repeated jump show up as another 5 in
        // the list.
        jump.transform().setLocalPosition({});
    }
    EXPECT_THAT(heights, testing::ElementsAre(0, 0, 5, 0));
}

TEST(CarFollower, StaysWithThePlayersCarAcrossAChange) {
    support::CameraScene scene;
    auto& follower = spawn<copyPos>();
    follower.lateUpdate = follower.copyRot = true;
    scene.runFrames(2);
    // The car is replaced after the follower has begun to follow the old one, and the new one is
    // then moved far off. A follower that held on to the first car would not arrive there.
    scene.hub().ChangeCar();
    scene.runFrames(2);
    scene.car().transform().setPose({{7, 3, 9}, fromEuler(0, 90, 0)});
    scene.runFrames();
    EXPECT_THAT(follower.transform().position(), IsNear(Vec3(7, 3, 9), 0.05f));
    EXPECT_THAT(follower.transform().forward(), IsNear(Axis::right, 0.01f));
}

} // namespace
