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

namespace game {
namespace {

using namespace engine;
using namespace support;

constexpr const char* scenarioName = "SpeedScenario";
constexpr float startZ = -1380;   ///< Where the even levels put the car, facing +z along the straight.
constexpr float farStartZ = 1380; ///< And the odd ones, facing the other way.

/// Where to save pictures to look at, if anywhere.
const char* shotsFolder() {
    return std::getenv("SCENARIO_SHOTS");
}

void shoot(std::string_view name) {
    if (const char* folder = shotsFolder())
        savePicture(std::filesystem::path(folder) / (std::string(name) + ".png"));
}

/// A player who has reached a high level, with the levels before `level` done.
GameOptions atLevel(int level) {
    return {.scene = "MainMenu", .save = [level](PlayerProgress& record) {
                record.TotalFinishPoints = 100000;
                record.RaceProgressData.GetRaceProgress(scenarioName).Progress = level;
            }};
}

bool showsTextStartingWith(std::string_view start) {
    return std::ranges::any_of(visibleTexts(), [&](const std::string& text) { return text.starts_with(start); });
}

int savedProgress(Game& game) {
    return game.progress().RaceProgressData.GetRaceProgress(scenarioName).Progress;
}

QVL_CarControllerV3& car() {
    return *gameplayManager::instance->car;
}

/// Played from the level `Level`, counted from 0.
template <int Level>
class SpeedCameraAt : public testing::Test {
protected:
    /// From the menu's tile, through the garage, into the level, as a player does; the flight is skipped.
    void enterFromMenu() {
        if (shotsFolder())
            startGraphics();
        game.run(1s);
        click("Speed camera");
        game.runFrames(2);
        click("Drive");
        ASSERT_TRUE(game.reachScene(content::speed_camera::sceneName));
        game.run(0.3s);
        ASSERT_TRUE(isTextVisible("Skip")) << "the level opens with its flight";
        game.run(1.5s);
        shoot(fmt::format("flight_level{}", Level + 1));
        click("Skip");
        ASSERT_TRUE(game.runUntil([] { return isTextVisible("km/h"); }, 5s)) << "the HUD is back";
    }

    /// Holds the gas until the camera has taken its photo.
    void driveToCamera() {
        InputFeed::key(Key::W, true);
        ASSERT_TRUE(game.runUntil([] { return isTextVisible("Drive on"); }, 60s)) << "no photo";
        EXPECT_EQ(Time::scale(), 0) << "the photo stops time";
    }

    void driveOn() {
        click("Drive on");
        game.runFrames(2);
        EXPECT_EQ(Time::scale(), 1);
    }

    /// True once the finish has completed the level.
    [[nodiscard]] bool driveToFinish(int progressBefore) {
        return game.runUntil([&] { return savedProgress(game) > progressBefore; }, 60s);
    }

    Game game{atLevel(Level)};
};

using SpeedCamera = SpeedCameraAt<0>;

TEST_F(SpeedCamera, TheFirstLevelIsWonWithTheControlsAloneAndEndsOnce) {
    enterFromMenu();
    ASSERT_EQ(game.session().ScenarioArgs->LevelIndex, 0);
    EXPECT_NEAR(car().transform().position().z, startZ, 1);
    EXPECT_TRUE(showsTextStartingWith("Level 1")) << "the title";
    game.run(1.2s);
    shoot("title");

    driveToCamera();
    EXPECT_GT(car().speed, 80);
    EXPECT_TRUE(isTextVisible("0–100 km/h: 7.5 s")) << "the first level shows the first time";
    EXPECT_FALSE(isTextVisible("Top speed"));
    shoot("photo_level1");
    driveOn();
    ASSERT_TRUE(driveToFinish(0));
    InputFeed::key(Key::W, false);
    EXPECT_EQ(savedProgress(game), 1);
    EXPECT_FALSE(GameplayUiHolder::Instance->MainCanvas->isEnabled());
    EXPECT_TRUE(Object::findByName("Confetti")) << "the finish celebrates";
    game.run(0.4s);
    shoot("finish");

    game.run(2.5s);
    EXPECT_EQ(Time::scale(), 1) << "the finish sound plays out first";
    game.run(1s);
    EXPECT_EQ(Time::scale(), 0);
    EXPECT_FALSE(GameplayUiHolder::Instance->object().isActive());

    // Nothing that comes after can finish it again.
    resetButton::instance->reset(InterstitialSource::respawn_click, false);
    ScenarioUtils::OnCompleteLevel.raise();
    ASSERT_TRUE(game.runUntil([] { return isTextVisible("Next level"); }, 10s)) << "the result screen";
    shoot("result");
    EXPECT_EQ(savedProgress(game), 1);

    click("Next level");
    ASSERT_TRUE(game.reachScene(content::speed_camera::sceneName));
    game.run(0.5s);
    EXPECT_EQ(game.session().ScenarioArgs->LevelIndex, 1);
    EXPECT_EQ(Time::scale(), 1);
    EXPECT_TRUE(isTextVisible("Skip")) << "the next level's flight";
}

using SpeedCameraLastLevel = SpeedCameraAt<content::speed_camera::levelCount - 1>;

TEST_F(SpeedCameraLastLevel, AsksForTwoHundredShowsEveryTimeAndNeedsNoFlightOnAReplay) {
    enterFromMenu();
    ASSERT_EQ(game.session().ScenarioArgs->LevelIndex, 4);
    driveToCamera();
    EXPECT_GT(car().speed, 200);
    for (const char* row : {"0–100 km/h", "0–150 km/h", "0–200 km/h", "0–250 km/h: 0.0 s", "Top speed - "})
        EXPECT_TRUE(showsTextStartingWith(row)) << row;
    shoot("photo_level5");
    driveOn();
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

TEST_F(SpeedCameraSecondLevel, TooSlowKeepsTheFinishHiddenUntilAFasterRunAfterARespawn) {
    enterFromMenu();
    InputFeed::key(Key::W, true);
    ASSERT_TRUE(game.runUntil([] { return car().speed > 90; }, 20s));
    InputFeed::key(Key::W, false);
    ASSERT_TRUE(game.runUntil([] { return isTextVisible("You need more speed!"); }, 30s));
    EXPECT_LT(car().speed, 110);
    EXPECT_FALSE(isTextVisible("Drive on")) << "no photo for a slow car";
    EXPECT_TRUE(Object::findByName("Too slow"));
    EXPECT_FALSE(Object::findAny<ScenarioCheckpoint>()) << "the finish stays hidden";
    shoot("too_slow");

    InputFeed::key(Key::S, true);
    game.run(4s);
    InputFeed::key(Key::S, false);
    click("Respawn");
    game.runFrames(2);
    EXPECT_NEAR(car().transform().position().z, farStartZ, 1) << "back at the start, at the straight's far end";
    driveToCamera();
    driveOn();
    ASSERT_TRUE(driveToFinish(1));
    EXPECT_EQ(savedProgress(game), 2);
}

TEST_F(SpeedCamera, AWreckedCarIsRespawnedAtTheStartAfterItsCountdown) {
    enterFromMenu();
    InputFeed::key(Key::W, true);
    game.run(5s);
    InputFeed::key(Key::W, false);
    ASSERT_GT(car().transform().position().z, startZ + 20);
    engineJoint::instance->engineKilled = true; // As when the engine is torn from its mount.
    game.run(0.5s);
    EXPECT_TRUE(showsTextStartingWith("Car wrecked! Back on the road in")) << "the countdown";
    game.run(2s);
    EXPECT_GT(car().transform().position().z, startZ + 20);
    ASSERT_TRUE(game.runUntil([] { return !showsTextStartingWith("Car wrecked!"); }, 2s));
    EXPECT_NEAR(car().transform().position().z, startZ, 1);
}

} // namespace
} // namespace game
