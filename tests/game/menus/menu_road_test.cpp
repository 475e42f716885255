/*
 * Walks whole roads through the game by clicks and keys: from the menu into a drive and back,
 * through the garage, showroom, settings and events, and into a second game that reads what the
 * first one saved. Two games share a temporary folder where a test is about what outlasts a
 * restart. The cars are found by their full names, and lists are scrolled until the wanted tile
 * can be clicked. Besides what is on show, the tests watch the time scale, since windows over a
 * drive stop the game and must let it run again when they close.
 */
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/controls/button.hpp"
#include "game/garage/showcase_window.hpp"
#include "game/progress/time_limited_events_window.hpp"
#include "game/sound/bus.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/player_input.hpp"

namespace game {
namespace {

using namespace engine;
using namespace support;

constexpr int adCar = 21;       // One rewarded ad unlocks it.
constexpr int showroomCar = 27; // So does one in the showroom.
constexpr int offRoader = 57;   // Another of the rewarded cars.
constexpr int freeCar = 24;     // Open from the start.

std::string nameOf(Game& game, int car) {
    return game.context().CarsData->GetCarData(car).GetCarFullName();
}

/// Scrolls a list of cars until the car's tile is in view, as a finger would.
void showTile(Game& game, const std::string& name, const char* listName = "Cars") {
    constexpr float glide = 2; // A flick carries the list about twice as far as the finger went.
    const RectTransform& list = findOnScreen(listName);
    // Ten drags at most, so a tile that does not come into view cannot hang the test. It then
    // returns without a failure of its own.
    for (int tries = 0; tries < 10; ++tries) {
        const float height = screenPoint(findOnScreen(name)).y;
        const float below = screenPoint(list, {0.5f, 0.1f}).y;
        const float above = screenPoint(list, {0.5f, 0.9f}).y;
        // Screen heights grow upwards. A tile counts as in view between a tenth and nine tenths of
        // the list, as one at the very edge might be cut off.
        if (height > below && height < above)
            return;
        const float middle = screenPoint(list).y;
        // Drags by half the distance, since the glide makes up the rest: a tile 500 below the
        // middle needs a drag of 250 upwards. One 1000 below would need 500, is held to 300 and
        // takes another try.
        drag(listName, {0, std::clamp((middle - height) / glide, -300.f, 300.f)});
        game.run(1s); // Until the list stops gliding.
    }
}

TEST(MenuRoad, ByClicksFromTheMenuIntoADriveAndBackAndTheUnlockAndSettingStay) {
    // Declared outside the block, so the folder is still there when the second game opens it.
    TemporaryFolder data;
    float volume = 1;
    {
        Game game({.scene = "MainMenu", .dataFolder = data.path()});
        game.run(1s);
        ASSERT_TRUE(isTextVisible("Choose where to drive"));

        click("Utah");
        game.runFrames(2);
        ASSERT_TRUE(isTextVisible("Garage"));
        showTile(game, nameOf(game, adCar));
        click(nameOf(game, adCar));
        game.runFrames(2);
        EXPECT_FALSE(isTextVisible("Drive"));
        click("Unlock");
        // The ad takes a while to play, so the test waits for its result, for 10 s at most,
        // instead of a fixed time.
        ASSERT_TRUE(game.runUntil([] { return isTextVisible("Drive"); }, 10s));
        EXPECT_THAT(game.progress().UnlockedCars, testing::ElementsAre(adCar));

        click("Drive");
        ASSERT_TRUE(game.reachScene("one utah"));
        EXPECT_EQ(game.session().CurCar, adCar);
        game.run(2s);
        InputFeed::key(Key::W, true);
        game.run(1s);
        InputFeed::key(Key::W, false);
        EXPECT_GT(gameplayManager::instance->car->speed, 5);

        click("Minimap");
        game.runFrames(2);
        EXPECT_EQ(Time::scale(), 0);
        ASSERT_TRUE(isTextVisible("Paused"));
        EXPECT_TRUE(isTextVisible("Choose where to drive")) << "as in the menu: its row holds the scenarios too";
        click("Settings");
        game.runFrames(2);
        click("Sound");
        game.runFrames(2);
        drag("Slider", {-120, 0});
        volume = game.progress().SettingsData.globalVolume;
        EXPECT_LT(volume, 0.9f);
        // The slider's 0 to 1 becomes -80 to 0 on the bus: a volume of 0.5 would be stored as -40.
        EXPECT_NEAR(Bus::instance->volumeSaved, 80 * volume - 80, 0.01f);
        click("Close settings");
        game.runFrames(2);
        // Closing the settings leads straight back to the drive, past the pause menu they were
        // opened from, so time must run again.
        EXPECT_EQ(Time::scale(), 1);
        EXPECT_FALSE(isTextVisible("Paused"));

        int changes = 0;
        // Counts the swaps: each confirmed choice must change the car once, and merely looking at
        // a car must not.
        gameplayManager::OnChangeCar.add([&](QVL_CarControllerV3&) { ++changes; });
        click("Change car");
        game.runFrames(2);
        ASSERT_TRUE(isTextVisible("Garage"));
        showTile(game, nameOf(game, 0));
        click(nameOf(game, 0));
        game.runFrames(2);
        click("Drive");
        game.run(1s);
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(game.session().CurCar, 0);
        EXPECT_FALSE(isTextVisible("Garage"));

        click("Showroom");
        game.runFrames(2);
        EXPECT_EQ(Time::scale(), 0);
        showTile(game, nameOf(game, showroomCar), "Showcase cars");
        click(nameOf(game, showroomCar));
        game.runFrames(2);
        EXPECT_FALSE(isTextVisible("Drive this car"));
        click("Watch an ad");
        ASSERT_TRUE(game.runUntil([] { return isTextVisible("Drive this car"); }, 10s));
        EXPECT_TRUE(isTextVisible("Car unlocked!"));
        // The new car has to take the place of the old one, so the spot is noted before the swap
        // and compared within a metre.
        const Vec3 before = gameplayManager::instance->car->transform().position();
        click("Drive this car");
        game.run(1s);
        EXPECT_EQ(changes, 2);
        EXPECT_EQ(game.session().CurCar, showroomCar);
        EXPECT_LT(distance(gameplayManager::instance->car->transform().position(), before), 1.f);
        EXPECT_FALSE(isTextVisible("Showroom"));
        EXPECT_EQ(Time::scale(), 1);

        click("Minimap");
        game.runFrames(2);
        click("Main menu");
        ASSERT_TRUE(game.reachScene("MainMenu"));
        game.run(0.5s);
        EXPECT_TRUE(isTextVisible("Choose where to drive"));
    }

    // A new game on the same folder, with no save prepared, so the volume and the unlocked cars
    // can only come from the first one's files.
    Game again({.scene = "MainMenu", .dataFolder = data.path()});
    again.run(1s);
    EXPECT_FLOAT_EQ(again.progress().SettingsData.globalVolume, volume);
    click("Utah");
    again.runFrames(2);
    showTile(again, nameOf(again, adCar));
    click(nameOf(again, adCar));
    again.runFrames(2);
    EXPECT_TRUE(isTextVisible("Drive"));
    EXPECT_FALSE(isTextVisible("Unlock"));
    // The cars opened by ads are listed, once each; car 0 was driven too but needed no unlocking.
    EXPECT_THAT(again.progress().UnlockedCars, testing::UnorderedElementsAre(adCar, showroomCar));
}

TEST(MenuRoad, EscapeClosesWhatLiesOverTheMenuAndOnlyOverTheMenuItselfAsksToQuit) {
    constexpr const char* question = "Do you want to quit?";
    Game game({.scene = "MainMenu"});
    game.run(0.5s);
    const auto beginTheRunningEvent = [&] {
        click("Events");
        game.runFrames(2);
        // Takes the first row of the list; at(0) throws if there is none, which fails the test
        // instead of reading past the end.
        click(Object::findAny<TimeLimitedEventsWindow>()->rows().at(0)->_beginButton->object());
    };
    // Each window is known by a text of its own, which must appear on opening and be gone after
    // one press of Escape.
    const struct {
        std::function<void()> open;
        const char* shows;
    } windows[] = {
        {[] { click("Utah"); }, "Garage"},
        {[] { click("Events"); }, "Each event runs for a few days, then the next one takes its turn."},
        {beginTheRunningEvent, "Each event is driven in a car of its own."},
        {[] { click("Settings"); }, "Graphics"},
        {[] { click("Scenarios"); }, "Each starts at your next level, in the car you have."},
    };
    for (const auto& [open, shows] : windows) {
        SCOPED_TRACE(shows);
        open();
        game.runFrames(2);
        ASSERT_TRUE(isTextVisible(shows));
        press(game, Key::Escape);
        game.runFrames(2);
        EXPECT_FALSE(isTextVisible(shows));
        // The press that closes a window must not also reach the menu beneath and ask about
        // quitting.
        EXPECT_FALSE(isTextVisible(question));
        EXPECT_TRUE(isTextVisible("Choose where to drive"));
    }
    press(game, Key::Escape);
    game.runFrames(2);
    EXPECT_TRUE(isTextVisible(question));
    // With the question itself open, Escape takes it back instead of confirming it.
    press(game, Key::Escape);
    game.run(1s); // It shrinks away.
    EXPECT_FALSE(isTextVisible(question));
}

TEST(ShowroomRoad, IsOnTheFreeRoamMapsOnlyOutsideAScenarioRun) {
    Game game({.scene = "one utah"});
    game.run(0.5s);
    EXPECT_TRUE(ShowcaseWindow::instance);
    EXPECT_NO_THROW(findOnScreen("Showroom"));

    // The flag is set by hand and the scene loaded again, because a map that is already built
    // keeps its showroom.
    game.session().IsNowScenarioSession = true;
    Scene::load("one utah");
    ASSERT_TRUE(game.reachScene("one utah"));
    game.run(0.5s);
    EXPECT_FALSE(ShowcaseWindow::instance);
    EXPECT_THROW(findOnScreen("Showroom"), std::exception);
}

// Uses a car that needs three ads, so that one ad leaves it halfway: counted, still locked, and
// with a wait running.
TEST(ShowroomRoad, TheAdsWatchedForACarAndTheWaitForTheNextOutlastARestart) {
    TemporaryFolder data;
    const auto needsThree = [](PlayerProgress& record) {
        record.CarRewardUnlockDataHolder.unlockEntries = {{.carId = offRoader, .requiredAdCount = 3}};
    };
    const auto openOffRoader = [](Game& game) {
        click("Showroom");
        game.runFrames(2);
        showTile(game, nameOf(game, offRoader), "Showcase cars");
        click(nameOf(game, offRoader));
        game.runFrames(2);
    };
    {
        Game game({.scene = "one utah", .save = needsThree, .dataFolder = data.path()});
        game.run(1.5s);
        openOffRoader(game);
        EXPECT_TRUE(isTextVisible("0/3"));
        click("Watch an ad");
        ASSERT_TRUE(game.runUntil([] { return isTextVisible("1/3"); }, 10s));
        // The wait starts at 30 seconds, and one may have passed before the count of ads was seen.
        EXPECT_TRUE(isTextVisible("30") || isTextVisible("29"));
        // The wait blocks the button.
        EXPECT_THROW(click("Watch an ad"), std::exception);

        click("Close showroom");
        game.runFrames(2);
        EXPECT_EQ(Time::scale(), 1);
        // Looking at a locked car left the car driven as the session's.
        EXPECT_EQ(game.session().CurCar, 0);
    }

    // The need for three ads is not prepared again here; it has to come from the folder with the
    // rest.
    Game again({.scene = "one utah", .dataFolder = data.path()});
    again.run(1.5s);
    openOffRoader(again);
    EXPECT_TRUE(isTextVisible("1/3"));
    // The wait runs on from where it stood: its seconds are on show.
    const std::vector<std::string> texts = visibleTexts();
    // Looks for a text made of digits alone, which "1/3" is not because of its slash. Empty texts
    // are ruled out first, since all_of is true for an empty range.
    EXPECT_TRUE(std::ranges::any_of(texts, [](const std::string& text) {
        return !text.empty() && std::ranges::all_of(text, [](char c) { return std::isdigit(c) != 0; });
    }));
    EXPECT_THAT(again.progress().UnlockedCars, testing::IsEmpty());
}

// The garage stops the game while it is open over a map, and the car chosen there must pull away once it closes.
TEST(MenuRoad, TheCarChosenInTheGarageOfAMapPullsAway) {
    Game game({.scene = "one city"});
    game.run(1.5s);
    click("Change car");
    game.runFrames(2);
    showTile(game, nameOf(game, freeCar));
    click(nameOf(game, freeCar));
    game.runFrames(2);
    click("Drive");
    game.run(1s);
    ASSERT_EQ(game.session().CurCar, freeCar);
    // Holds the throttle for three seconds. A car left frozen or braked by the pause would stay
    // below the speed asked for.
    InputFeed::key(Key::W, true);
    game.run(3s);
    InputFeed::key(Key::W, false);
    EXPECT_GT(playerCar().speed, 15.f);
}

} // namespace
} // namespace game
