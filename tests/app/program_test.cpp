#include "app/command_line.hpp"
#include "app/frame_pacer.hpp"
#include "app/start_up.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/platform/files.hpp"
#include "support/child_process.hpp"
#include "support/world.hpp"

#include <fmt/format.h>
#include <unistd.h>

#include <csignal>

namespace app {
namespace {

using namespace engine;
using testing::HasSubstr;
using Arguments = std::vector<const char*>;
using Environment = std::vector<const char*>;

const Environment offscreen{"SDL_VIDEODRIVER=offscreen"};

/// Runs the built game as a player would, from a folder that has nothing in it.
class Program : public testing::Test {
protected:
    support::ChildProcess launch(Arguments arguments, Environment environment = offscreen) {
        return support::ChildProcess([&] {
            const Files::Path game = std::filesystem::read_symlink("/proc/self/exe").replace_filename("dentworks");
            const std::string homeSetting = "HOME=" + home.path().string();
            arguments.insert(arguments.begin(), game.c_str());
            arguments.push_back(nullptr);
            environment.insert(environment.end(), {homeSetting.c_str(), soundSystem, nullptr});
            std::filesystem::current_path(home.path());
            std::signal(SIGINT, SIG_DFL);
            execve(game.c_str(), const_cast<char**>(arguments.data()), const_cast<char**>(environment.data()));
        });
    }

    support::TemporaryFolder home;
    const char* soundSystem = "ALSOFT_DRIVERS=null";
};

bool catches(const support::ChildProcess& process, int signal) {
    constexpr std::string_view field = "SigCgt:";
    const std::string status = *Files::read(fmt::format("/proc/{}/status", process.id()));
    return std::stoull(status.substr(status.find(field) + field.size()), nullptr, 16) >> (signal - 1) & 1;
}

TEST_F(Program, RefusesWithOneClearLine) {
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
        EXPECT_EQ(std::ranges::count(game.output(), '\n'), 1) << game.output();
    }
}

TEST_F(Program, HelpNeedsNoDisplayAndLeavesNothingBehind) {
    support::ChildProcess game = launch({"--help"}, {});
    EXPECT_EQ(game.wait(), 0);
    EXPECT_THAT(game.output(), HasSubstr("--data-dir DIR"));
    EXPECT_TRUE(std::filesystem::is_empty(home.path()));
}

TEST_F(Program, QuitsProperlyOnASignal) {
    for (const int signal : {SIGTERM, SIGINT}) {
        support::ChildProcess game = launch({"--size", "320x180"});
        ASSERT_TRUE(support::eventually([&] { return catches(game, signal); })) << game.output();
        game.signal(signal);
        EXPECT_EQ(game.wait(), 0) << game.output();
        EXPECT_TRUE(Files::exists(home.path() / ".local/share/dentworks/preferences.db"));
    }
}

TEST_F(Program, RunsQuietlyWithoutASoundCard) {
    soundSystem = "ALSOFT_DRIVERS=alsa";
    support::ChildProcess game = launch({"--size", "320x180"}, {offscreen[0], "ALSA_CONFIG_PATH=/dev/null"});
    ASSERT_TRUE(support::eventually([&] { return catches(game, SIGTERM); })) << game.output();
    game.signal(SIGTERM);
    EXPECT_EQ(game.wait(), 0);
    EXPECT_THAT(game.output(), testing::Not(testing::ContainsRegex("(ALSA|AL) lib")));
}

TEST(StartUp, FollowsTheCommandLine) {
    const Arguments arguments{"dentworks", "--scene", "Yard", "--car=9001", "--size", "2400x1080", "--data-dir", "a b"};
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
