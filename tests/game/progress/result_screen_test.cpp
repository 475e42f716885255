/*
 * Finishes scenario levels through the game's own services and checks the result screen that
 * follows: stage line, buttons, ads, doubled points, level-up animation, reward track and the fit
 * of its texts. The fixture seeds the save before the game starts. Its finish() then starts a
 * level, completes it, stops scaled time, adds the finish point and shows the screen, in that
 * order. Tests that click wait introTime first, since the buttons come in with the intro. Those
 * that finish more than once in the same scene close the screen in between.
 */
#include "engine/animation/animator.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/screen.hpp"
#include "engine/platform/services/local_ads.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/scroll_view.hpp"
#include "engine/ui/text/text.hpp"
#include "framework/localization/languages.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/modes/scenario/scenario_utils.hpp"
#include "game/progress/level_progress_service.hpp"
#include "game/progress/result_screen.hpp"
#include "game/progress/result_screen_intro.hpp"
#include "game/progress/reward_list.hpp"
#include "game/services/game_analytics.hpp"
#include "game/state/time_manager.hpp"
#include "support/analytics_watch.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/picture.hpp"
#include "support/screen_fit.hpp"

namespace game {
namespace {

using namespace engine;
using support::click;
using support::isTextVisible;

/// Real seconds for the panels and the level bar to come in, and so the buttons.
constexpr auto introTime = 3s;

/// A scenario of three levels in scenes of their own, and its finish as the finish flow makes it.
class ResultScreen : public testing::Test {
protected:
    // An empty table leaves the default one in the save. With ads on, two waits are set to 0 so
    // that an interstitial may come at once: the first timer, which is part of the saved record,
    // and the interval, which belongs to the ad service and is therefore set in beforeStart.
    explicit ResultScreen(int finishPoints = 0, std::vector<LevelProgressStepData> table = {}, bool ads = false)
        : game({.save =
                    [=](PlayerProgress& record) {
                        record.TotalFinishPoints = finishPoints;
                        if (!table.empty())
                            record.LevelProgressSettingsData.Levels = table;
                        if (ads)
                            record.InterstitialTimerData.FirstTimer = 0;
                    },
                .beforeStart =
                    [ads] {
                        if (ads)
                            AdService::current().settings.interstitialInterval = 0;
                    },
                .interstitials = ads}) {}

    std::shared_ptr<ScenarioData> scenario(int progress, int levels = 3) {
        auto data = std::make_shared<ScenarioData>(
            ScenarioData{.ScenarioName = "Test run", .ScenarioNameUIKey = "Maps/one gridmap"});
        for (int i = 0; i < levels; ++i)
            data->_scenes.push_back("Test level " + std::to_string(i));
        // A test may finish several times, so a scene that an earlier call defined is left as it
        // is.
        for (const std::string& scene : data->_scenes)
            if (Scene::indexOf(scene) < 0)
                Scene::define(scene, [] {});
        // The progress is a zero-based index: 0 starts "Test level 0", and 2 of 3 levels starts
        // the last one.
        game.progress().RaceProgressData.GetRaceProgress("Test run").Progress = progress;
        return data;
    }

    /// Completes the level that the saved progress has reached, after which `stored` is saved if it is given.
    void finish(int progress, int levels = 3, std::optional<int> stored = {}) {
        ScenarioUtils::StartScenario(ScenarioArgs::Builder().WithScenarioData(scenario(progress, levels)).Build(), true,
                                     false);
        ScenarioUtils::CompleteLevel();
        // Written after the completion, so it replaces whatever number the completion stored and
        // the screen reads this one.
        if (stored)
            game.progress().RaceProgressData.GetRaceProgress("Test run").Progress = *stored;
        // Scaled time stands still before the screen shows, so the intro has to run on real time,
        // which is what the tests wait for.
        TimeManager::SetTimeScale(0);
        levels_().AddFinishPointsForRace();
        presenter().Show();
    }

    LevelProgressService& levels_() const { return *game.context().LevelProgressService; }
    ResultScreenPresenter& presenter() const { return *game.context().ResultScreenPresenter; }
    ResultScreenWindow& window() const { return *presenter()._window; }
    // Looks at the whole chain of parents, so a button inside a hidden panel counts as not shown.
    bool shown(const Ref<Button>& button) const { return button->object().isActiveInHierarchy(); }

    support::Game game;
};

TEST_F(ResultScreen, NamesTheStageAndOffersNextOrRestart) {
    // The index is zero-based and the line one-based: progress 0 reads 1/3 and progress 2 reads
    // 3/3. In the last row the second level is finished but 7 is stored, past the end of three
    // levels; the line stays at 3/3 and the screen offers a restart, as there is no level to go on
    // to.
    const struct {
        int progress;
        std::optional<int> stored;
        const char* line;
        bool next;
    } cases[] = {{0, {}, "Gridmap 1/3", true}, {2, {}, "Gridmap 3/3", false}, {1, 7, "Gridmap 3/3", false}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.line);
        finish(row.progress, 3, row.stored);
        game.runFrames(2);
        EXPECT_EQ(window()._levelInfoText->text(), row.line);
        EXPECT_EQ(shown(window()._nextButton), row.next);
        EXPECT_EQ(shown(window()._restartButton), !row.next);
        // The rows share one game and one screen, so it is closed before the next finish shows it
        // again.
        presenter().Close();
    }
}

TEST_F(ResultScreen, HomeRestoresTimeBeforeTheAdAndTheMenu) {
    support::AnalyticsWatch analytics;
    finish(0);
    game.run(introTime);
    click("Home");
    // finish() left the scale at 0; leaving the screen has to bring it back to 1, and this is
    // checked before the menu is waited for.
    EXPECT_EQ(TimeManager::GetTimeScale(), 1);
    EXPECT_FALSE(window().object().isActive());
    ASSERT_TRUE(game.reachScene("MainMenu"));
    EXPECT_THAT(analytics.take(), testing::Contains(R"(result_screen_ui_click Button="home")"));
    // The single point of this finish now counts as shown, so the bar would not play it a second
    // time.
    EXPECT_EQ(levels_().LastAnimatedFinishPoints, 1);
}

/// With an interstitial loaded and the pacer's first wait over.
class ResultScreenWithAds : public ResultScreen {
protected:
    ResultScreenWithAds() : ResultScreen(0, {}, true) {}
};

TEST_F(ResultScreenWithAds, GoingOnFromAFinishedMissionMayBringAnAdButOnlyOnce) {
    support::AnalyticsWatch analytics;
    finish(0);
    game.run(introTime);
    click("Next level");
    EXPECT_EQ(LocalAds::current().showing(), AdKind::Interstitial);
    ASSERT_TRUE(game.reachScene("Test level 1"));
    EXPECT_THAT(analytics.take(), testing::Contains(R"(Interstitial_trigger Shown="True" Source="finish_mission")"));
    // The ad has to be over before the second finish, or the check for no ad below would still see
    // this one.
    ASSERT_TRUE(game.runUntil([] { return LocalAds::current().showing() == AdKind::None; }, 60s));

    // Index 2 is the last of three levels, so the button to go on with is "Play again" and not
    // "Next level".
    finish(2);
    game.run(introTime);
    click("Play again");
    EXPECT_EQ(LocalAds::current().showing(), AdKind::None) << "the ad before spent the chance";
    // The trigger is reported even when no ad comes, with Shown telling the two cases apart.
    EXPECT_THAT(analytics.take(), testing::Contains(R"(Interstitial_trigger Shown="False" Source="finish_mission")"));
}

TEST_F(ResultScreen, NextLoadsTheNextLevelAndRestartTheLastOneAgain) {
    finish(0);
    game.run(introTime);
    click("Next level");
    ASSERT_TRUE(game.reachScene("Test level 1"));
    EXPECT_TRUE(GameAnalytics::IsChangingSceneFromResultScreen);

    finish(2);
    game.run(introTime);
    click("Play again");
    game.run(1s);
    ASSERT_TRUE(game.reachScene("Test level 2"));
    // The restart keeps index 2: it neither moves on to 3 nor goes back to the first level.
    EXPECT_EQ(game.session().ScenarioArgs->LevelIndex, 2);
}

TEST_F(ResultScreen, DoublePointsGrantWhatTheNextLevelNeedsOnce) {
    support::AnalyticsWatch analytics;
    // A tenth of a second lets the rewarded ad end well within the half second run after the
    // click.
    LocalAds::current().duration = 0.1f;
    finish(0);
    game.run(introTime);
    // The finish gave 1 point, which is level 2, and level 3 needs 1 more. The ad grants that one:
    // 2 points in all, level 3, read back from the stored progress as well as from the service.
    ASSERT_EQ(levels_().GetFinishPointsToNextLevel(), 1);
    click("x2 points");
    game.run(0.5s);
    EXPECT_EQ(levels_().GetCurrentLevel(), 3);
    EXPECT_EQ(game.storedProgress().TotalFinishPoints, 2);
    // With the button gone the points cannot be doubled twice for the same finish.
    EXPECT_FALSE(shown(window()._rewardedButton));
    const auto events = analytics.take();
    EXPECT_THAT(events, testing::Contains(R"(rewarded_call Source="result_screen")"));
    EXPECT_THAT(events, testing::Contains(R"(user_level Source="X2" level=3)"));
    EXPECT_TRUE(presenter()._introPlayer->IsPlaying());
}

TEST_F(ResultScreen, AFailedAdLeavesTheDoublePointsToTryAgain) {
    support::AnalyticsWatch analytics;
    finish(0);
    game.run(introTime);
    LocalAds::current().setLoadFailure("No fill");
    click("x2 points");
    game.runFrames(3);
    EXPECT_TRUE(window()._noAdPopup->isActive());
    // Level 2 comes from the finish alone; the failed ad added nothing.
    EXPECT_EQ(levels_().GetCurrentLevel(), 2);
    click("OK");
    game.runFrames(1);
    EXPECT_FALSE(window()._noAdPopup->isActive());
    EXPECT_TRUE(shown(window()._rewardedButton));
    EXPECT_THAT(analytics.take(), testing::IsSupersetOf({"OpenErrorPopup", "CloseErrorPopup"}));
}

/// A table whose second level takes three points, so that the first finish leaves two missing.
class ResultScreenOnAStiffTrack : public ResultScreen {
protected:
    ResultScreenOnAStiffTrack()
        : ResultScreen(0, {{2, 1, {.Type = RewardType::Car, .Car = 8}}, {3, 3, {.Type = RewardType::Car, .Car = 10}}}) {
    }
};

TEST_F(ResultScreenOnAStiffTrack, DoublePointsAddAllThatIsMissingAndNoneAtTheTop) {
    LocalAds::current().duration = 0.1f;
    finish(0);
    game.run(introTime);
    // The finish point is used up by level 2, so level 3 still needs its full 3. The ad grants all
    // 3, not just one more point, and the player stands at level 3, the last of the table, where
    // the points to the next level read 0.
    ASSERT_EQ(levels_().GetFinishPointsToNextLevel(), 3);
    click("x2 points");
    game.run(0.5s);
    EXPECT_EQ(levels_().GetCurrentLevel(), 3);
    EXPECT_EQ(levels_().GetFinishPointsToNextLevel(), 0);
    presenter().Close();

    finish(1);
    game.runFrames(2);
    EXPECT_FALSE(shown(window()._rewardedButton));
}

TEST_F(ResultScreen, PlaysTheLevelUpOnlyWhenTheLevelRose) {
    // The fourth step of the intro holds the level-up animator. It is marked optional, which is
    // why it can be left out when there is no rise to show.
    const Ref<Animator> levelUp = presenter()._introPlayer->_steps.at(3)._animator;
    ASSERT_TRUE(presenter()._introPlayer->_steps.at(3)._optional);
    finish(0);
    game.run(6s);
    EXPECT_TRUE(levelUp->isCurrent("Show"));
    presenter().Close();

    // The level rose, but the track has shown it already.
    levels_().AddFinishPointsForRace();
    levels_().LastAnimatedRewardLevelIndex = levels_().GetCurrentLevel();
    presenter().Show();
    game.run(6s);
    EXPECT_TRUE(levelUp->isCurrent("Hidden"));
}

TEST_F(ResultScreen, ShowsTheLevelLastShownWhileItsPanelComesIn) {
    // In the default table a level takes one point, so 12 points are level 13. Marking them as
    // shown makes 13 the number the bar starts from; the finish raises the level to 14, which the
    // bar reads once the intro has played.
    game.progress().TotalFinishPoints = 12;
    levels_().MarkLevelViewAnimated();
    const int shown = levels_().GetCurrentLevel();
    ASSERT_GT(shown, 1);
    finish(0);
    game.runFrames(1);
    const LevelView& bar = *presenter()._introPlayer->_levelView;
    EXPECT_EQ(bar._prevLevelText->text(), std::to_string(shown)) << "not the number the bar held before";
    game.run(introTime);
    EXPECT_EQ(bar._prevLevelText->text(), std::to_string(levels_().GetCurrentLevel()));
}

TEST_F(ResultScreen, TheRewardTrackAtTheTopLevelShowsWholeRowsOnEveryScreen) {
    support::startGraphicsForShots();
    for (const auto& [shape, size] : support::screenShapes) {
        Screen::setSize(size);
        // Far more points than the table asks for, so the level stops at the table's last one and
        // the finish below cannot raise it.
        game.progress().TotalFinishPoints = 1'000'000;
        levels_().MarkLevelViewAnimated();
        levels_().LastAnimatedRewardLevelIndex = levels_().GetCurrentLevel(); // It opens at its last reward.
        finish(0);
        game.run(6s);
        support::shootIfAsked(fmt::format("reward_track_top_{}", shape));

        const RewardListPresenter& list = *presenter()._rewardListPresenter;
        const ScrollView& view = *list._scroller->_scrollRect;
        // A vertical position of 0 is the lower end of the list, 1 the upper.
        EXPECT_NEAR(view.normalizedPosition().y, 0, 1e-3) << shape;
        const Rect shown = view.viewport->boundsIn(nullptr);
        int whole = 0;
        for (const auto& element : list.elements()) {
            const Rect row = element->object().require<RectTransform>().boundsIn(nullptr);
            // The height of the row that lies inside the viewport. A row from 90 to 190 in a
            // viewport from 100 to 400 gives min(190, 400) - max(90, 100) = 90 of 100, a cut row.
            // A row wholly outside gives a negative number, which the outer max turns into 0.
            const float inside = std::max(0.f, std::min(row.max.y, shown.max.y) - std::max(row.min.y, shown.min.y));
            // A row has to be either out of sight or wholly in it, with half a unit allowed for
            // rounding.
            EXPECT_TRUE(inside < 0.5f || inside > row.size().y - 0.5f)
                << shape << ": a row shows " << inside << " of " << row.size().y;
            whole += inside > 0.5f;
        }
        EXPECT_GE(whole, 3) << shape;
        EXPECT_GT(list.elements().back()->object().require<RectTransform>().boundsIn(nullptr).min.y, shown.min.y - 0.5f)
            << shape << ": the last reward is not in full view";
        presenter().Close();
    }
}

/// When pictures are asked for, frames of the intro are saved on three shapes of screen in both languages.
TEST_F(ResultScreen, FitsEveryScreenWhileItComesIn) {
    support::startGraphicsForShots();
    for (const auto& [shape, size] : support::screenShapes)
        for (const auto& [language, code] : support::screenLanguages) {
            Screen::setSize(size);
            qtx::Languages::SetLanguage(language);
            // Lets the layout take up the new size and language before the screen comes in.
            game.runFrames(2);
            finish(0);
            float shownFor = 0;
            for (const float at : {0.15f, 0.6f, 1.5f, 3.f, 3.6f, 4.f, 4.4f, 5.f}) {
                // The list holds moments since the screen opened, while run() takes a duration.
                // std::exchange hands back the moment before and stores the new one, so the runs
                // last 0.15, then 0.45, then 0.9 seconds and so on.
                game.run(support::Seconds(at - std::exchange(shownFor, at)));
                support::shootIfAsked(fmt::format("result_{}_{}_{:.2f}", shape, code, at));
            }
            EXPECT_THAT(support::misplacedTexts(), testing::IsEmpty()) << shape << " " << code;
            presenter().Close();
            // Without this the points would add up from pass to pass, and later shapes and
            // languages would show other levels than the first.
            game.progress().TotalFinishPoints = 0;
        }
}

} // namespace
} // namespace game
