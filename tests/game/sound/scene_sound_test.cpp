/*
 * Plays the game on a bare floor and judges its sound both by what the recorder hears and by the
 * state of the emitters. Yard starts the game, lets the car settle and gives short ways to the
 * hub, the car, the audio controller and a playing sound. A test then changes the state of the car
 * or the world, runs some frames so that the controllers can react, and listens or reads volumes
 * and parameters. The last two tests check the rules for crashes and falling revs directly,
 * without the whole game.
 */
#include "content/maps/gameplay_scene.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/listener.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/ui/text/text.hpp"
#include "game/cameras/free/drone_camera.hpp"
#include "game/environment/clouds.hpp"
#include "game/environment/river_flow.hpp"
#include "game/sound/audio_checker.hpp"
#include "game/sound/audio_controller.hpp"
#include "game/sound/bus.hpp"
#include "game/sound/reverb_zones.hpp"
#include "game/sound/siren_flares.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/state/time_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/wheel_collider.hpp"
#include "game/vehicles/flying/flying_car.hpp"
#include "game/vehicles/parts/door_joint.hpp"
#include "game/vehicles/parts/engine_joint.hpp"
#include "support/game.hpp"
#include "support/recorder.hpp"

namespace {

/// A river of the least length that flows.
void aRiver(game::riverFlow& river) {
    // Two points, 10 m apart along z.
    river.points = {engine::Object::create("Upstream").transform(), engine::Object::create("Downstream").transform()};
    river.points[1]->setPosition({0, 0, 10});
}

using namespace engine;
using namespace game;
using enum FmodEmitterId;
using support::Recording;

/// The whole game on a level floor, with the car settled and idling.
class Yard : public support::Game {
public:
    explicit Yard(float savedVolume = 1)
        : Game({.scene = "Yard",
                .build =
                    [] {
                        Object::create("Floor").add<BoxCollider>(Vec3(4000, 2, 4000), Vec3(0, -1, 0));
                        content::addGameplay();
                    },
                .save = [=](PlayerProgress& record) { record.SettingsData.globalVolume = savedVolume; }}) {
        // The first frames let the scene's objects start before the car is moved; the 1.5 s after
        // that let it come to rest on its springs, so tests begin from a steady idle.
        runFrames(2);
        car().placeAtRest({{0, 0.1f, 0}});
        run(1.5s);
    }

    static gameplayManager& hub() { return *gameplayManager::instance; }
    static QVL_CarControllerV3& car() { return *hub().car; }
    static fmodAudioController& sound() { return *fmodAudioController::instance; }
    static SoundInstance& playing(FmodEmitterId id) { return sound().GetEmitter(id)->instance(); }

    static void launch(Vec3 kmh) {
        car().rigid->setVelocity(kmh / 3.6f);
        // The wheels get the turning speed that fits the forward motion, or they would slip from
        // the first frame. Speed over radius is in radians per second, and 30 / pi makes it rpm:
        // 10 m/s on a radius of 0.5 m gives 20 rad/s, about 191 rpm. A sideways part of the
        // velocity is left out and remains a slide.
        for (const auto& corner : car().cornerWheels())
            corner->wheel().setRpm(kmh.z / 3.6f / corner->wheel().radius * 30 / pi);
    }

    static Collider& addTunnel(Vec3 center) {
        Object& object = Object::create("Tunnel");
        object.tag = reverbZone::triggerTag;
        // The box reaches 15 m either way from its centre along z. Tunnels at 100 and 125 thus
        // cover 85 to 115 and 110 to 140, and overlap from 110 to 115.
        auto& trigger = object.add<BoxCollider>(Vec3(30, 10, 30), center);
        trigger.setTrigger(true);
        return trigger;
    }
};

TEST(SceneSound, TheEngineNoteFollowsTheRevsThroughTheGearsWithoutClipping) {
    constexpr float firingsPerTurn = 3; // Of six cylinders.
    Yard yard;
    support::Recorder recorder(yard);
    InputFeed::key(Key::W, true);
    recorder.record(0.5s);

    std::map<int, int> checksInGear;
    for (int slice = 0; slice < 110; ++slice) {
        const float before = yard.car().engineRPM;
        const Recording heard = recorder.record(0.1s).left;
        const float after = yard.car().engineRPM;
        // Checked before a slice can be skipped, so clipping during a gear change is caught too.
        ASSERT_LT(heard.peak(), 1);
        // A slice has one clear note only while the revs hold nearly still, so those with a gear
        // change or more than 5% of drift are left out.
        if (yard.car().changingGear || std::abs(after - before) > 0.05f * before)
            continue;
        // Revs per minute become firings per second: 3000 rpm is 50 turns a second and a note of
        // 150 Hz. The search range around it leaves out the octaves at half and double the note.
        const float note = (before + after) / 2 / 60 * firingsPerTurn;
        EXPECT_NEAR(heard.strongestFrequency(note * 0.75f, note * 1.3f), note, note * 0.06f) << "at " << after;
        ++checksInGear[yard.car().currentGear];
    }
    // Without this count the test could pass with nearly all slices skipped. A gear that was never
    // reached reads as 0 from the map and fails.
    for (const int gear : {0, 1, 2})
        EXPECT_GE(checksInGear[gear], 5) << "in gear " << gear;
}

TEST(SceneSound, AnIdlingEngineGoesRoundItsLoopsWithoutAClickOrAGap) {
    Yard yard;
    support::Recorder recorder(yard);
    recorder.record(0.3s);
    const Recording first = recorder.listen(0.3s);
    ASSERT_GT(first.loudness(), 0.02f);
    for (int slice = 0; slice < 30; ++slice) {
        const Recording heard = recorder.record(0.15s).left;
        // A click is a jump between neighbouring samples, so the steepest step of the steady idle
        // serves as the measure. A gap would show in the loudness instead.
        EXPECT_LT(heard.largestStep(), 2 * first.largestStep());
        EXPECT_GT(heard.loudness(), 0.6f * first.loudness());
    }
}

TEST(SceneSound, ACrashIsHeardAtTheMomentOfImpactAndAsHardAsItWas) {
    Yard yard;
    support::Recorder recorder(yard);
    constexpr float clearOfWall = 11; // Metres: the nose is still most of a metre away.
    Object::create("Wall").add<BoxCollider>(Vec3(40, 8, 4), Vec3(0, 4, 16));
    for (const auto& [kmh, expected] : {std::pair{35.f, CrashSlow}, {62.f, Crash}, {110.f, CrashFast}}) {
        SCOPED_TRACE(kmh);
        // Each round starts with a mended car and 2.5 s of rest, so that the previous crash has
        // died away before the emitters are checked again.
        resetButton::Repair(nullptr);
        yard.car().placeAtRest({{0, 0.1f, 0}});
        recorder.record(2.5s);
        yard.launch({0, 0, kmh});
        recorder.record(0.1s);

        Recording approach;
        // Losing a fifth of the launch speed counts as the impact: at 62 km/h the loop ends once
        // the car is down to 49.6. The limit of 200 frames keeps a car that never hits from
        // looping forever.
        for (int frame = 0; frame < 200 && yard.car().rigid->velocity().z * 3.6f > 0.8f * kmh; ++frame) {
            Recording heard = recorder.record(1s / 60.).left;
            if (yard.car().transform().position().z < clearOfWall) {
                // Overwritten each frame, so what remains is the last slice before the wall, with
                // the engine and wind at full approach speed.
                approach = std::move(heard);
                ASSERT_FALSE(yard.sound().IsEmitterPlaying(expected));
            }
        }
        const Recording impact = recorder.record(0.05s).left;
        for (const FmodEmitterId id : {CrashSlow, Crash, CrashFast})
            EXPECT_EQ(yard.sound().IsEmitterPlaying(id), id == expected) << emitterName(id);
        EXPECT_GT(impact.loudness(), 1.5f * approach.loudness());
        EXPECT_LT(std::max(impact.peak(), recorder.record(1s).left.peak()), 1);
    }
}

TEST(SceneSound, MenusAreSilentAndTheSavedVolumeComesBackAfterThem) {
    Yard yard(0.875f); // -10 dB.
    support::Recorder recorder(yard);
    const float driving = recorder.listen(0.5s).loudness();
    // -10 dB is a factor of 10^(-10/20) = 0.3162. The muted bus below stands at 1e-4, which is -80
    // dB.
    EXPECT_NEAR(Audio::bus(Audio::masterBus).volume, 0.3162f, 1e-4f);

    gameplayManager& hub = yard.hub();
    // Each pair holds a way into a menu and the matching way out. They run in turn on one game, so
    // a menu that failed to restore the volume would also spoil the next round.
    const std::pair<std::function<void()>, std::function<void()>> menus[] = {
        {[&] { hub.clickPause(); }, [&] { hub.clickResume(); }},
        {[&] { hub.PrependOpenGarage(); }, [&] { hub.CloseGarageHandle(); }},
        {[&] { hub.OpenCarSelection(); }, [&] { hub.loadNewCar(0); }}};
    for (const auto& [open, close] : menus) {
        open();
        recorder.record(0.5s); // The echo dies away.
        EXPECT_LT(recorder.record(0.3s).left.peak(), 2e-4f);
        EXPECT_NEAR(Audio::bus(Audio::masterBus).volume, 1e-4f, 1e-6f);
        close();
        recorder.record(2s);
        EXPECT_NEAR(recorder.listen(0.5s).loudness(), driving, 0.2f * driving);
    }
}

TEST(SceneSound, TheSpeedCamerasShutterIsHeardAtTheSavedVolumeWhileAllElseIsMuted) {
    Yard yard(0.75f); // -20 dB.
    support::Recorder recorder(yard);
    gameplayManager& hub = yard.hub();
    hub.freeCam = Object::create();
    Object& idleCamera = Object::create();
    // Switched off before the camera is added, so that the component does not start running.
    idleCamera.setActive(false);
    hub.freeCamMain = idleCamera.add<FreelookCamera>();
    hub.speedCamCanvas = Object::create();
    hub.speedCamSpeedText = hub.rewardCamSpeedText = hub.speedCamCanvas->add<Text>();

    hub.ShowSpeedPanelResult(100, 5);
    // The shutter has to be loud enough to hear yet kept down by the saved -20 dB, a factor of
    // 0.1. The next line checks that nothing else sounds once it is over.
    EXPECT_THAT(recorder.record(0.3s).left.peak(), testing::AllOf(testing::Gt(0.02f), testing::Lt(0.07f)));
    EXPECT_LT(recorder.listen().peak(), 2e-4f);
    hub.clickCloseSpeedCam();
    EXPECT_GT(recorder.listen().loudness(), 0.002f);
}

TEST(SceneSound, SlowMotionAndWaterLowerThePitch) {
    Yard yard;
    support::Recorder recorder(yard);
    // The range holds both the idle note of 42.5 Hz and its half, but not the first overtone at 85
    // Hz.
    const auto idleNote = [&] { return recorder.listen(1s).strongestFrequency(18, 50); };
    const auto pitch = [] { return Audio::globalParameter("MainPitch"); };
    EXPECT_NEAR(idleNote(), 42.5f, 1.5f); // 850 rpm.
    EXPECT_EQ(pitch(), 0.5f);

    TimeManager::SetTimeScale(0.2f);
    EXPECT_NEAR(idleNote(), 21.25f, 1.5f);
    // The parameter is the normal 0.5 times the time scale, here 0.5 * 0.2. The note heard falls
    // only to half, not to a fifth.
    EXPECT_FLOAT_EQ(pitch(), 0.1f);

    support::spawn<riverFlow>([](riverFlow& river) {
        aRiver(river);
        river.cam = Object::create("Camera under water").transform();
        river.cam->setPosition({0, -3, 0});
        river.camUnderWater = true;
    });
    // Slow motion takes precedence over water: 0.5 * 0.6 = 0.3 even with the camera under the
    // surface. Back at full speed, the water's own 0.1 applies.
    TimeManager::SetTimeScale(0.6f);
    yard.runFrames();
    EXPECT_FLOAT_EQ(pitch(), 0.3f);
    TimeManager::SetTimeScale(1);
    yard.runFrames();
    EXPECT_FLOAT_EQ(pitch(), 0.1f);
}

TEST(SceneSound, ACarChangeReplacesTheEngineAndTakesTheNearestSetForAnUnknownOne) {
    Yard yard;
    const Ref<SoundEmitter> old = yard.sound().GetEmitter(Engine);
    // A copy of the handle, kept because the emitter is destroyed with the old engine; it can
    // still be asked whether the sound has stopped.
    const SoundInstance oldSound = old->instance();
    EXPECT_EQ(old->eventPath, "sounds/Engine/six");

    CarData& record = yard.hub().carsData().GetCarData(0);
    record.engineN = 99;
    yard.hub().ChangeCar();
    yard.run(0.2s);
    EXPECT_FALSE(old);
    EXPECT_EQ(oldSound.state(), PlaybackState::Stopped);
    EXPECT_EQ(yard.sound().GetEmitter(Engine)->eventPath, "sounds/Engine/electric");
    EXPECT_TRUE(yard.sound().IsEmitterPlaying(Engine));
    EXPECT_TRUE(yard.sound().IsEmitterPlaying(Limiter));
    EXPECT_EQ(yard.playing(Engine).volume(), 1);
    // The limiter runs along silently from the start, so playing and being audible are separate
    // checks.
    EXPECT_EQ(yard.playing(Limiter).volume(), 0);
}

TEST(SceneSound, InFlightTheEngineDronesBetweenItsFixedRevs) {
    Yard yard;
    yard.hub().ChangeCar();
    yard.car().object().add<FlyingCar>()._isFlying = true;
    yard.run(0.1s);
    std::vector<float> revs;
    // Forty samples over 10 s have to land within 20 rpm of both ends of the swing, so fewer or
    // sparser ones could miss a turning point.
    for (int i = 0; i < 40; ++i, yard.run(0.25s))
        revs.push_back(yard.playing(Engine).parameter("RPM"));
    EXPECT_NEAR(std::ranges::min(revs), 4000, 20);
    EXPECT_NEAR(std::ranges::max(revs), 6000, 20);
}

TEST(SceneSound, SurfacesFadeInAndOutAndWaterDrownsASkid) {
    Yard yard;
    const auto slideFor = [&](int frames) {
        // The velocity is set anew before every frame, since friction would otherwise end the
        // slide before the sounds have faded in.
        for (; frames > 0; --frames, yard.runFrames())
            yard.launch({30, 0, 20});
    };
    yard.sound().SetMudState(true);
    yard.run(0.3s);
    EXPECT_EQ(yard.playing(Mud).volume(), 0) << "at a standstill";

    slideFor(15);
    // Half volume after 15 frames means about 30 for the whole fade, so the 35 frames reached
    // below leave some to spare and the volume is exactly 1.
    EXPECT_NEAR(yard.playing(Skid).volume(), 0.5f, 0.07f);
    slideFor(20);
    EXPECT_EQ(yard.playing(Skid).volume(), 1);
    EXPECT_EQ(yard.playing(Mud).volume(), 1.5f);
    EXPECT_EQ(yard.playing(Dirt).volume(), 0);

    engineJoint& mount = *engineJoint::instance;
    mount.engineKilled = true;
    // One frame is enough here: a killed engine cuts the skid at once instead of fading it.
    slideFor(1);
    EXPECT_EQ(yard.playing(Skid).volume(), 0);

    mount.engineKilled = false;
    support::spawn<riverFlow>(aRiver).inWater = true;
    slideFor(35);
    EXPECT_EQ(yard.playing(Skid).volume(), 0);
    EXPECT_EQ(yard.playing(Water).volume(), 3);
}

TEST(SceneSound, ALandingThumpsButAStandingCarOrOneInMudDoesNot) {
    Yard yard;
    const auto thumps = [&] { return yard.runUntil([&] { return yard.sound().IsEmitterPlaying(Suspension); }, 1.5s); };
    EXPECT_FALSE(thumps());
    // Mud comes first on purpose. It makes no thump, so no sound left over from an earlier landing
    // can be taken for the one in the last round.
    for (const bool inMud : {true, false}) {
        yard.sound().inMud = inMud;
        yard.car().placeAtRest({{0, 0.5f, 0}});
        EXPECT_EQ(thumps(), !inMud);
    }
}

TEST(SceneSound, RainStartsOnceTheCarIsWet) {
    Yard yard;
    support::spawn<clouds>();
    // 0.001 is the limit itself and still counts as dry. Above it, the wetness serves directly as
    // volume and as rain speed.
    for (const float wetness : {0.001f, 0.6f}) {
        clouds::wet = wetness;
        yard.runFrames();
        EXPECT_EQ(yard.sound().IsEmitterPlaying(Rain), wetness > 0.001f);
    }
    EXPECT_EQ(yard.playing(Rain).volume(), 0.6f);
    EXPECT_EQ(yard.playing(Rain).parameter("RainSpeed"), 0.6f);
}

TEST(SceneSound, TheFinishSoundReportsItsEndOnce) {
    Yard yard;
    int ends = 0;
    yard.sound().finishSoundAudioChecker->OnComplete.add([&] { ++ends; });
    yard.sound().PlayFinishSound();
    // The sound lasts longer than 1 s and less than 3 s. The end must be reported in between, and
    // not again on later frames.
    yard.run(1s);
    EXPECT_EQ(ends, 0);
    yard.run(2s);
    EXPECT_EQ(ends, 1);
}

TEST(SceneSound, ATunnelEchoesUntilTheCarHasLeftItsLastStretchOrIsRepaired) {
    Yard yard;
    const auto reverbAt = [&](float z) {
        yard.car().placeAtRest({{0, 0.1f, z}});
        yard.run(0.2s);
        return Bus::instance->reverbVolume;
    };
    yard.addTunnel({0, 0, 100});
    yard.addTunnel({0, 0, 125});
    EXPECT_EQ(reverbAt(100), 10);
    // At 112 the car is in both tunnels, and at 130 it has left the first but not the second. The
    // echo may stop only when no tunnel holds the car.
    EXPECT_EQ(reverbAt(112), 10);
    EXPECT_EQ(reverbAt(130), 10);
    EXPECT_EQ(reverbAt(160), -11.4f);
    EXPECT_EQ(reverbAt(100), 10);
    resetButton::Repair(nullptr);
    // Read without running a frame, while the car still stands in the tunnel: the repair itself
    // has to reset the volume.
    EXPECT_EQ(Bus::instance->reverbVolume, -11.4f);
}

TEST(SceneSound, LeavingAnOlderTriggerKeepsTheNewerOnesAcoustics) {
    Yard yard;
    for (const float z : {100.f, 125.f})
        yard.addTunnel({0, 0, z}).object().add<reverbZoneTrigger>();
    for (const auto& [z, echoes] : {std::pair{100.f, true}, {112.f, true}, {130.f, true}, {160.f, false}}) {
        yard.car().placeAtRest({{0, 0.1f, z}});
        yard.run(0.2s);
        EXPECT_EQ(yard.hub().reverb->isEnabled(), echoes) << z;
    }
}

TEST(SceneSound, TheGnomeSpeaksOnlyInItsHoleAndAfterAWait) {
    Yard yard;
    const auto speaksWithin = [&](support::Seconds limit) {
        return yard.runUntil([&] { return yard.sound().IsEmitterPlaying(Gnome); }, limit);
    };
    gnomeController& gnome = *reverbZone::instance->controllerGnome;
    gnome.timeToGnomeVoice = 0.5f;
    // The wait must not run down outside the hole. If it did, this second would use up the 0.5 s
    // and the gnome would speak too early below.
    EXPECT_FALSE(speaksWithin(1s));

    reverbZone::instance->gnomeZones = {yard.addTunnel({0, 0, 0})};
    EXPECT_FALSE(speaksWithin(0.4s));
    // 0.4 s and 0.3 s in the hole add up to more than the wait of 0.5 s. Once it has spoken, a new
    // wait of 10 to 20 s is drawn.
    EXPECT_TRUE(speaksWithin(0.3s));
    EXPECT_THAT(gnome.timeToGnomeVoice, testing::AllOf(testing::Ge(10), testing::Le(20)));
}

TEST(SceneSound, ASirenFlashesAndSoundsUntilItsPartBreaksOff) {
    Yard yard;
    Object& lamp = Object::create();
    auto& lights = support::spawn<sirenFlares>([&](sirenFlares& flares) {
        flares.targetSiren = yard.car().transform();
        flares.jointSiren = yard.car().object().getInChildren<doorJoint>();
        flares.sirens = {lamp};
        flares.nowPlay = true;
    });
    int changes = 0;
    for (int frame = 0; frame < 120; ++frame) {
        const bool wasLit = lamp.isActive();
        yard.runFrames();
        changes += lamp.isActive() != wasLit;
    }
    // Loose bounds on purpose: over 120 frames the lamp must blink several times, but not flicker
    // on every frame.
    EXPECT_THAT(changes, testing::AllOf(testing::Ge(3), testing::Le(20)));
    EXPECT_TRUE(yard.sound().IsEmitterPlaying(Siren));
    EXPECT_EQ(yard.playing(Siren).volume(), 1);

    lights.jointSiren->breaked = true;
    yard.runFrames(2);
    EXPECT_FALSE(lamp.isActive());
    EXPECT_EQ(yard.playing(Siren).volume(), 0);
}

// The limits are inclusive at 40, where Crash begins, while 80 is still Crash. The speeds add up:
// 35 + 36 = 71 gives Crash and 35 + 100 = 135 gives CrashFast. The noAddition flag leaves the
// obstacle out at 100, so 35 alone gives CrashSlow, but at 95 the sum of 130 still counts.
TEST(CarSoundRules, ACrashIsPickedByTheSumOfBothSpeeds) {
    const struct {
        float car, obstacle;
        bool noAddition;
        FmodEmitterId expected;
    } cases[] = {{39.9f, 0, false, CrashSlow}, {40, 0, false, Crash},       {80, 0, false, Crash},
                 {35, 36, false, Crash},       {35, 100, false, CrashFast}, {35, 95, true, CrashFast},
                 {35, 100, true, CrashSlow}};
    for (const auto& row : cases)
        EXPECT_EQ(pickCrash(row.car, row.obstacle, row.noAddition), row.expected) << row.car << " " << row.obstacle;
}

TEST(CarSoundRules, ADropOfRevsCountsFromOneSampleToTheNextAndAboveTheLeastSpeed) {
    support::World world;
    world.frameTime = 0.06f;
    world.runFrames(2);
    FmodRpmDropDetector detector;
    detector.MinSpeed = 30;
    const auto sample = [&](float rpm, float speed) {
        // No frame runs between the two calls, so the calls themselves bring the next sample due.
        // The first comes too early and its 0 must be ignored, or it would look like a huge drop.
        EXPECT_FALSE(detector.Update(0, speed)) << "between samples";
        return detector.Update(rpm, speed);
    };
    EXPECT_FALSE(sample(6000, 50));
    // A drop of exactly 1000 at exactly the least speed counts. The next one, from 5000 to 4001,
    // is 999 and does not; the last is large enough but comes at 29, below the least speed.
    EXPECT_TRUE(sample(5000, 30));
    EXPECT_FALSE(sample(4001, 50));
    EXPECT_FALSE(sample(2000, 29));
}

} // namespace
