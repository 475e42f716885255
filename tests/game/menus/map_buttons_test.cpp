/*
 * Plays the ways from the menus into a drive: map tiles, the free roam screen with its starts, and
 * the scenario list. A test writes a save record first, clicks through the interface as a player
 * would, then reads what the session holds (scene, start, car, scenario run) and in several cases
 * loads the scene to see where the car stands. Locks come from the level track in the save, so the
 * finish points set there decide what a click may do. Clicks need a frame or two to show their
 * effect, hence the short runs between them.
 */
#include "content/maps/city/city.hpp"
#include "content/maps/scenarios/speed_camera.hpp"
#include "content/maps/stones/stones.hpp"
#include "content/maps/utah/utah.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/text/text.hpp"
#include "framework/localization/languages.hpp"
#include "game/menus/main_menu_buttons.hpp"
#include "game/menus/menu_controller.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/progress/level_progress_service.hpp"
#include "game/services/game_analytics.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/session_data_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "support/analytics_watch.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/player_input.hpp"

namespace game {
namespace {

using namespace engine;
using namespace support;

// One finish point per step makes the sums short: with steps from level 2 upwards, 1 point reaches
// level 2, 2 points level 3, and 4 points level 5.
LevelProgressStepData step(int level, LevelProgressRewardData reward) {
    return {.Level = level, .RequiredFinishPoints = 1, .Reward = std::move(reward)};
}

// The key may also name a scenario: tests below open "SpeedScenario" with a reward of this type.
LevelProgressRewardData map(std::string key) {
    return {.Type = RewardType::Map, .Map = std::move(key)};
}

const LevelProgressRewardData noCar{.Type = RewardType::Car, .Car = -1};

// Reads the order from the hierarchy: the children of the sorter's object, first to last, are the
// tiles as they are laid out.
std::vector<std::string> mapOrder() {
    std::vector<std::string> names;
    for (const Transform* tile : Object::findByName("Maps")->getInChildren<MenuButtonSorter>()->transform().children())
        names.push_back(tile->object().name);
    return names;
}

TEST(MapButtons, AMapOpensAtItsLevelAndTheTrackOrdersTheButtons) {
    Game game({.scene = "MainMenu", .save = [](PlayerProgress& record) {
                   // With 2 points the player stands at level 3, so the first two maps are open
                   // while the city waits for level 4 and Utah for level 5.
                   record.LevelProgressSettingsData.Levels = {step(2, map("one michigan")), step(3, map("one gridmap")),
                                                              step(4, map("one city")), step(5, map("one utah"))};
                   record.TotalFinishPoints = 2;
               }});
    game.run(0.5s);
    const std::vector<std::string> order = mapOrder();
    // Stops the test if there are fewer than five tiles, as the iterator range below would run
    // past the end.
    ASSERT_GE(order.size(), 5);
    // The four maps on the track come in the order of their levels; "one stones" has no step there
    // and follows them.
    EXPECT_THAT(std::vector(order.begin(), order.begin() + 5),
                testing::ElementsAre("one michigan", "one gridmap", "one city", "one utah", "one stones"));
    EXPECT_TRUE(isTextVisible("LEVEL 5 REQUIRED"));
    EXPECT_TRUE(isTextVisible("LEVEL 4 REQUIRED"));
    EXPECT_FALSE(isTextVisible("LEVEL 3 REQUIRED"));

    int opened = 0;
    // Counts the transitions themselves, so a locked tile has to stay silent as well as leave the
    // session untouched.
    MainMenuFreeroamTransition::OnClick.add([&] { ++opened; });
    click("Utah");
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(game.session().FreeroamData);
    EXPECT_FALSE(isTextVisible("Garage"));

    // 2 + 2 points reach level 5, and the tile must open in the running menu, without a reload of
    // the scene.
    game.context().LevelProgressService->AddFinishPoints(2);
    game.runFrames();
    EXPECT_FALSE(isTextVisible("LEVEL 5 REQUIRED"));
    click("Utah");
    game.runFrames(2);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(game.session().FreeroamData->SceneName, "one utah");
    // The same tile also works from the pause menu; this flag tells the two apart and must stay
    // down here.
    EXPECT_FALSE(GameAnalytics::TapSpawnFromPause);
    EXPECT_TRUE(isTextVisible("Garage"));
}

TEST(MapButtons, ALockedButtonSaysInThePlayersLanguageWhatLevelItNeeds) {
    Game game({.scene = "MainMenu", .save = [](PlayerProgress& record) {
                   record.LevelProgressSettingsData.Levels = {step(2, map("one michigan")), step(5, map("one utah"))};
                   record.TotalFinishPoints = 1;
               }});
    game.run(0.5s);
    ASSERT_TRUE(isTextVisible("LEVEL 5 REQUIRED"));
    // Switches the language while the label is on show, so it has to be rewritten in place.
    qtx::Languages::SetLanguage(qtx::Languages::Language::Russian);
    game.runFrames(2);
    EXPECT_TRUE(isTextVisible("НУЖЕН УРОВЕНЬ 5"));

    // The settings window hides the menu while the player changes the language there.
    click("Settings");
    game.runFrames(2);
    ASSERT_FALSE(isTextVisible("НУЖЕН УРОВЕНЬ 5"));
    // This time the label is hidden when the language changes. It cannot be seen to update, so it
    // must be right once the menu comes back.
    qtx::Languages::SetLanguage(qtx::Languages::Language::English);
    game.runFrames(2);
    click("Close settings");
    game.runFrames(2);
    EXPECT_TRUE(isTextVisible("LEVEL 5 REQUIRED"));
    EXPECT_FALSE(isTextVisible("НУЖЕН УРОВЕНЬ 5"));
}

TEST(MapButtons, LeavingTheGarageOfAPauseScreenChoiceGivesTheLevelItsRunBack) {
    // Both ways out must undo the same thing, and each gets a fresh game, so nothing left by the
    // first can help the second.
    const std::pair<const char*, void (*)(Game&)> waysOut[] = {
        {"its close button", [](Game&) { click("Close garage"); }},
        {"the back key", [](Game& game) { press(game, Key::Escape); }},
    };
    for (const auto& [way, leave] : waysOut) {
        SCOPED_TRACE(way);
        Game game({.scene = "one gridmap"});
        game.run(1.5s);
        // Keeps the pointer to the run in progress. The comparison after leaving is by identity,
        // so a new run with equal contents would not pass.
        const std::shared_ptr<ScenarioArgs> run = game.session().ScenarioArgs;
        ASSERT_TRUE(run);
        click("Minimap");
        game.runFrames(2);
        click("Utah");
        game.runFrames(2);
        EXPECT_TRUE(GameAnalytics::TapSpawnFromPause);
        // Picking a map from the pause screen sets the scenario run aside at once, before the
        // player has confirmed a car. This is what leaving the garage has to reverse.
        EXPECT_FALSE(game.session().ScenarioArgs);
        leave(game);
        game.runFrames(2);
        EXPECT_FALSE(isTextVisible("Garage"));
        EXPECT_TRUE(gameplayManager::instance->IsPaused) << "back in the pause menu";
        EXPECT_EQ(game.session().ScenarioArgs, run);
        EXPECT_FALSE(game.session().FreeroamData);

        click("Resume");
        game.run(0.5s);
        EXPECT_EQ(gameplayManager::instance->ScenarioLevelIndex(), 0);
    }
}

TEST(MapButtons, AScenarioButtonShowsItsProgressAndReadiesItsRun) {
    auto scenario = std::make_shared<ScenarioData>(
        ScenarioData{.ScenarioName = "Five jumps", ._scenes = {"a", "b", "c", "d", "e"}});
    // The saved progress of 7 is past the five scenes on purpose. The label must show 5 of 5, and
    // the run must start at index 4, the last one counting from zero.
    Game game(
        {.scene = "MainMenu",
         .save = [](PlayerProgress& record) { record.RaceProgressData.GetRaceProgress("Five jumps").Progress = 7; },
         .beforeStart = [] {}});
    game.runFrames();
    auto& text = spawn<ScenarioProgressText>(
        [](ScenarioProgressText& it) { it._progressText = Object::create("Label").add<Text>(); });
    text.Initialize(scenario);
    EXPECT_EQ(text._progressText->text(), "5<color=#E8E7E440>/5");

    auto& button = spawn<MainMenuScenarioTransition>();
    button.Initialize(scenario);
    button.StartScenario(scenario);
    EXPECT_TRUE(game.session().IsNowScenarioSession);
    EXPECT_EQ(game.session().ScenarioArgs->ScenarioData, scenario);
    EXPECT_EQ(game.session().ScenarioArgs->LevelIndex, 4);
}

/// Where the car stands once the map has loaded, for a start that lies on flat ground.
void expectCarAt(const content::Place& start) {
    // Height is left out, as the car settles on its wheels after being placed.
    const Vec3 at = playerCar().transform().position();
    EXPECT_NEAR(at.x, start.position.x, 0.5f);
    EXPECT_NEAR(at.z, start.position.z, 0.5f);
}

TEST(FreeRoam, TheMainMenuLoadsTheChosenMapAtTheChosenStartInTheMapsCar) {
    // The saved car is 21 but the drive must begin in car 0: from the main menu the map's own car
    // wins over the player's last choice.
    Game game({.scene = "MainMenu", .save = [](PlayerProgress& record) { record.SelectedCar = 21; }});
    AnalyticsWatch analytics;
    game.run(0.5s);
    click("Free roam");
    game.runFrames(2);
    EXPECT_FALSE(isTextVisible("Choose where to drive"));
    EXPECT_TRUE(isTextVisible("LEVEL 18 REQUIRED")) << "the proving ground waits for its level here too";
    // A click on a locked map must not lead on to its starts, of which "Skid pad" is one.
    click("one gridmap location");
    game.runFrames(2);
    EXPECT_FALSE(isTextVisible("Skid pad"));

    click("one utah location");
    game.runFrames(2);
    EXPECT_TRUE(isTextVisible("Race track"));
    click("Back to the maps");
    game.runFrames(2);
    EXPECT_FALSE(isTextVisible("Race track"));
    click("one utah location");
    game.runFrames(2);
    // Drops the events gathered so far, so that the next take holds only what the click on the
    // start sends.
    analytics.take();
    click("Plain");
    EXPECT_THAT(analytics.take(), testing::Contains(testing::HasSubstr("Location=\"one utah\" Road=\"spawn 3\"")));
    EXPECT_EQ(game.session().SelectedScene, qtx::Scenes::Utah);
    // The start appears in three forms that must agree: the number in the event, the session's
    // spawn point and the place where the car ends up.
    EXPECT_EQ(game.session().SpawnPoint, SpawnPoint::SpawnPoint3);
    EXPECT_EQ(game.session().CurCar, 0);
    EXPECT_FALSE(GameAnalytics::TapSpawnFromPause);
    ASSERT_TRUE(game.reachScene("one utah"));
    game.run(1s);
    expectCarAt(content::utah::plain);
}

TEST(FreeRoam, ThePauseMenuKeepsTheCarAndAFastStartGoesStraightToTheFirstStart) {
    Game game({.scene = "one gridmap", .car = 21});
    game.run(1.5s);
    click("Minimap");
    game.runFrames(2);
    click("Free roam");
    game.runFrames(2);
    click("one city location");
    game.runFrames(2);
    click("Eastbound");
    EXPECT_EQ(game.session().SpawnPoint, SpawnPoint::SpawnPoint1);
    EXPECT_TRUE(GameAnalytics::TapSpawnFromPause);
    ASSERT_TRUE(game.reachScene("one city"));
    game.run(1s);
    // Started from a pause, free roam leaves the player in the car he was driving, unlike the
    // start from the main menu.
    EXPECT_EQ(game.session().CurCar, 21);
    expectCarAt(content::city::starts[1]);

    // With a fast start enabled, the click on the location is enough: no start is picked below,
    // and the first one, index 0, is taken.
    game.progress().FastStartEvironmentData.IsFastStartEnabled = true;
    Scene::load("MainMenu");
    ASSERT_TRUE(game.reachScene("MainMenu"));
    game.run(0.5s);
    click("Free roam");
    game.runFrames(2);
    click("one stones location");
    // The scene called "one stones" goes by Rockfall in this enumeration.
    EXPECT_EQ(game.session().SelectedScene, qtx::Scenes::Rockfall);
    EXPECT_EQ(game.session().SpawnPoint, SpawnPoint::SpawnPoint0);
    ASSERT_TRUE(game.reachScene("one stones"));
    game.run(1s);
    expectCarAt(content::stones::starts[0]);
}

TEST(FreeRoam, TheSavedCarForEveryRunIsTakenUnlessTheCatalogueLacksIt) {
    // Each pair is the car in the save and the car expected. Car 8 is in the catalogue and is
    // used; 999 is not, so the map's car 0 stays.
    for (const auto [savedCar, car] : {std::pair{8, 8}, {999, 0}}) {
        SCOPED_TRACE(testing::Message() << "saved car " << savedCar);
        Game game({.scene = "MainMenu", .save = [savedCar](PlayerProgress& record) {
                       record.CarSpawnSettingsData = {.UnifiedSpawnEnabled = true, .DefaultCar = savedCar};
                   }});
        game.run(0.5s);
        click("Free roam");
        game.runFrames(2);
        click("one utah location");
        game.runFrames(2);
        click("Plain");
        // Passed over, it leaves the map's own car, as a run without the setting has.
        EXPECT_EQ(game.session().CurCar, car);
        ASSERT_TRUE(game.reachScene("one utah"));
        game.run(1s);
        EXPECT_NO_THROW(expectCarAt(content::utah::plain)) << "the map has its car";
    }
}

TEST(MapButtons, TheScenarioListKeepsALockedScenarioShutAndStartsAnOpenOneAtTheNextLevel) {
    {
        // The block ends this game, with its untouched save, before the second one starts with a
        // save of its own.
        Game game({.scene = "MainMenu"});
        game.run(0.5s);
        click("Scenarios");
        game.runFrames(2);
        EXPECT_FALSE(isTextVisible("Choose where to drive"));
        EXPECT_TRUE(isTextVisible("LEVEL 13 REQUIRED"));
        EXPECT_TRUE(isTextVisible("Level 0/5"));
        EXPECT_NEAR(findOnScreen("SpeedScenario card").boundsIn(nullptr).min.x,
                    findOnScreen("Header").boundsIn(nullptr).min.x, 0.5f)
            << "the cards line up with the title";
        // The card is locked until level 13, so the click must not ready a run.
        click("SpeedScenario card");
        game.runFrames(2);
        EXPECT_FALSE(game.session().ScenarioArgs);
        click("Close scenarios");
        game.runFrames(2);
        EXPECT_TRUE(isTextVisible("Choose where to drive"));
        EXPECT_FALSE(isTextVisible("Level 0/5"));
    }
    Game game({.scene = "MainMenu", .save = [](PlayerProgress& record) {
                   // Moves the scenario's lock to level 2, which the single finish point below
                   // reaches.
                   record.LevelProgressSettingsData.Levels = {step(2, map("SpeedScenario"))};
                   record.TotalFinishPoints = 1;
                   // Progress counts finished levels and the run's index counts from zero, so 2
                   // means that the third level is next: "Level 2/5" on the card and LevelIndex 2
                   // in the session.
                   record.RaceProgressData.GetRaceProgress("SpeedScenario").Progress = 2;
               }});
    game.run(0.5s);
    // Lowered first, so that the raised flag further down can only come from starting the
    // scenario.
    SessionDataManager::SetBool("ShowCutscene", false);
    click("Scenarios");
    game.runFrames(2);
    EXPECT_FALSE(isTextVisible("LEVEL 2 REQUIRED"));
    EXPECT_TRUE(isTextVisible("Level 2/5"));
    click("SpeedScenario card");
    ASSERT_TRUE(game.session().ScenarioArgs);
    EXPECT_EQ(game.session().ScenarioArgs->LevelIndex, 2);
    EXPECT_TRUE(game.session().IsNowScenarioSession);
    EXPECT_TRUE(SessionDataManager::GetBool("ShowCutscene"));
    EXPECT_TRUE(game.reachScene(content::speed_camera::sceneName));
}

TEST(MapButtons, AScenarioFromTheListTakesTheSavedCarForEveryRunUnlessTheCatalogueLacksIt) {
    for (const int savedCar : {8, 999}) {
        SCOPED_TRACE(testing::Message() << "saved car " << savedCar);
        Game game({.scene = "MainMenu", .save = [savedCar](PlayerProgress& record) {
                       record.LevelProgressSettingsData.Levels = {step(2, map("SpeedScenario"))};
                       record.TotalFinishPoints = 1;
                       record.CarSpawnSettingsData = {.UnifiedSpawnEnabled = true, .DefaultCar = savedCar};
                   }});
        game.run(0.5s);
        SessionDataManager::SetBool("ShowCutscene", false);
        click("Scenarios");
        game.runFrames(2);
        click("SpeedScenario card");
        ASSERT_TRUE(game.reachScene(content::speed_camera::sceneName));
        game.run(0.5s);
        // A scenario falls back to the player's selected car when 999 is passed over, whereas free
        // roam falls back to the map's own.
        EXPECT_EQ(game.session().CurCar, savedCar == 8 ? 8 : game.progress().SelectedCar);
        EXPECT_NO_THROW(support::playerCar()) << "the level has its car";
    }
}

} // namespace
} // namespace game
