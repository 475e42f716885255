/*
 * Exercises the replay tools in a running gameplay scene: the clock text, the record box with its
 * free camera, and the timeline with its scrub slider. The fixtures choose keyboard control and
 * let a second pass, so each test begins with a scene already running. A typical test makes a take
 * with held keys, plays it, and compares the car, the main camera and the time scale with what
 * they were before. Pausing works through the global time scale, which is why so many checks read
 * it. The developer keys such as H, N, J and L answer only after CheckAgent has been called.
 */
#include "content/maps/gameplay_scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/controls/slider.hpp"
#include "engine/ui/text/text.hpp"
#include "framework/hidden/test_helper.hpp"
#include "game/cameras/helpers/followers.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/hud/views/panel_views.hpp"
#include "game/replay/gameplay_recorder.hpp"
#include "game/replay/mirk_recorder.hpp"
#include "game/replay/record_box.hpp"
#include "game/replay/recorder.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/state/time_manager.hpp"
#include "game/vehicles/car/driving_settings.hpp"
#include "support/camera_scene.hpp"
#include "support/interface.hpp"
#include "support/physics_rig.hpp"
#include "support/player_input.hpp"

namespace {

using namespace engine;
using namespace game;
using support::IsNear;

// Milliseconds are padded to two digits, not three, so 3.005 s ends in 05 and 65.25 s in 250. The
// value is rounded before it is split: 59.9996 s becomes 60.000 s and carries into the minutes.
// Hours are dropped, so 3661 s, which is 61 minutes and 1 second, reads 01:01:00.
TEST(ReplayClock, ShowsMinutesSecondsAndMilliseconds) {
    for (const auto& [seconds, text] : {std::pair{65.25f, "01:05:250"},
                                        {3.005f, "00:03:05"},
                                        {0.f, "00:00:00"},
                                        {59.9996f, "01:00:00"},
                                        {3661.f, "01:01:00"}})
        EXPECT_EQ(replayClockText(seconds), text) << seconds;
}

/// The gameplay scene of the camera tests, driven from the keyboard.
class ReplayScene : public support::CameraScene {
protected:
    ReplayScene() {
        QVL_Settings::Instance()->controllerType = QVL_Settings::ControllerType::Keyboard;
        run(1s);
    }

    mirkRecorder& front() const { return *mirkRecorder::instance; }
    QVL_Recorder& recorder() const { return *front().recorder; }
    Vec3 carPosition() const { return car().transform().position(); }
    // Puts the car 30 units off on two axes, asks for a respawn and counts a jump of more than 10
    // units as a yes. This is no mere query: the car ends up elsewhere, and after a refusal it
    // stays at the far place.
    bool respawns() {
        const Vec3 away = start + Vec3(30, 0, 30);
        car().transform().setPosition(away);
        resetButton::instance->reset(InterstitialSource::respawn_click, false);
        return distance(carPosition(), away) > 10;
    }
    // Throttle and steering are held together, so the car follows a curve. A key stays down until
    // it is fed false, so both are released before returning.
    void drive(support::Seconds duration) {
        InputFeed::key(Key::W, true);
        InputFeed::key(Key::D, true);
        run(duration);
        InputFeed::key(Key::W, false);
        InputFeed::key(Key::D, false);
    }
};

class RecordBox : public testing::Test, public ReplayScene {};

TEST_F(RecordBox, RecordsWatchesFromTheFreeCameraAndHandsTheCarBack) {
    const Vec3 takeStart = carPosition();
    support::click("Replay");
    support::click("Record");
    EXPECT_TRUE(front().nowRecord);
    drive(3s);
    const Vec3 takeEnd = carPosition();
    ASSERT_GT(distance(takeStart, takeEnd), 8);

    support::click("Stop recording");
    runFrames();
    // Stopping the take opens the replay view by itself: the free camera takes over, the driving
    // interface is hidden, time stands still and the car is set to the first recorded frame.
    EXPECT_EQ(Camera::main(), front().rigCamComp.get());
    EXPECT_FALSE(GameplayUiHolder::Instance->object().isActive());
    EXPECT_EQ(Time::scale(), 0);
    EXPECT_THAT(carPosition(), IsNear(takeStart, 1e-4f));
    EXPECT_TRUE(support::isTextVisible("REPLAY"));
    const auto& take = *recorder().recorded;
    // Three seconds at 60 frames a second give about 180 entries, so 170 leaves a little room.
    ASSERT_GT(take.transforms.size(), 170u);

    support::click("Play replay");
    EXPECT_EQ(Time::scale(), 1);
    float worst = 0;
    // 150 frames are about 2.5 s, which stays inside the three-second take. The index is still
    // held to the last entry, since a lookup by time can land past the end.
    for (std::size_t frame = 0; frame < 150; ++frame) {
        runFrames();
        const float elapsed = float(Time::now()) - recorder().playbackStartTime;
        const int index = std::min(recorder().FindDataIndexForTime(elapsed), int(take.transforms.size()) - 1);
        worst = std::max(worst, distance(carPosition(), take.transforms[std::size_t(index)].position));
    }
    EXPECT_LT(worst, 0.6f) << "within a frame's travel of the recorded path";
    // About half a second of the take is left, so these two seconds carry the playback past its
    // end, where it stops time instead of closing the view.
    run(2s);
    EXPECT_EQ(Time::scale(), 0) << "paused at the end";
    EXPECT_THAT(carPosition(), IsNear(takeEnd, 0.6f));
    EXPECT_THAT(support::visibleTexts(),
                testing::Contains(replayClockText(playerMirkRecorder::instance->recordTimeMax)));
    EXPECT_NEAR(playerMirkRecorder::instance->recordTimeMax, 3, 0.05f);

    // Pressing play at the end of a take starts it over, so one frame later the car is near its
    // first place again.
    support::click("Play replay");
    runFrames();
    EXPECT_LT(distance(carPosition(), takeStart), 0.6f) << "from the start again";

    support::click("Close replay");
    runFrames();
    EXPECT_EQ(Camera::main(), &camera());
    EXPECT_TRUE(GameplayUiHolder::Instance->object().isActive());
    EXPECT_EQ(Time::scale(), 1);
    EXPECT_FALSE(car().externalController);
    EXPECT_FALSE(car().rigid->isKinematic());
    // Taken after closing, because the car is driven on from here and not from the place where the
    // take ended.
    const Vec3 handedBack = carPosition();
    drive(2s);
    EXPECT_GT(distance(carPosition(), handedBack), 3) << "driven on from where the replay left it";
    EXPECT_TRUE(respawns());
}

TEST_F(RecordBox, TheReplayScreenHidesItsControlsAndShowsThemAgain) {
    qtx::HiddenInformation::TestHelper::CheckAgent();
    // H turns on the free camera, and the replay controls belong to that view.
    support::press(*this, Key::H);
    support::click("Hide replay controls");
    EXPECT_FALSE(support::isTextVisible("REPLAY"));
    support::click("Show replay controls");
    EXPECT_TRUE(support::isTextVisible("REPLAY"));
    // findOnScreen throws when it finds nothing, so the exception is the proof that the button has
    // gone.
    EXPECT_THROW(support::findOnScreen("Show replay controls"), std::exception);
}

TEST_F(RecordBox, TheSpeedSliderSetsTimeOnlyWhileTheReplayRuns) {
    support::click("Replay");
    support::click("Record");
    drive(2s);
    support::click("Stop recording");
    auto& speed = Object::findByName("Replay speed")->require<Slider>();
    // Time is stopped at this point, and moving the slider must not start it. The value is kept
    // and becomes the time scale when play is pressed; pausing brings the scale back to 0.
    speed.setValue(0.5f);
    runFrames(3);
    EXPECT_EQ(Time::scale(), 0);
    support::click("Play replay");
    runFrames(2);
    EXPECT_EQ(Time::scale(), 0.5f);
    support::click("Pause replay");
    runFrames(2);
    EXPECT_EQ(Time::scale(), 0);
}

TEST_F(RecordBox, ClosingTheBoxDuringATakeKeepsItAndWakesTheRespawnButton) {
    support::click("Replay");
    support::click("Record");
    // The refused respawn leaves the car 30 units away on both axes, and the drive that follows
    // starts there.
    EXPECT_FALSE(respawns()) << "resting during a take";
    drive(1s);
    // Counted before the box is closed, so the check asks for one more record than there was,
    // whatever the list already held.
    const std::size_t takes = QVL_Records::Instance()->records.size();
    support::click("Close recorder");
    ASSERT_EQ(QVL_Records::Instance()->records.size(), takes + 1);
    // One second of driving gives about 60 inputs, so more than 50 shows that the drive itself was
    // kept and not just an empty take.
    EXPECT_GT(QVL_Records::Instance()->records.back()->inputs.size(), 50u);
    EXPECT_EQ(recorder().mode, QVL_Recorder::Mode::Neutral);
    EXPECT_FALSE(front().nowRecord);
    EXPECT_EQ(Time::scale(), 1);
    EXPECT_TRUE(respawns());
}

TEST_F(RecordBox, TheDevelopersKeysRestWithoutTheTesterOverlay) {
    // The same two keys are pressed before and after CheckAgent. L must leave the take running the
    // first time and end it the second, and H must open the free camera only the second time.
    front().startRecord();
    support::press(*this, Key::L);
    EXPECT_EQ(recorder().mode, QVL_Recorder::Mode::Record) << "L is no end of the take for a player";
    support::press(*this, Key::H);
    EXPECT_FALSE(front().isFreeCameraOn());

    qtx::HiddenInformation::TestHelper::CheckAgent();
    support::press(*this, Key::L);
    EXPECT_EQ(recorder().mode, QVL_Recorder::Mode::Neutral);
    support::press(*this, Key::H);
    EXPECT_TRUE(front().isFreeCameraOn());
}

TEST_F(RecordBox, TheFreeCameraDrawsTheSkyUnlessACameraUnderItDoes) {
    qtx::HiddenInformation::TestHelper::CheckAgent();
    support::press(*this, Key::H);
    EXPECT_EQ(front().rigCamComp->clear, Camera::Clear::Sky) << "the cabin's camera draws over it, and no sky";
    // N leaves the free camera, so that the next H has to choose the clear mode anew from the
    // cameras active by then.
    support::press(*this, Key::N);

    Camera& clouds = *front().cloudsCam->cam;
    clouds.object().setActive(true);
    clouds.clear = Camera::Clear::Sky;
    // A lower depth is drawn earlier. The free camera then comes on top of a sky already drawn,
    // and clearing only the depth keeps that sky visible.
    clouds.depth = front().rigCamComp->depth - 1;
    support::press(*this, Key::H);
    EXPECT_EQ(front().rigCamComp->clear, Camera::Clear::DepthOnly);
}

TEST_F(RecordBox, TheLoadKeyOfASceneThatShipsNoTakeKeepsTheLastOne) {
    qtx::HiddenInformation::TestHelper::CheckAgent();
    front().startRecord();
    drive(1s);
    // startRecord is a switch like Record: the second call ends the take.
    front().startRecord();
    const auto take = recorder().recorded;
    ASSERT_TRUE(take);
    support::press(*this, Key::J);
    EXPECT_EQ(recorder().recorded, take);
    // Inputs is the recorder's working list, apart from the take. It has to survive the key press
    // too, or the kept take would have nothing to play.
    EXPECT_EQ(recorder().Inputs.size(), take->inputs.size());
}

TEST_F(RecordBox, TheCameraKeysOnlySwapWhenTheOtherViewIsOn) {
    qtx::HiddenInformation::TestHelper::CheckAgent();
    Transform* drivingParent = camera().transform().parent();
    // The driving view is already on, so N has nothing to swap back and must leave the camera's
    // parent alone.
    support::press(*this, Key::N);
    EXPECT_EQ(camera().transform().parent(), drivingParent);
    EXPECT_EQ(Camera::main(), &camera());

    support::press(*this, Key::H);
    // The second H finds the free camera already on and must change nothing. If it stored the
    // current state again, N could no longer return to the driving view.
    support::press(*this, Key::H);
    EXPECT_EQ(Camera::main(), front().rigCamComp.get());
    support::press(*this, Key::N);
    EXPECT_EQ(camera().transform().parent(), drivingParent);
    // The camera has to sit exactly at its parent's origin again; any offset left over from the
    // free camera would shift the driving view.
    EXPECT_EQ(camera().transform().localPose().position, Vec3(0));
    EXPECT_EQ(Camera::main(), &camera());
    EXPECT_TRUE(rig().isEnabled());
    EXPECT_EQ(rig().transform().parent(), nullptr);
}

TEST_F(RecordBox, ANewCarGetsARecorderOfItsOwnAndTheCarSelectionWaitsForTheTake) {
    // A Ref does not keep its object alive and turns false once the object is gone, which the
    // check after the car change relies on.
    const Ref<QVL_Recorder> first = front().recorder;
    front().startRecord();
    hub().clickOpenSelectCar();
    runFrames();
    EXPECT_EQ(Time::scale(), 1) << "no car selection during a take";

    // Set by hand, so that both flags are up when the car changes and the new recorder has to
    // carry on with the two of them.
    front().nowPlayingRecord = true;
    hub().ChangeCar();
    runFrames(3);
    EXPECT_FALSE(first) << "gone with its car";
    ASSERT_TRUE(front().recorder);
    EXPECT_EQ(&front().recorder->object(), &car().object());
    EXPECT_TRUE(front().nowRecord);
    EXPECT_TRUE(front().nowPlayingRecord);
}

TEST_F(RecordBox, ARespawnInATakeRepairsTheCarInEachFrameThatPlaysIt) {
    recorder().Record();
    drive(1s);
    resetButton::instance->reset(InterstitialSource::respawn_click, false);
    drive(1s);
    recorder().Record();
    const auto& inputs = recorder().recorded->inputs;
    // A respawn is stored as a flag on one input entry, so one press has to mark exactly one
    // frame.
    ASSERT_EQ(std::ranges::count_if(inputs, [](const auto& input) { return input.respawn; }), 1);

    int repairs = 0;
    resetButton::OnResetCarDelayEvent.add([&repairs] { ++repairs; });
    recorder().Play(0);
    // Long enough for both one-second drives. Playback can draw the marked frame more than once,
    // so the count has a lower bound and no exact value.
    run(2.5s);
    EXPECT_GE(repairs, 1);
}

TEST_F(RecordBox, TheHoldButtonsMoveTheFreeCameraAndStopWhenHidden) {
    qtx::HiddenInformation::TestHelper::CheckAgent();
    support::press(*this, Key::H);
    support::hold("zoom_out");
    runFrames();
    EXPECT_EQ(front().fieldMovement, 1);
    support::release();
    runFrames();
    EXPECT_EQ(front().fieldMovement, 0);
    support::hold("arrow_upward");
    runFrames();
    EXPECT_EQ(front().upMovement, 1);
    // The button is still held when its canvas goes, and the movement has to fall to 0 without a
    // release. Otherwise the camera would drift on.
    front().mobileCanvas->setActive(false);
    EXPECT_EQ(front().upMovement, 0);
}

/// A scene with the timeline in place of the record box.
class Timeline : public testing::Test, public support::Game {
protected:
    Timeline() : Game({.build = &build}) {
        QVL_Settings::Instance()->controllerType = QVL_Settings::ControllerType::Keyboard;
        run(1s);
    }

    // Static because its address is handed to the base class constructor, which runs before the
    // rest of Timeline exists.
    static void build() {
        support::addBlock({0, -1, 0}, {2000, 2, 2000});
        content::addGameplay({.replay = content::ReplayPanel::Timeline});
    }

    gameplayRecorder& timeline() const { return *Object::findAny<gameplayRecorder>(); }
    QVL_Recorder& recorder() const { return *mirkRecorder::instance->recorder; }
    QVL_CarControllerV3& car() const { return *gameplayManager::instance->car; }
    Slider& scrub() const { return Object::findByName("Replay scrub")->require<Slider>(); }
};

TEST_F(Timeline, RecordsPlaysScrubsWhilePausedAndCloses) {
    support::click("Replay");
    support::click("Record");
    runFrames(5);
    EXPECT_EQ(timeline().recordState, gameplayRecorder::stateRecord::record);
    EXPECT_EQ(timeline().sliderFake->value(), 0) << "no take length yet";
    InputFeed::key(Key::W, true);
    run(2s);
    InputFeed::key(Key::W, false);

    support::click("Stop recording");
    // Unlike the record box, which waits paused at the first frame, the timeline goes straight
    // from recording into playback.
    EXPECT_EQ(timeline().recordState, gameplayRecorder::stateRecord::play);
    EXPECT_EQ(timeline().maxFrames, int(recorder().Inputs.size()));
    // The scrub slider counts frames and not seconds, so its top value is the number of recorded
    // inputs.
    EXPECT_EQ(scrub().maxValue(), float(timeline().maxFrames));
    EXPECT_TRUE(recorder().isPlaying);

    // With the slider at 0 a pause would land on frame 0, but the pause frame is held to at least
    // 1.
    timeline().sliderFake->setValue(0);
    timeline().clickPauseRecord();
    EXPECT_EQ(Time::scale(), 0);
    EXPECT_EQ(TimeManager::GlobalTimeScale, 0);
    EXPECT_EQ(timeline().pauseFrame, 1) << "at least 1";

    const auto& take = *recorder().recorded;
    // Half the frames should mean half the time: in a take of 120 frames, scrubbing to 60 shows
    // half of timeMax. The car has to follow the slider although time is stopped.
    const int frame = timeline().maxFrames / 2;
    scrub().setValue(float(frame));
    runFrames(3);
    EXPECT_THAT(car().transform().position(), IsNear(take.transforms[std::size_t(frame)].position, 1e-4f));
    EXPECT_EQ(timeline().pauseFrame, frame);
    EXPECT_NEAR(timeline().timeVal, timeline().timeMax / 2, 0.02f);

    support::click("Play replay");
    runFrames(10);
    EXPECT_EQ(Time::scale(), 1);
    // Playback goes on from the scrubbed frame, so the index has to be past it and not near the
    // start.
    EXPECT_GT(recorder().currentPlaybackIndex, frame);

    support::click("Close recorder");
    EXPECT_EQ(timeline().recordState, gameplayRecorder::stateRecord::non);
    EXPECT_EQ(recorder().curFrame, 0);
    EXPECT_EQ(Time::scale(), 1);
    EXPECT_FALSE(car().externalController);
    EXPECT_FALSE(support::isTextVisible("Record"));
}

TEST(NoReplay, ARunWithoutReplayToolsHidesTheReplayButton) {
    support::Game game({.build = [] {
        support::addBlock({0, -1, 0}, {2000, 2, 2000});
        content::addGameplay({.replay = content::ReplayPanel::None});
    }});
    game.run(1s);
    // The instance is null in such a scene, so code shared with it has to check before reaching
    // for the recorder.
    EXPECT_FALSE(mirkRecorder::instance);
    EXPECT_THROW(support::findOnScreen("Replay"), std::exception);
}

} // namespace
