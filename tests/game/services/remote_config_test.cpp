/*
 * Boots the game with a remote configuration file in place and checks which saved tables it
 * replaces. Values travel from the file through one handler per table into the save, and from
 * there to the advert and level services. The save is marked beforehand so that an untouched table
 * can be told from a replaced or reset one. The handlers run in a fixed order and a failing one
 * stops those after it, which the expected lists of kept tables show. A second fixture runs the
 * start-up task by itself with handlers of the test's choice.
 */
#include "engine/core/scene.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/files.hpp"
#include "framework/online/crash_reporting.hpp"
#include "framework/scene_flow/loadables/simple_loadables.hpp"
#include "game/progress/level_progress_service.hpp"
#include "game/services/game_ad_manager.hpp"
#include "game/services/remote_config/config_handlers.hpp"
#include "game/services/remote_config/startup_sequence.hpp"
#include "support/game.hpp"

namespace game {
namespace {

using namespace engine;
using support::Game;

/// The game booted to its menu on a save whose four remote tables are all its own.
class BootedGame : public Game {
public:
    explicit BootedGame(std::optional<std::string> remoteFile, Reachability network = Reachability::LocalNetwork)
        : Game({.scene = "InitScene", .save = &tune, .beforeStart = [&] {
                    // The file, the network state and an empty menu scene must be in place before
                    // the boot, because the boot is what reads them.
                    Scene::define("MainMenu", [] {});
                    Device::info().reachability = network;
                    if (remoteFile)
                        Files::write(LocalRemoteConfig::usualFile(), *remoteFile).orThrow();
                }}) {
        frameTime = 0.1f;
        EXPECT_TRUE(reachScene("MainMenu"));
    }

    /// Which of the four are still the save's own, in the handlers' order.
    std::string keptTables() const {
        // Looks at the stored save for the marks that tune() left: a 7 in two tables and an empty
        // list in the other two. Each name but the last ends in a space, hence expected values
        // such as "bots ".
        const PlayerProgress record = storedProgress();
        return std::string(record.InterstitialTimerData.FirstTimer == 7 ? "timer " : "") +
               (record.BotSettingsData.botSettings.empty() ? "bots " : "") +
               (record.InterstitialTriggersData.Triggers.empty() ? "triggers " : "") +
               (record.LevelProgressSettingsData.FinishPointsPerRace == 7 ? "levels" : "");
    }

    /// What a finished race and a respawn ask of the services.
    void play() {
        context().LevelProgressService->AddFinishPointsForRace();
        context().GameAdManager->ShowInterstitial(InterstitialSource::fail);
        run(1s);
    }

private:
    // Static, since its address goes to the base class before this object exists. The marks must
    // differ from the built-in values, or a reset would look like a kept table.
    static void tune(PlayerProgress& record) {
        record.InterstitialTimerData.FirstTimer = 7;
        record.BotSettingsData.botSettings.clear();
        record.InterstitialTriggersData.Triggers.clear();
        record.LevelProgressSettingsData.FinishPointsPerRace = 7;
    }
};

constexpr const char* allTables = "timer bots triggers levels";
constexpr const char* newTimers = R"({"InterstitialTimer_cfg": {"FirstTimer": 20, "NextTimer": 45}})";

TEST(RemoteTuning, ReachesTheServicesAndTheSaveAndResetsWhatItDoesNotDefine) {
    // Each table takes another path: the timer is given as an object, the levels as JSON inside a
    // string, the empty bot value leaves the saved table alone, and the missing triggers go back
    // to their eight defaults.
    BootedGame game(R"({"InterstitialTimer_cfg": {"FirstTimer": 20}, "BotDuelSettings_cfg": "",
                        "LevelProgress_cfg": "{\"Levels\": [{\"Level\": 9}]}"})");
    EXPECT_EQ(game.keptTables(), "bots ");
    EXPECT_EQ(game.storedProgress().InterstitialTimerData.FirstTimer, 20);
    EXPECT_EQ(game.storedProgress().InterstitialTriggersData.Triggers.size(), 8);

    // The first advert is due after 20 s. At 19 s there is none; play() adds one second and the
    // next line half a second, which makes 20.5.
    game.run(19s);
    EXPECT_FALSE(game.context().GameAdManager->CanShowAd);
    game.play();
    game.run(0.5s);
    EXPECT_TRUE(game.context().GameAdManager->CanShowAd);
    EXPECT_EQ(game.context().LevelProgressService->GetCurrentLevel(), 9);
}

TEST(RemoteTuning, WithoutAFileOrANetworkTheSavedTablesStay) {
    {
        const BootedGame game(std::nullopt);
        EXPECT_EQ(game.keptTables(), allTables);
        EXPECT_TRUE(support::wasLogged("No internet connection. Skipping remote config fetch."));
        // Crash reporting starts although there was no file. Without a network, as below, it does
        // not.
        EXPECT_TRUE(qtx::QTXCrashlytics::IsInitialized());
    }
    const BootedGame game(newTimers, Reachability::NotReachable);
    EXPECT_EQ(game.keptTables(), allTables);
    EXPECT_FALSE(qtx::QTXCrashlytics::IsInitialized());
}

TEST(RemoteTuning, ABadFileChangesNothing) {
    support::expectError("failed to fetch remote config.");
    // Brackets nested this deep would exhaust the stack of a parser that recurses without a limit.
    const std::string deep = std::string(200'000, '[') + std::string(200'000, ']');
    // In turn: an empty file, JSON cut off after 40 characters, deep nesting bare and inside an
    // object, a number too large for a double, and a valid text padded with spaces beyond the size
    // limit.
    for (const std::string& file :
         {std::string(), std::string(newTimers, 40), deep, R"({"a": )" + deep + "}", std::string(R"({"a": 1e999})"),
          newTimers + std::string(LocalRemoteConfig::sizeLimit, ' ')}) {
        BootedGame game(file);
        EXPECT_EQ(game.keptTables(), allTables) << file.substr(0, 40);
        game.play();
    }
}

TEST(RemoteTuning, ABadValueStopsTheLaterHandlersButNotTheBoot) {
    support::expectError("The remote value of BotDuelSettings_cfg cannot be read");
    // Broken JSON inside a string, wrong types, a number too big for a float, one too big for 32
    // bits, and deep nesting inside a string.
    for (const std::string& value : std::vector<std::string>{
             R"("{\"botSettings\": [{\"MaxSp")", "null", "7", R"({"botSettings": "fast"})",
             R"({"botSettings": [{"MaxSpeed": 1e300}]})", R"({"botSettings": [{"ScenarioLevel": 99999999999}]})",
             '"' + std::string(200'000, '[') + std::string(200'000, ']') + '"'}) {
        BootedGame game(R"({"BotDuelSettings_cfg": )" + value + "}");
        // Only the timer is missing from the list: its handler comes first and had already reset
        // the table when the bot value failed.
        EXPECT_EQ(game.keptTables(), "bots triggers levels") << value.substr(0, 40);
        game.play();
        // The levels were kept, so a race still gives the saved 7 points, enough for level 8.
        EXPECT_EQ(game.context().LevelProgressService->GetCurrentLevel(), 8);
    }
}

TEST(RemoteTuning, AbsurdButWellFormedValuesLeaveTheGamePlayable) {
    BootedGame game(R"({
        "InterstitialTimer_cfg": {"FirstTimer": -2147483648, "NextTimer": 2147483647},
        "InterstitialTriggers_cfg": {"Triggers": [{"Source": "fail", "Frequency": -2147483648}, {}]},
        "LevelProgress_cfg": {"FinishPointsPerRace": 2147483647, "Levels": [
            {"Level": -5, "RequiredFinishPoints": -2147483648, "Reward": {"Type": 77}},
            {"Level": 2147483647, "RequiredFinishPoints": 2147483647, "Reward": {"Car": 2147483647}}]}})");
    game.play();
    // A second race would push the total past the largest int, so it has to stop at 2147483647
    // instead of wrapping round.
    game.play();
    EXPECT_EQ(game.keptTables(), "");
    EXPECT_EQ(game.storedProgress().TotalFinishPoints, 2147483647);
}

class RemoteHandlers : public testing::Test {
protected:
    /// Throws what the start-up task ends with.
    void run(RemoteConfigDataHandlers handlers) {
        const auto task = FirebaseStartupSequence(*game.context().FirebaseRemoteConfig).RunAsync({}, handlers);
        // Frames are run until the task has ended, with or without success. Only then is get()
        // called, which throws the task's exception on to the test.
        ASSERT_TRUE(game.runUntil([&] { return qtx::TaskLoading(task).IsFinishedWithAnyResult(); }));
        task.get();
    }

    Game game;
    Result<> file = Files::write(LocalRemoteConfig::usualFile(), R"({"events": {"IsEnabled": false}})");
};

TEST_F(RemoteHandlers, TwoWithOneKeyEndTheTaskBeforeTheFetch) {
    EXPECT_THROW(
        run({std::make_shared<CarSpawnConfigDataHandler>("a"), std::make_shared<AdsBundleConfigDataHandler>("a")}),
        std::invalid_argument);
    // No fetch has succeeded, although a readable file was there: the clash of keys ends the task
    // earlier.
    EXPECT_FALSE(RemoteConfigService::current().lastFetch().succeeded);
}

TEST_F(RemoteHandlers, NewEventsStartTheRotationIfTheOldOnesWereEnabled) {
    // Emptied so that a start found afterwards must come from the handler. The new value switches
    // events off, yet the start is set, so the state before the update decides.
    game.progress().RotationStartUtcString.clear();
    run({std::make_shared<TimeLimitedEventsConfigDataHandler>("events")});
    EXPECT_FALSE(game.progress().TimeLimitedEventsData.IsEnabled);
    EXPECT_THAT(game.progress().RotationStartUtcString, testing::StartsWith("2026-06-01T12:00"));
}

} // namespace
} // namespace game
