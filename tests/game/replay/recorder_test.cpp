/*
 * Records a car on a test track, plays the take back and checks that the car follows it and then
 * returns to the player. Some tests drive with held keys; others use a small hand-made take and
 * set the recorder's playback fields directly, so that a single moment can be checked against
 * known numbers. A take is three lists that run side by side, inputs, transforms and rigidbodies,
 * where one index means one frame. Time scale matters throughout, because playback neither moves
 * the car nor ends while time stands still.
 */
#include "engine/core/time.hpp"
#include "game/replay/recorder.hpp"
#include "support/log_watch.hpp"
#include "support/test_track.hpp"

namespace {

using namespace engine;
using namespace game;
using support::IsNear;
using Recorded = QVL_Recorder::Recorded;

class Recorder : public testing::Test, public support::TestTrack {
protected:
    // The track base is built first, so its car already exists here. The recorder is added to that
    // car as a component, and the fixture only keeps a reference to it.
    Recorder() : recorder(car->object().add<QVL_Recorder>()) {}

    /// Records the car while it is driven with those keys for so long.
    void recordDrive(std::initializer_list<Key> keys, support::Seconds duration) {
        // The same call starts and ends a recording, so the two must stay paired: the second one
        // turns the frames into a take.
        recorder.Record();
        hold(keys);
        run(duration);
        hold({});
        recorder.Record();
    }

    /// Four frames, the middle two at one time, as when time stood still; throttle 0.1 to 0.4, 10 m apart along x.
    void useHandMadeTake() {
        auto take = std::make_shared<Recorded>();
        const float times[] = {0.5f, 1, 1, 2};
        for (int i = 0; i < 4; ++i) {
            take->inputs.push_back({.time = times[i], .throttleInput = 0.1f * float(i + 1), .fuelInput = 1});
            take->transforms.push_back({times[i], Vec3(10.f * float(i), 0, 50), fromEuler(0, 30.f * float(i), 0)});
            take->rigids.push_back({times[i]});
        }
        // Set directly, so playback can be tested without driving first.
        recorder.recorded = take;
    }

    /// One step of playback at so many seconds into the take, searching from `from`.
    void playAt(float elapsed, int from = 0) {
        recorder.mode = QVL_Recorder::Mode::Play;
        recorder.isPlaying = true;
        // Moves the start back instead of the clock: with the start `elapsed` seconds ago, the
        // update finds itself that far into the take.
        recorder.playbackStartTime = float(Time::now()) - elapsed;
        recorder.currentPlaybackIndex = from;
        recorder.ReplayUpdate();
    }

    Vec3 carPosition() const { return car->transform().position(); }

    QVL_Recorder& recorder;
};

// Three seconds at 60 frames a second make 180 frames. Playback runs in step with them, so after
// each frame the car is compared with the recorded frame of the same number, and may be off by
// less than a centimetre.
TEST_F(Recorder, ADrivePlaysBackAlongItsPathWhateverThePlayerDoesAndThenHandsTheCarBack) {
    recordDrive({Key::W, Key::D}, 3s);
    const auto& take = *recorder.recorded;
    ASSERT_EQ(take.inputs.size(), 180u);
    ASSERT_EQ(take.transforms.size(), 180u);
    const Vec3 start = take.transforms.front().position;
    const Vec3 end = take.transforms.back().position;
    ASSERT_GT(distance(start, end), 8) << "the car drove off";
    EXPECT_GT(take.inputs[100].throttleInput, 0.9f);
    EXPECT_GT(take.inputs[100].steerInput, 0.5f);

    hold({Key::S, Key::A}); // The other way: playback must not listen.
    recorder.Play(0);
    EXPECT_THAT(carPosition(), IsNear(start, 1e-4f));
    float worst = 0;
    // The last frame may fall a rounding error past the end of the take.
    for (std::size_t frame = 1; frame + 1 < take.transforms.size(); ++frame) {
        runFrames();
        worst = std::max(worst, distance(carPosition(), take.transforms[frame].position));
        ASSERT_TRUE(car->externalController) << "in frame " << frame;
    }
    EXPECT_LT(worst, 0.01f);

    // Two frames more carry playback over the last recorded one and past the end, where it stops
    // by itself.
    runFrames(2);
    EXPECT_FALSE(recorder.isPlaying);
    EXPECT_EQ(recorder.mode, QVL_Recorder::Mode::Neutral);
    EXPECT_FALSE(car->externalController);
    const Vec3 handedBack = carPosition();
    hold({Key::W});
    run(2s);
    EXPECT_GT(distance(carPosition(), handedBack), 3) << "the player drives again";
}

TEST_F(Recorder, BlendsPosesButTakesTheInputsOfTheNearerFrame) {
    useHandMadeTake();
    // The search gives the first frame later than the time asked for, and 4, one past the last,
    // when there is none.
    EXPECT_EQ(recorder.FindDataIndexForTime(0.2f), 0);
    EXPECT_EQ(recorder.FindDataIndexForTime(0.75f), 1);
    EXPECT_EQ(recorder.FindDataIndexForTime(1.5f), 3);
    EXPECT_EQ(recorder.FindDataIndexForTime(2.5f), 4);
    // Frames 2 and 3 lie at 1 s and 2 s, so 2.5 s is one and a half times the way between them.
    EXPECT_FLOAT_EQ(recorder.CalculateInterpolationFactor(2.5f, 2, 3), 1.5f) << "not clamped";

    struct Case {
        float elapsed;
        int searchFrom;
        Vec3 position;
        float throttle;
    };
    // Frames 1 and 2 share one time, so blending between them would divide by zero; the case at
    // 1.0 s covers that. It also starts its search at frame 2 and still has to land on frame 1.
    for (const auto& [elapsed, from, position, throttle] : {
             Case{0.2f, 0, {0, 0, 50}, 0.1f},     // before the first frame: that frame, exactly
             Case{0.7f, 0, {4, 0, 50}, 0.1f},     // 0.4 of the way
             Case{0.75f, 0, {5, 0, 50}, 0.2f},    // half way takes the later inputs
             Case{1.0f, 2, {10, 0, 50}, 0.2f},    // two frames at one time: the earlier
             Case{1.25f, 0, {22.5f, 0, 50}, 0.3f} // from frame 2 to 3
         }) {
        playAt(elapsed, from);
        EXPECT_THAT(carPosition(), IsNear(position, 1e-4f)) << "at " << elapsed;
        EXPECT_FLOAT_EQ(car->throttleInput, throttle) << "at " << elapsed;
    }
    playAt(0.75f);
    // Half way between the turns of 0 and 30 degrees.
    EXPECT_NEAR(angleBetween(car->transform().rotation(), fromEuler(0, 15, 0)), 0, 0.05f);
}

// A step that would reach 5 m along the take leaves both the car and the search index where they
// were.
TEST_F(Recorder, AppliesNothingWhileTimeStandsStill) {
    useHandMadeTake();
    const Vec3 before = carPosition();
    Time::setScale(0);
    playAt(0.75f);
    EXPECT_EQ(carPosition(), before);
    EXPECT_EQ(recorder.currentPlaybackIndex, 0);
}

TEST_F(Recorder, ATakeInAGearThatThisCarLacksPlaysInItsTopGear) {
    useHandMadeTake();
    const int topGear = int(car->gears.size()) - 1;
    // Three above the top gear, as in a take made with a car that has more gears.
    for (auto& input : recorder.recorded->inputs)
        input.currentGear = topGear + 3;
    playAt(0.75f);
    EXPECT_EQ(car->currentGear, topGear);
    runFrames(30); // A gear past the car's last would be read every frame.
    EXPECT_TRUE(recorder.isPlaying);
}

// Frame 99 is brought down to 3, the last one. Playback then waits there for as long as time is
// stopped, and one moving frame ends it.
TEST_F(Recorder, AFramePastTheEndShowsTheLastAndEndsOnceTimeMoves) {
    useHandMadeTake();
    recorder.Play(99);
    EXPECT_EQ(recorder.curFrame, 3);
    EXPECT_THAT(carPosition(), IsNear(Vec3(30, 0, 50), 1e-4f));
    Time::setScale(0);
    runFrames(3);
    EXPECT_TRUE(recorder.isPlaying);
    Time::setScale(1);
    runFrames();
    EXPECT_FALSE(recorder.isPlaying);
    EXPECT_FALSE(car->externalController);
}

// Play works as a switch: a second call ends playback and gives the car back instead of starting
// again.
TEST_F(Recorder, ASecondPlayStopsAtOnce) {
    useHandMadeTake();
    recorder.Play(0);
    EXPECT_TRUE(car->externalController);
    recorder.Play(0);
    EXPECT_EQ(recorder.mode, QVL_Recorder::Mode::Neutral);
    EXPECT_FALSE(car->externalController);
}

TEST_F(Recorder, AnEmptyTakeIsNoRecordingAndLeavesTheCarToThePlayer) {
    // No frame runs between the two calls, so the take exists but holds nothing.
    recorder.Record();
    recorder.Record();
    ASSERT_TRUE(recorder.recorded);
    ASSERT_TRUE(recorder.recorded->inputs.empty());
    // The plus turns each lambda into a plain function pointer, which gives both ways of playing
    // the one type that the list needs.
    for (const auto play : {+[](QVL_Recorder& r) { r.Play(0); }, +[](QVL_Recorder& r) { r.Play(r.recorded); }}) {
        play(recorder);
        runFrames(5);
        EXPECT_EQ(recorder.mode, QVL_Recorder::Mode::Neutral);
        EXPECT_FALSE(car->externalController);
    }
    hold({Key::W});
    run(2s);
    EXPECT_GT(car->speed, 10);
}

// The place counts from 0, so the third take is named with a 2. The recorder keeps the newest take
// as its current one, the same object as in the list.
TEST_F(Recorder, TakesAreNamedByTheirPlaceInTheListAndTheCar) {
    for (int take = 0; take < 3; ++take)
        recordDrive({}, 0.1s);
    const auto& records = QVL_Records::Instance()->records;
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[2]->recordName, "2_" + car->object().name);
    EXPECT_EQ(recorder.recorded, records[2]);
    EXPECT_TRUE(support::wasLogged("Record saved!"));
}

TEST_F(Recorder, ALongTakeStopsGrowingAtItsLimit) {
    recorder.Record();
    // Filled up to one frame short of the limit instead of recording for that long. The three
    // lists grow together, so all are resized alike. Of the three frames that follow, the first
    // fills the take and the other two must be dropped.
    recorder.Inputs.resize(QVL_Recorder::maxTakeFrames - 1);
    recorder.Transforms.resize(QVL_Recorder::maxTakeFrames - 1);
    recorder.Rigidbodies.resize(QVL_Recorder::maxTakeFrames - 1);
    runFrames(3);
    EXPECT_EQ(recorder.Inputs.size(), QVL_Recorder::maxTakeFrames);
    EXPECT_EQ(recorder.Transforms.size(), QVL_Recorder::maxTakeFrames);
    EXPECT_TRUE(support::wasLogged("The replay is full"));
}

} // namespace
