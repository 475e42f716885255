/*
 * Checks the rotation of time-limited events from the main menu through to the race that an event
 * starts. The fixture stores a rotation start some time before a fixed noon, so the elapsed time
 * decides which event runs. Three events take turns of 48 hours, which makes a full round 144
 * hours, while a fourth is listed without a date. Tests set the clock, open the window and compare
 * its rows as plain values; others begin an event and follow its start screen, its car and its
 * level into the loaded scene. The session and the analytics events then show what was really
 * started.
 */
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/services/local_ads.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "engine/ui/text/text.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/progress/time_limited_events_window.hpp"
#include "support/analytics_watch.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/picture.hpp"
#include "support/player_input.hpp"

namespace game {
namespace {

using namespace engine;
using support::click;
using support::Game;
using testing::Contains;
using testing::ElementsAre;

/// The clock of a test starts at noon on 1 June 2026.
const Instant testStart = Instant::fromDate(2026, 6, 1) + 12h;

// What a player sees of one event, copied out of the window so that whole rows can be compared at
// once.
struct Row {
    std::string name;
    std::string status; ///< Empty when it is not on show.
    bool locked;
    bool pressable;

    bool operator==(const Row&) const = default;
    // Lets a failed comparison print the row in words. The two flags come last as digits, so "01"
    // means not locked and pressable.
    friend std::ostream& operator<<(std::ostream& out, const Row& row) {
        return out << row.name << " [" << row.status << "] " << row.locked << row.pressable;
    }
};

/// The main menu of a player whose events began rotating `sinceStart` before the test's clock.
class EventWindow : public testing::Test {
protected:
    // The rotation start goes into the record first, so `save` can still change it along with the
    // rest. The second that runs afterwards gives the menu time to come up.
    explicit EventWindow(Duration sinceStart = 1h, std::function<void(PlayerProgress&)> save = {})
        : game({.scene = "MainMenu", .save = [=](PlayerProgress& record) {
                    TimeLimitedEventsData::SetRotationStartUtc(record, testStart - sinceStart);
                    if (save)
                        save(record);
                }}) {
        LocalAds::current().duration = 0.1f;
        game.run(1s);
    }

    // Inactive objects are included because the window is switched off while closed, and tests
    // look at it then too.
    TimeLimitedEventsWindow& window() const { return *Object::findAny<TimeLimitedEventsWindow>(Inactive::Include); }
    std::vector<Row> rows() const {
        std::vector<Row> shown;
        for (const auto& row : window().rows()) {
            // A hidden label may still hold an old text, so its words count only while its object
            // is active.
            const Text& status = *row->_durationText;
            shown.push_back({row->_levelNameText->text(), status.object().isActive() ? status.text() : "",
                             row->_lock->isActive(), row->_beginButton->isInteractable()});
        }
        return shown;
    }
    const TimeLimitedEventViewElement& row(int index) const { return *window().rows().at(index); }
    /// With the clock at `now`, give or take the half second in which the test reads the rows: a time on show is cut
    /// to whole seconds.
    void open(Instant now = testStart) {
        // Half a second early, so that a wait of 47 hours still has a little over 47 hours left
        // when it is read and is not cut to 46:59:59.
        WallClock::set(now - 500ms);
        click("Events");
        game.runFrames(2);
    }
    // Finds the words inside a longer text as well, where the label holds more than the words
    // asked for.
    static bool shows(std::string_view words) {
        return std::ranges::any_of(support::visibleTexts(),
                                   [&](const std::string& text) { return text.find(words) != std::string::npos; });
    }

    Game game;
    support::AnalyticsWatch analytics;
};

// From 24 hours on the days are split off, so 47h reads as 1 day and 23 hours. Time already past
// reads as zero, and so does a last fraction of a second, because parts are cut and not rounded.
TEST(EventTimes, ReadInDaysOnlyFromADay) {
    const struct {
        Duration remaining;
        const char* text;
    } cases[] = {{59s, "00:00:59"}, {5h + 3min + 9s, "05:03:09"}, {47h, "1 DAYS 23:00:00"},
                 {-5s, "00:00:00"}, {24h, "1 DAYS 00:00:00"},     {Duration(9'999'999), "00:00:00"}};
    for (const auto& row : cases)
        EXPECT_EQ(TimeLimitedEventViewElement::FormatRemaining(row.remaining), row.text);
}

// One hour into the first turn: the second event starts at 48h, 47 hours away, and the third at
// 96h, 95 hours away, which reads as 3 days and 23 hours.
TEST_F(EventWindow, ListEveryEventWithWhenItComes) {
    open();
    EXPECT_THAT(rows(), ElementsAre(Row{"SURVIVAL RUN", "", false, true},
                                    Row{"OFF-ROAD", "STARTS IN 1 DAYS 23:00:00", true, false},
                                    Row{"CRAZY DRIVER", "STARTS IN 3 DAYS 23:00:00", true, false},
                                    Row{"HEAVY DELIVERY", "COMING SOON", true, false}));
    EXPECT_EQ(row(0)._levelText->text(), "0/25 STAGE");
    EXPECT_TRUE(row(0)._goText->isActive());
    EXPECT_FALSE(row(1)._goText->isActive());
    for (const auto& shown : window().rows())
        EXPECT_TRUE(shown->_eventImage->sprite()) << shown->_levelNameText->text() << " has no picture";

    // It counts down by the second, each part cut to whole seconds.
    game.run(1.05s);
    // The window opened with just under 47h and half a second to go; 1.05 s later a little less
    // than 47h is left, which is cut to 22:59:59 after the day.
    EXPECT_EQ(row(1)._durationText->text(), "STARTS IN 1 DAYS 22:59:59");
}

class EventsNearTheTurn : public EventWindow {
protected:
    EventsNearTheTurn() : EventWindow(48h - 3s) {}
};

// The window stays open across the turn, so its rows must change by themselves. Half a second
// after the turn the first event is almost 96 hours away, since the two others come before it.
TEST_F(EventsNearTheTurn, TheNextRowOpensWhenTheRunningEventEnds) {
    open();
    EXPECT_EQ(rows()[1], (Row{"OFF-ROAD", "STARTS IN 00:00:03", true, false}));
    game.run(4s);
    EXPECT_EQ(rows()[0], (Row{"SURVIVAL RUN", "STARTS IN 3 DAYS 23:59:59", true, false}));
    EXPECT_EQ(rows()[1], (Row{"OFF-ROAD", "", false, true}));
}

class EventsSwitchedOff : public EventWindow {
protected:
    EventsSwitchedOff()
        : EventWindow(1h, [](PlayerProgress& record) { record.TimeLimitedEventsData.IsEnabled = false; }) {}
};

TEST_F(EventsSwitchedOff, HideTheButtonAndListNothing) {
    EXPECT_FALSE(support::isTextVisible("Events"));
    // Opened directly, because there is no button to click.
    window().OpenWindow();
    game.runFrames(1);
    EXPECT_TRUE(window().rows().empty());
}

class EventsForAnOldHand : public EventWindow {
protected:
    // The car of the first event is a reward of level 15.
    EventsForAnOldHand() : EventWindow(1h, [](PlayerProgress& record) { record.TotalFinishPoints = 100; }) {}

    /// Opens the window and begins the first row's event, which brings up its start screen.
    void beginTheFirstEvent() {
        open();
        click(row(0)._beginButton->object());
        game.runFrames(1);
    }
};

// Follows one event from its row to the race. The progress of 4 finished levels has to arrive as
// level index 4, and the event's car has to replace the player's own.
TEST_F(EventsForAnOldHand, BeginInTheirOwnCarAndOrder) {
    game.progress().RaceProgressData.GetRaceProgress("EndlesRace2Bots").Progress = 4;
    beginTheFirstEvent();
    // The list gives way to the start screen instead of staying open behind it.
    EXPECT_FALSE(window().object().isActive());
    EXPECT_TRUE(support::isTextVisible("SURVIVAL RUN"));
    EXPECT_TRUE(shows("PLAY"));
    support::shootIfAsked("event start screen");
    EXPECT_THAT(analytics.take(),
                Contains(R"(TLE_pre_start_screen Action="show" TLE_name="EndlesRace2Bots" Button="null")"));

    // The word on the car's tile is part of it: pressing it starts the event.
    click("PLAY");
    ASSERT_TRUE(game.reachScene("EndlesRace2Bots")) << "the event's race";
    const SessionData& session = game.session();
    ASSERT_TRUE(session.ScenarioArgs);
    EXPECT_TRUE(session.ScenarioArgs->TimeLimitedEvent);
    EXPECT_EQ(session.CurCar, 37);
    EXPECT_EQ(session.ScenarioArgs->PlayerCarOverride, 37);
    // The event's fifth level is its order's fifth entry.
    EXPECT_EQ(session.ScenarioArgs->LevelIndex, 4);
    const auto events = analytics.take();
    EXPECT_THAT(events, Contains(R"(TLE_pre_start_screen Action="close" TLE_name="EndlesRace2Bots" Button="play")"));
    // Analytics count levels from 1, so index 4 is reported as road 5.
    EXPECT_THAT(events, Contains(testing::HasSubstr(R"(Mode="TLE" Location="EndlesRace2Bots" Road="5")")));
    EXPECT_FALSE(shows("PLAY"));
}

// The event's car belongs to one run and must not overwrite the player's choice. Car 8 is
// selected, the event drives car 37, and a scenario begun after returning to the menu must drive
// car 8 again.
TEST_F(EventsForAnOldHand, LendTheirCarOnlyForTheEventsRun) {
    game.progress().SelectedCar = 8;
    beginTheFirstEvent();
    click("PLAY");
    ASSERT_TRUE(game.reachScene("EndlesRace2Bots"));
    EXPECT_EQ(game.session().CurCar, 37);
    game.run(0.5s);
    // Leaves the race through the pause menu, as a player would.
    support::press(game, Key::Escape);
    click("Main menu");
    ASSERT_TRUE(game.reachScene("MainMenu"));
    game.run(0.5s);
    // The menu shows the player's own car, and a scenario started from it is driven in that one.
    click("Scenarios");
    game.runFrames(2);
    click("EndlesCity card");
    ASSERT_TRUE(game.reachScene("EndlesCity"));
    EXPECT_EQ(game.session().CurCar, 8);
}

// 72 hours is the middle of the second turn, which lasts from 48h to 96h, so the second row is the
// running one.
class EventsOffRoad : public EventWindow {
protected:
    EventsOffRoad() : EventWindow(72h) {}
};

// The same tile is pressed twice. After a failed ad the offer stays and no race is prepared; after
// an ad that plays, car 57 is unlocked and the race begins at once.
TEST_F(EventsOffRoad, UnlockTheirCarByAnAdOnTheStartScreen) {
    open();
    click(row(1)._beginButton->object());
    game.runFrames(1);
    EXPECT_TRUE(support::isTextVisible("OFF-ROAD"));
    EXPECT_TRUE(shows("GET NOW"));

    LocalAds::current().setLoadFailure("No fill");
    click("Event car");
    game.run(0.5s);
    EXPECT_TRUE(shows("GET NOW"));
    EXPECT_FALSE(game.session().ScenarioArgs);

    LocalAds::current().setLoadFailure("");
    click("Event car");
    ASSERT_TRUE(game.reachScene("Michigan_OffRoad"));
    EXPECT_THAT(game.progress().UnlockedCars, ElementsAre(57));
    ASSERT_TRUE(game.session().ScenarioArgs);
    EXPECT_EQ(game.session().CurCar, 57);
    const auto events = analytics.take();
    EXPECT_THAT(events, Contains(testing::HasSubstr(R"(OpenCar ModelCar=)")));
    // The start screen reports "reward" when an ad opened the way, and "play" when the car was
    // already there.
    EXPECT_THAT(events, Contains(R"(TLE_pre_start_screen Action="close" TLE_name="Michigan_OffRoad" Button="reward")"));
}

// Leaving must drop the event completely: no scenario is left in the session, so a later race is
// not taken for the event.
TEST_F(EventsOffRoad, CloseFromTheStartScreenBackToTheMenu) {
    open();
    click(row(1)._beginButton->object());
    game.runFrames(1);
    click("Close event");
    game.runFrames(1);
    EXPECT_FALSE(support::isTextVisible("OFF-ROAD"));
    EXPECT_FALSE(window().object().isActive());
    EXPECT_FALSE(game.session().ScenarioArgs);
    EXPECT_THAT(analytics.take(),
                Contains(R"(TLE_pre_start_screen Action="close" TLE_name="Michigan_OffRoad" Button="exit")"));
}

// The clock is 719 hours before the first turn, which reads as 29 days and 23 hours. A negative
// elapsed time must not wrap round into a running event; the later ones follow two days apart.
TEST_F(EventWindow, AClockSetBackShowsEveryEventAheadAndCrashesNothing) {
    open(testStart - 30 * 24h);
    EXPECT_THAT(rows(), ElementsAre(Row{"SURVIVAL RUN", "STARTS IN 29 DAYS 23:00:00", true, false},
                                    Row{"OFF-ROAD", "STARTS IN 31 DAYS 23:00:00", true, false},
                                    Row{"CRAZY DRIVER", "STARTS IN 33 DAYS 23:00:00", true, false},
                                    Row{"HEAVY DELIVERY", "COMING SOON", true, false}));
}

} // namespace
} // namespace game

namespace game {
namespace {

// An event has its own order of levels, separate from the order of the scenes. Scenes named by
// their number show which one the order picked.
TEST_F(EventsForAnOldHand, PlayTheirLevelsInTheEventsOrder) {
    auto scenario = std::make_shared<ScenarioData>(
        ScenarioData{.ScenarioName = "EndlesRace2Bots", .LocationAnalyticsName = "EndlesRace2Bots"});
    // The name is added to the scenario and defined as an empty scene in one step, so all 25
    // entries can be loaded.
    for (int level = 0; level < 25; ++level)
        Scene::define(scenario->_scenes.emplace_back(fmt::format("Survival {}", level)), [] {});
    // Put in place before the window is opened, so that the event begins with these scenes.
    window()._scenarios.front() = scenario;
    game.progress().RaceProgressData.GetRaceProgress("EndlesRace2Bots").Progress = 4;
    beginTheFirstEvent();
    click("Event car");
    // The fifth level of the event is the scene's sixteenth.
    ASSERT_TRUE(game.reachScene("Survival 15"));
    EXPECT_EQ(game.session().CurCar, 37);
}

} // namespace
} // namespace game

namespace game {
namespace {

class EventsForDevelopers : public EventWindow {
protected:
    // Set after the base class has brought up the menu, which is early enough because the window
    // is opened later, by the test.
    EventsForDevelopers() { Device::info().isDevelopmentBuild = true; }
};

// Skipping brings the second event on at once. The first then has to wait for the two others, 2 ×
// 48 hours or 4 days.
TEST_F(EventsForDevelopers, SkipTheRunningEvent) {
    open();
    ASSERT_TRUE(support::isTextVisible("Skip the running event"));
    click("Skip the running event");
    game.runFrames(1);
    EXPECT_EQ(rows()[0], (Row{"SURVIVAL RUN", "STARTS IN 4 DAYS 00:00:00", true, false}));
    EXPECT_EQ(rows()[1], (Row{"OFF-ROAD", "", false, true}));
}

// The counterpart on an ordinary build: the same window, opened the same way, must not offer the
// skip.
TEST_F(EventWindow, HideTheSkipFromPlayers) {
    open();
    EXPECT_FALSE(support::isTextVisible("Skip the running event"));
}

} // namespace
} // namespace game
