/*
 * Checks how a scenario run is chosen, started, advanced and resumed through ScenarioUtils. The
 * fixture's scenario() writes the saved progress and returns a builder; start() builds the run and
 * hands back the arguments now held by the session, from which tests read level, scene and car.
 * Completing a level raises the saved progress, and loading the next scene then follows it. The
 * scenes are empty, because their names and their loading are what matters here.
 */
#include "engine/audio/audio.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/modes/scenario/scenario_utils.hpp"
#include "support/game.hpp"

namespace game {
namespace {

using namespace engine;

class ScenarioRun : public testing::Test {
protected:
    /// A scenario of the scenes "Level 0", "Level 1" and so on, with so many of them completed.
    ScenarioArgs::Builder scenario(const std::string& name, int levels, int progress = 0) {
        ScenarioData data{.ScenarioName = name, .DefaultCarFromMenu = 10};
        for (int i = 0; i < levels; ++i)
            Scene::define(data._scenes.emplace_back("Level " + std::to_string(i)), [] {});
        // The progress is saved under the scenario's name, so scenario() has to come before the
        // start that reads it. Each call overwrites the earlier value, with 0 when none is given.
        game.progress().RaceProgressData.GetRaceProgress(name).Progress = progress;
        return ScenarioArgs::Builder().WithScenarioData(std::make_shared<ScenarioData>(data));
    }

    // Prepares the run without loading its scene, as the last argument is false. The result
    // belongs to the session, so read it before starting another run.
    ScenarioArgs& start(const ScenarioArgs::Builder& builder, bool fromMainMenu = false) {
        ScenarioUtils::StartScenario(builder.Build(), fromMainMenu, false);
        return *game.session().ScenarioArgs;
    }

    support::Game game;
};

TEST_F(ScenarioRun, StartsWhereTheSavedProgressAndTheOrderSay) {
    const struct {
        const char* name;
        bool event;
        int stored;
        int progress;
        int levelIndex;
        const char* scene;
    } cases[] = {
        {"Plain", false, 3, 3, 3, "Level 3"},           {"Plain", false, 99, 10, 9, "Level 9"},
        {"Plain", false, -2, 0, 0, "Level 0"},          {"EndlesRaceBot", false, 3, 3, 3, "Level 7"},
        {"EndlesRaceBot", true, 10, 10, 9, "Level 1"},  {"Michigan_OffRoad", false, 1, 1, 1, "Level 1"},
        {"Michigan_OffRoad", true, 1, 1, 1, "Level 8"},
    };
    support::expectError("The saved progress of \"Plain\" is -2");
    // Progress is limited to the range from 0 to the number of levels, and the index to the last
    // level: 99 of 10 gives progress 10 and index 9. The scene then comes from an order that may
    // differ for an event, so index 1 of "Michigan_OffRoad" is "Level 1" in a plain run and "Level
    // 8" in an event.
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << row.name << " at " << row.stored);
        ScenarioArgs::Builder builder = scenario(row.name, 10, row.stored);
        const ScenarioArgs& run = start(row.event ? builder.AsTimeLimitedEvent() : builder);
        EXPECT_EQ(run.GetProgress(), row.progress);
        EXPECT_EQ(run.LevelIndex, row.levelIndex);
        EXPECT_EQ(run.GetScene(), row.scene);
    }
    game.run(1s);
    EXPECT_EQ(Scene::active().name(), "Test scene");
}

TEST_F(ScenarioRun, AnOrderThatDoesNotFitFallsBackToTheListedOne) {
    support::expectError("does not fit its 3 scenes");
    // With three scenes, an order must name three indices from 0 to 2. These are empty, too short,
    // too high and negative. {2, 0, 3} has a usable 0 at index 1, yet "Level 1" is expected and
    // not "Level 0": one bad entry discards the whole order.
    for (const std::vector<int>& order : {std::vector<int>{}, {2, 0}, {2, 0, 3}, {2, -1, 0}}) {
        game.progress().TimeLimitedEventsData.Events[1].LevelsOrder = order;
        EXPECT_EQ(start(scenario("Michigan_OffRoad", 3, 1).AsTimeLimitedEvent()).GetScene(), "Level 1");
    }
    EXPECT_EQ(start(scenario("No such event", 3, 1).AsTimeLimitedEvent()).GetScene(), "Level 1");
    EXPECT_EQ(start(scenario("EndlesRaceBot", 3, 1)).GetScene(), "Level 1");

    support::expectError("has no scenes");
    EXPECT_EQ(start(scenario("Empty", 0)).GetScene(), "");
}

TEST_F(ScenarioRun, PlaysToTheLastLevelAndThenRepeatsIt) {
    int completions = 0;
    ScenarioUtils::OnCompleteLevel.add([&] { ++completions; });
    ScenarioUtils::StartScenario(scenario("Plain", 2).Build(), false, true);
    ASSERT_TRUE(game.reachScene("Level 0"));
    const ScenarioArgs& run = *game.session().ScenarioArgs;
    EXPECT_TRUE(game.session().IsNowScenarioSession);

    // With two levels, progress goes from 0 to 1, then to 2, and stays there. The index stops at
    // 1, so "Level 1" is played again.
    for (const int progress : {1, 2, 2}) {
        // A repeated level has the same scene name as before, so the name cannot prove a reload.
        // The reference to the old scene turning false does.
        const Ref<Scene> left = Scene::active();
        ScenarioUtils::CompleteLevel();
        EXPECT_TRUE(game.session().IsScenarioLevelCompleted);
        Time::setScale(0);
        ScenarioUtils::LoadNextScenarioScene();
        ASSERT_TRUE(game.reachScene("Level 1"));
        EXPECT_FALSE(left);
        EXPECT_EQ(run.LevelIndex, 1);
        EXPECT_EQ(game.storedProgress().RaceProgressData.GetRaceProgress("Plain").Progress, progress);
    }
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(Time::scale(), 1);
    EXPECT_TRUE(Audio::isSuspended());
    EXPECT_TRUE(support::wasLogged("Progress 2 LevelCompleted| True"));
}

TEST_F(ScenarioRun, TheUnifiedCarIsForPlainRunsFromTheMainMenu) {
    game.progress().CarSpawnSettingsData.UnifiedSpawnEnabled = true;
    // The car ids 8, 10, 57 and 24 all differ, so each result tells which source it came from: the
    // session, the scenario's default, the builder or the unified car.
    game.session().CurCar = 8;
    const ScenarioArgs& event = start(scenario("Michigan_OffRoad", 10).WithPlayerCarId(57).AsTimeLimitedEvent(), true);
    EXPECT_EQ(event.GetPlayerCarId(true), 57);
    const ScenarioArgs& fromPause = start(scenario("Plain", 1), false);
    EXPECT_EQ(fromPause.GetPlayerCarId(false), 8);
    EXPECT_EQ(fromPause.GetPlayerCarId(true), 10);
    start(scenario("Plain", 1), true);
    EXPECT_EQ(game.session().CurCar, 24);
}

TEST_F(ScenarioRun, GoingBackPrefersTheRunToTheFreeRoamMap) {
    Scene::define("Quarry", [] {});
    game.session().FreeroamData = std::make_shared<FreeroamData>(FreeroamData{.SceneName = "Quarry"});
    ScenarioUtils::LoadSavedScenario();
    ASSERT_TRUE(game.reachScene("Quarry"));
    // The free-roam data stays set, so both places to return to exist now and the run has to win.
    start(scenario("Plain", 3, 2));
    ScenarioUtils::LoadSavedScenario();
    EXPECT_TRUE(game.reachScene("Level 2"));
}

TEST(ScenarioSessions, ASecondGameInOneProcessHearsOnlyItsOwnCompletedLevels) {
    // Each call owns a Game that ends with it, while the event is static. The lambda returns
    // nothing, as ASSERT_TRUE needs, and a failed one leaves just this call.
    const auto playOneLevel = [](std::function<void()> heard) {
        support::Game game;
        ScenarioData data{.ScenarioName = "Plain", .DefaultCarFromMenu = 10};
        for (const char* scene : {"Level 0", "Level 1"})
            Scene::define(data._scenes.emplace_back(scene), [] {});
        ScenarioUtils::OnCompleteLevel.add(std::move(heard));
        ScenarioUtils::StartScenario(
            ScenarioArgs::Builder().WithScenarioData(std::make_shared<ScenarioData>(data)).Build(), false, true);
        ASSERT_TRUE(game.reachScene("Level 0"));
        ScenarioUtils::CompleteLevel();
        // The second game must also end at 1: progress carried over from the first would make it
        // 2.
        EXPECT_EQ(game.progress().RaceProgressData.GetRaceProgress("Plain").Progress, 1);
    };
    int first = 0, second = 0;
    playOneLevel([&] { ++first; });
    playOneLevel([&] { ++second; });
    EXPECT_EQ(first, 1) << "the first game's listener went with it";
    EXPECT_EQ(second, 1);
}

} // namespace
} // namespace game
