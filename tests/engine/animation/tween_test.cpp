/*
 * Runs tweens and sequences on a plain float and on transforms, and checks the values part-way,
 * where a wrong start, ease or order would show. The fixture's dial is the usual target, and count
 * notes how often callbacks have run. Where exact values along the way are wanted, turnEvenlyTo
 * makes progress proportional to time and valueAfter rounds away the float error of many small
 * frames.
 */
#include "engine/animation/tween.hpp"
#include "engine/core/time.hpp"
#include "support/world.hpp"

namespace engine {
namespace {

using support::IsNear;

struct Dial : Component {
    float value = 0;
};

class Tweens : public testing::Test {
protected:
    Tween turnTo(float end, float duration) { return Tween::field(dial, &Dial::value, end, duration); }
    Tween turnEvenlyTo(float end, float duration) { return turnTo(end, duration).ease(Ease::Linear); }
    float valueAfter(support::Seconds time) {
        world.run(time);
        // Rounding to thousandths lets the tests compare with EXPECT_EQ, although the time is
        // summed up frame by frame.
        return std::round(dial.value * 1000) / 1000;
    }

    support::World world;
    Dial& dial = support::spawn<Dial>();
    int calls = 0;
    Delegate<> count = [this] { ++calls; };
};

TEST(Eases, FollowTheirCurves) {
    // Each value follows from the curve: OutCubic at one half is 1 - 0.5³ = 0.875, and InOutSine
    // at one third is (1 - cos 60°) / 2 = 0.25. InBack dips below zero, OutBounce touches 1 at its
    // first landing and falls to 0.75 in between, and InExpo must be exactly 0 at the start, where
    // the bare power of two would not be.
    const std::tuple<Ease, float, float> cases[] = {
        {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutCubic, 0.5f, 0.875f},         {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::OutQuint, 0.5f, 0.96875f},  {Ease::InOutSine, 1 / 3.f, 0.25f},      {Ease::InBack, 0.5f, -0.0877f},
        {Ease::OutBounce, 1 / 2.75f, 1.f}, {Ease::OutBounce, 1.5f / 2.75f, 0.75f}, {Ease::InExpo, 0.f, 0.f}};
    for (const auto& [ease, t, expected] : cases)
        EXPECT_NEAR(eased(ease, t), expected, 1e-4f) << static_cast<int>(ease);
}

TEST_F(Tweens, ReadsItsStartAfterTheDelayEasesOutAndLandsExactly) {
    const Tween tween = turnTo(0.7f, 1).delay(0.5f).onComplete(count);
    world.run(0.25s);
    // The value changes during the delay, so the tween must start from 0.3. Half way through, the
    // default ease has covered 0.75 of the distance: 0.3 + 0.4 · 0.75 = 0.6.
    dial.value = 0.3f;
    EXPECT_EQ(valueAfter(0.75s), 0.6f);
    world.run(0.5s);
    EXPECT_EQ(dial.value, 0.7f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(tween.isActive());
}

TEST_F(Tweens, OnlyAnUnscaledOneRunsWhileTheGameStands) {
    Time::setScale(0);
    turnEvenlyTo(1, 1).unscaled();
    Tween::scale(dial.transform(), Vec3(2), 1);
    EXPECT_EQ(valueAfter(0.5s), 0.5f);
    EXPECT_EQ(dial.transform().localScale(), Vec3(1));
}

TEST_F(Tweens, LoopInEachWay) {
    // Two passes go from 0 to 1. A quarter into the second, Restart is at 0.25, Yoyo is on its way
    // back at 0.75 and Incremental has built on the first pass to reach 1.25. A sequence around
    // the step must loop in the same way as the step itself.
    const std::tuple<LoopType, float, float> cases[] = {
        {LoopType::Restart, 0.25f, 1}, {LoopType::Yoyo, 0.75f, 0}, {LoopType::Incremental, 1.25f, 2}};
    for (const auto& [type, inSecondPass, atEnd] : cases) {
        for (const bool inSequence : {false, true}) {
            dial.value = 0;
            const Tween step = turnEvenlyTo(1, 1).relative();
            (inSequence ? Sequence::create().append(step) : step).loops(2, type);
            EXPECT_EQ(valueAfter(1.25s), inSecondPass);
            EXPECT_EQ(valueAfter(1s), atEnd);
        }
    }
}

TEST_F(Tweens, AKillALostTargetOrAnExceptionEndsItWithoutCompleting) {
    turnEvenlyTo(1, 1).onComplete(count);
    Object& doomed = Object::create();
    Tween::move(doomed.transform(), {1, 0, 0}, 1).onComplete(count);
    support::expectError("broken");
    Tween::between(0.f, 1, 1, [](float) { throw std::runtime_error("broken"); }).onComplete(count);
    world.run(0.5s);
    // By now the throwing tween has ended by itself. The dial's is killed and the third loses its
    // target, so the dial stays at 0.5 and no completion is counted.
    Tween::killAllOf(dial);
    doomed.destroy();
    EXPECT_EQ(valueAfter(1s), 0.5f);
    EXPECT_EQ(calls, 0);
}

TEST_F(Tweens, CompletingByIdJumpsToTheEndAndMayBeSilent) {
    // The address of calls merely serves as an id that nothing else uses.
    Sequence::create().append(turnTo(1, 1)).appendCallback(count).append(turnTo(3, 1)).id(&calls).onComplete(count);
    // Completing runs through both turns, so the dial ends at 3 and not at 1. The false keeps the
    // inner callback silent as well as the final one.
    Tween::completeAllWithId(&calls, false);
    EXPECT_EQ(dial.value, 3);
    world.run(3s);
    EXPECT_EQ(calls, 0);
}

TEST_F(Tweens, ASequencePlaysItsStepsInTurnPausesAndStartsOver) {
    // One pass lasts 3 s: the turn to 2 with the move beside it, a pause up to 1.5 s, a delay up
    // to 2 s and another turn by 2.
    const Sequence sequence = Sequence::create()
                                  .appendCallback(count)
                                  .append(turnEvenlyTo(2, 1))
                                  .join(Tween::moveLocal(dial.transform(), {0, 4, 0}, 0.5f))
                                  .appendInterval(0.5f)
                                  .append(turnEvenlyTo(2, 1).relative().delay(0.5f));
    sequence.loops(Tween::endless);
    EXPECT_EQ(valueAfter(0.5s), 1);
    EXPECT_EQ(dial.transform().position(), Vec3(0, 4, 0));
    sequence.pause();
    EXPECT_EQ(valueAfter(1s), 1);
    sequence.play();
    // The paused second doesn't count, so this is 2.5 s into the pass and half way from 2 to 4.
    // Another 0.75 s reach 0.25 s into the next pass, which starts from 0 again and runs the
    // callback a second time.
    EXPECT_EQ(valueAfter(2s), 3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(valueAfter(0.75s), 0.5f);
    EXPECT_EQ(calls, 2);
}

TEST_F(Tweens, ACallbackThatKillsItsSequenceStopsTheRest) {
    const Sequence sequence = Sequence::create();
    // The lambda's copy is a handle to the same sequence, so killing it stops the whole. The next
    // step takes no time and would show at once if the update went on.
    sequence.appendCallback([sequence] { sequence.kill(); }).append(turnTo(1, 0)).onComplete(count);
    EXPECT_EQ(valueAfter(0.1s), 0);
    EXPECT_EQ(calls, 0);
}

TEST_F(Tweens, AnEndlessSequenceEndsWithTheLastTargetOfItsSteps) {
    Dial& other = support::spawn<Dial>();
    const Tween pulse = Sequence::create()
                            .append(turnTo(1, 0.1f))
                            .append(Tween::field(other, &Dial::value, 1, 0.1f))
                            .appendCallback(count)
                            .loops(Tween::endless);
    other.destroyNow();
    world.run(0.3s);
    // A pass still lasts 0.2 s, as the step that lost its target keeps its time. The callback has
    // therefore run once by 0.3 s. When the dial goes as well, no step has a target left and the
    // endless loop ends.
    EXPECT_EQ(calls, 1);
    dial.destroyNow();
    world.run(1s);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(pulse.isActive());
}

TEST_F(Tweens, TurnInEachMode) {
    // The blade starts at 90° around y. The shortest way to 350° is back by 100°, so half way is
    // 40°; going on to 450° passes 270° instead. Half of a turn by 180° around the world's x
    // leaves a blade that points along x as it is, whereas around its own x it tips straight down.
    const std::tuple<RotateMode, Vec3, Vec3> halfWayForwards[] = {
        {RotateMode::Shortest, {0, 350, 0}, {0.6428f, 0, 0.766f}},
        {RotateMode::Beyond360, {0, 450, 0}, {-1, 0, 0}},
        {RotateMode::AddWorldAxes, {180, 0, 0}, {1, 0, 0}},
        {RotateMode::AddLocalAxes, {180, 0, 0}, {0, -1, 0}}};
    for (const auto& [mode, angles, forward] : halfWayForwards) {
        Transform& blade = Object::create().transform();
        blade.setEuler({0, 90, 0});
        Tween::rotate(blade, angles, 1, mode).ease(Ease::Linear);
        world.run(0.5s);
        EXPECT_THAT(blade.forward(), IsNear(forward, 1e-3f));
    }
}

TEST_F(Tweens, ARoutineCanWaitForOne) {
    dial.startRoutine([&]() -> Routine {
        // The routine goes on only after the tween's 0.5 s, so the count is still 0 at 0.4 s and 1
        // by 0.6 s.
        co_await turnTo(1, 0.5f);
        ++calls;
    });
    world.run(0.4s);
    EXPECT_EQ(calls, 0);
    world.run(0.2s);
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace engine
