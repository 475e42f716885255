/*
 * Drives the drone and the replay camera by simulated touches, mouse and keys, and compares where
 * they end up with worked-out figures. The Drone fixture opens the drone by its on-screen button
 * over a frozen car, so its tests begin in flight; the ReplayCamera fixture offers builders
 * instead, because one test needs the camera without its tools. Input is set first and takes
 * effect as run or runFrames lets frames pass, so a held finger or key acts until it is let go.
 */
#include "engine/core/time.hpp"
#include "engine/platform/screen.hpp"
#include "engine/ui/canvas.hpp"
#include "game/cameras/camera_shake.hpp"
#include "game/cameras/free/drone_camera.hpp"
#include "game/cameras/free/look_pad.hpp"
#include "game/cameras/free/orbit_camera.hpp"
#include "game/cameras/free/replay_camera.hpp"
#include "game/replay/mirk_recorder.hpp"
#include "game/replay/record_box.hpp"
#include "game/vehicles/input/ui_joystick.hpp"
#include "support/camera_scene.hpp"
#include "support/interface.hpp"
#include "support/player_input.hpp"

namespace {

using namespace engine;
using namespace game;
using support::IsBetween;
using support::IsNear;

// The car has a speed but is frozen in place, so start remains a fixed origin for place(). The two
// frames after the click let the drone open before a test reads it.
class Drone : public testing::Test, public support::CameraScene {
protected:
    Drone() {
        freezeCar();
        car().speed = 50;
        support::click("Fly drone");
        runFrames(2);
    }

    FreelookCamera& drone() const { return *hub().freeCamMain; }
    Vec3 place() const { return drone().transform().position() - start; }
    void holdFor(std::string_view button, support::Seconds time) {
        support::hold(button);
        run(time);
        support::release();
    }
    /// Leaves a finger on the stick, pushed all the way.
    void pushStick(Vec2 direction) {
        // The finger goes down on the middle of the stick and is then moved 120 pixels out. The
        // caller must call support::release(), or the drone keeps flying through the steps that
        // follow.
        support::hold("Drone stick");
        InputFeed::touch(0, support::screenPoint(support::findOnScreen("Drone stick")) + direction * 120.f);
        runFrames();
    }
    void dragPad(Vec2 pixels) { support::drag(Vec2(Screen::size()) / 2.f, Vec2(Screen::size()) / 2.f + pixels); }
};

TEST_F(Drone, FliesThroughTheFrozenSceneByItsControlsAndHandsBack) {
    // The scene's clock stands still while the drone is open, so the flight, zoom and turns below
    // must not depend on scaled time.
    EXPECT_EQ(Time::scale(), 0);
    EXPECT_EQ(Camera::main(), drone().cam.get());
    EXPECT_THAT(place(), IsNear(Vec3(0, 2.5f, -8.5f), 0.001f));

    pushStick({0, 1});
    run(1s);
    support::release();
    // A second of full stick carries it 10 m, from 8.5 m behind the car to 1.5 m ahead. The
    // tolerance leaves room for getting up to speed.
    EXPECT_THAT(place(), IsNear(Vec3(0, 2.5f, 1.5f), 0.4f));

    holdFor("arrow_upward", 1s);
    const Vec3 risen = place();
    EXPECT_THAT(risen.y, IsBetween(6, 9));
    // Three seconds are enough to reach the end of the zoom range in both directions, so the
    // limits of 10 and 70 can be compared exactly.
    holdFor("zoom_in", 3s);
    EXPECT_EQ(drone().cam->fieldOfView, 10);
    holdFor("zoom_out", 3s);
    EXPECT_EQ(drone().cam->fieldOfView, 70);
    // Exact equality holds only if the climb ended with the release and zooming leaves the drone's
    // position alone.
    EXPECT_EQ(place(), risen);

    // 0.0012 x 2 x 60 degrees to the pixel.
    dragPad({250, 0});
    run(1s);
    EXPECT_THAT(drone().transform().euler(), IsNear(Vec3(0, 36, 0), 0.1f));
    // At 0.144 degrees to the pixel these 900 pixels ask for about 130 degrees. The pitch stops at
    // 89 degrees upwards, which reads as 271.
    for (int i = 0; i < 3; ++i)
        dragPad({0, 300});
    EXPECT_NEAR(drone().transform().euler().x, 360 - 89, 0.1f);
    EXPECT_EQ(rig().orbitX, 0) << "the drags were the drone's alone";

    // Hidden, the controls still take touches where they were, so the same button brings them back.
    support::click("Hide drone controls");
    EXPECT_TRUE(support::isTextVisible("DENTWORKS"));
    support::click("Hide drone controls");
    EXPECT_FALSE(support::isTextVisible("DENTWORKS"));
    EXPECT_EQ(hub().droneGroup->alpha(), 1);
    // The controls are hidden again before closing, so the close button has to work while it
    // cannot be seen.
    support::click("Hide drone controls");
    support::click("Close drone");
    EXPECT_EQ(Time::scale(), 1);
    EXPECT_EQ(Camera::main(), &camera());

    // The drone was left looking almost straight up. Opened again, it must face forward and not
    // keep the old angles.
    hub().openDrone();
    runFrames(2);
    EXPECT_THAT(drone().transform().forward(), IsNear(Axis::forward, 0.001f));
}

TEST_F(Drone, StopsShortOfAWallAndSlidesAlongIt) {
    // The wall is 2 m thick about z = -3, so its near face is at -4 and the drone's centre may
    // come no nearer than its radius. Unhindered, the push of a second would end at 1.5, beyond
    // the wall.
    const float limit = -4 - drone().CollisionRadius;
    support::addBlock(start + Vec3(0, 10, -3), {400, 20, 2});
    pushStick({0, 1});
    run(1s);
    support::release();
    EXPECT_THAT(place(), IsNear(Vec3(0, 2.5f, limit - 0.01f), 0.002f));

    // Even at 45 degrees, 10 m/s has about 14 m along the wall in 2 s (10 x 0.707 x 2), hence the
    // 13. The nearly parallel pushes check that slight pressure neither stops the drone nor lets
    // it creep into the wall.
    for (const Vec2 glancing : {Vec2(1, 1), Vec2(1, 0.1f), Vec2(1, 0.01f)}) {
        const float before = place().x;
        pushStick(glancing);
        run(2s);
        support::release();
        EXPECT_GT(place().x, before + 13);
        EXPECT_THAT(place().z, IsBetween(limit - 0.02f, limit + 0.001f));
    }
}

TEST_F(Drone, DoesNotShootOffWhenFramesAreLong) {
    // Ten frames a second make a large step for the drone's easing. The 2 s after the key is
    // released would show a climb that overshoots or grows instead of settling.
    frameTime = 0.1f;
    InputFeed::key(Key::LeftShift, true);
    support::press(*this, Key::Space, 1s);
    run(2s);
    EXPECT_THAT(place().y, IsBetween(5, 25));
}

TEST_F(Drone, ItsLookPadCanSteerAnOrbitCameraInstead) {
    auto& orbit = support::spawn<OrbitCamera>([this](OrbitCamera& made) { made.target = car().transform(); });
    orbit.distance = 4;
    auto& pad = *Object::findAny<lookpadCanvas>();
    pad.gamePlay = false;
    pad.m_CameraOrbit = orbit;
    pad.sensitivity = 0.0025f;
    // At 0.3 degrees to the pixel, 300 pixels turn it 90 degrees and 100 tilt it 30. From 4 m away
    // that gives 4 x cos 30 = 3.464 to the side and 4 x sin 30 = 2 up.
    dragPad({300, -100});
    run(2s);
    // 90 degrees round and 30 down.
    EXPECT_THAT(orbit.transform().position() - start, IsNear(Vec3(-3.464f, 2, 0), 0.01f));
}

class ReplayCamera : public testing::Test, public support::CameraScene {
protected:
    freeLookCamera& addCamera() {
        return support::spawn<freeLookCamera>([](freeLookCamera& made) {
            made.transform().setParent(&Object::create("Holder").transform());
            made.cam = made.object().add<Camera>();
            made.brownian = made.object().addChild().add<CameraShake>();
        });
    }
    mirkRecorder& addReplayTools() {
        support::spawn<playerMirkRecorder>();
        return support::spawn<mirkRecorder>();
    }
};

TEST_F(ReplayCamera, TurnsItselfOffWithoutTheReplayTools) {
    // The scene brings its own replay objects, which have to go first. The frames that follow let
    // the removal finish before the camera looks for them.
    for (const char* part : {"Replay tools", "Replay camera rig"})
        Object::findByName(part)->destroy();
    runFrames();
    const freeLookCamera& free = addCamera();
    runFrames();
    EXPECT_FALSE(free.isEnabled());
}

TEST_F(ReplayCamera, FollowsTheOnScreenControls) {
    mirkRecorder& front = addReplayTools();
    front.useMobileButton = true;
    front.joyLeft = Object::findAny<QVL_UIJoystick>(Inactive::Include);
    freeLookCamera& free = addCamera();

    front.joyLeft->inputVector = {0, 1};
    front.fieldMovement = 1;
    run(1s);
    EXPECT_GT(free.transform().position().x, -4.5f) << "it starts 5 m to the left of its holder, facing it";
    EXPECT_NEAR(free.transform().position().z, 0, 0.001f);
    // The view widens by 16 degrees a second from 54.
    EXPECT_NEAR(free.cam->fieldOfView, 54 + 16, 0.1f);

    front.upMovement = 1;
    // The same stick, still pushed up, now stands in for the right one and tilts the view instead
    // of moving the camera. Five more seconds at 16 degrees would take the field of view to 150,
    // so it stops at its limit of 120.
    std::swap(front.joyLeft, front.joyRight);
    run(5s);
    EXPECT_GT(free.transform().position().y, 1);
    EXPECT_NEAR(free.transform().euler().x, 360 - 89, 0.1f);
    EXPECT_EQ(free.cam->fieldOfView, 120);
}

TEST_F(ReplayCamera, FollowsTheMouseAndKeys) {
    addReplayTools();
    freeLookCamera& free = addCamera();
    runFrames();
    // With steps this short a frame holds several of them. If each step acted on the one press of
    // T, an even number would cancel out and leave LockCursor as it was.
    Time::setStepLength(0.002f);

    support::press(*this, MouseButton::Left, {}, 1s);
    EXPECT_NEAR(free.cam->fieldOfView, 54 - 16, 0.3f);
    support::press(*this, MouseButton::Middle, {});
    EXPECT_EQ(free.transform().parent(), nullptr);
    InputFeed::wheel({0, 100});
    runFrames();
    EXPECT_EQ(free.brownian->rotationAmplitude, 20);

    for (const bool locked : {true, false, true, false}) {
        support::press(*this, Key::T);
        EXPECT_EQ(free.LockCursor, locked) << "however many physics steps a frame has";
    }
}

} // namespace
