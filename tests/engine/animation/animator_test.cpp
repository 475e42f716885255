/*
 * Runs an animator through two states and watches the progress its poses receive and the order of
 * cues and endings. The fixture's "Show" lasts one second and leads to "Idle", which loops every
 * half second. Each test gets a fresh animator that begins with "Show".
 */
#include "engine/animation/animator.hpp"
#include "engine/core/time.hpp"
#include "support/world.hpp"

namespace engine {
namespace {

class Animators : public testing::Test {
protected:
    support::World world;
    float shown = -1;
    std::vector<std::string> heard;
    // Members are built in order of declaration, so the world is there for spawn, and shown and
    // heard are there before a callback can write to them.
    Animator& animator = support::spawn<Animator>([this](Animator& animator) {
        const Delegate<float> pose = [this](float progress) { shown = progress; };
        animator.states = {{.name = "Show",
                            .length = 1,
                            .pose = pose,
                            .next = "Idle",
                            .cues = {{1, [this] { heard.push_back("cue"); }}}},
                           {.name = "Idle", .length = 0.5f, .pose = pose, .loops = true}};
        animator.defaultState = "Show";
        animator.stateEnded.add([this](const std::string& state) { heard.push_back(state); });
    });
};

TEST_F(Animators, PlayTheDefaultStateAtTheirSpeedAndGoOnToTheNext) {
    animator.speed = 2;
    world.run(0.25s);
    EXPECT_NEAR(shown, 0.5f, 1e-4f);
    // At double speed, 0.85 s make 1.7 s of animation. "Show" uses one of them, and the 0.7 left
    // are one full round of "Idle" and 0.2 of the next: 0.2 / 0.5 = 0.4.
    world.run(0.6s);
    EXPECT_THAT(heard, testing::ElementsAre("cue", "Show"));
    EXPECT_TRUE(animator.isCurrent("Idle"));
    EXPECT_NEAR(shown, 0.4f, 1e-4f);

    animator.object().setActive(false);
    animator.object().setActive(true);
    EXPECT_TRUE(animator.isCurrent("Show"));
}

TEST_F(Animators, CanBeSnappedToAnEndAndIgnoreUnknownStates) {
    // A state entered at its very end stays there: it raises neither its cue nor its ending and
    // doesn't go on to "Idle". The unknown name leaves it in place.
    animator.play("Show", 1);
    EXPECT_FALSE(animator.play("Missing"));
    animator.apply();
    EXPECT_EQ(shown, 1);
    world.run(1s);
    EXPECT_TRUE(animator.isCurrent("Show"));
    EXPECT_THAT(heard, testing::IsEmpty());
}

TEST_F(Animators, StandWhileDisabledOrWhileTheirClockDoes) {
    Time::setScale(0);
    world.run(0.5s);
    // The pose has been applied at the start, as shown no longer holds -1, but it hasn't moved on.
    EXPECT_EQ(shown, 0);
    animator.unscaledTime = true;
    world.run(0.5s);
    animator.setEnabled(false);
    world.run(0.25s);
    EXPECT_NEAR(shown, 0.5f, 1e-4f);
}

} // namespace
} // namespace engine
