/*
 * Tests how a run of a time-limited event maps its own level index to a level of the scene. An
 * order changer looks the index up in the event's saved order, and the result decides the scene
 * content and the cutscene cameras; a plain run keeps its index. The last test loads a whole scene
 * to see the event's content opened, its spawn point used and its order applied.
 */
#include "content/maps/gameplay_scene.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "game/modes/scenario/cutscene_camera.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_content.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/progress/time_limited_events.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "support/game.hpp"

namespace game {
namespace {

using namespace engine;
using support::Game;

TEST(EventLevels, FollowTheEventsOwnOrderWhereItHasOne) {
    Game game;
    const auto& offRoad = support::spawn<OffRoadLevelsOrderChanger>();
    EXPECT_EQ(offRoad.GetRemoteLevelIndex(0), 0);
    EXPECT_EQ(offRoad.GetRemoteLevelIndex(1), 8);
    EXPECT_EQ(offRoad.GetRemoteLevelIndex(9), 9);
    // An index past the end is reported and comes back unchanged, so the caller still gets a
    // number. The error has to be announced before the call that logs it.
    support::expectError("Level index 10 is out of range of remote levels order. Remote levels order length: 10");
    EXPECT_EQ(offRoad.GetRemoteLevelIndex(10), 10);

    // A table that has lost the event keeps the scene's own order.
    game.progress().TimeLimitedEventsData.Events.clear();
    EXPECT_EQ(offRoad.GetRemoteLevelIndex(1), 1);
}

TEST(EventLevels, TheCrazyDriverPlaysItsLevelWithThatLevelsFlightSkipped) {
    Game game;
    // Index 1 leads to scene level 4, so a lookup that is skipped would pick the wrong one of the
    // two cameras below.
    game.progress().TimeLimitedEventsData.Events[2].LevelsOrder = {0, 4, 2};
    CrazyDriverLevelsOrderChanger* changer = nullptr;
    std::vector<CutsceneScenarioCamera*> cameras;
    Object* laterContent = nullptr;
    assemble([&] {
        Object& root = Object::create("Accident");
        changer = &root.add<CrazyDriverLevelsOrderChanger>();
        auto& disabler = root.add<ScenarioContentDisabler>();
        laterContent = &root.addChild("Level 4 only");
        // Despite its name, the object is on while level 1 is played and goes off at level 4 in
        // this mode.
        disabler._scenarioContents = {{._level = 4, ._content = {*laterContent}}};
        disabler._displayMode = SwitchScenarioMode::Sequential;
        changer->_scenarioContentDisabler = disabler;
        for (int level : {1, 4}) {
            auto& camera = root.addChild("Flight").add<CutsceneScenarioCamera>();
            camera._levelNumber = level;
            cameras.push_back(&camera);
            changer->_cutsceneCameras.emplace_back(camera);
        }
    });

    auto plain = ScenarioArgs::Builder().WithScenarioData(std::make_shared<ScenarioData>()).Build();
    plain->LevelIndex = 1;
    // The plain run goes first, while the cameras still have the numbers they were made with: the
    // event's run below overwrites them.
    changer->Initialize(*plain);
    EXPECT_EQ(cameras[0]->LevelNumber(), 1);
    EXPECT_FALSE(cameras[0]->_skipCutScene);
    EXPECT_TRUE(laterContent->isActive());

    auto event =
        ScenarioArgs::Builder().WithScenarioData(std::make_shared<ScenarioData>()).AsTimeLimitedEvent().Build();
    event->LevelIndex = 1;
    changer->Initialize(*event);
    // The event's second level is the scene's fifth: its flight takes the run's index, the others none.
    EXPECT_EQ(cameras[0]->LevelNumber(), -1);
    // LevelsOrder[1] is 4, the number this camera was made with. It now has the run's index 1,
    // which the other camera had to give up.
    EXPECT_EQ(cameras[1]->LevelNumber(), 1);
    EXPECT_TRUE(cameras[0]->_skipCutScene && cameras[1]->_skipCutScene);
    // The level systems were set for the scene's fifth level.
    EXPECT_FALSE(laterContent->isActive());
}

} // namespace
} // namespace game

namespace game {
namespace {

/// A yard that hosts an event: its content and start wait inside a container, with the OFF-ROAD's level order.
void buildEventYard() {
    // The box is 2 high and centred at -1, so the ground's surface is at height 0.
    Object::create("Floor").add<BoxCollider>(Vec3(2000, 2, 2000), Vec3(0, -1, 0));
    content::addGameplay({});
    Object& entry = Object::create("Event entry");
    auto& point = entry.add<TimeLimitedEventsEnvironmentScenarioEntryPoint>();
    Object& container = entry.addChild("Event content");
    container.setActive(false);
    Object& start = entry.addChild("Event start");
    start.transform().setPosition({30, 0.5f, 30});
    point._timeLimetedEventScenarioContainer = container;
    point._spawnPoint = start.transform();
    auto& order = entry.add<OffRoadLevelsOrderChanger>();
    auto& disabler = entry.add<ScenarioContentDisabler>();
    Object& levelNine = entry.addChild("Level 8 only");
    disabler._scenarioContents = {{._level = 8, ._content = {levelNine}}};
    disabler._displayMode = SwitchScenarioMode::Sequential;
    order._scenarioContentDisabler = disabler;
    point._levelsOrderChanger = order;
}

TEST(EventYard, OpensItsContentOnlyForAnEventsRun) {
    for (const bool event : {false, true}) {
        Game game;
        // The guard keeps the second turn of the loop from defining the scene again.
        if (Scene::indexOf("Event yard") < 0)
            Scene::define("Event yard", &buildEventYard);
        auto builder = ScenarioArgs::Builder().WithScenarioData(
            std::make_shared<ScenarioData>(ScenarioData{._scenes = {"Event yard", "Event yard"}}));
        SessionData& session = game.session();
        session.ScenarioArgs = (event ? builder.AsTimeLimitedEvent() : builder).Build();
        session.ScenarioArgs->LevelIndex = 1;
        session.IsNowScenarioSession = true;
        Scene::load("Event yard");
        ASSERT_TRUE(game.reachScene("Event yard"));
        game.runFrames(3);
        // The container is closed in the plain run, so the search has to include inactive objects
        // to find it.
        EXPECT_EQ(Object::findByName("Event content", Inactive::Include)->isActive(), event);
        // The OFF-ROAD order turns index 1 into 8, which switches this content off; in the plain
        // run it stays on.
        EXPECT_EQ(Object::findByName("Level 8 only", Inactive::Include)->isActive(), !event);
        EXPECT_EQ(gameplayManager::instance->_useCustomSpawnPoint, event);
    }
}

} // namespace
} // namespace game
