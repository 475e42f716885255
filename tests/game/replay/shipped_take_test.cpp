/*
 * Loads the take that comes with a scene, plays it to its end and closes it, comparing the car in
 * each played frame with the place recorded for that moment. The comparison goes by elapsed time
 * and interpolates, so drawn frames need not coincide with recorded ones. The parked position is
 * read before the take is loaded, because closing the replay has to bring the car back there.
 */
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/rigidbody.hpp"
#include "framework/hidden/test_helper.hpp"
#include "game/replay/mirk_recorder.hpp"
#include "game/replay/record_box.hpp"
#include "game/replay/recorder.hpp"
#include "game/vehicles/car/driving_settings.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/matchers.hpp"
#include "support/player_input.hpp"

namespace {

using namespace engine;
using namespace game;
using support::IsNear;

/// Where the take has the car at that many seconds into it, as a player would draw it: along the line between the two
/// frames on either side.
Vec3 recordedPlace(const QVL_Recorder::Recorded& take, float elapsed) {
    // Finds the first entry that is not earlier than elapsed, which needs the times in ascending
    // order. Past the end of the take the index is held to the last entry.
    const auto next = std::ranges::find_if(take.inputs, [&](const auto& input) { return input.time >= elapsed; });
    const std::size_t i = std::min(std::size_t(next - take.inputs.begin()), take.inputs.size() - 1);
    if (i == 0)
        return take.transforms[0].position;
    const float t0 = take.inputs[i - 1].time, t1 = take.inputs[i].time;
    // With frames at 1.0 s and 1.5 s and elapsed at 1.2 s, share is 0.2 / 0.5 = 0.4, so the place
    // is 40% of the way to the later frame. The clamp holds a time beyond the last frame at its
    // position.
    const float share = std::clamp((elapsed - t0) / (t1 - t0), 0.f, 1.f);
    return mix(take.transforms[i - 1].position, take.transforms[i].position, share);
}

TEST(ShippedTake, TheProvingGroundsLoadKeyAndPlayButtonShowTheRecordedSlide) {
    support::Game game({.scene = "one gridmap"});
    QVL_Settings::Instance()->controllerType = QVL_Settings::ControllerType::Keyboard;
    game.run(1s);
    qtx::HiddenInformation::TestHelper::CheckAgent();
    const QVL_CarControllerV3& car = support::playerCar();
    const QVL_Recorder& recorder = *mirkRecorder::instance->recorder;
    const Vec3 parked = car.transform().position();

    support::press(game, Key::J);
    ASSERT_TRUE(recorder.recorded);
    const QVL_Recorder::Recorded& take = *recorder.recorded;
    EXPECT_EQ(take.recordName, "drift");
    EXPECT_EQ(recorder.Inputs.size(), take.inputs.size());
    const float length = take.inputs.back().time;
    ASSERT_GT(length, 3);
    ASSERT_LT(length, 8) << "a few seconds";
    const Vec3 takeStart = take.transforms.front().position;
    // The take starts far from the parked car, so the check right after play cannot pass with a
    // car that has not been moved.
    ASSERT_GT(distance(takeStart, parked), 50) << "on the skid pad, away from the car's start";
    ASSERT_GT(distance(takeStart, take.transforms.back().position), 30) << "the car drives in it";

    support::press(game, Key::H);
    support::click("Play replay");
    EXPECT_THAT(car.transform().position(), IsNear(takeStart, 1e-3f));
    float worst = 0;
    for (int frame = 0; recorder.isPlaying; ++frame) {
        // Ends the loop if isPlaying never turns false. For a five-second take the limit is 6 * 60
        // = 360 frames, a second more than it needs.
        ASSERT_LT(frame, (length + 1) * 60) << "the playback runs to its end";
        game.runFrames();
        const float elapsed = float(Time::now()) - recorder.playbackStartTime;
        // Asked again because the frame just run may have ended the playback, and then there is no
        // recorded moment to compare with.
        if (recorder.isPlaying)
            worst = std::max(worst, distance(car.transform().position(), recordedPlace(take, elapsed)));
    }
    EXPECT_LT(worst, 0.02f);
    game.runFrames(3);
    EXPECT_EQ(Time::scale(), 0) << "paused at the end";
    EXPECT_TRUE(support::isTextVisible(replayClockText(length)));
    EXPECT_THAT(car.transform().position(), IsNear(take.transforms.back().position, 0.5f));

    support::click("Close replay");
    game.runFrames();
    EXPECT_EQ(Time::scale(), 1);
    EXPECT_THAT(car.transform().position(), IsNear(parked, 0.05f)) << "back where the player left it";
    EXPECT_FALSE(car.externalController);
}

} // namespace
