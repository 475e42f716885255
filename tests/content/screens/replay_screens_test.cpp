#include "engine/platform/screen.hpp"
#include "game/vehicles/car/driving_settings.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/screen_fit.hpp"

#include <fmt/format.h>

namespace {

using namespace engine;
using namespace support;

class ReplayScreens : public testing::TestWithParam<ScreenShape> {
protected:
    /// Brings up the map with the car on the keyboard, and drives a few seconds.
    Game& start(const char* map) {
        game_.emplace(GameOptions{.scene = map});
        fitScreen(GetParam());
        game::QVL_Settings::Instance()->controllerType = game::QVL_Settings::ControllerType::Keyboard;
        game_->run(1s);
        return *game_;
    }
    static void drive(Game& game, support::Seconds duration) {
        InputFeed::key(Key::W, true);
        game.run(duration);
        InputFeed::key(Key::W, false);
    }

    std::optional<Game> game_;
};

TEST_P(ReplayScreens, TheRecordBoxAndTheReplayScreenFit) {
    Game& game = start("one gridmap");
    click("Replay");
    click("Record");
    drive(game, 2s);
    expectTextsFit("record_box", GetParam());
    click("Stop recording");
    game.runFrames(2);
    expectTextsFit("replay_stopped", GetParam());
    click("Play replay");
    game.run(1s);
    expectTextsFit("replay_playing", GetParam());
    click("Hide replay controls");
    game.runFrames(2);
    expectTextsFit("replay_hidden", GetParam());
}

TEST_P(ReplayScreens, TheTimelineFits) {
    Game& game = start("one deformers scenario");
    click("Replay");
    click("Record");
    drive(game, 2s);
    click("Stop recording");
    game.run(1s);
    expectTextsFit("timeline", GetParam());
}

INSTANTIATE_TEST_SUITE_P(Shapes, ReplayScreens, testing::Values(screenShapes[0], screenShapes[1]), shapeName);

} // namespace
