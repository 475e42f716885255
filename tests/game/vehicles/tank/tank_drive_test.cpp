/*
 * Drives a whole tank on a test track with held keys and checks how its tracks, brakes, belts and
 * gun respond. Fixture tests each get their own track, hold some keys, let time run, then read the
 * drive control and the rigid body. A new hold replaces the keys of the one before, so the order
 * of hold and run calls is the script of the drive. The last test builds its own track, because it
 * adds a component to the car during set-up and writes the wheel slips by hand.
 */
#include "engine/core/time.hpp"
#include "game/vehicles/car/wheel_collider.hpp"
#include "game/vehicles/tank/static_track.hpp"
#include "game/vehicles/tank/tank_drive_control.hpp"
#include "game/vehicles/tank/turret.hpp"

#include "support/test_track.hpp"

#include <set>

namespace {

using namespace engine;
using namespace game;
using support::TestTrack;

constexpr int tankId = 78;

// Degrees from +z towards +x: a forward of (0, 0, 1) gives 0 and (1, 0, 0) gives 90. The result
// jumps from 180 to -180 through the back, so compare two headings with deltaAngle and not by
// subtraction.
float heading(const Transform& transform) {
    const Vec3 forward = transform.forward();
    return std::atan2(forward.x, forward.z) * radToDeg;
}

class TankDrive : public testing::Test {
protected:
    TankDriveControl& drive() const { return track.car->object().require<TankDriveControl>(); }
    Rigidbody& hull() const { return *track.car->rigid; }
    // Signed: negative while the tank rolls backwards. Sideways sliding does not count.
    float forwardSpeed() const { return dot(hull().velocity(), track.car->transform().forward()); }

    TestTrack track{{.car = tankId}};
};

TEST_F(TankDrive, ItPivotsOnTheSpotAtItsTurnRateAndThenDrivesStraight) {
    const Vec3 start = track.car->transform().position();
    const float startHeading = heading(track.car->transform());
    track.hold({Key::D});
    track.run(1s);
    EXPECT_TRUE(drive().Pivot_Turn_Flag);
    // The turn key alone gives no gas, so the pivot has to come from the turn rate and not from
    // the throttle.
    EXPECT_EQ(track.car->throttleInput, 0);
    const float target = drive()._pivotTurnTorque;
    EXPECT_NEAR(drive().targetYawRate(), target, 0.01f);

    // At full steer the hull turns to the right at nearly its target rate, for the tracks slip a little, and stays
    // where it is.
    const float turnedBefore = deltaAngle(startHeading, heading(track.car->transform()));
    // The first second is kept out of the measure, since the hull is still gathering its spin
    // then. The bounds below are for these two seconds alone, hence 2 * target.
    track.run(2s);
    const float turned = deltaAngle(startHeading, heading(track.car->transform())) - turnedBefore;
    EXPECT_GT(turned, 2 * target * 0.75f);
    EXPECT_LT(turned, 2 * target * 1.02f);
    EXPECT_LT(distance(track.car->transform().position(), start), 0.5f);

    track.hold({Key::W});
    // Gives the spin of the pivot a second to die away before the straight heading is taken.
    track.run(1s);
    const float straightHeading = heading(track.car->transform());
    const Vec3 from = track.car->transform().position();
    // The belts run with the wheels: each frame every piece lies part of the way to its rear neighbour.
    const auto& belts = track.car->object().getInChildren<Static_Track_Parent_CS>()->object();
    const Transform& piece = *belts.transform().find("TrackBelt_L_020");
    // Holds distinct values only. A belt that stood still would leave one entry after 30 frames,
    // while a running one must leave more than 20.
    std::set<float> shares;
    int backwards = 0;
    for (int frame = 0; frame < 30; ++frame) {
        track.runFrames();
        shares.insert(belts.require<Static_Track_Parent_CS>().Rate_L);
        backwards += belts.require<Static_Track_Parent_CS>().Delta_Ang_R < 0 ? 1 : 0;
    }
    EXPECT_GT(shares.size(), 20u);
    EXPECT_EQ(backwards, 0);
    const Static_Track_Piece_CS& script = piece.object().require<Static_Track_Piece_CS>();
    // A piece travels from its own rest position towards that of its rear neighbour, so it can
    // never be farther from its own than the two are apart. The small margin is for rounding.
    EXPECT_LE(distance(piece.localPosition(), script.invisiblePos),
              distance(script.Rear_Script->invisiblePos, script.invisiblePos) + 1e-4f);
    track.run(2.5s);
    EXPECT_GT(distance(track.car->transform().position(), from), 5);
    EXPECT_NEAR(deltaAngle(straightHeading, heading(track.car->transform())), 0, 1);
    EXPECT_FALSE(drive().Pivot_Turn_Flag);
}

TEST_F(TankDrive, TheBrakeReversesAStandingTankAndStopsAMovingOne) {
    track.hold({Key::S});
    track.run(2s);
    // From a standstill the brake key selects reverse and works as gas. The second half of the
    // test holds the same key at speed, where it has to brake with no throttle at all.
    EXPECT_EQ(track.car->direction, -1);
    EXPECT_GT(track.car->throttleInput, 0.9f);
    EXPECT_LT(forwardSpeed(), -0.5f);

    track.hold({});
    track.run(2s);
    track.accelerateTo(15);
    track.hold({Key::S});
    // Long enough for the brake input to build past 0.4, but short enough that the tank still
    // rolls forwards. Once it stood, the same key would mean reverse gas, as above.
    track.runFrames(10);
    EXPECT_EQ(track.car->throttleInput, 0);
    EXPECT_GT(track.car->brakeInput, 0.4f);
    EXPECT_TRUE(drive().Apply_Brake);
    EXPECT_TRUE(track.runUntil([&] { return forwardSpeed() < 0.5f; }, 10s));
}

TEST_F(TankDrive, ASteerWhileRollingWithoutGasIsACoastingTurnAndWithGasADrivingOne) {
    track.accelerateTo(12);
    track.hold({Key::D});
    // Both halves wait half a second for the yaw rate to reach its new target. The tank still
    // rolls in the first, which is what sets a coasting turn apart from a pivot.
    track.run(0.5s);
    EXPECT_FALSE(drive().Pivot_Turn_Flag);
    EXPECT_NEAR(drive().targetYawRate(), drive()._coastingTurnTorque, 0.5f);
    track.hold({Key::W, Key::D});
    track.run(0.5s);
    EXPECT_NEAR(drive().targetYawRate(), drive()._movingTurnTorque, 0.5f);
}

TEST_F(TankDrive, AStoppedTankIsHeldByItsParkingBrakeUntilTheDriverGoes) {
    track.hold({});
    // An assertion, because the push below proves nothing unless the brake has already set.
    ASSERT_TRUE(track.runUntil([&] { return drive().Parking_Brake; }, 5s));
    EXPECT_TRUE(hull().freezePosition.x && hull().freezePosition.z && hull().freezeRotation.y);
    // The push points along z, one of the frozen axes, so the hull must not gather speed from it.
    hull().addForce({0, 0, 2000}, ForceMode::Force);
    track.run(0.5s);
    EXPECT_LT(hull().speed(), 0.1f);

    track.hold({Key::W});
    track.runFrames(3);
    EXPECT_FALSE(drive().Parking_Brake);
    EXPECT_FALSE(hull().freezePosition.x);
}

TEST_F(TankDrive, WithTheRampAReversedInputHoldsBothTracksForTheDirectionPause) {
    drive().Acceleration_Flag = true;
    track.hold({Key::W});
    track.runFrames(3);
    // The tracks need a forward rate to fall from, or the reversed input would have no zero to
    // cross and the pause would not be tested.
    ASSERT_GT(drive().rightSpeedRate, 0);
    track.hold({Key::S});
    // The rates fall at ten times the deceleration rate, and rest for half a second once they cross zero.
    ASSERT_TRUE(track.runUntil([&] { return drive().switchDirectionTimerFlag; }, 2s));
    // Taken as soon as the flag is seen to rise, so the difference below is the length of the
    // pause alone, without the time the rates took to fall.
    const double paused = Time::now();
    EXPECT_TRUE(track.runUntil([&] { return !drive().switchDirectionTimerFlag; }, 2s));
    EXPECT_NEAR(Time::now() - paused, 0.5, 0.05);
}

TEST_F(TankDrive, TheGunKicksTheHullBackOnceAndCoolsDownForTwoSeconds) {
    TurretShot& gun = track.car->object().require<TurretShot>();
    track.accelerateTo(10);
    // Lets go of the gas, so that the engine's push does not blur the change of speed measured
    // across the shot.
    track.hold({});
    track.run(0.2s);
    const Vec3 before = hull().velocity();
    gun.Shot();
    EXPECT_TRUE(gun.culdown());
    track.runFrames();
    // 8000 N s on the tank's mass, backwards along the barrel.
    const float kick = 8000 / hull().mass();
    // Only the change along the hull's forward axis counts. The wide margin, 35 percent of the
    // kick, leaves room for whatever else slows the tank within that frame.
    EXPECT_NEAR(dot(hull().velocity() - before, track.car->transform().forward()), -kick, kick * 0.35f);

    track.run(1s);
    // A shot during the cooldown must not start it again. The gun is checked 2.1 s after the first
    // shot: a two-second cooldown is over by then, but one restarted here at 1 s would last until
    // 3 s.
    gun.Shot();
    track.run(1.1s);
    EXPECT_FALSE(gun.culdown());
}

/// Wheels that spin on the spot, as on ice.
void slip(const std::vector<Ref<QVL_WheelCollider>>& wheels, bool onTheLeft) {
    for (const Ref<QVL_WheelCollider>& wheel : wheels)
        if (wheel->isLeft() == onTheLeft)
            wheel->_wheelController->forwardFriction.grip = 0.02f;
}

TEST_F(TankDrive, AWheelThatSlipsKeepsATenthOfItsDrive) {
    const auto& wheels = track.car->allWheelColliders;
    // Both sides together cover every wheel, so no wheel keeps its grip and all must be cut alike.
    slip(wheels, true);
    slip(wheels, false);
    track.hold({Key::W});
    track.run(1.5s); // Through the clutch's bite, after which the wheels spin freely.
    for (const Ref<QVL_WheelCollider>& wheel : wheels)
        EXPECT_NEAR(wheel->powerMultiplier, 0.1f, 1e-5f) << wheel->name();

    // No frame runs between this call and the checks, so switching the limiter off has to restore
    // full power by itself, at once.
    track.car->object().require<QVL_SlipTorqueLimiter>().SetLockState(false);
    for (const Ref<QVL_WheelCollider>& wheel : wheels)
        EXPECT_EQ(wheel->powerMultiplier, 1) << wheel->name();
}

TEST(TankTorque, TheRedistributionHandsTheCutPowerToTheWheelsThatGripUpToTwice) {
    // The helper joins the car through the adjust hook, so it is part of the car from its set-up
    // and needs its controller given by hand.
    TestTrack track({.car = tankId, .adjust = [](QVL_CarControllerV3& car) {
                         car.object().add<QVL_TorqueRedistributionHelper>()._carController = car;
                     }});
    const auto& wheels = track.car->allWheelColliders;
    // One physics step a frame, whose hooks read the slips that are set here, before the wheels measure their own.
    track.frameTime = Time::stepLength();
    // Gives each wheel the slip that slipOf returns for it, then runs one frame. The slips have to
    // be written again before each step, as the wheels then measure their own.
    const auto stepWithSlips = [&](auto slipOf) {
        for (const Ref<QVL_WheelCollider>& wheel : wheels)
            wheel->_wheelController->forwardFriction.slip = slipOf(*wheel);
        track.runFrames();
    };

    // Six slipping wheels give up 0.9 each, which the six that grip share: 1.9 each.
    stepWithSlips([](const QVL_WheelCollider& wheel) { return wheel.isLeft() ? 0.9f : 0.1f; });
    for (const Ref<QVL_WheelCollider>& wheel : wheels)
        EXPECT_NEAR(wheel->powerMultiplier, wheel->isLeft() ? 0.1f : 1.9f, 1e-4f) << wheel->name();

    // Eleven give up 9.9, and the one that grips is held at twice its power.
    stepWithSlips([&](const QVL_WheelCollider& wheel) { return &wheel == &*wheels.front() ? 0 : -0.95f; });
    // The share would be 1 + 9.9 = 10.9 without the limit. The slips are negative this time, so
    // the cut must go by their size and not their sign.
    EXPECT_NEAR(wheels.front()->powerMultiplier, 2, 1e-4f);
    EXPECT_NEAR(wheels.back()->powerMultiplier, 0.1f, 1e-4f);
}

} // namespace
