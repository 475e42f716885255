#include "content/maps/gridmap/gridmap.hpp"
#include "content/maps/scenarios/extreme_track.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/modes/scenario/scenario_utils.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/picture.hpp"

namespace game {
namespace {

using namespace engine;
using namespace support;

constexpr const char* scenarioName = "Extreme Track";

void shoot(std::string_view name) {
    if (const char* folder = std::getenv("STORY_SHOTS"))
        savePicture(std::filesystem::path(folder) / (std::string(name) + ".png"));
}

GameOptions atLevel(int level) {
    return {.scene = "MainMenu", .save = [level](PlayerProgress& record) {
                record.TotalFinishPoints = 100000;
                record.RaceProgressData.GetRaceProgress(scenarioName).Progress = level;
            }};
}

QVL_CarControllerV3& car() {
    return *gameplayManager::instance->car;
}

template <int Level>
class ExtremeTrackAt : public testing::Test {
protected:
    void enterFromMenu() {
        if (std::getenv("STORY_SHOTS"))
            startGraphics();
        game.run(1s);
        click(scenarioName);
        game.runFrames(2);
        click("Drive");
        ASSERT_TRUE(game.reachScene(content::extreme_track::sceneName));
        game.run(0.3s);
        ASSERT_TRUE(isTextVisible("Skip")) << "the level opens with its flight";
        game.run(3s);
        shoot(fmt::format("extreme_flight{}", Level + 1));
        click("Skip");
        ASSERT_TRUE(game.runUntil([] { return isTextVisible("km/h"); }, 5s)) << "the HUD is back";
    }

    int savedProgress() { return game.progress().RaceProgressData.GetRaceProgress(scenarioName).Progress; }

    [[nodiscard]] bool driveToFinish() {
        const int before = savedProgress();
        InputFeed::key(Key::W, true);
        const bool won = game.runUntil([&] { return savedProgress() > before; }, 90s);
        InputFeed::key(Key::W, false);
        return won;
    }

    Game game{atLevel(Level)};
};

using ExtremeTrack = ExtremeTrackAt<0>;

TEST_F(ExtremeTrack, TheFirstLevelIsWonAtFullThrottleOverItsTableTop) {
    enterFromMenu();
    float highest = 0;
    InputFeed::key(Key::W, true);
    ASSERT_TRUE(game.runUntil(
        [&] {
            highest = std::max(highest, car().transform().position().y);
            return savedProgress() > 0;
        },
        90s));
    InputFeed::key(Key::W, false);
    EXPECT_GT(highest, 1) << "up on the table top";
}

using ExtremeTrackSecondLevel = ExtremeTrackAt<1>;

TEST_F(ExtremeTrackSecondLevel, TooSlowForTheGapMeetsTheWallAndIsSentBack) {
    enterFromMenu();
    const Vec3 start = car().transform().position();
    // The gap's wall stands 319 m along the straight; at a crawl the car drops off the kicker in front of it.
    const float wallZ = content::gridmap::straightStart.position.z + 319;
    for (int frame = 0; frame < 2400; ++frame) {
        InputFeed::key(Key::W, car().speed < 30);
        game.runFrames(1);
    }
    InputFeed::key(Key::W, false);
    shoot("extreme_short");
    EXPECT_GT(car().transform().position().z, wallZ - 30) << "it got to the gap";
    EXPECT_LT(car().transform().position().z, wallZ) << "and no further";
    EXPECT_EQ(savedProgress(), 1);
    click("Respawn");
    game.runFrames(2);
    EXPECT_LT(distance(car().transform().position(), start), 2);
    ASSERT_TRUE(driveToFinish()) << "a run at full throttle clears it";
}

using ExtremeTrackLastLevel = ExtremeTrackAt<content::extreme_track::levelCount - 1>;

TEST_F(ExtremeTrackLastLevel, ThreeGapsAreClearedAtFullThrottle) {
    enterFromMenu();
    const bool won = driveToFinish();
    shoot("extreme_finish");
    ASSERT_TRUE(won) << "stopped " << car().transform().position().z - content::gridmap::straightStart.position.z
                     << " m along the straight";
    EXPECT_TRUE(ScenarioUtils::IsScenarioCompleted(*game.session().ScenarioArgs->ScenarioData));
}

} // namespace
} // namespace game
