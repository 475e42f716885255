/*
 * Records a short drive, replays it, and checks the screens met on the way as well as the free
 * camera's recorded path. The fixture's start builds the game for a map and drive holds the
 * accelerator for a while, so a test has only to click through record, stop and play in that
 * order. The camera test builds its own game and follows one camera recorder through idle,
 * recording and playing, reading its lamp, its parent and its stored positions.
 */
#include "engine/platform/screen.hpp"
#include "engine/ui/text/text.hpp"
#include "game/cameras/helpers/camera_recorder.hpp"
#include "game/vehicles/car/driving_settings.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/physics_rig.hpp"
#include "support/picture.hpp"
#include "support/screen_fit.hpp"

#include <fmt/format.h>

namespace {

using namespace engine;
using namespace support;

// The game is held in an optional because each test names its own map, which is not known until
// start is called.
class ReplayScreens : public testing::TestWithParam<ScreenShape> {
protected:
    /// Brings up the map with the car on the keyboard, and drives a few seconds.
    Game& start(const char* map) {
        // Builds the game in place; the reference returned below stays good for as long as the
        // fixture lives.
        game_.emplace(GameOptions{.scene = map});
        fitScreen(GetParam());
        // Has to follow the game's construction and come before any driving, since drive works
        // through the W key.
        game::QVL_Settings::Instance()->controllerType = game::QVL_Settings::ControllerType::Keyboard;
        game_->run(1s);
        return *game_;
    }
    // The key is held for the whole run and then let go; left down, it would keep the car driving
    // through the later steps.
    static void drive(Game& game, support::Seconds duration) {
        InputFeed::key(Key::W, true);
        game.run(duration);
        InputFeed::key(Key::W, false);
    }

    std::optional<Game> game_;
};

// Four stops of one recording: while it is made, once stopped, while it plays, and with the
// controls hidden.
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

TEST(ReplayCameraPath, TheFreeCameraRecordsItsFlightAndFliesItAgainAlsoWhenTheReplayStarts) {
    Game game({.scene = "one gridmap"});
    startGraphicsForShots();
    game::QVL_Settings::Instance()->controllerType = game::QVL_Settings::ControllerType::Keyboard;
    game.run(1s);
    click("Replay");
    click("Record");
    InputFeed::key(Key::W, true);
    game.run(2s);
    InputFeed::key(Key::W, false);
    click("Stop recording");
    game.runFrames(2);
    click("Play replay");
    game.runFrames(2);
    const auto& path = *game::cameraRecorder::instance;
    const Transform& eye = path.transform();
    // Remembered here so that the camera can be shown to return to this very parent after each
    // flight.
    const Transform* holder = eye.parent();
    ASSERT_TRUE(holder);

    // Its lamp shows what it is doing.
    const auto lamp = [] { return findOnScreen("Camera path lamp").object().require<Text>().color(); };
    EXPECT_EQ(lamp(), Color(0.5f, 0.5f, 0.5f)) << "idle: the replay's start flew its empty path";

    // The camera rides along with the replayed car, and records where it goes.
    click("Record camera path");
    game.run(1s);
    EXPECT_EQ(lamp(), Color(1, 0, 0)) << "recording";
    shootIfAsked("camera_path_recording");
    // The same button starts and stops the recording, so this second click ends it.
    click("Record camera path");
    game.runFrames();
    EXPECT_EQ(lamp(), Color(0.5f, 0.5f, 0.5f)) << "stopped";
    // Kept for the end of the flight, where an unchanged count shows that playing did not record
    // as well.
    const std::size_t steps = path.pos.size();
    ASSERT_GT(steps, 20u);
    EXPECT_GT(distance(path.pos.front(), path.pos.back()), 0.3f) << "it went with the car";

    // Watched again, the replay flies the camera along that path, out of the car's holder, and then hands it back.
    click("Watch again");
    game.run(0.5s);
    click("Play replay");
    game.runFrames();
    EXPECT_TRUE(path.nowPlaying);
    EXPECT_EQ(eye.parent(), nullptr);
    // By the time the frame is over frameN has moved on to the next step, so the camera stands at
    // the one before it.
    EXPECT_THAT(eye.position(), IsNear(path.pos[path.frameN - 1], 1e-3f));
    // The limit of 300 frames makes a path that never ends fail the check below instead of hanging
    // the test.
    for (int frame = 0; frame < 300 && path.nowPlaying; ++frame)
        game.runFrames();
    EXPECT_FALSE(path.nowPlaying) << "the path has ended";
    game.runFrames();
    EXPECT_EQ(lamp(), Color(0.5f, 0.5f, 0.5f)) << "idle again";
    EXPECT_EQ(eye.parent(), holder);
    EXPECT_EQ(path.pos.size(), steps) << "and nothing more was recorded";

    // Its own button plays it too, and stops it.
    click("Play camera path");
    game.runFrames();
    EXPECT_TRUE(path.nowPlaying);
    EXPECT_EQ(lamp(), Color(0, 0, 1)) << "flown";
    shootIfAsked("camera_path_flown");
    // Stopped before its end, the flight must hand the camera back just as a finished one does.
    click("Stop camera path");
    game.runFrames();
    EXPECT_EQ(eye.parent(), holder);
}

// Runs with the first two shapes alone, not with the whole list.
INSTANTIATE_TEST_SUITE_P(Shapes, ReplayScreens, testing::Values(screenShapes[0], screenShapes[1]), shapeName);

} // namespace
