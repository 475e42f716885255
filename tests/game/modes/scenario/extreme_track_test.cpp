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
#include "support/scenario_game.hpp"

namespace game {
namespace {

using namespace engine;
using namespace support;

const ScenarioEntry extremeTrack{.scenario = "Extreme Track",
                                 .tile = "Extreme Track",
                                 .scene = content::extreme_track::sceneName,
                                 .flight = 3s,
                                 .shots = "extreme"};

QVL_CarControllerV3& car() {
    return *gameplayManager::instance->car;
}

template <int Level>
class ExtremeTrackAt : public testing::Test {
protected:
    ScenarioGame game{extremeTrack, Level};
};

using ExtremeTrack = ExtremeTrackAt<0>;

TEST_F(ExtremeTrack, TheFirstLevelIsWonAtFullThrottleOverItsTableTop) {
    game.enterFromMenu();
    float highest = 0;
    InputFeed::key(Key::W, true);
    ASSERT_TRUE(game.runUntil(
        [&] {
            highest = std::max(highest, car().transform().position().y);
            return game.savedProgress() > 0;
        },
        90s));
    InputFeed::key(Key::W, false);
    EXPECT_GT(highest, 1) << "up on the table top";
}

using ExtremeTrackSecondLevel = ExtremeTrackAt<1>;

TEST_F(ExtremeTrackSecondLevel, TooSlowForTheGapMeetsTheWallAndIsSentBack) {
    game.enterFromMenu();
    const Vec3 start = car().transform().position();
    // The gap's wall stands 319 m along the straight; at a crawl the car drops off the kicker in front of it.
    const float wallZ = content::gridmap::straightStart.position.z + 319;
    for (int frame = 0; frame < 2400; ++frame) {
        InputFeed::key(Key::W, car().speed < 30);
        game.runFrames(1);
    }
    InputFeed::key(Key::W, false);
    shootIfAsked("extreme_short");
    EXPECT_GT(car().transform().position().z, wallZ - 30) << "it got to the gap";
    EXPECT_LT(car().transform().position().z, wallZ) << "and no further";
    EXPECT_EQ(game.savedProgress(), 1);
    click("Respawn");
    game.runFrames(2);
    EXPECT_LT(distance(car().transform().position(), start), 2);
    ASSERT_TRUE(game.driveToFinish()) << "a run at full throttle clears it";
}

using ExtremeTrackLastLevel = ExtremeTrackAt<content::extreme_track::levelCount - 1>;

TEST_F(ExtremeTrackLastLevel, ThreeGapsAreClearedAtFullThrottle) {
    game.enterFromMenu();
    const bool won = game.driveToFinish();
    shootIfAsked("extreme_finish");
    ASSERT_TRUE(won) << "stopped " << car().transform().position().z - content::gridmap::straightStart.position.z
                     << " m along the straight";
    EXPECT_TRUE(ScenarioUtils::IsScenarioCompleted(*game.session().ScenarioArgs->ScenarioData));
}

} // namespace
} // namespace game
