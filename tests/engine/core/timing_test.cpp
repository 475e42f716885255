/*
 * Drives timers, routines, physics steps and worker jobs through frames of chosen length and
 * checks when each of them acts. Most tests read a string to which the ticker adds a letter per
 * event, so order and number are checked together. A frame takes its physics steps first, with the
 * timers and step routines that fall due among them, then update, the waiting routines, the late
 * update and the end of the frame. Tests set frame time and step length before running frames, as
 * the expected letters depend on both.
 */
#include "engine/core/jobs.hpp"
#include "engine/core/time.hpp"
#include "support/world.hpp"

#include <numeric>

namespace engine {
namespace {

/// Writes one letter for each thing that happens to it.
class Ticker : public Component {
public:
    std::string trace;
    bool tracesHooks = false;

    void tick() { trace += 't'; }
    void tickOnce() {
        trace += 'o';
        cancelCall(&Ticker::tickOnce);
    }
    // The cancel comes first so that it takes the running timer and not its replacement, which has
    // no delay and is due at once.
    void restart() {
        trace += 'r';
        cancelCall(&Ticker::restart);
        callEvery(1, &Ticker::restart);
    }
    // Nothing is written until the wait is over, so the letter's place in the trace shows when the
    // routine was resumed.
    Routine mark(char letter, Wait wait) {
        co_await wait;
        trace += letter;
    }
    std::string take() { return std::exchange(trace, {}); }

private:
    void onPhysicsStep() override { trace += tracesHooks ? "S" : ""; }
    void onUpdate() override { trace += tracesHooks ? "U" : ""; }
    void onLateUpdate() override { trace += tracesHooks ? "L" : ""; }
};

class Timing : public testing::Test {
protected:
    support::World world;
    Ticker& ticker = support::spawn<Ticker>();
};

TEST_F(Timing, TimersAndRoutinesInterleaveWithPhysicsSteps) {
    Time::setStepLength(0.004f);
    world.frameTime = 0.018f;
    ticker.tracesHooks = true;
    ticker.callEvery(0.004f, &Ticker::tick, 0.004f);
    ticker.startRoutine(ticker.mark('e', endOfFrame()));
    ticker.startRoutine(ticker.mark('f', nextFrame()));
    ticker.startRoutine(ticker.mark('s', seconds(0.01f)));
    ticker.startRoutine(ticker.mark('p', physicsStep()));
    world.runFrames();
    // 0.018 s holds four steps of 0.004 s, each with a tick after it: "Stp", "St", "Sts", "St".
    // The 0.01 s wait ends in the third, at 0.012 s. Then come update, next frame, late update and
    // end of frame.
    EXPECT_EQ(ticker.trace, "StpStStsStUfLe");
}

TEST_F(Timing, ARepeatingTimerCatchesUpAndOutlivesDeactivationButNotItsComponent) {
    int fired = 0;
    ticker.callEvery(
        0.002f, [&] { ++fired; }, 0.001f);
    ticker.object().setActive(false);
    world.run(1s);
    // Due at 1 ms and every 2 ms after that, so 0.001, 0.003 and so on to 0.999 s make 500 calls,
    // all while the object is inactive.
    EXPECT_EQ(fired, 500);
    ticker.destroyNow();
    world.run(1s);
    EXPECT_EQ(fired, 500);
}

TEST_F(Timing, ATimerMayCancelOrRestartItselfAndAtOnceMeansTheNextPassOrWithinAStep) {
    world.frameTime = 0.02f;
    // With no delay given the timer is due at once, yet it does not fire inside this call. At 1 ms
    // it would fire many times in a 20 ms frame, so the single 'o' shows that it cancelled itself.
    ticker.callEvery(0.001f, &Ticker::tickOnce);
    ticker.callEvery(0.001f, &Ticker::restart);
    EXPECT_EQ(ticker.trace, "");
    world.runFrames();
    // In the step, once more there for what it started at once, and once in the frame's pass.
    EXPECT_EQ(ticker.trace, "orrr");
    EXPECT_FALSE(ticker.isCallPending(&Ticker::tickOnce));
    EXPECT_TRUE(ticker.isCallPending(&Ticker::restart));
}

TEST_F(Timing, ATimerStartedAtOnceCanBeCancelledByOneBeforeIt) {
    Time::setStepLength(0.02f);
    // A frame with a step, and a shorter one whose pass is the first to find the timers.
    for (const float frameTime : {0.02f, 0.005f}) {
        world.frameTime = frameTime;
        bool pendingThen = false;
        ticker.callAfter(0, [&] {
            // Both timers are due in the same pass. The second must still count as pending while
            // the first runs, and must not fire once cancelled.
            pendingThen = ticker.isCallPending(&Ticker::tick);
            ticker.cancelCall(&Ticker::tick);
        });
        ticker.callAfter(0, &Ticker::tick);
        world.runFrames();
        EXPECT_TRUE(pendingThen) << frameTime;
        EXPECT_EQ(ticker.take(), "") << frameTime;
    }
}

/// Counts the physics steps, and notes how many had come each time its timer fired.
class StepCounter : public Component {
public:
    std::vector<int> firedAfter;

    void fired() { firedAfter.push_back(steps_); }

private:
    void onPhysicsStep() override { ++steps_; }
    int steps_ = 0;
};

TEST(Timers, FallBetweenTheSameStepsAtAnyFrameRate) {
    const auto firings = [](float frameTime) {
        support::World world;
        world.frameTime = frameTime;
        StepCounter& counter = support::spawn<StepCounter>();
        // Calls fall due at 3, 8, 13 and 18 ms, within the first step of 20 ms, and the next four,
        // from 23 ms on, within the second.
        counter.callEvery(0.005f, &StepCounter::fired, 0.003f);
        world.run(0.2s);
        return counter.firedAfter;
    };
    const std::vector<int> bySixtieths = firings(1 / 60.f);
    ASSERT_GE(bySixtieths.size(), 30u);
    // Four of its calls fall within each step of 0.02 s, and come after it.
    EXPECT_THAT(std::vector(bySixtieths.begin(), bySixtieths.begin() + 8),
                testing::ElementsAre(1, 1, 1, 1, 2, 2, 2, 2));
    for (const float frameTime : {1 / 30.f, 1 / 20.f, 0.1f}) {
        std::vector<int> fired = firings(frameTime);
        // Runs may differ a little in how many calls they fit in, so the length of the first is
        // compared. A shorter run is padded with zeros, which match no step count, and fails.
        fired.resize(bySixtieths.size());
        EXPECT_EQ(fired, bySixtieths) << frameTime;
    }
}

TEST_F(Timing, AtTimeScaleZeroOnlyGameTimeStands) {
    Time::setScale(0);
    ticker.tracesHooks = true;
    ticker.callAfter(0.01f, &Ticker::tick);
    ticker.startRoutine(ticker.mark('s', seconds(0.01f)));
    ticker.startRoutine(ticker.mark('r', realSeconds(0.02f)));
    ticker.startRoutine(ticker.mark('z', realSeconds(0)));
    EXPECT_EQ(ticker.trace, "");
    world.runFrames(2);
    // No step, tick or game-time wait shows up. Update, late update and real-time waits go on, and
    // even a real wait of zero is held until the first frame.
    EXPECT_EQ(ticker.trace, "UzLUrL");
    EXPECT_EQ(Time::delta(), 0);
}

TEST_F(Timing, OnceTheGameStandsStillATimerFiresWhenGameTimeHasReachedIt) {
    world.frameTime = 0.03f; // Its one step of 0.02 s leaves game time ahead of the physics clock.
    ticker.callAfter(0.025f, &Ticker::tick);
    world.runFrames();
    EXPECT_EQ(ticker.take(), "") << "it waits for the next step";
    Time::setScale(0); // A pause: no step comes.
    world.runFrames();
    // Game time already stands at 0.03 s, past the 0.025 s asked for, so the timer must not wait
    // for a step that will not come.
    EXPECT_EQ(ticker.take(), "t");
}

TEST_F(Timing, ALongFrameIsCappedAndTheStepMayChangeWithinIt) {
    std::vector<float> steps;
    ticker.startRoutine([&]() -> Routine {
        while (true) {
            co_await physicsStep();
            steps.push_back(Time::delta());
            Time::setStepLength(steps.size() < 4 ? 0.02f : 0.01f);
        }
    });
    // The 5 s are cut to 0.1 s of game time, filled by 4 × 0.02 + 2 × 0.01; the change made in the
    // fourth step counts from the fifth. Real time is not cut.
    world.runtime().runFrame(5);
    EXPECT_THAT(steps, testing::ElementsAre(0.02f, 0.02f, 0.02f, 0.02f, 0.01f, 0.01f));
    EXPECT_EQ(Time::delta(), 0.1f);
    EXPECT_EQ(Time::real(), 5);
}

TEST_F(Timing, NestedRoutinesStartAtOnceAndCostNoFrameOfTheirOwn) {
    bool open = false;
    const RoutineHandle outer = ticker.startRoutine([&]() -> Routine {
        // The condition already holds, so 'a' is written before startRoutine returns.
        co_await ticker.mark('a', until([] { return true; }));
        co_await ticker.mark('b', until([&] { return open; }));
        ticker.trace += 'c';
    });
    ticker.startRoutine([&]() -> Routine {
        // Waits for the other routine through its handle, and goes on in the very frame in which
        // that one ends: "bcd" takes a single frame.
        co_await outer;
        ticker.trace += 'd';
    });
    EXPECT_EQ(ticker.take(), "a");
    world.runFrames(3);
    open = true;
    world.runFrames();
    EXPECT_EQ(ticker.take(), "bcd");
    EXPECT_FALSE(outer.isRunning());
}

TEST_F(Timing, RoutinesEndWithDeactivationButNotWithDisabling) {
    ticker.startRoutine(ticker.mark('a', nextFrame()));
    ticker.setEnabled(false);
    world.runFrames();
    ticker.startRoutine(ticker.mark('b', nextFrame()));
    // Ends 'b' for good, as activating the object again does not revive it. 'c' is refused with an
    // error because the object is inactive.
    ticker.object().setActive(false);
    support::expectError("inactive");
    ticker.startRoutine(ticker.mark('c', nextFrame()));
    ticker.object().setActive(true);
    world.runFrames();
    EXPECT_EQ(ticker.trace, "a");
}

TEST_F(Timing, ARoutineThatStopsItselfRunsToItsNextWaitAndOneThatThrowsEnds) {
    ticker.startRoutine([&]() -> Routine {
        co_await nextFrame();
        // The routine is not cut off here: it still writes 'a', but is not resumed after its next
        // wait, so 'b' is missing.
        ticker.stopAllRoutines();
        ticker.trace += 'a';
        co_await ticker.mark('b', nextFrame());
    });
    world.runFrames(3);
    support::expectError("boom");
    ticker.startRoutine([&]() -> Routine {
        // The exception ends the inner routine and the one awaiting it, so neither 'c' nor 'd' is
        // written.
        co_await ticker.mark('c', until([]() -> bool { throw std::runtime_error("boom"); }));
        ticker.trace += 'd';
    });
    world.runFrames();
    EXPECT_EQ(ticker.trace, "a");
}

TEST_F(Timing, ARoutineCanBeSteppedByHand) {
    Routine routine = ticker.mark('a', seconds(99));
    // The first step runs up to the wait and reports that more is left. The second goes past it
    // without the 99 s having elapsed, and reports the end.
    EXPECT_TRUE(routine.step());
    EXPECT_FALSE(routine.step());
    EXPECT_EQ(ticker.trace, "a");
}

TEST_F(Timing, WorkersCoverTheRangeAndPostBackToTheMainThread) {
    std::vector<int> values(1000);
    Job job([&] {
        // Fills values[i] with i, chunk by chunk. The end pointer is built from the chunk's last
        // element because values[end] would be out of range for the final chunk.
        parallelFor(1000, 16, [&](int begin, int end) { std::iota(&values[begin], &values[end - 1] + 1, begin); });
        Runtime::post([&] { ticker.trace += Runtime::isMainThread() ? 'm' : 'w'; });
    });
    job.start();
    job.finish();
    EXPECT_EQ(std::accumulate(values.begin(), values.end(), 0), 499500);
    // The job is finished, but what it posted waits for the main thread's next frame.
    EXPECT_EQ(ticker.trace, "");
    world.runFrames();
    EXPECT_EQ(ticker.trace, "m");
}

} // namespace
} // namespace engine
