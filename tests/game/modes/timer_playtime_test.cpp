/*
 * Steps a timer through frames of 1/16 s and checks when it ends, what it reads and how often it
 * calls its listeners, which the fixture counts.
 */
#include "engine/core/time.hpp"
#include "game/modes/timer_playtime.hpp"
#include "support/world.hpp"

namespace game {
namespace {

class PlayTime : public testing::Test {
protected:
    PlayTime() {
        world.frameTime = 1 / 16.f; // Exactly representable, so that a target can be met to the bit.
        timer.OnTimerUp.add([this] { ++ups; });
    }

    support::World world;
    TimerPlaytime& timer = support::spawn<TimerPlaytime>();
    int ups = 0;
};

TEST_F(PlayTime, ItIsUpTheFrameAfterItsTargetHasPassedAndReadsZeroAfter) {
    timer.StartTimer(0.15f);
    // Three frames make 0.1875 s, already past 0.15, but a frame checks the time reached before it
    // adds its own, so only the fourth ends the timer.
    world.runFrames(3);
    EXPECT_TRUE(timer.Active());
    EXPECT_FLOAT_EQ(timer.CurrentTime(), 0.1875f);
    EXPECT_EQ(ups, 0);
    world.runFrames(1);
    EXPECT_FALSE(timer.Active());
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(timer.CurrentTime(), 0);
}

TEST_F(PlayTime, LandingExactlyOnItsTargetOrStoppingEarlyRaisesNothing) {
    timer.StartTimer(0.125f);
    // Two frames make 0.125 s to the bit; the third finds the target met but not passed, and ends
    // without the event.
    world.runFrames(3);
    EXPECT_FALSE(timer.Active());
    EXPECT_EQ(ups, 0);

    timer.StartTimer(0);
    world.runFrames(1);
    EXPECT_FALSE(timer.Active());
    EXPECT_EQ(ups, 0);

    timer.StartTimer(10);
    world.runFrames(2);
    timer.StopTimer();
    EXPECT_EQ(ups, 0);
}

TEST_F(PlayTime, APauseHaltsItAndANegativeTargetCountsUpForEver) {
    timer.StartTimer(-1);
    // 1600 frames of 1/16 s are 100 s.
    world.runFrames(1600);
    EXPECT_TRUE(timer.Active());
    EXPECT_FLOAT_EQ(timer.CurrentTime(), 100);

    timer.PauseTimer();
    world.runFrames(4);
    EXPECT_FLOAT_EQ(timer.CurrentTime(), 100);
    timer.UnpauseTimer();
    timer.ResetTimer();
    world.runFrames(1);
    EXPECT_FLOAT_EQ(timer.CurrentTime(), 0.0625f);
}

TEST_F(PlayTime, OnlyTimeAddedIsTaken) {
    timer.StartTimer(60);
    timer.AddTime(-5);
    EXPECT_EQ(timer.TargetTime(), 60);
    timer.AddTime(10);
    EXPECT_EQ(timer.TargetTime(), 70);
    // Time left: 70 minus the 0 s run so far.
    EXPECT_FLOAT_EQ(timer.CurrentTimeRevert(), 70);
}

} // namespace
} // namespace game
