#include "content/cars/car_record.hpp"
#include "content/maps/maps.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/pointer_event.hpp"
#include "game/cameras/camera_shake.hpp"
#include "game/cameras/mode_cameras.hpp"
#include "game/layers.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/state/time_manager.hpp"
#include "support/camera_scene.hpp"
#include "support/interface.hpp"
#include "support/picture.hpp"
#include "support/player_input.hpp"

#include <fmt/format.h>

namespace {

using namespace engine;
using namespace game;
using support::IsBetween;
using support::IsNear;
using Mode = QVL_Camera::CameraMode;

class ChaseCamera : public testing::Test, public support::CameraScene {
protected:
    ChaseCamera() { freezeCar(); }

    /// The rig's own offset puts it 0.1 m further forward than its distance.
    static Vec3 behind(float distance, float height = 2) { return {0, height, 0.1f - distance}; }
};

TEST_F(ChaseCamera, StandsWhereTheRecordSaysAndWidensWithSpeed) {
    EXPECT_THAT(eye(), IsNear(behind(7), 0.01f));
    EXPECT_NEAR(camera().fieldOfView, 35, 0.1f);

    const struct {
        CameraState view;
        float speed, fieldOfView, distance;
    } cases[] = {{CameraState::FarCamera, 0, 60, 5.8f},
                 {CameraState::FarCamera, 75, 75, 5.8f},
                 {CameraState::FarCamera, 240, 90, 5.8f},
                 {CameraState::CloseCamera, 150, 55, 7},
                 {CameraState::CloseCamera, 0, 35, 7}};
    for (const auto& expected : cases) {
        switcher().ChangeState(expected.view);
        car().speed = expected.speed;
        run(3s);
        EXPECT_NEAR(camera().fieldOfView, expected.fieldOfView, 0.1f);
        EXPECT_THAT(eye(), IsNear(behind(expected.distance), 0.01f));
    }
}

TEST_F(ChaseCamera, TrailsATurnTheShortWayAndHoldsItsPlaceInAPause) {
    car().transform().setEuler({0, 300, 0});
    run(300ms);
    EXPECT_THAT(rig().transform().euler().y, IsBetween(320, 355));

    TimeManager::SetTimeScale(0);
    const Vec3 paused = rig().transform().position();
    run(4s);
    EXPECT_NEAR(rig().transform().euler().y, 300, 0.1f);
    EXPECT_EQ(rig().transform().position(), paused);
}

TEST_F(ChaseCamera, OrbitsByDragAndSwingsBackOnlyBehindAMovingCar) {
    rig().orbitXSpeed = 150;
    const Vec2 middle = Vec2(Screen::size()) / 2.f;
    support::drag(middle + Vec2(300, 0), middle - Vec2(300, 0));
    run(4s);
    EXPECT_THAT(eye(), IsNear(Vec3(7, 2, 0.1f), 0.02f)) << "a quarter turn to the left puts it on the right";

    car().speed = 40;
    rig().OnDrag(0.1f, 0);
    run(1800ms);
    EXPECT_GT(eye().x, 6.9f);
    run(4s);
    EXPECT_THAT(eye(), IsNear(behind(7), 0.05f));

    car().speed = 0;
    run(1s);
    rig().OnDrag(3, 0);
    car().direction = -1;
    runFrames();
    EXPECT_EQ(rig().orbitX, 0);
}

TEST_F(ChaseCamera, KeepsItsBearingWhenItLooksDownPastTheVertical) {
    rig().maxOrbitY = 80;
    rig().TPSPitch = 15;
    rig().OnDrag(0, -1000);
    run(3s);
    // 7 m at 80 degrees.
    EXPECT_THAT(eye(), IsNear(Vec3(0, 2 + 6.894f, 0.1f - 1.216f), 0.02f));
}

TEST_F(ChaseCamera, StaysInFrontOfAWallButLooksThroughTriggers) {
    BoxCollider& wall = support::addBlock(start + Vec3(0, 5, -4), {30, 10, 2});
    runFrames();
    EXPECT_NEAR(eye().z, -2.8f, 0.01f);
    run(6s);
    EXPECT_NEAR(eye().z, -2.8f, 0.01f);
    EXPECT_NEAR(rig().TPSDistance, 6, 0.05f) << "drawn in as far as the scene allows";

    wall.setTrigger(true);
    wall.object().setLayer(layers::triggers);
    run(3s);
    EXPECT_THAT(eye(), IsNear(behind(7), 0.01f));
}

TEST_F(ChaseCamera, OverACarOnItsSideOrItsRoofBackedToAWallItStaysNearTheBody) {
    const MeshCollider* shell = nullptr;
    for (const MeshCollider* collider : car().object().getAllInChildren<MeshCollider>())
        if (collider->object().layer() == layers::carBody)
            shell = collider;
    ASSERT_TRUE(shell);
    // The wall's face 3 m behind the car's middle, a little more than half a metre from its tail.
    support::addBlock(start + Vec3(0, 5, -4), {30, 10, 2});
    for (const auto [roll, lift] : {std::pair{90.f, 1.f}, {180.f, 1.5f}}) {
        car().transform().setPose({start + Axis::up * lift, fromEuler(0, 0, roll)});
        run(3s);
        const Vec3 at = camera().transform().drawnPose().position;
        // Clear of the body by the box round it as it lies: measured along the car's own axes, the clearance would send
        // the camera 4 m away from a car on its side, and 7 m over one on its roof.
        EXPECT_THAT(distance(shell->closestPoint(at), at), IsBetween(1, 2.5f)) << roll;
    }
}

TEST_F(ChaseCamera, BackedToAWallItRisesNoHigherThanARoofOrAHammerHeldStillOverIt) {
    support::addBlock(start + Vec3(0, 5, -4), {30, 10, 2});
    run(3s);
    // Drawn in to the wall, the camera stands by the tail, where it must rise to 2.9 m to look down over the roof.
    constexpr float underside = 2.6f;
    ASSERT_GT(eye().y, underside + 0.2f);
    for (const bool held : {false, true}) {
        Object& roof = support::addBlock(start + Vec3(0, underside + 0.25f, -2.5f), {30, 0.5f, 2}).object();
        if (held)
            roof.add<Rigidbody>().setKinematic(true);
        run(3s);
        EXPECT_LT(eye().y, underside) << (held ? "a hammer at rest" : "a roof");
        roof.destroy();
        run(3s);
    }
}

TEST_F(ChaseCamera, RisesOverACarOrACrateThatComesBetweenRatherThanLeapOntoIt) {
    // A heavy crate 3 m tall on the ground 3 m behind the car, across the line from the car to the camera.
    Rigidbody& crate = support::addCrate(start + Vec3(0, 1.5f, -3), {4, 3, 1}, 1500);
    run(2s);
    EXPECT_LT(eye().z, -5.5f) << "a thing that moves is no wall: the camera stays back, if a little nearer";
    // Seen from 6 m back, the car's middle shows over the crate's far edge from 4.5 m up.
    EXPECT_GT(eye().y, 4.5f);
    const Vec3 middle = camera().worldToViewport(car().transform().pose().toWorld({0, 0.9f, 0}));
    EXPECT_THAT(middle.x, IsBetween(0.4f, 0.6f)) << "and looks down on the car where it was";
    EXPECT_THAT(middle.y, IsBetween(0.2f, 0.6f));
    EXPECT_GT(middle.z, 0);

    crate.transform().setPosition(start + Vec3(30, 1.5f, 0));
    run(3s);
    EXPECT_THAT(eye(), IsNear(behind(7), 0.05f)) << "once it has gone, the camera settles back";

    crate.transform().setPosition(start + Vec3(0, 1.5f, -3));
    crate.setKinematic(true);
    run(2s);
    EXPECT_NEAR(eye().z, -2.3f, 0.05f) << "held still, it hides the car as a wall does";
    EXPECT_GT(eye().y, 2.5f) << "and the camera, that near the car, looks down on it over its roof";
    EXPECT_GT(camera().worldToViewport(car().transform().pose().toWorld({0, 0.9f, 0})).y, 0);
}

TEST_F(ChaseCamera, RisesOnASlopeOfMoreThanFiveDegrees) {
    const float levelPitch = rig().TPSPitch;
    for (const auto [slope, lift, tilt] : {std::tuple{4.f, 0.f, 0.f}, {10.f, 1.f, 5.f}, {-20.f, 2.f, 10.f}}) {
        car().transform().setPose({start + Axis::up * 20.f, fromEuler(slope, 0, 0)});
        run(9s);
        EXPECT_NEAR(rig().TPSHeight, 2 + lift, 0.01f);
        EXPECT_NEAR(rig().TPSPitch, levelPitch + tilt, 0.05f);
    }
}

TEST_F(ChaseCamera, TakesThePlayersOwnPreset) {
    rig().isCustomCameraPreset = true;
    rig().customCameraPresetDistance = 2;
    rig().customCameraPresetHeight = 1;
    rig().customCameraPresetMinFov = 42;
    run(3s);
    // It is eased to the plain distance and to the preset's by turns, and so comes to rest between the two.
    EXPECT_THAT(eye(), IsNear(behind(8, 3), 0.1f));
    EXPECT_NEAR(camera().fieldOfView, 42, 0.1f);
}

TEST_F(ChaseCamera, FitsItsDistanceToWhatItIsShown) {
    Object& load = Object::create("Load");
    load.add<MeshFilter>().setMesh(support::boxCorners({2, 2, 20}));
    load.add<MeshRenderer>();
    rig().startRoutine(rig().AutoFocus(load.transform(), load.transform(), load.transform()));
    run(1s);
    EXPECT_GT(rig().TPSDistance, 12);
    EXPECT_GT(rig().TPSHeight, 8);
}

TEST_F(ChaseCamera, StepsThroughTheModesThatTheSceneOffers) {
    Object::create("Roadside").add<QVL_FixedCamera>();
    rig().useTopCameraMode = true;
    rig().GetTarget();
    const auto next = [this] {
        rig().ChangeCamera();
        run(3s);
        return rig().cameraMode;
    };

    EXPECT_EQ(next(), Mode::WHEEL);
    // Low beside the rear left wheel, with the front one ahead and to the right of the middle of the picture.
    const Vec3 rearWheel = car().transform().pointToLocal(car().RearLeftWheelTransform->position());
    EXPECT_LT(eye().x, rearWheel.x - 0.3f);
    EXPECT_NEAR(eye().z, rearWheel.z, 0.01f);
    EXPECT_LT(eye().y, 1);
    const Vec3 frontWheel = camera().worldToViewport(car().FrontLeftWheelTransform->position());
    EXPECT_THAT(frontWheel.x, IsBetween(0.5f, 1));
    EXPECT_THAT(frontWheel.y, IsBetween(0, 0.5f));
    EXPECT_GT(frontWheel.z, 0);

    EXPECT_EQ(next(), Mode::FIXED);
    // 45 m ahead, within 15 degrees, and up to 5 m high.
    EXPECT_THAT(eye().z, IsBetween(43.4f, 45.01f));
    EXPECT_THAT(Vec2(camera().worldToViewport(start)), IsNear(Vec2(0.5f), 0.03f));
    EXPECT_NEAR(camera().fieldOfView, 20, 0.1f);

    EXPECT_EQ(next(), Mode::TOP);
    EXPECT_THAT(eye(), IsNear(Vec3(-50, 70.71f, -50), 0.05f));

    EXPECT_EQ(next(), Mode::TPS);
    run(3s);
    EXPECT_THAT(eye(), IsNear(behind(7), 0.05f));

    rig().ChangeCamera(Mode::CINEMATIC);
    runFrames();
    EXPECT_EQ(rig().cameraMode, Mode::TPS) << "this scene has no mount for it";

    // The scenes leave the hood mode out of the cycle, as the view switcher has the driver's view; it still works.
    rig().ChangeCamera(Mode::FPS);
    run(1s);
    EXPECT_EQ(rig().cameraMode, Mode::FPS);
    EXPECT_THAT(eye(), IsNear(Vec3(0), 0.01f));
}

TEST(MapCameras, APadStepsThroughEveryModeAndEachKeepsTheCarInSight) {
    support::Game game({.scene = content::freeroamMaps().front().sceneName});
    support::startGraphicsForShots();
    game.run(2s);
    const gameplayManager& hub = *gameplayManager::instance;
    const auto carInSight = [&] {
        const Vec3 at = hub.camMain->worldToViewport(hub.car->transform().position() + Axis::up * 0.6f);
        return at.z > 0 && at.x > 0 && at.x < 1 && at.y > 0 && at.y < 1;
    };
    // The first press both hands the game to the pad and steps on.
    for (const Mode mode : {Mode::WHEEL, Mode::FIXED, Mode::CINEMATIC, Mode::TPS}) {
        support::press(game, GamepadControl::DPadRight);
        game.run(1s);
        EXPECT_EQ(hub.cam->cameraMode, mode);
        EXPECT_TRUE(carInSight()) << static_cast<int>(mode);
        support::shootIfAsked(fmt::format("pad_camera_mode{}", static_cast<int>(mode)));
        if (mode == Mode::WHEEL) {
            // The rig rides on the car, and must not go with it.
            gameplayManager::instance->loadNewCar(content::carIds().back());
            game.run(1s);
            ASSERT_TRUE(hub.cam && hub.camMain);
            EXPECT_EQ(hub.cam->cameraMode, Mode::WHEEL);
            EXPECT_TRUE(hub.cam->transform().isUnder(hub.car->transform()));
            EXPECT_TRUE(carInSight());
            support::shootIfAsked("pad_camera_wheel_of_the_next_car");
        }
    }
}

TEST(DrivenCamera, DropsBackOnTheThrottleClosesInOnTheBrakeAndSwaysInATurn) {
    support::CameraScene scene;
    scene.run(2s);
    InputFeed::key(Key::W, true);
    EXPECT_TRUE(scene.runUntil([&] { return scene.rig().TPSDistance > 7.65f; }, 4s));
    ASSERT_TRUE(scene.runUntil([&] { return scene.car().speed > 70; }));

    InputFeed::key(Key::W, false);
    InputFeed::key(Key::S, true);
    EXPECT_TRUE(scene.runUntil([&] { return scene.rig().TPSDistance < 6.5f; }, 1s));

    InputFeed::key(Key::S, false);
    InputFeed::key(Key::D, true);
    scene.run(1500ms);
    EXPECT_THAT(scene.rig().TPSOffset.x, IsBetween(0.1f, 0.7f));
}

class Judder : public testing::TestWithParam<std::tuple<float, int>> {};

/// Smooth motion changes its speed across the screen little from frame to frame. A camera that was out of step with the
/// drawn car by a part of a physics step would make it jump by many pixels.
TEST_P(Judder, TheDrawnCarMovesSmoothlyOnTheScreenInEveryView) {
    const auto [stepLength, framesPerSecond] = GetParam();
    support::CameraScene scene;
    scene.frameTime = 1.f / float(framesPerSecond);
    scene.run(500ms);
    // Or it would choose the step length by the car's speed.
    CollisionManager::instance->setEnabled(false);
    CollisionManager::instance->cancelAllCalls();
    Time::setStepLength(stepLength);
    scene.hub().brownianMotion->setEnabled(false);
    scene.car().rigid->setVelocity({0, 0, 25});
    InputFeed::key(Key::W, true);
    InputFeed::key(Key::D, true);

    for (const CameraState view :
         {CameraState::CloseCamera, CameraState::FarCamera, CameraState::HoodCamera, CameraState::DriverCamera}) {
        scene.switcher().ChangeState(view);
        scene.run(1500ms);
        const Vec3 mark = isOnBoard(view) ? Vec3(0.5f, 0.8f, 2.2f) : Vec3(0.8f, 0.5f, -2.4f);
        std::vector<Vec2> path;
        for (int frame = 0; frame < framesPerSecond; ++frame) {
            scene.runFrames();
            const Vec3 seen =
                scene.camera().transform().drawnPose().toLocal(scene.car().transform().drawnPose().toWorld(mark));
            path.push_back(Vec2(seen) / scene.camera().halfSizeAt(seen.z).y * 360.f);
        }
        float worst = 0; // Pixels of a screen 720 high.
        for (std::size_t i = 2; i < path.size(); ++i)
            worst = std::max(worst, length(path[i] - 2.f * path[i - 1] + path[i - 2]));
        EXPECT_LT(worst, 2) << "in view " << int(view);
        EXPECT_GT(scene.car().speed, 30);
    }
    EXPECT_EQ(Time::stepLength(), stepLength);
}

INSTANTIATE_TEST_SUITE_P(, Judder, testing::Combine(testing::Values(0.02f, 0.002f), testing::Values(30, 60, 120)));

} // namespace
