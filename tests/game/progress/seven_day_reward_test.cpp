/*
 * Runs a whole game with the seven-day reward switched on or off in its save, then moves the wall
 * clock by hand to see which days can be claimed or skipped. The fixture fills the player's record
 * while the game is being built, because the service reads its settings and progress from there.
 * The tests click buttons by their words or call the service directly, then compare the window's
 * cells and its one button with the stored progress and the analytics events. A clock change shows
 * in the window only after a frame has run, so the two are done together.
 */
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/platform/services/local_ads.hpp"
#include "engine/ui/text/text.hpp"
#include "game/progress/seven_day_reward.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/save/player_progress_service.hpp"
#include "support/analytics_watch.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/picture.hpp"

namespace game {
namespace {

using namespace engine;
using support::click;
using support::Game;
using testing::ElementsAre;
using testing::IsEmpty;
using State = ProgressCell::ProgressState;

constexpr int tank = SevenDayRewardService::TANK_CAR_ID;
constexpr float adTime = 0.1f; // Real seconds that a rewarded ad plays.

/// 1 June 2026 at the given time of day, UTC.
Instant juneFirst(std::chrono::seconds timeOfDay) {
    // Offsets may leave the day: 24h is midnight at the start of 2 June, and -72h is 29 May.
    return Instant::fromDate(2026, 6, 1) + timeOfDay;
}

class SevenDayReward : public testing::Test {
protected:
    // The switch is written before `save` runs, so a derived fixture can add to the record or
    // override it. Both are captured by value, so the callback does not depend on the
    // constructor's parameters.
    explicit SevenDayReward(bool enabled = true, std::function<void(PlayerProgress&)> save = {})
        : game({.save =
                    [=](PlayerProgress& record) {
                        record.SevenDaysRewardSettingsData.Enabled = enabled;
                        if (save)
                            save(record);
                    },
                .dataFolder = folder.path()}) {
        LocalAds::current().duration = adTime;
    }

    SevenDayRewardService& service() const { return *game.context().SevenDayRewardService; }
    SevenDayRewardWindow& window() const { return *service()._window; }
    bool isOpen() const { return window().IsOpen(); }
    std::vector<State> cells() const {
        std::vector<State> states;
        for (const auto& cell : window()._cells)
            states.push_back(cell->state());
        return states;
    }
    // Exactly one entry is wanted: a tank granted twice would fail here just like one never
    // granted.
    bool tankUnlocked() const { return std::ranges::count(game.progress().UnlockedCars, tank) == 1; }
    /// What the window's one button is now.
    std::string button() const {
        // The first active button in the order claim, skip, timer gives the answer. A running wait
        // answers with its own text, such as "02:00".
        if (window()._claimButton->object().isActive())
            return "claim";
        if (window()._skipDayButton->object().isActive())
            return "skip";
        if (window()._timerButton->object().isActive())
            return window()._timerButton->_cooldownText->text();
        return "none";
    }
    /// Sets the clock, and lets a frame notice it.
    void at(Instant instant) {
        WallClock::set(instant);
        game.runFrames(1);
    }
    // Runs for twice the length of an ad, 0.2 s, so that the ad has ended and its result has
    // reached the service. The window must be open with the skip on show.
    void skipByAd() {
        click("Open the next day");
        game.run(support::Seconds(2 * adTime));
    }

    // Declared before the game, whose construction needs the path. Members are destroyed in
    // reverse order, so the folder also outlives the game that saves into it.
    support::TemporaryFolder folder;
    Game game;
    support::AnalyticsWatch analytics;
};

class SevenDayRewardOff : public SevenDayReward {
protected:
    SevenDayRewardOff() : SevenDayReward(false) {}
};

// Tries both ways in: asking the service directly, and bringing up the pause menu, which does open
// the window when the reward is on.
TEST_F(SevenDayRewardOff, NeverShows) {
    EXPECT_FALSE(service().IsFeatureEnabled());
    EXPECT_FALSE(service().TryShowAutoPopup("pause"));
    Object& pause = Resources::prefab("MainMenuCanvas").instantiate();
    pause.setActive(true);
    game.runFrames(2);
    EXPECT_FALSE(isOpen());
}

// A tank already won must stay in the garage after the reward is switched off, or the player would
// lose sight of a car they own.
TEST(SevenDayRewardGarage, ShowsTheTankOnlyWhileTheRewardIsOnOrHasGivenItAndLockedUntilThen) {
    const struct {
        bool enabled;
        std::vector<int> unlocked;
        bool shown;
    } cases[] = {{false, {}, false}, {true, {}, true}, {false, {tank}, true}};
    for (const auto& row : cases) {
        // A new game for each row, since the record can be filled this way only while the game is
        // being built.
        Game game({.scene = "MainMenu", .save = [&](PlayerProgress& record) {
                       record.SevenDaysRewardSettingsData.Enabled = row.enabled;
                       record.UnlockedCars = row.unlocked;
                       record.TotalFinishPoints = 1'000'000; // Every map is open.
                   }});
        game.run(1s);
        click("one gridmap");
        game.runFrames(2);
        const CarData& car = game.context().CarsData->GetCarData(tank);
        // Inactive objects are included because the first row expects a hidden tile: it must exist
        // and be switched off, not be missing.
        const Object* tile = Object::findByName(car.GetCarFullName(), Inactive::Include);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->isActive(), row.shown) << row.enabled;
        EXPECT_EQ(tile->transform().find("Ad lock")->object().isActive(), row.unlocked.empty()) << row.enabled;
    }
}

TEST_F(SevenDayReward, TheFirstDayIsReadyAndThePauseMenuOffersIt) {
    Object& pause = Resources::prefab("MainMenuCanvas").instantiate();
    pause.setActive(true);
    game.runFrames(2);
    EXPECT_TRUE(isOpen());
    EXPECT_THAT(analytics.take(), testing::Contains(R"(Open7DaysPopup Source="pause")"));
    EXPECT_THAT(cells(), ElementsAre(State::ReadyForClaim, State::NotReadyForClaim, State::NotReadyForClaim,
                                     State::NotReadyForClaim, State::NotReadyForClaim, State::NotReadyForClaim,
                                     State::NotReadyForClaim));
    // With nothing claimed and the first day ready, the mask takes entry 1 of its widths, not
    // entry 0.
    EXPECT_FLOAT_EQ(window()._maskRect->size().x, window()._maskWidths[1]);
    // Cells count from 0 and their labels from 1, so cell 2 reads "3 DAY".
    EXPECT_EQ(window()._cells[2]->_daysText.front()->text(), "3 DAY");
    EXPECT_EQ(button(), "claim");
}

// The window opens over a menu that the player may already be about to tap. The same point is
// tapped twice: one frame after opening it must do nothing, a second later it closes the window.
TEST_F(SevenDayReward, ATapMeantForThePauseMenuAsTheWindowOpensLeavesItOpen) {
    support::startGraphicsForShots();
    Object& pause = Resources::prefab("MainMenuCanvas").instantiate();
    pause.setActive(true);
    game.runFrames(1);
    ASSERT_TRUE(isOpen());
    // Kept as a point on the screen, so that both taps land on the same spot whatever covers the
    // button by then.
    const Vec2 mainMenu = support::screenPoint(support::findOnScreen("Main menu"));
    support::clickAt(mainMenu);
    game.runFrames(2);
    EXPECT_TRUE(isOpen());

    game.run(1s);
    support::shootIfAsked("seven_day_over_pause");
    support::clickAt(mainMenu); // Now that the window has been seen, a tap there is meant for it.
    game.runFrames(2);
    EXPECT_FALSE(isOpen());
}

// Opens the seven cells as claim, skip, claim and four more skips, and checks that the last one
// grants the tank once and ends the reward for good.
TEST_F(SevenDayReward, GivesTheTankAfterAWeekOfClaimsAndSkipsAcrossMidnight) {
    std::vector<int> granted;
    service().OnTankGranted.add([&] { granted.push_back(tank); });
    const CarData& car = game.context().CarsData->GetCarData(tank);
    EXPECT_FALSE(CarUnlockResolver::IsCarUnlocked(car, game.progress().UnlockedCars)) << "it is the reward";
    // One minute before midnight, so that the two-minute wait after the first skip runs over into
    // the next day.
    at(juneFirst(23h + 59min));
    service().ShowWindow("test");
    click("Claim");
    game.runFrames(1);
    EXPECT_THAT(analytics.take(), testing::Contains(R"(SevenDaysReward Action="claim")"));
    EXPECT_EQ(service().UnlockedCellsCount(), 1);
    EXPECT_FALSE(service().CanClaimToday());
    EXPECT_EQ(game.storedProgress().SevenDaysRewardProgressData.UnlockedCellsCount, 1);

    // A skip counts as that day's claim; the next skip waits two minutes.
    EXPECT_EQ(button(), "skip");
    skipByAd();
    EXPECT_EQ(service().UnlockedCellsCount(), 2);
    EXPECT_EQ(button(), "02:00");
    // 61 seconds before the end must carry into minutes and read 01:01.
    at(*service().TryGetSkipCooldownEndUtc() - 61s);
    EXPECT_EQ(button(), "01:01");

    // A minute later it is 2 June: a day's claim comes first again, once the window opens anew.
    at(juneFirst(24h));
    EXPECT_TRUE(service().CanClaimToday());
    service().HideWindow();
    service().ShowWindow("test");
    EXPECT_EQ(button(), "claim");
    click("Claim");
    game.runFrames(1);
    // The two minutes since the last skip are not over yet.
    EXPECT_THAT(button(), testing::MatchesRegex("01:0[0-9]"));
    at(juneFirst(24h + 2min));
    EXPECT_EQ(button(), "skip");

    // Three cells are open by now, so four ads open cells 4 to 7. Moving on two minutes after each
    // lets the wait run out, otherwise the next click would find no skip button.
    for (int cell = 4; cell <= 7; ++cell) {
        skipByAd();
        at(WallClock::now() + 2min);
    }
    EXPECT_EQ(service().UnlockedCellsCount(), 7);
    EXPECT_TRUE(tankUnlocked());
    // The event adds one entry each time it fires, so a single entry shows that it fired once.
    EXPECT_THAT(granted, ElementsAre(tank));
    EXPECT_FALSE(isOpen());
    EXPECT_FALSE(service().IsFeatureEnabled());
    EXPECT_TRUE(CarUnlockResolver::IsCarUnlocked(car, game.progress().UnlockedCars));
    EXPECT_THAT(analytics.take(), testing::Contains(fmt::format(R"(OpenCar ModelCar="{}" Action="7DaysReward")",
                                                                car.GetCarNameForAnalytics())));

    // Two days later there would be a new day to claim, yet neither the popup nor a direct call
    // may open the window again.
    at(juneFirst(72h));
    EXPECT_FALSE(service().TryShowAutoPopup("pause"));
    service().ShowWindow("test");
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(game.storedProgress().UnlockedCars == std::vector{tank});
}

// An ad that fails to load must cost the player nothing: the count stays at 1 and no wait begins,
// so the skip is offered again as soon as the message is closed.
TEST_F(SevenDayReward, AFailedAdOpensNothingAndSaysSo) {
    at(juneFirst(10h));
    service().ShowWindow("test");
    click("Claim");
    game.runFrames(1);
    LocalAds::current().setLoadFailure("No fill");
    skipByAd();
    EXPECT_EQ(service().UnlockedCellsCount(), 1);
    EXPECT_TRUE(window()._noAdWindow->isActive());
    EXPECT_THAT(analytics.take(), testing::Contains("OpenErrorPopup"));
    click("OK");
    game.runFrames(1);
    EXPECT_FALSE(window()._noAdWindow->isActive());
    EXPECT_EQ(button(), "skip");
}

// Setting the clock back must not win a second claim. With the last claim on 1 June and the clock
// on 29 May, claim and skip are both refused and the timer rests at 00:00; on 2 June claiming
// works again.
TEST_F(SevenDayReward, AClockSetBackWaitsForTheDayOfTheLastClaim) {
    at(juneFirst(12h));
    service().Claim();
    at(juneFirst(-72h));
    EXPECT_FALSE(service().CanClaimToday());
    EXPECT_FALSE(service().CanSkipDay());
    EXPECT_FALSE(service().TryShowAutoPopup("pause"));
    service().ShowWindow("test");
    game.runFrames(2);
    EXPECT_EQ(button(), "00:00");
    EXPECT_EQ(service().UnlockedCellsCount(), 1);
    at(juneFirst(24h));
    EXPECT_TRUE(service().CanClaimToday());
}

class SevenDayRewardRecords : public SevenDayReward {
protected:
    SevenDayRewardRecords()
        : SevenDayReward(true, [](PlayerProgress& record) {
              // Without a zone, which reads as UTC, and before today.
              record.SevenDaysRewardProgressData = {.UnlockedCellsCount = 3,
                                                    .LastClaimUtcString = "2026-05-31 22:00:00",
                                                    .SkipCooldownEndUtcString = "not a time"};
          }) {}
};

// The clock stands at 01:00 UTC on 1 June and the stored claim at 22:00 the day before, so today
// is still open. Read in a zone three hours behind UTC, that claim would fall on 1 June and block
// it. The unreadable end of the wait must not hold back the skip.
TEST_F(SevenDayRewardRecords, ReadTimesWithoutAZoneAndTakeUnreadableOnesAsNever) {
    at(juneFirst(1h));
    EXPECT_FALSE(service().HasClaimedToday());
    EXPECT_TRUE(service().CanClaimToday());
    service().Claim();
    EXPECT_TRUE(service().CanSkipDay());
    EXPECT_EQ(service().UnlockedCellsCount(), 4);
}

class SevenDayRewardWithTank : public SevenDayReward {
protected:
    SevenDayRewardWithTank() : SevenDayReward(true, [](PlayerProgress& record) { record.UnlockedCars = {tank}; }) {}
};

// The unlocked car alone decides that the reward is complete, even with the switch on and no cell
// opened. A claim then changes nothing, and the count stays at 0.
TEST_F(SevenDayRewardWithTank, IsOverOnceTheTankIsUnlockedAnyOtherWay) {
    EXPECT_FALSE(service().IsFeatureEnabled());
    EXPECT_TRUE(service().IsRewardCompleted());
    EXPECT_FALSE(service().TryShowAutoPopup("pause"));
    service().Claim();
    EXPECT_EQ(service().UnlockedCellsCount(), 0);
}

// Spawns a bare service with no window and initialises it by hand with the game's own record. It
// may log its error, but must neither crash nor count a claim that the player could not see.
TEST(SevenDayRewardWithoutWindow, StaysSilent) {
    Game game({.save = [](PlayerProgress& record) { record.SevenDaysRewardSettingsData.Enabled = true; }});
    PlayerProgress& record = game.progress();
    // Announced before the service is spawned, so that the message is already expected when it
    // comes.
    support::expectError("[SevenDayRewardService] Window reference is missing.");
    auto& service = support::spawn<SevenDayRewardService>();
    service.Initialize(record.SevenDaysRewardProgressData, record.SevenDaysRewardSettingsData,
                       *game.context().PlayerProgressService);
    EXPECT_FALSE(service.TryShowAutoPopup("pause"));
    service.Claim();
    service.ShowWindow("pause");
    EXPECT_EQ(record.SevenDaysRewardProgressData.UnlockedCellsCount, 0);
}

} // namespace
} // namespace game
