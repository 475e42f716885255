#include "engine/platform/screen.hpp"
#include "game/vehicles/car/driving_settings.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/picture.hpp"

#include <fmt/format.h>

namespace {

using namespace engine;
using namespace support;

struct Shape {
    const char* name;
    Vec2i size;
};

/// Every text on show must lie on the screen and fit its box. With REPLAY_SHOTS naming a folder, the screen is also
/// saved there, for a person to look at.
void check(std::string_view screen, const Shape& shape) {
    const std::string name = fmt::format("{}_{}", screen, shape.name);
    EXPECT_THAT(misplacedTexts(), testing::IsEmpty()) << name;
    if (const char* folder = std::getenv("REPLAY_SHOTS"))
        savePicture(std::filesystem::path(folder) / (name + ".png"));
}

class ReplayScreens : public testing::TestWithParam<Shape> {
protected:
    /// Brings up the map with the car on the keyboard, and drives a few seconds.
    Game& start(const char* map) {
        game_.emplace(GameOptions{.scene = map});
        Screen::setSize(GetParam().size);
        if (std::getenv("REPLAY_SHOTS"))
            startGraphics();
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
    check("record_box", GetParam());
    click("Stop recording");
    game.runFrames(2);
    check("replay_stopped", GetParam());
    click("Play replay");
    game.run(1s);
    check("replay_playing", GetParam());
    click("Hide replay controls");
    game.runFrames(2);
    check("replay_hidden", GetParam());
}

TEST_P(ReplayScreens, TheTimelineFits) {
    Game& game = start("one deformers scenario");
    click("Replay");
    click("Record");
    drive(game, 2s);
    click("Stop recording");
    game.run(1s);
    check("timeline", GetParam());
}

INSTANTIATE_TEST_SUITE_P(Shapes, ReplayScreens, testing::Values(Shape{"16x9", {1280, 720}}, Shape{"4x3", {1024, 768}}),
                         [](const auto& shape) { return std::string(shape.param.name); });

} // namespace
