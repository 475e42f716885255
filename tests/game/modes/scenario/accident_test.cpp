/*
 * Plays the Accident Scenario from the menu and checks its flight, its drivers, the win, the
 * respawn and the gantries, then plays the same place as the Crazy Driver event. The fixture
 * enters a level through ScenarioGame, whose callback looks at the scene while the flight still
 * runs, and afterwards confirms that the drivers have been released. To win, a test waits out the
 * longest run of a driver before it presses the throttle. The event test builds a plain Game
 * instead, so it repeats that wait and drive itself and reads its progress under the event's own
 * name.
 */
#include "content/maps/scenarios/accident.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/render/renderer.hpp"
#include "game/hud/features/small_buttons.hpp"
#include "game/modes/challenges/move_position.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/modes/scenario/scenario_utils.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/picture.hpp"
#include "support/scenario_game.hpp"

namespace game {
namespace {

using namespace engine;
using namespace support;

const ScenarioEntry accident{.scenario = "Accident Scenario",
                             .tile = "Accident Scenario",
                             .scene = content::accident::sceneName,
                             .flight = 2.5s,
                             .shots = "accident"};

/// The reckless drivers of the level that is played.
std::vector<movePosition*> drivers() {
    return Object::findAll<movePosition>();
}

/// Seconds of the longest run of a driver of the level.
float longestRun() {
    // Starting from zero makes a level without drivers give a run of 0 s, so the wait built on it
    // shrinks to its fixed margin.
    float longest = 0;
    for (const movePosition* driver : drivers())
        longest = std::max(longest, driver->maxMoveTime);
    return longest;
}

// Level counts from zero, so 0 plays the first level and levelCount - 1 the last. Each instance is
// a fixture of its own, with a fresh game for each test.
template <int Level>
class AccidentAt : public testing::Test {
protected:
    /// The drivers wait for the flight, and go once it is over.
    void enterFromMenu() {
        // A failed ASSERT inside the callback returns from the callback alone. The macro notices
        // it and leaves this method too, so the checks below don't run on a level that was never
        // entered properly.
        ASSERT_NO_FATAL_FAILURE(game.enterFromMenu([] {
            ASSERT_FALSE(drivers().empty());
            for (const movePosition* driver : drivers())
                EXPECT_FALSE(driver->move) << "the drivers wait for the flight";
        }));
        game.runFrames(2);
        for (const movePosition* driver : drivers())
            EXPECT_TRUE(driver->move) << "and go once it is over";
    }

    /// Lets every driver go by, then drives up the street at full throttle; true once the level is completed.
    [[nodiscard]] bool waitThenDriveToFinish(int progressBefore) {
        // The two seconds are a margin on top of the slowest driver: with runs of 5 s and 9 s the
        // car stays put for 11 s.
        game.run(Seconds(longestRun() + 2));
        InputFeed::key(Key::W, true);
        // The result is kept until the key is up again, as a fed key stays down until it is
        // released, also when the 60 s run out.
        const bool won = game.runUntilProgressAbove(progressBefore, 60s);
        InputFeed::key(Key::W, false);
        return won;
    }

    ScenarioGame game{accident, Level};
};

using Accident = AccidentAt<0>;

TEST_F(Accident, TheFlightIsFramedByBlackBarsWhichGoWithTheSkip) {
    startGraphics();
    game.enterFromMenu([] {
        const overlayCinematic* bars = Object::findAny<overlayCinematic>();
        ASSERT_TRUE(bars);
        EXPECT_TRUE(bars->overlay->isEnabled());
        const Image picture = takePicture();
        shootIfAsked("accident_letterbox");
        // Heights count from the bottom of the picture: 0.02 lies in the lower bar and 0.97 in the
        // upper one. The last check of the test reads the upper point again, where the sky must
        // have replaced the black.
        for (const float height : {0.02f, 0.97f})
            EXPECT_THAT(colorAt(picture, 0.2f, height), IsColor(Color::black)) << height;
        EXPECT_GT(brightnessAt(picture, 0.5f, 0.5f), 0.1f) << "the scene between them";
    });
    EXPECT_GT(brightnessAt(takePicture(), 0.2f, 0.97f), 0.1f) << "the sky over the driving view";
}

TEST_F(Accident, TheFirstLevelIsWonByLettingTheDriverByAndEndsOnce) {
    enterFromMenu();
    ASSERT_EQ(game.session().ScenarioArgs->LevelIndex, 0);
    ASSERT_EQ(drivers().size(), 1u);
    const Vec3 start = playerCar().transform().position();
    const movePosition& driver = *drivers().front();
    // The driver crosses along x while the street runs along z. After 3 s its x must lie between
    // this value plus 30 and the car's own: from -80 towards a car at 0, that is between -50 and
    // 0.
    const float before = driver.transform().position().x;
    game.run(3s);
    EXPECT_GT(driver.transform().position().x, before + 30) << "it comes across from the left";
    EXPECT_LT(driver.transform().position().x, start.x) << "and has not crossed yet";
    shootIfAsked("accident_driver");

    ASSERT_TRUE(waitThenDriveToFinish(0));
    EXPECT_EQ(game.savedProgress(), 1);
    EXPECT_GT(playerCar().transform().position().z, start.z + 100);
    game.run(4s);
    resetButton::instance->reset(InterstitialSource::respawn_click, false);
    // The level is already won here. Raising the event by hand after a reset imitates a second
    // completion, which must neither hold back the result screen nor lift the saved progress from
    // 1 to 2.
    ScenarioUtils::OnCompleteLevel.raise();
    ASSERT_TRUE(game.runUntil([] { return isTextVisible("Next level"); }, 10s)) << "the result screen";
    EXPECT_EQ(game.savedProgress(), 1) << "completed once";
}

TEST_F(Accident, ARespawnSendsTheDriversBackToWaitAndGoAgain) {
    enterFromMenu();
    const movePosition& driver = *drivers().front();
    // Read two frames after the flight, when the driver is already released. The check after the
    // respawn also comes two frames later, so both readings are taken equally early in a run, and
    // a tolerance of 1 m is enough.
    const Vec3 waiting = driver.transform().position();
    InputFeed::key(Key::W, true);
    game.run(7s);
    InputFeed::key(Key::W, false);
    shootIfAsked("accident_crossing");
    EXPECT_GT(distance(driver.transform().position(), waiting), 60);
    click("Respawn");
    game.runFrames(2);
    EXPECT_LT(distance(driver.transform().position(), waiting), 1) << "back where it waited";
    EXPECT_TRUE(driver.move) << "and off again";
    game.run(2s);
    EXPECT_GT(distance(driver.transform().position(), waiting), 20);
}

// Hidden objects are searched as well, since one of the two gantries is expected to be inactive.
// The name has to exist in the scene, because the result is used without a test for null.
bool shown(std::string_view name) {
    return Object::findByName(name, Inactive::Include)->isActive();
}

TEST_F(Accident, AGantryWithTheScenariosNameSpansTheStreetAheadOfTheStart) {
    enterFromMenu();
    EXPECT_TRUE(shown("ACCIDENT gantry"));
    EXPECT_FALSE(shown("CRAZY DRIVER gantry"));
    const Vec3 ahead =
        Object::findByName("ACCIDENT gantry")->transform().position() - playerCar().transform().position();
    EXPECT_LT(length(ahead), 1.5f) << "it stands in the frame of the start";
    game.run(1s);
    shootIfAsked("accident_gantry");
    // The survival label would fall below 100% if the car were damaged, so this reading shows that
    // standing inside the gantry's frame costs it nothing.
    EXPECT_TRUE(isTextVisible("100%")) << "nothing of it touches the car";
}

using AccidentLastLevel = AccidentAt<content::accident::levelCount - 1>;

TEST_F(AccidentLastLevel, HasTheMostDriversAndIsWonAfterThem) {
    enterFromMenu();
    ASSERT_EQ(game.session().ScenarioArgs->LevelIndex, 9);
    EXPECT_EQ(drivers().size(), 7u);
    // The level at index 9 is entered with nine levels completed, so the win shows as a saved
    // progress above 9.
    ASSERT_TRUE(waitThenDriveToFinish(9));
    EXPECT_TRUE(ScenarioUtils::IsScenarioCompleted(*game.session().ScenarioArgs->ScenarioData));
}

TEST(CrazyDriver, TheEventPlaysTheLevelsOfItsPlaceWithoutAFlight) {
    constexpr const char* eventName = "Accident Scenario_Crazy Driver";
    // Two levels of the event count as played, which is why the run must open at index 2, its
    // third level.
    Game game(atLevel(eventName, 2));
    game.run(1s);
    const auto data = content::accident::crazyDriver();
    ScenarioUtils::StartScenario(ScenarioArgs::Builder().WithScenarioData(data).AsTimeLimitedEvent().Build(), false,
                                 true);
    ASSERT_TRUE(game.reachScene(content::accident::sceneName));
    game.run(0.5s);
    ASSERT_EQ(game.session().ScenarioArgs->LevelIndex, 2);
    EXPECT_FALSE(isTextVisible("Skip")) << "an event's run never flies";
    EXPECT_TRUE(shown("CRAZY DRIVER gantry"));
    EXPECT_FALSE(shown("ACCIDENT gantry"));
    EXPECT_EQ(drivers().size(), 3u) << "the third level's drivers";
    for (const movePosition* driver : drivers())
        EXPECT_TRUE(driver->move);
    game.run(Seconds(longestRun() + 2));
    InputFeed::key(Key::W, true);
    // Progress is read under the event's name. It starts at 2, so anything above that means this
    // level was completed.
    ASSERT_TRUE(game.runUntil([&] { return savedProgress(game, eventName) > 2; }, 60s));
    InputFeed::key(Key::W, false);
    EXPECT_EQ(savedProgress(game, accident.scenario), 0) << "the scenario's own run is untouched";
}

} // namespace
} // namespace game
