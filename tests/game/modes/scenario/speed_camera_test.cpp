/*
 * Plays the speed camera scenario the way a player does, with keys held and texts clicked, and
 * checks the car, the screen and the saved progress on the way. A fixture templated on the level
 * owns the running game, and its helpers go in order: drive until the photo stops time, click to
 * drive on, then wait for the finish to raise the progress. Levels count from 0 and progress
 * counts levels done, so finishing level 1 saves 2. Even and odd levels start at opposite ends of
 * the straight, which decides the signs in the position checks.
 */
#include "content/maps/scenarios/speed_camera.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/canvas.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_finish.hpp"
#include "game/modes/scenario/scenario_utils.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/parts/engine_joint.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/picture.hpp"
#include "support/scenario_game.hpp"

namespace game {
namespace {

using namespace engine;
using namespace support;

const ScenarioEntry speedCamera{.scenario = "SpeedScenario",
                                .tile = "Speed camera",
                                .scene = content::speed_camera::sceneName,
                                .flight = 1.5s,
                                .shots = "speed_camera"};
constexpr float startZ = -1380;   ///< Where the even levels put the car, facing +z along the straight.
constexpr float farStartZ = 1380; ///< And the odd ones, facing the other way.

// Compares only the beginning, for texts that go on with a title or a measured time.
bool showsTextStartingWith(std::string_view start) {
    return std::ranges::any_of(visibleTexts(), [&](const std::string& text) { return text.starts_with(start); });
}

/// Played from the level `Level`, counted from 0.
template <int Level>
class SpeedCameraAt : public testing::Test {
protected:
    /// Holds the gas until the camera has taken its photo.
    void driveToCamera() {
        // The key stays down after this returns, so the car pulls away again as soon as time runs;
        // a test that wants to coast has to let go itself.
        InputFeed::key(Key::W, true);
        ASSERT_TRUE(game.runUntil([] { return isTextVisible("Drive on"); }, 60s)) << "no photo";
        EXPECT_EQ(Time::scale(), 0) << "the photo stops time";
    }

    // Needs the photo on screen, with time at 0; the two frames let the click set it running
    // again.
    void driveOn() {
        click("Drive on");
        game.runFrames(2);
        EXPECT_EQ(Time::scale(), 1);
    }

    /// With the gas held from the camera on; true once the finish has completed the level.
    [[nodiscard]] bool driveToFinish(int progressBefore) { return game.runUntilProgressAbove(progressBefore, 60s); }

    ScenarioGame game{speedCamera, Level};
};

using SpeedCamera = SpeedCameraAt<0>;

TEST_F(SpeedCamera, TheFirstLevelIsWonWithTheControlsAloneAndEndsOnce) {
    game.enterFromMenu();
    ASSERT_EQ(game.session().ScenarioArgs->LevelIndex, 0);
    EXPECT_NEAR(playerCar().transform().position().z, startZ, 1);
    EXPECT_TRUE(showsTextStartingWith("Level 1")) << "the title";
    game.run(1.2s);
    shootIfAsked("speed_camera_title");

    driveToCamera();
    EXPECT_GT(playerCar().speed, 80);
    EXPECT_TRUE(isTextVisible("0–100 km/h: 7.5 s")) << "the first level shows the first time";
    EXPECT_FALSE(isTextVisible("Top speed"));
    shootIfAsked("speed_camera_photo_level1");
    driveOn();
    ASSERT_TRUE(driveToFinish(0));
    InputFeed::key(Key::W, false);
    EXPECT_EQ(game.savedProgress(), 1);
    EXPECT_FALSE(GameplayUiHolder::Instance->MainCanvas->isEnabled());
    EXPECT_TRUE(Object::findByName("Confetti")) << "the finish celebrates";
    game.run(0.4s);
    shootIfAsked("speed_camera_finish");

    // Together with the 0.4 s above, time still runs about 2.9 s after the finish and has stopped
    // by about 3.9 s.
    game.run(2.5s);
    EXPECT_EQ(Time::scale(), 1) << "the finish sound plays out first";
    game.run(1s);
    EXPECT_EQ(Time::scale(), 0);
    EXPECT_FALSE(GameplayUiHolder::Instance->object().isActive());

    // Nothing that comes after can finish it again.
    resetButton::instance->reset(InterstitialSource::respawn_click, false);
    ScenarioUtils::OnCompleteLevel.raise();
    ASSERT_TRUE(game.runUntil([] { return isTextVisible("Next level"); }, 10s)) << "the result screen";
    shootIfAsked("speed_camera_result");
    // Still 1, although a reset and a second completion event came after the finish.
    EXPECT_EQ(game.savedProgress(), 1);

    click("Next level");
    ASSERT_TRUE(game.reachScene(content::speed_camera::sceneName));
    game.run(0.5s);
    EXPECT_EQ(game.session().ScenarioArgs->LevelIndex, 1);
    EXPECT_EQ(Time::scale(), 1);
    EXPECT_TRUE(isTextVisible("Skip")) << "the next level's flight";
}

using SpeedCameraLastLevel = SpeedCameraAt<content::speed_camera::levelCount - 1>;

TEST_F(SpeedCameraLastLevel, AsksForTwoHundredShowsEveryTimeAndNeedsNoFlightOnAReplay) {
    game.enterFromMenu();
    ASSERT_EQ(game.session().ScenarioArgs->LevelIndex, 4);
    driveToCamera();
    EXPECT_GT(playerCar().speed, 200);
    // The times vary with the drive, so the rows are matched by their beginning. The one for 250
    // is matched with its 0.0 s, as the car is only required to pass 200.
    for (const char* row : {"0–100 km/h", "0–150 km/h", "0–200 km/h", "0–250 km/h: 0.0 s", "Top speed - "})
        EXPECT_TRUE(showsTextStartingWith(row)) << row;
    shootIfAsked("speed_camera_photo_level5");
    driveOn();
    // Progress above 4 means that all five levels are done, which is what makes the result offer a
    // replay in place of a next level.
    ASSERT_TRUE(driveToFinish(4));
    InputFeed::key(Key::W, false);
    EXPECT_TRUE(ScenarioUtils::IsScenarioCompleted(*game.session().ScenarioArgs->ScenarioData));

    ASSERT_TRUE(game.runUntil([] { return isTextVisible("Play again"); }, 10s)) << "the scenario is done";
    EXPECT_FALSE(isTextVisible("Next level"));
    click("Play again");
    ASSERT_TRUE(game.reachScene(content::speed_camera::sceneName));
    game.run(0.5s);
    EXPECT_EQ(game.session().ScenarioArgs->LevelIndex, 4) << "the last level again";
    EXPECT_FALSE(isTextVisible("Skip")) << "no flight once the scenario is done";
    EXPECT_TRUE(isTextVisible("km/h"));
}

using SpeedCameraSecondLevel = SpeedCameraAt<1>;

TEST_F(SpeedCameraSecondLevel, OnlyItsOwnLimitBoardStandsAheadOfTheStart) {
    game.enterFromMenu();
    // The boards of the other levels exist but are inactive, so a plain lookup would not do: its
    // result is dereferenced at once.
    for (int level = 0; level < content::speed_camera::levelCount; ++level)
        EXPECT_EQ(Object::findByName(fmt::format("Limit board {}", level), Inactive::Include)->isActive(), level == 1)
            << level;
    const Vec3 board = Object::findByName("Limit board 1")->transform().find("Signboard")->position();
    // The second level is odd, so the car starts at 1380 and a board 45 ahead stands at 1335.
    EXPECT_NEAR(board.z, farStartZ - 45, 1) << "ahead of the car, which drives towards -z";
    shootIfAsked("speed_camera_board",
                 playerCar().transform().position() - 8.f * playerCar().transform().forward() + Vec3(0, 3, 0), board);
}

TEST_F(SpeedCameraSecondLevel, TooSlowKeepsTheFinishHiddenUntilAFasterRunAfterARespawn) {
    game.enterFromMenu();
    InputFeed::key(Key::W, true);
    // Letting go just past 90 brings the car to the camera under 110, too slow for this level's
    // photo.
    ASSERT_TRUE(game.runUntil([] { return playerCar().speed > 90; }, 20s));
    InputFeed::key(Key::W, false);
    ASSERT_TRUE(game.runUntil([] { return isTextVisible("You need more speed!"); }, 30s));
    EXPECT_LT(playerCar().speed, 110);
    EXPECT_FALSE(isTextVisible("Drive on")) << "no photo for a slow car";
    EXPECT_TRUE(Object::findByName("Too slow"));
    EXPECT_FALSE(Object::findAny<ScenarioCheckpoint>()) << "the finish stays hidden";
    shootIfAsked("speed_camera_too_slow");

    InputFeed::key(Key::S, true);
    game.run(4s);
    InputFeed::key(Key::S, false);
    click("Respawn");
    game.runFrames(2);
    EXPECT_NEAR(playerCar().transform().position().z, farStartZ, 1) << "back at the start, at the straight's far end";
    driveToCamera();
    driveOn();
    ASSERT_TRUE(driveToFinish(1));
    // Finishing level 1 waits for a progress above 1, and so ends with 2.
    EXPECT_EQ(game.savedProgress(), 2);
}

TEST_F(SpeedCamera, AWreckedCarIsRespawnedAtTheStartAfterItsCountdown) {
    game.enterFromMenu();
    InputFeed::key(Key::W, true);
    game.run(5s);
    InputFeed::key(Key::W, false);
    // The car has to be well away from the start first, or the last check would hold without a
    // respawn.
    ASSERT_GT(playerCar().transform().position().z, startZ + 20);
    engineJoint::instance->engineKilled = true; // As when the engine is torn from its mount.
    game.run(0.5s);
    EXPECT_TRUE(showsTextStartingWith("Car wrecked! Back on the road in")) << "the countdown";
    // About 2.5 s after the wreck the car is still out on the road; the countdown must then end
    // within 2 s more.
    game.run(2s);
    EXPECT_GT(playerCar().transform().position().z, startZ + 20);
    ASSERT_TRUE(game.runUntil([] { return !showsTextStartingWith("Car wrecked!"); }, 2s));
    EXPECT_NEAR(playerCar().transform().position().z, startZ, 1);
}

} // namespace
} // namespace game
