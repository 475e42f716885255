/*
 * Puts the player's car on a test track or in a full game scene and checks the controller, the
 * scene manager and the recorders together. Most tests hold keys or call the controller directly,
 * let a stretch of time pass, and compare the car's state with worked values. Delays are bracketed
 * from both sides, by a check just before the change is due and another after it. Settings altered
 * for a test belong to its own track, so they are made before the behaviour they affect is run.
 */
#include "engine/core/time.hpp"
#include "game/damage/simulate_dirt.hpp"
#include "game/replay/recorder.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/time_manager.hpp"
#include "game/vehicles/car/driving_scene_manager.hpp"
#include "game/vehicles/parts/engine_joint.hpp"
#include "support/game.hpp"
#include "support/physics_rig.hpp"
#include "support/test_track.hpp"

namespace {

using namespace engine;
using namespace game;
using support::TestTrack;
using Car = QVL_CarControllerV3;

TEST(CarController, ARecordSetsTheCarAndItsWheelsUnlessItSaysOtherwise) {
    TestTrack track;
    Car& car = *track.car;
    const WheelController& wheel = *car.RearLeftWheelCollider->_wheelController;
    const auto street = wheel.activeFrictionPreset;
    CarData record = track.record();
    record.presetFriction = std::make_shared<FrictionPreset>();
    record.weight = 2000;
    // Drivetrain 0 powers the front wheels and not the rear, as the canPower checks below show.
    record.drivetrain = 0;
    record.sideGrip = 1.5f;

    // With no forward grip the record's friction preset is passed over and the tyres keep the one
    // they had, though the mass and drivetrain still apply.
    record.forwardGrip = 0;
    car.loadData(record);
    track.runFrames(3);
    EXPECT_EQ(car.rigid->mass(), 2000);
    EXPECT_TRUE(car.FrontLeftWheelCollider->canPower);
    EXPECT_FALSE(car.RearLeftWheelCollider->canPower);
    EXPECT_EQ(wheel.activeFrictionPreset, street);

    record.forwardGrip = 1.2f;
    record.weight = 900;
    // With this flag the friction preset is still taken, but the grip stays at 1 and the new
    // weight of 900 is ignored, leaving the 2000 of the first load.
    record.useDefData = true;
    car.loadData(record);
    EXPECT_EQ(wheel.activeFrictionPreset, record.presetFriction);
    EXPECT_EQ(wheel.sideFriction.grip, 1);
    EXPECT_EQ(car.rigid->mass(), 2000);

    record.useDefData = false;
    car.loadData(record);
    CarData readBack;
    // Despite its name this writes into its argument: the car's present values are copied out to
    // the empty record.
    car.setPresetData(readBack);
    EXPECT_EQ(readBack.sideGrip, 1.5f);
    EXPECT_EQ(readBack.weight, 900);
    EXPECT_EQ(readBack.wheelPos.size(), 4u);
}

TEST(CarController, TheEndlessRoadsGiveEveryCarTheEasyTyres) {
    TestTrack track({.scene = "EndlesRoadNight"});
    EXPECT_EQ(track.car->FrontLeftWheelCollider->_wheelController->activeFrictionPreset->name, "easyAllWheel");
}

TEST(CarController, TheSteeringWheelComesBackToARestOfNoRotation) {
    TestTrack track({.adjust = [](Car& car) { car.SteeringWheel->setLocalRotation({}); }});
    track.hold({Key::D});
    track.run(1s);
    // 33 degrees of lock, times 1.5, times the car's own 4: clockwise as the driver sees it.
    EXPECT_NEAR(angleBetween(track.car->SteeringWheel->localRotation(), fromEuler(0, 0, -198)), 0, 0.5f);
    track.hold({});
    track.run(1s);
    EXPECT_NEAR(angleBetween(track.car->SteeringWheel->localRotation(), Quat()), 0, 0.1f);
}

TEST(CarController, ABroadsideSlideIsSteeredTheWayThatItGoes) {
    TestTrack track;
    for (const float side : {-1.f, 1.f}) {
        // Puts the car back facing along z for each side, so the second slide does not start from
        // the heading and speed left by the first.
        track.car->placeAtRest({{50, 0, 50}, {}});
        track.car->rigid->setVelocity({side * 25, 0, 0});
        track.runFrames(5);
        // The tyres slip by about 1.5 radians, which is 0.5 beyond the margin.
        EXPECT_NEAR(track.car->steerInput, side * 0.25f, 0.08f);
    }
}

TEST(CarController, AManualBoxPassesThroughNeutralBetweenFirstAndReverse) {
    TestTrack track;
    track.settings().useAutomaticGear = false;
    struct Shift {
        void (Car::*request)();
        int direction;
        int gear;
    };
    constexpr auto up = &Car::GearShiftUp, down = &Car::GearShiftDown;
    int number = 0;
    // From first gear down to neutral, down to reverse, where a further request changes nothing,
    // then up through neutral to first and second, and back to first. Direction is -1, 0 or 1, and
    // currentGear counts from 0, so second gear is 1.
    for (const Shift shift :
         {Shift{down, 0, 0}, {down, -1, 0}, {down, -1, 0}, {up, 0, 0}, {up, 1, 0}, {up, 1, 1}, {down, 1, 0}}) {
        SCOPED_TRACE(number++);
        (*track.car.*shift.request)();
        track.run(200ms);
        EXPECT_EQ(track.car->direction, shift.direction);
        EXPECT_EQ(track.car->currentGear, shift.gear);
        EXPECT_EQ(track.car->NGear, shift.direction == 0);
    }
}

TEST(CarController, MakesItsOwnGearsWhenItHasNone) {
    TestTrack track;
    Car& car = *track.car;
    // Six gears share this top speed evenly, 40 apiece, and each is to be left at three quarters
    // of its share: the first tops out at 40 and changes at 30, the last at 240 and 180.
    car.maxspeed = 240;
    car.gears.clear();
    track.runFrames(3);
    ASSERT_EQ(car.gears.size(), 6u);
    for (int gear = 0; gear < 6; ++gear) {
        EXPECT_EQ(car.gears[gear].maxSpeed, 40 * (gear + 1));
        EXPECT_EQ(car.gears[gear].targetSpeedForNextGear, 30 * (gear + 1));
    }
}

TEST(CarController, AStoppedEngineDoesNotPullAndTakesAMomentToStart) {
    TestTrack track;
    // The same call stops a running engine here and starts it again further down.
    track.car->KillOrStartEngine();
    track.hold({Key::W});
    track.run(2s);
    EXPECT_LT(track.car->speed, 0.1f);
    EXPECT_LT(track.car->engineRPM, 1);

    track.car->KillOrStartEngine();
    track.run(150ms);
    // The start is not immediate: after 150 ms the engine is still off, although W has been held
    // all along.
    EXPECT_FALSE(track.car->engineRunning);
    track.run(2s);
    EXPECT_GT(track.car->speed, 10);
}

TEST(CarController, AWreckedEngineDoesNotStart) {
    TestTrack track;
    track.car->KillEngine();
    // The wrecked joint sits on an object of its own, not on the car, and still keeps the engine
    // from starting.
    Object::create().add<engineJoint>().engineKilled = true;
    track.car->KillOrStartEngine();
    // Well beyond the start delay, so an engine that was merely slow would be running by now.
    track.run(1s);
    EXPECT_FALSE(track.car->engineRunning);
}

TEST(CarController, NitrousDrainsWhileItIsUsedAndRefillsAfterAPause) {
    TestTrack track;
    track.accelerateTo(70);
    track.hold({Key::W, track.settings().boostKB});
    track.run(1s);
    // A full second of boost takes about a quarter of the 100 it starts with.
    EXPECT_NEAR(track.car->NoS, 75, 3);
    const float left = track.car->NoS;

    track.hold({});
    track.run(2900ms);
    // Just short of three seconds without boost the level has barely moved. Three seconds more
    // fill it, and the exact 100 shows that refilling stops there.
    EXPECT_NEAR(track.car->NoS, left, 0.6f);
    track.run(3s);
    EXPECT_EQ(track.car->NoS, 100);
}

TEST(CarController, ACarOnItsRoofIsPutBackOnItsWheelsAfterThreeSeconds) {
    TestTrack track;
    const Transform& car = track.car->transform();
    // Rolled by 180 degrees with a heading of 40, so that the check after the recovery can tell
    // whether the heading was kept.
    track.car->placeAtRest({{50, 1.45f, 50}, fromEuler(0, 40, 180)});
    track.run(2800ms);
    EXPECT_LT(car.up().y, -0.9f);
    ASSERT_TRUE(track.runUntil([&] { return car.up().y > 0.99f; }, 1s));
    EXPECT_NEAR(car.euler().y, 40, 2);
    // About 3 m above where it lay: it is set upright in the air and read as soon as it is level,
    // before it has dropped far.
    EXPECT_NEAR(car.position().y, 4.4f, 0.2f);
}

TEST(CarController, TellsAMudPatchThatItIsInItAndShakesItsDragOffOnLeaving) {
    TestTrack track;
    BoxCollider& patch = support::addBlock({50, 0, 65}, {10, 2, 10});
    patch.setTrigger(true);
    patch.object().tag = "mud";
    const auto& mud = patch.object().add<simulateDirt>();
    track.hold({Key::W});
    ASSERT_TRUE(track.runUntil([&] { return mud.penetrating; }));
    // Set by hand while the car is inside, so the 0.01 read afterwards must come from leaving the
    // patch.
    track.car->rigid->drag = 0.3f;
    ASSERT_TRUE(track.runUntil([&] { return !mud.penetrating; }));
    EXPECT_EQ(track.car->rigid->drag, 0.01f);
}

TEST(DrivingSceneManager, KeepsTrackOfThePlayersCarAndGivesItTheChosenBehaviour) {
    TestTrack track;
    QVL_SceneManager& manager = *QVL_SceneManager::Instance();
    EXPECT_EQ(manager.name(), "_QVLSceneManager");
    EXPECT_EQ(QVL_SceneManager::Instance(), &manager);

    int changes = 0;
    QVL_SceneManager::OnVehicleChanged.add([&] { ++changes; });
    // Off and on again with no frame in between, which has to count as one change of vehicle, not
    // two.
    track.car->setEnabled(false);
    track.car->setEnabled(true);
    track.runFrames(3);
    EXPECT_EQ(manager.activePlayerVehicle, track.car);
    EXPECT_EQ(changes, 1);

    track.settings().behaviorTypes.push_back({.limitSteering = false, .highSpeedSteerAngleMinimum = 15});
    // Index 1 picks the behaviour just added; its values reach the car at once, without a frame
    // being run.
    QVL_SceneManager::SetBehavior(1);
    EXPECT_FALSE(track.car->useSteeringLimiter);
    EXPECT_EQ(track.car->highspeedsteerAngle, 15);

    track.hold({Key::G});
    track.runFrames();
    EXPECT_EQ(TimeManager::GetTimeScale(), 0.2f);
    track.hold({});
    track.runFrames();
    EXPECT_EQ(TimeManager::GetTimeScale(), 1);

    track.car->object().destroyNow();
    // No frame runs after the destruction, so the car must take itself off the list as it goes.
    EXPECT_TRUE(manager.allVehicles.empty());
}

TEST(DrivingSceneManager, GivesEachCarOfAMapOneRecorderAndTellsWhatTheFirstIsDoing) {
    support::Game game{{.scene = "one gridmap"}};
    game.run(0.5s);
    QVL_SceneManager& manager = *QVL_SceneManager::Instance();
    ASSERT_EQ(manager.allRecorders.size(), 1u);
    QVL_Recorder& recorder = *manager.allRecorders.front();
    EXPECT_EQ(recorder.carController, &support::playerCar());
    EXPECT_EQ(manager.recordMode, 0);

    recorder.Record();
    game.runFrames();
    EXPECT_EQ(manager.recordMode, 2);
    // The second call ends the recording, which has to happen before Play. The modes seen are 0 at
    // rest, 2 while recording and 1 while playing.
    recorder.Record();
    recorder.Play(0);
    game.runFrames();
    EXPECT_EQ(manager.recordMode, 1);
    recorder.Stop();
    game.runFrames();
    EXPECT_EQ(manager.recordMode, 0);

    for (const int car : {10, 0, 24}) {
        game.session().CurCar = car;
        gameplayManager::instance->ChangeCar();
        game.run(0.5s);
        // The recorders are components of the manager's own object, so they do not vanish with the
        // car they follow. A change of car must leave one behind, not add another, and it must
        // follow the new car.
        ASSERT_EQ(manager.object().getAll<QVL_Recorder>().size(), 1u) << "after the change to car " << car;
        EXPECT_EQ(manager.allRecorders.size(), 1u);
        EXPECT_EQ(manager.allRecorders.front()->carController, &support::playerCar());
    }
}

} // namespace
