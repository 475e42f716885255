/*
 * Tests the program from outside and its start-up code from inside. The Program tests launch the
 * built game as a child process in an empty home folder, then judge it by its exit code, its
 * output and the files it leaves. Tests that send a signal first wait for a report file that shows
 * the window is open. The last two tests call the command line parser, the start-up steps and the
 * frame pacer directly.
 */
#include "app/command_line.hpp"
#include "app/frame_pacer.hpp"
#include "app/start_up.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/platform/files.hpp"
#include "support/child_process.hpp"
#include "support/world.hpp"

#include <csignal>
#include <cstring>

namespace app {
namespace {

using namespace engine;
using testing::HasSubstr;
using Arguments = std::vector<std::string>;
using Environment = std::vector<std::string>;

const Environment offscreen{"SDL_VIDEODRIVER=offscreen"};

/// Runs the built game as a player would, from a folder that has nothing in it.
class Program : public testing::Test {
protected:
    // The environment is taken by value because the home folder and the sound driver are added to
    // it. The folder change and the signal reset belong in the callback, which prepares the child
    // and not the test runner.
    support::ChildProcess launch(const Arguments& arguments, Environment environment = offscreen) {
        return support::ChildProcess([&] {
            environment.insert(environment.end(), {"HOME=" + home.path().string(), soundSystem});
            std::filesystem::current_path(home.path());
            // An ignored SIGINT is inherited across exec, as when a shell runs the tests in the
            // background. Without the reset the game could start out deaf to it.
            std::signal(SIGINT, SIG_DFL);
            support::runBuiltProgram("dentworks", arguments, environment);
        });
    }

    support::TemporaryFolder home;
    // Read at launch, so a test that wants another driver must set it before calling launch().
    const char* soundSystem = "ALSOFT_DRIVERS=null";
};

/// Whether the game in a fresh home has opened its window, and with it its handlers of SIGTERM and SIGINT: it has
/// then reported the graphics processor that draws in it. (An emulator catches every signal itself, so the list of
/// signals that the process catches tells nothing there.)
bool hasOpenedItsWindow(const support::TemporaryFolder& home) {
    // The home starts empty, so a report found here can only come from this run.
    const auto report = Files::read(home.path() / ".local/share/dentworks/analytics/product.jsonl");
    return report && report->find("GraphicProcessor") != std::string::npos;
}

TEST_F(Program, RefusesWithOneClearLine) {
    // Exit code 2 marks a command line that can't be understood, 1 a well-formed request that
    // can't be met. /dev/null is not a folder, so nothing can be created below it.
    const struct {
        Arguments arguments;
        int exitCode;
        std::string line;
        Environment environment = offscreen;
    } cases[] = {
        {{"--fast"}, 2, "--fast"},
        {{"--scene"}, 2, "--scene"},
        {{"--size", "800"}, 2, "\"800\" is not a size"},
        {{"--size", "0x600"}, 2, "\"0x600\" is not a size"},
        {{"--car", "../x"}, 2, "not the number of a car"},
        {{"--car", "99999"}, 1, "There is no car 99999"},
        {{"--scene", "Atlantis"}, 1, "There is no scene \"Atlantis\""},
        {{"--data-dir", "/dev/null/saves"}, 1, "Cannot write to the data folder /dev/null/saves"},
        {{}, 1, "Cannot start OpenGL ES 3", {"SDL_VIDEODRIVER=dummy"}},
    };
    for (const auto& [arguments, exitCode, line, environment] : cases) {
        support::ChildProcess game = launch(arguments, environment);
        EXPECT_EQ(game.wait(), exitCode) << line;
        EXPECT_THAT(game.output(), HasSubstr(line));
        // A single newline means the complaint is the whole output, with no log lines or usage
        // text around it.
        EXPECT_EQ(std::ranges::count(game.output(), '\n'), 1) << game.output();
    }
}

TEST_F(Program, HelpNeedsNoDisplayAndLeavesNothingBehind) {
    // Passes no video driver at all, unlike the default environment.
    support::ChildProcess game = launch({"--help"}, {});
    EXPECT_EQ(game.wait(), 0);
    EXPECT_THAT(game.output(), HasSubstr("--data-dir DIR"));
    EXPECT_TRUE(std::filesystem::is_empty(home.path()));
}

class ProgramSignal : public Program, public testing::WithParamInterface<int> {};

TEST_P(ProgramSignal, QuitsTheGameProperly) {
    support::ChildProcess game = launch({"--size", "320x180"});
    // A signal sent before the handlers are in place would kill the process by its default action,
    // and the exit code would not be 0.
    ASSERT_TRUE(support::eventually([&] { return hasOpenedItsWindow(home); })) << game.output();
    game.signal(GetParam());
    EXPECT_EQ(game.wait(), 0) << game.output();
    EXPECT_TRUE(Files::exists(home.path() / ".local/share/dentworks/preferences.db"));
}

// Names the two cases TERM and INT in the test report.
INSTANTIATE_TEST_SUITE_P(, ProgramSignal, testing::Values(SIGTERM, SIGINT),
                         [](const testing::TestParamInfo<int>& signal) { return sigabbrev_np(signal.param); });

TEST_F(Program, RunsQuietlyWithoutASoundCard) {
    // Selects the real ALSA driver, while the empty configuration below leaves it without a device
    // to open.
    soundSystem = "ALSOFT_DRIVERS=alsa";
    support::ChildProcess game = launch({"--size", "320x180"}, {offscreen[0], "ALSA_CONFIG_PATH=/dev/null"});
    ASSERT_TRUE(support::eventually([&] { return hasOpenedItsWindow(home); })) << game.output();
    game.signal(SIGTERM);
    EXPECT_EQ(game.wait(), 0);
    EXPECT_THAT(game.output(), testing::Not(testing::ContainsRegex("(ALSA|AL) lib")));
}

TEST(StartUp, FollowsTheCommandLine) {
    // Covers both ways to give a value, after a space and after an equals sign, and a folder name
    // with a space in it.
    const std::vector<const char*> arguments{"dentworks", "--scene",   "Yard",       "--car=9001",
                                             "--size",    "2400x1080", "--data-dir", "a b"};
    const LaunchOptions options = parseCommandLine(static_cast<int>(arguments.size()), arguments.data())->options;
    EXPECT_EQ(options.size, Vec2i(2400, 1080));
    EXPECT_EQ(options.dataFolder, "a b");
    EXPECT_EQ(options.car, 9001);

    const support::World world;
    Scene::define("Yard", [] {});
    Resources::addPrefab("gameplay/car9001", [](Object&) {});
    prepare(options);
    start(options);
    EXPECT_EQ(Scene::active().name(), "Yard");
}

// At 50 frames a second the beat is 20 ms. A frame that is 9 ms late, at 29, still aims for 40 and
// not 49. At 500 the beat at 60 is long past, so the frame is due at once and the beat restarts
// there: 520 comes next. A rate of 0 means no waiting.
TEST(FramePacing, KeepsItsBeatButDoesNotRaceAfterASlowFrame) {
    const FramePacer::Clock::time_point zero;
    FramePacer pacer(zero);
    EXPECT_EQ(pacer.nextFrameDue(zero + 5ms, 50), zero + 20ms);
    EXPECT_EQ(pacer.nextFrameDue(zero + 29ms, 50), zero + 40ms);
    EXPECT_EQ(pacer.nextFrameDue(zero + 500ms, 50), zero + 500ms);
    EXPECT_EQ(pacer.nextFrameDue(zero + 505ms, 50), zero + 520ms);
    EXPECT_EQ(pacer.nextFrameDue(zero + 521ms, 0), zero + 521ms);
}

} // namespace
} // namespace app
