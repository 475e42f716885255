/*
 * Plays the Extreme Track and checks its jumps, start lights, thorns and drums, and that the last
 * level is won in a single run. Most tests enter from the menu and then either drive from the
 * start or transport the car straight to the obstacle in question. Resets are counted by a
 * listener that must be added before the drive, because a car sent back to the start may still win
 * later. The last level is driven again from starts slightly off the line.
 */
#include "content/maps/gridmap/gridmap.hpp"
#include "content/maps/scenarios/extreme_track.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "game/modes/scenario/pose_resets.hpp"
#include "game/modes/scenario/respawn_helpers.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/modes/scenario/scenario_utils.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/driving_scene_manager.hpp"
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
            // The condition is evaluated again and again while the game runs, so it doubles as a
            // probe that records the greatest height on the way.
            highest = std::max(highest, playerCar().transform().position().y);
            return game.savedProgress() > 0;
        },
        90s));
    InputFeed::key(Key::W, false);
    EXPECT_GT(highest, 1) << "up on the table top";
}

using ExtremeTrackSecondLevel = ExtremeTrackAt<1>;

TEST_F(ExtremeTrackSecondLevel, TooSlowForTheGapMeetsTheWallAndIsSentBack) {
    game.enterFromMenu();
    const Vec3 start = playerCar().transform().position();
    // The gap's wall stands 319 m along the straight; at a crawl the car drops off the kicker in front of it.
    const float wallZ = content::gridmap::straightStart.position.z + 319;
    for (int frame = 0; frame < 2400; ++frame) {
        // Holds a crawl by tapping the throttle: it is down below a speed of 30 and up from 30 on,
        // decided anew before each frame.
        InputFeed::key(Key::W, playerCar().speed < 30);
        game.runFrames(1);
    }
    InputFeed::key(Key::W, false);
    shootIfAsked("extreme_short");
    EXPECT_GT(playerCar().transform().position().z, wallZ - 30) << "it got to the gap";
    EXPECT_LT(playerCar().transform().position().z, wallZ) << "and no further";
    // The second level is entered with one level completed, so a progress still at 1 means that
    // falling short didn't count as a win.
    EXPECT_EQ(game.savedProgress(), 1);
    click("Respawn");
    game.runFrames(2);
    EXPECT_LT(distance(playerCar().transform().position(), start), 2);
    ASSERT_TRUE(game.driveToFinish()) << "a run at full throttle clears it";
}

// False also when the scene has no start lights, so a check for red alone doesn't prove that they
// exist. The test below looks them up after the flight as well.
bool greenLight() {
    const Object* lights = Object::findByName("Start lights");
    return lights && lights->transform().find("Green")->object().isActive();
}

TEST_F(ExtremeTrack, TheStartLightsTurnGreenAsTheFlightEnds) {
    game.enterFromMenu([] { EXPECT_FALSE(greenLight()) << "red while the flight plays"; });
    EXPECT_TRUE(greenLight());
    const Vec3 lights = Object::findByName("Start lights")->transform().position();
    EXPECT_LT(distance(lights, playerCar().transform().position()), 25) << "ahead of the level's start";
    shootIfAsked("extreme_start_lights");
}

TEST_F(ExtremeTrackSecondLevel, ThornsBesideTheLandingSendTheCarBackThreeSecondsAfterItTouchesThem) {
    game.enterFromMenu();
    const Vec3 start = playerCar().transform().position();
    int resets = 0;
    resetButton::OnResetCar.add([&] { ++resets; });
    const std::vector<ThornsZone*> thorns = Object::findAll<ThornsZone>();
    ASSERT_EQ(thorns.size(), 2) << "either side of the one landing";
    // Come down beside the landing, as a crooked jump does.
    const Transform& patch = thorns.front()->transform();
    // The car is set down 8 m short of the patch along z and slightly above the ground, turned as
    // the patch is.
    QVL_SceneManager::Instance()->Transport({patch.position() + Vec3(0, 0.3f, -8), patch.rotation()});
    shootIfAsked("extreme_thorns", patch.position() + Vec3(-14, 6, -24), patch.position());
    // The clock starts at the transport, not at the contact itself. The tolerance of half a second
    // takes in that difference: a reset between 2.5 s and 3.5 s later passes.
    const double touched = Time::now();
    ASSERT_TRUE(game.runUntil([&] { return resets > 0; }, 6s));
    EXPECT_NEAR(Time::now() - touched, 3, 0.5);
    EXPECT_LT(distance(playerCar().transform().position(), start), 2);
    // Longer than the delay of three seconds, so a second reset still pending from the same
    // contact would show in the count.
    game.run(4s);
    EXPECT_EQ(resets, 1);
}

using ExtremeTrackThirdLevel = ExtremeTrackAt<2>;

TEST_F(ExtremeTrackThirdLevel, APyramidOfDrumsStandsAgainAfterARespawn) {
    game.enterFromMenu();
    const std::vector<ScenarioResetPosition*> drums = Object::findAll<ScenarioResetPosition>();
    ASSERT_EQ(drums.size(), 9) << "a pyramid of three rows";
    std::vector<Vec3> stacked;
    // The places are stored in the order of the drums, so that index i means the same drum in both
    // lists. The lambda and the checks after the respawn depend on this.
    for (const ScenarioResetPosition* drum : drums)
        stacked.push_back(drum->transform().position());
    // Through the middle of the pyramid.
    const Transform& top = drums.back()->transform();
    // The run-up is 30 m along z, on the line of the last drum found, with the car facing straight
    // ahead.
    QVL_SceneManager::Instance()->Transport({Vec3(top.position().x, 0.3f, top.position().z - 30), fromEuler(0, 0, 0)});
    InputFeed::key(Key::W, true);
    // One drum more than 1 m from its place is enough. The test asks this twice: first to learn
    // that the car has hit the pyramid, and at the end to show that the restored one doesn't
    // collapse.
    const auto scattered = [&] {
        for (std::size_t i = 0; i < drums.size(); ++i)
            if (distance(drums[i]->transform().position(), stacked[i]) > 1)
                return true;
        return false;
    };
    ASSERT_TRUE(game.runUntil(scattered, 10s));
    InputFeed::key(Key::W, false);
    game.run(1s);
    click("Respawn");
    game.runFrames(2);
    for (std::size_t i = 0; i < drums.size(); ++i)
        EXPECT_LT(distance(drums[i]->transform().position(), stacked[i]), 0.05f) << "drum " << i;
    // The drums were compared only two frames after the respawn. A second of running gives a badly
    // restored pile the time to fall.
    game.run(1s);
    EXPECT_FALSE(scattered()) << "and they stay up";
}

class ExtremeTrackLastLevel : public ExtremeTrackAt<content::extreme_track::levelCount - 1> {
protected:
    /// In one run at full throttle: a car that the level sends back to its start and that wins on a later run has not
    /// cleared it.
    void expectWonInOneRun() {
        int resets = 0;
        resetButton::OnResetCar.add([&] { ++resets; });
        // Not asserted at once, so that a failed run also reports how far along the straight the
        // car got and whether it was reset.
        const bool won = game.driveToFinish();
        EXPECT_TRUE(won) << "stopped "
                         << playerCar().transform().position().z - content::gridmap::straightStart.position.z
                         << " m along the straight";
        EXPECT_EQ(resets, 0) << "sent back to the start on the way";
    }
};

TEST_F(ExtremeTrackLastLevel, ThreeGapsAreClearedAtFullThrottle) {
    game.enterFromMenu();
    expectWonInOneRun();
    shootIfAsked("extreme_finish");
    EXPECT_TRUE(ScenarioUtils::IsScenarioCompleted(*game.session().ScenarioArgs->ScenarioData));
}

/// Where a car meets a hump, a landing or a drum hangs on the millimetres that it came there by, which another
/// processor's rounding changes: a level that is won only from the middle of the line is lost on some phones.
struct Start {
    float aside; ///< Metres to the right of the level's start.
    float turn;  ///< Degrees to the right.

    // GoogleTest finds this function by the type of its argument and uses it to describe the
    // parameter of a failed case, instead of printing the bytes of the struct.
    friend void PrintTo(const Start& start, std::ostream* out) {
        *out << start.aside << " m aside, turned " << start.turn << " degrees";
    }
};

// The base is already a test fixture, so only the parameter interface is added. TestWithParam
// would bring in testing::Test a second time.
class ExtremeTrackLastLevelOffTheLine : public ExtremeTrackLastLevel, public testing::WithParamInterface<Start> {};

TEST_P(ExtremeTrackLastLevelOffTheLine, IsWonAtFullThrottleAsWell) {
    game.enterFromMenu();
    const auto [aside, turn] = GetParam();
    const Pose start = playerCar().transform().pose();
    // The shift is turned by the start's rotation, so it goes to the car's own right wherever the
    // level faces: with aside at -0.1 the car stands 10 cm to its left. The turn is multiplied on
    // the right and so acts about the car's own upright axis.
    QVL_SceneManager::Instance()->Transport(
        {start.position + start.rotation * Vec3(aside, 0, 0), start.rotation * fromEuler(0, turn, 0)});
    expectWonInOneRun();
}

// Each case changes one thing, the place or the heading, to one side and then to the other, so a
// failure tells which of them the level can't bear.
INSTANTIATE_TEST_SUITE_P(, ExtremeTrackLastLevelOffTheLine,
                         testing::Values(Start{-0.1f, 0}, Start{0.1f, 0}, Start{0, 0.05f}, Start{0, -0.05f}));

} // namespace
} // namespace game
