/*
 * Checks when the game asks for a rating and what comes of the answer, first on the bare policy
 * and then through the pause menu. Saved counters and a count of shows in this run decide whether
 * the prompt may appear. Showing it raises the saved show count and clears the level starts that
 * led to it. The fixture starts with enough level starts saved that the first pause opens the
 * window; tests then tap stars through their toggles and look at the saved record, the opened
 * pages, the visible texts or the pixels.
 */
#include "engine/platform/device.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/toggle.hpp"
#include "game/progress/seven_day_reward.hpp"
#include "game/services/rate_us_service.hpp"
#include "game/services/rate_us_view.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/picture.hpp"

namespace game {
namespace {

using namespace engine;
using namespace support;

TEST(RateUsRule, AsksAtMostOnceARunAndThreeTimesAnInstall) {
    const RateUsEligibilityPolicy policy;
    struct Case {
        RateUsProgressData saved;
        int shownThisRun;
        bool asks;
    };
    // Five level starts or five unlocked cars are enough, four level starts are not. Two earlier
    // shows still allow a third, but three do not. A show in this run or a submitted rating blocks
    // the prompt whatever the counters say.
    const Case cases[] = {
        {{.LevelStartTriggerCount = 4}, 0, false},
        {{.LevelStartTriggerCount = 5}, 0, true},
        {{.ShowsCounter = 2, .LevelStartTriggerCount = 5}, 0, true},
        {{.ShowsCounter = 3, .LevelStartTriggerCount = 5}, 0, false},
        {{.LevelStartTriggerCount = 5}, 1, false},
        {{.IsRateSubmitted = true, .LevelStartTriggerCount = 9}, 0, false},
        {{.CarUnlockedTriggerCount = 5}, 0, true},
    };
    // Each case is copied because CanShowInGame changes the record it is given. Allows has to be
    // asked first, while the counters still hold their values.
    for (Case test : cases) {
        const RateUsData session{.SessionShowCounter = test.shownThisRun};
        EXPECT_EQ(policy.Allows(test.saved, session), test.asks) << test.saved.ShowsCounter;
        EXPECT_EQ(policy.CanShowInGame(test.saved, session), test.asks)
            << test.saved.ShowsCounter << " " << test.saved.LevelStartTriggerCount << " " << test.shownThisRun;
    }

    // Shows the difference between the two questions: Allows leaves the 5 alone, while a yes from
    // CanShowInGame spends it, so the same unlocks cannot bring up a second prompt.
    RateUsProgressData unlocks{.CarUnlockedTriggerCount = 5};
    EXPECT_TRUE(policy.Allows(unlocks, {}));
    EXPECT_EQ(unlocks.CarUnlockedTriggerCount, 5) << "asking changes nothing";
    EXPECT_TRUE(policy.CanShowInGame(unlocks, {}));
    EXPECT_EQ(unlocks.CarUnlockedTriggerCount, 0);
}

class RateUs : public testing::Test {
protected:
    RateUs() {
        game.run(1.5s);
        // The handler adds to the fixture's list, so a test can tell from its size how many pages
        // the game tried to open.
        std::vector<std::string>* opened = &urls;
        Device::urlOpened().add([opened](const std::string& url) { opened->push_back(url); });
    }

    // This is the live record and not a copy, so a test can also refill a counter through it in
    // the middle of a run.
    RateUsProgressData& record() const { return game.progress().RateUsProgressData; }
    RateUsView& view() const { return *game.context().RateUsService->_view; }
    // The menu is opened from the minimap, and the two frames let it and the prompt appear before
    // anything is looked up.
    void pause() {
        click("Minimap");
        game.runFrames(2);
    }
    void resume() {
        click("Resume");
        game.runFrames(2);
    }

    // Five is the lowest number of level starts that makes the policy say yes.
    Game game{{.scene = "one gridmap",
               .save = [](PlayerProgress& saved) { saved.RateUsProgressData.LevelStartTriggerCount = 5; }}};
    std::vector<std::string> urls;
};

TEST_F(RateUs, ThePauseMenuAsksOnceAndClosingSubmitsNothing) {
    pause();
    ASSERT_TRUE(isTextVisible("Enjoying the crashes?"));
    EXPECT_EQ(record().ShowsCounter, 1);
    EXPECT_EQ(record().LevelStartTriggerCount, 0);
    click("close");
    game.runFrames(2);
    EXPECT_FALSE(isTextVisible("Enjoying the crashes?"));
    EXPECT_FALSE(record().IsRateSubmitted);

    resume();
    // Refilled so that only the limit of one show a run can hold the prompt back: one show is
    // still below three, and nothing was submitted.
    record().LevelStartTriggerCount = 5;
    pause();
    EXPECT_FALSE(isTextVisible("Enjoying the crashes?"));
}

TEST(RateUsButton, ThePauseMenusStarIsThereOnlyWhileATapOnItWouldAsk) {
    const auto starShown = [] { return !Object::findAll<OpenRateUsButton>().empty(); };
    const auto pauseIn = [](Game& game) {
        startGraphicsForShots();
        game.run(1.5s);
        click("Minimap");
        game.runFrames(2);
    };
    {
        // Each game sits in a scope of its own, so one is gone before the next is built and the
        // count of shows in a run begins anew.
        Game game({.scene = "one gridmap"});
        pauseIn(game);
        shootIfAsked("pause_menu_without_star");
        EXPECT_FALSE(starShown()) << "too few levels yet";
    }
    {
        Game game({.scene = "one gridmap",
                   .save = [](PlayerProgress& saved) { saved.RateUsProgressData.LevelStartTriggerCount = 5; }});
        pauseIn(game);
        EXPECT_TRUE(isTextVisible("Enjoying the crashes?")) << "the menu asks by itself";
        // The prompt that has just opened used up this run's show, so a tap on the star could not
        // ask again.
        EXPECT_FALSE(starShown());
    }
    // The seven-day reward takes the moment the menu would have asked in, so the star offers the prompt instead.
    Game game({.scene = "one gridmap", .save = [](PlayerProgress& saved) {
                   saved.RateUsProgressData.LevelStartTriggerCount = 5;
                   saved.SevenDaysRewardSettingsData.Enabled = true;
               }});
    pauseIn(game);
    const SevenDayRewardWindow& sevenDays = *game.context().SevenDayRewardService->_window;
    ASSERT_TRUE(sevenDays.IsOpen());
    EXPECT_FALSE(isTextVisible("Enjoying the crashes?"));
    game.run(1s);
    click(sevenDays._closeButton->object());
    game.runFrames(2);
    ASSERT_FALSE(sevenDays.IsOpen());
    ASSERT_TRUE(starShown());
    shootIfAsked("pause_menu_with_star");
    // Asking through the star counts like asking from the menu: the saved shows go to 1 and the
    // star disappears.
    click("Rate us");
    game.run(1s);
    EXPECT_TRUE(isTextVisible("Enjoying the crashes?"));
    EXPECT_EQ(game.progress().RateUsProgressData.ShowsCounter, 1);
    EXPECT_FALSE(starShown()) << "once a run";
}

TEST_F(RateUs, TheStarsComeToRestSideBySideAndFilledUnderTheText) {
    startGraphics();
    pause();
    game.run(1.5s); // The window and every star in.
    shootIfAsked("rate_us_window");

    const Vec2 text = screenPoint(findOnScreen("Tap a star to rate the game."));
    const auto& stars = view()._stars;
    ASSERT_EQ(stars.size(), 5);
    std::vector<Vec2> centres;
    for (const Ref<RateUsStar>& star : stars)
        centres.push_back(screenPoint(*star->_self));
    for (std::size_t i = 0; i < centres.size(); ++i) {
        EXPECT_LT(centres[i].y, text.y - 20) << "star " << i << " is not below the text"; // Pixels run up.
        EXPECT_NEAR(centres[i].y, centres[0].y, 1) << "star " << i;
        if (i > 0) {
            EXPECT_GT(centres[i].x - centres[i - 1].x, 40) << "star " << i << " is not right of the one before";
        }
    }
    // The row is centred under the text.
    EXPECT_NEAR((centres.front().x + centres.back().x) / 2, text.x, 4);

    // The window holds every star as selected, and shows them so: filled in the accent, not hollow.
    const auto filled = [&] {
        const Image picture = takePicture();
        std::vector<bool> seen;
        for (const Vec2 centre : centres)
            seen.push_back(colorAt(picture, centre.x / picture.width, centre.y / picture.height).toColor().r > 0.6f);
        return seen;
    };
    EXPECT_THAT(filled(), testing::Each(true));
    // A tap on a star that is on switches its toggle off, yet the star ends up selected: the
    // second one leaves two filled and clears the three after it.
    view()._stars[1]->Toggle().setOn(false); // The second star, tapped.
    game.run(1s);
    EXPECT_THAT(filled(), testing::ElementsAre(true, true, false, false, false));
}

TEST_F(RateUs, ATapMeantForThePauseMenuDoesNotCloseTheWindowAsItFadesIn) {
    pause();
    // The same point is tapped twice. During the fade the tap does nothing; a second later it
    // lands on the backdrop and closes the window, and only then does the menu's button work.
    clickAt(screenPoint(findOnScreen("Main menu")));
    game.run(1s);
    EXPECT_TRUE(isTextVisible("Enjoying the crashes?"));

    clickAt(screenPoint(findOnScreen("Main menu"))); // The backdrop, now that the window is on show.
    game.runFrames(2);
    EXPECT_FALSE(isTextVisible("Enjoying the crashes?"));
    click("Main menu");
    EXPECT_TRUE(game.reachScene("MainMenu"));
}

TEST_F(RateUs, AGoodRatingIsSubmittedAtOnceAndOpensTheStoresPage) {
    pause();
    // This device has no store to review in, so the store's page opens instead.
    expectError("RequestReviewFlow failed: 1");
    // Index 3 stands for a rating of four. No OK is pressed: the rating is saved, the window goes
    // away and one page is opened.
    view()._stars[3]->Toggle().setOn(false); // The fourth star, tapped.
    game.run(0.5s);
    EXPECT_TRUE(record().IsRateSubmitted);
    EXPECT_FALSE(view()._root->isActive());
    EXPECT_EQ(view().selectedStarsCount(), 4);
    EXPECT_TRUE(view()._stars[3]->Toggle().isOn());
    EXPECT_FALSE(view()._stars[4]->Toggle().isOn());
    EXPECT_EQ(urls.size(), 1);
}

// All five stars start out selected, but that alone submits nothing. A rating of two is only held
// until OK, and then it is saved without opening the store's page.
TEST_F(RateUs, AnUntouchedWindowHoldsEveryStarAndALowRatingWaitsForOk) {
    pause();
    EXPECT_EQ(view().selectedStarsCount(), 5);
    view()._stars[1]->Toggle().setOn(false); // The second star, tapped.
    EXPECT_EQ(view().selectedStarsCount(), 2);
    EXPECT_FALSE(record().IsRateSubmitted);
    EXPECT_FALSE(view()._stars[2]->Toggle().isOn());
    click("OK");
    game.run(0.5s);
    EXPECT_TRUE(record().IsRateSubmitted);
    EXPECT_TRUE(urls.empty());
}

} // namespace
} // namespace game
