#include "content/maps/scenarios/accident.hpp"
#include "content/maps/scenarios/bot_races.hpp"
#include "content/maps/scenarios/off_road.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/controls/button.hpp"
#include "game/modes/challenges/move_position.hpp"
#include "game/modes/road/race.hpp"
#include "game/modes/road/race_bots.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_content.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/progress/time_limited_events_window.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/save/time_limited_events_data.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "support/course_driver.hpp"
#include "support/interface.hpp"
#include "support/scenario_game.hpp"

namespace game {
namespace {

using namespace engine;
using namespace support;

/// The way ahead of the car, straight on.
std::vector<Vec3> straightOn(float metres) {
    const Transform& car = gameplayManager::instance->car->transform();
    return {car.position(), car.position() + car.forward() * metres};
}

/// Along the course of the event's first level.
std::vector<Vec3> firstCourse() {
    const content::Route line = content::off_road::courseLine(content::off_road::levelAt(0));
    std::vector<Vec3> points;
    for (float along = 0; along < line.length(); along += 10)
        points.push_back(line.at(along).position);
    points.push_back(line.at(line.length()).position);
    return points;
}

struct EventPlay {
    std::string name;
    int row;              ///< In the events window.
    Duration sinceStart;  ///< Of the rotation, for the event to be running now.
    std::string scenario; ///< Its progress.
    std::string scene;
    int car;
    bool flight;                            ///< Its levels open with one, to be skipped.
    std::function<std::vector<Vec3>()> way; ///< Of its first level, as the car stands at the start.
    float pace;                             ///< Metres a second.
    Seconds wait;                           ///< Before driving off.
    std::function<int()> playedLevel;       ///< The scene's level that is being played.
};

int switchedLevel() {
    return Object::findAny<ScenarioContentSwitcher>()->_levelIndex;
}

const EventPlay events[] = {
    {"SURVIVAL RUN",
     0,
     1h,
     content::bot_races::packSceneName,
     content::bot_races::packSceneName,
     37,
     false,
     [] { return straightOn(1200); },
     60,
     {},
     [] { return Object::findAny<RaceScenarioEnteryPoint>()->level(); }},
    {"OFF-ROAD",
     1,
     72h,
     content::off_road::sceneName,
     content::off_road::sceneName,
     57,
     true,
     &firstCourse,
     10,
     {},
     &switchedLevel},
    // Its first reckless driver has gone by within 8 s.
    {"CRAZY DRIVER", 2, 120h, "Accident Scenario_Crazy Driver", content::accident::sceneName, 66, false,
     [] { return straightOn(400); }, 60, 8s, &switchedLevel},
};

/// Each event, while it runs, from the menu's events window: its next level is played to the result screen, and the
/// next play is the next level of the event's own order.
TEST(EventPlay, EachEventPlaysItsLevelsInItsOwnOrder) {
    for (const EventPlay& event : events) {
        SCOPED_TRACE(event.name);
        GameOptions options = atLevel(event.scenario, 0);
        options.save = [save = options.save, &event](PlayerProgress& record) {
            save(record);
            record.UnlockedCars.push_back(event.car);
            TimeLimitedEventsData::SetRotationStartUtc(record, WallClock::now() - event.sinceStart);
        };
        Game game(options);
        game.run(1s);
        click("Events");
        game.runFrames(2);
        const auto& window = *Object::findAny<TimeLimitedEventsWindow>(Inactive::Include);
        click(window.rows().at(event.row)->_beginButton->object());
        game.runFrames(1);
        ASSERT_TRUE(isTextVisible(event.name)) << "its start screen";
        click("Event car");
        ASSERT_TRUE(game.reachScene(event.scene));
        game.run(0.3s);
        if (event.flight) {
            ASSERT_TRUE(isTextVisible("Skip"));
            click("Skip");
        }
        game.run(0.5s);
        const auto& order = game.progress().TimeLimitedEventsData.Events.at(event.row).LevelsOrder;
        EXPECT_EQ(game.session().CurCar, event.car);
        EXPECT_EQ(game.session().ScenarioArgs->LevelIndex, 0);
        EXPECT_EQ(event.playedLevel(), order[0]);

        game.run(event.wait);
        CourseDriver driver(event.way(), event.pace);
        ASSERT_TRUE(game.runUntil(
            [&] {
                driver.drive();
                return savedProgress(game, event.scenario) > 0;
            },
            120s));
        CourseDriver::letGo();
        ASSERT_TRUE(game.runUntil([] { return isTextVisible("Level complete!"); }, 10s));
        click("Next level");
        ASSERT_TRUE(game.reachScene(event.scene));
        game.run(0.5s);
        EXPECT_EQ(savedProgress(game, event.scenario), 1) << "the level was completed once";
        EXPECT_EQ(game.session().ScenarioArgs->LevelIndex, 1);
        EXPECT_EQ(event.playedLevel(), order[1]) << "the event's second level";
    }
}

/// A new player meets the first event with a car that only a higher level unlocks: the start screen shows it locked,
/// with that level, where a play button would do nothing.
TEST(EventPlay, AnEventCarOfAHigherLevelSaysWhichLevelItWaitsFor) {
    Game game({.scene = "MainMenu"});
    game.run(1s);
    click("Events");
    game.runFrames(2);
    const auto& window = *Object::findAny<TimeLimitedEventsWindow>(Inactive::Include);
    click(window.rows().at(0)->_beginButton->object());
    game.runFrames(1);
    ASSERT_TRUE(isTextVisible("SURVIVAL RUN"));
    EXPECT_TRUE(isTextVisible("LEVEL 15 REQUIRED"));
    EXPECT_FALSE(isTextVisible("PLAY"));
    EXPECT_FALSE(window._prestartScreen->_eventCarOption->_button->isInteractable());
    click("Event car");
    game.run(1s);
    EXPECT_TRUE(isTextVisible("SURVIVAL RUN")) << "still on the start screen";
    EXPECT_FALSE(game.session().ScenarioArgs);
}

} // namespace
} // namespace game
