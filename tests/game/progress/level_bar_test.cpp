/*
 * Tests the bar that shows a player's level and the player of the result screen's intro, both of
 * which run over many frames. The tests build the objects in code, start an animation, run the
 * game until IsPlaying is false, and look at what is shown or how long it took. Durations are
 * taken on the real clock, since both must also run while the game's time scale is 0.
 */
#include "engine/animation/animator.hpp"
#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "engine/ui/text/text.hpp"
#include "game/progress/result_screen_intro.hpp"
#include "support/game.hpp"

namespace game {
namespace {

using namespace engine;
using support::Game;

/// A level bar with its two cells and a fill; without an animator, a level-up turns over at once.
LevelView& spawnBar(int secondCellNumber = 0) {
    LevelView* made = nullptr;
    // LevelView is added before its fields are set, yet it reads its cells when made; building
    // inside assemble puts that reading off until the fields are there.
    assemble([&] {
        Object& root = Object::create("Bar");
        Object& first = root.addChild("First");
        Object& second = root.addChild("Second");
        Text& firstText = first.add<Text>("1");
        Text& secondText = second.add<Text>(secondCellNumber ? std::to_string(secondCellNumber) : "2");
        // Just one cell is active. With 7 given, the second shows 7, the first is hidden, and the
        // bar takes 7 as its level.
        second.setActive(secondCellNumber != 0);
        first.setActive(secondCellNumber == 0);
        auto& fill = root.addChild("Fill").add<SpriteImage>();
        fill.setFillAmount(0);
        made = &root.add<LevelView>();
        made->_prevLevelText = firstText;
        made->_currentLevelText = secondText;
        made->_progressBar = fill;
    });
    return *made;
}

struct Shown {
    int level;
    float progress;
    bool operator==(const Shown&) const = default;
};

TEST(LevelBar, FillsLevelsUpAndStopsAtItsTarget) {
    Game game;
    LevelView& bar = spawnBar();
    bar.SetImmediate(3, 0.5f);
    bar.Play(5, 0.25f);
    std::vector<int> levels;
    EXPECT_TRUE(game.runUntil([&] {
        // Notes a level only when it changes, so many frames at one level count once and a skipped
        // level would show as a gap.
        if (levels.empty() || levels.back() != bar.shownLevel())
            levels.push_back(bar.shownLevel());
        return !bar.IsPlaying();
    }));
    EXPECT_EQ(levels, (std::vector{3, 4, 5}));
    EXPECT_EQ((Shown{bar.shownLevel(), bar.shownProgress()}), (Shown{5, 0.25f}));
    EXPECT_FLOAT_EQ(bar._progressBar->fillAmount(), 0.25f);
    EXPECT_EQ(bar._prevLevelText->text(), "5");
    EXPECT_EQ(bar._currentLevelText->text(), "6");
}

TEST(LevelBar, TakesTurnsAndJumpsToTheLastTargetWhenInterrupted) {
    Game game;
    LevelView& bar = spawnBar();
    bar.SetImmediate(1, 0.2f);
    // The three are queued: after 3 frames the first is still filling, and Interrupt then goes
    // straight to the last, level 3 at 0.9.
    bar.Play(1, 0.6f);
    bar.Play(2, 0.1f);
    bar.Play(3, 0.9f);
    game.runFrames(3);
    EXPECT_EQ(bar.shownLevel(), 1);
    bar.Interrupt();
    EXPECT_FALSE(bar.IsPlaying());
    EXPECT_EQ((Shown{bar.shownLevel(), bar.shownProgress()}), (Shown{3, 0.9f}));

    // The fill takes its time: 0.6 s each, on real time, also with the game stopped.
    Time::setScale(0);
    bar.Play(3, 1);
    const double start = Time::real();
    EXPECT_TRUE(game.runUntil([&] { return !bar.IsPlaying(); }));
    EXPECT_NEAR(Time::real() - start, bar._fillDuration, 0.05);
}

TEST(LevelBar, DoesNothingForWhatItShowsAndReadsItsCellsWhenMade) {
    Game game;
    LevelView& bar = spawnBar(7);
    EXPECT_EQ(bar.shownLevel(), 7);
    bar.Play(7, 0);
    EXPECT_FALSE(bar.IsPlaying());
    // A lower level shows at once.
    bar.Play(2, 0.5f);
    EXPECT_FALSE(bar.IsPlaying());
    EXPECT_EQ(bar.shownLevel(), 2);
}

/// Three panels of 0.5 s each, and whatever else a test adds.
class Intro : public testing::Test {
protected:
    Intro() {
        assemble([&] {
            Object& root = Object::create("Intro");
            player = &root.add<ResultScreenIntroPlayer>();
            for (int i = 0; i < 3; ++i) {
                Animator& animator = root.addChild("Panel " + std::to_string(i)).add<Animator>();
                // Scaled time is stopped at the end of this constructor, so on scaled time the
                // panels would stand still and the intro would not end.
                animator.unscaledTime = true;
                animator.states = {{.name = "Hidden"}, {.name = "Show", .length = 0.5f}};
                player->_steps.push_back({._animator = animator, ._stateName = "Show", ._optional = i == 1});
            }
        });
        Time::setScale(0);
    }

    /// Real seconds until the intro has played.
    double play(bool includeOptional) {
        const double start = Time::real();
        player->Play({}, includeOptional);
        EXPECT_TRUE(game.runUntil([&] { return !player->IsPlaying(); }));
        return Time::real() - start;
    }

    // Declared before player and made before the constructor's body, so the game exists by the
    // time objects are created.
    Game game;
    ResultScreenIntroPlayer* player = nullptr;
};

TEST_F(Intro, WaitsBetweenStepsButNotAfterTheLast) {
    player->_stepDelay = 0.2f;
    // Three panels and two pauses make 1.9 s; leaving out the optional one makes 1.2 s.
    EXPECT_NEAR(play(true), 3 * 0.5 + 2 * 0.2, 0.1);
    // The optional panel is skipped with its delay.
    EXPECT_NEAR(play(false), 2 * 0.5 + 0.2, 0.1);
}

TEST_F(Intro, CallsBackAndReportsAStateThatIsMissing) {
    int calls = 0;
    // Goes in as the second step, so the last step is still Panel 2, whose state name is changed
    // next.
    player->_steps.insert(player->_steps.begin() + 1, {._kind = ResultScreenIntroPlayer::StepKind::Callback});
    player->_steps.back()._stateName = "Appear";
    support::expectError("[ResultScreenIntroPlayer] State 'Appear' was not found on 'Panel 2'.");
    player->Play([&] { ++calls; }, true);
    EXPECT_TRUE(game.runUntil([&] { return !player->IsPlaying(); }));
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace game
