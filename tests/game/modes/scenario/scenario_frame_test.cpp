/*
 * Checks the parts around a scenario level: content switching, cutscene flights, respawning,
 * warnings, view zones, the fail popup, map markers and the menu card. The first two tests need
 * only a bare World; the others boot a Game. Tests on InScenarioScene begin in a settled speed
 * camera scene, where they spawn the component under test or reach live ones through singletons
 * such as gameplayManager::instance. They then raise an event or hold a key, advance game time,
 * and read the outcome. Respawns are observed through the shared resetButton::OnResetCar event,
 * which the fixture counts in resets.
 */
#include "content/maps/gridmap/gridmap.hpp"
#include "content/maps/kit/route.hpp"
#include "content/maps/scenarios/speed_camera.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/quality.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/text/text.hpp"
#include "game/cameras/cutscene/camera_fov_changer.hpp"
#include "game/cameras/cutscene/dolly.hpp"
#include "game/cameras/cutscene/dolly_point_tracker.hpp"
#include "game/cameras/driving_camera.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/hud/survival_chance.hpp"
#include "game/hud/views/button_views.hpp"
#include "game/hud/views/panel_views.hpp"
#include "game/layers.hpp"
#include "game/menus/menu_controller.hpp"
#include "game/menus/scenario_view_analytics_sender.hpp"
#include "game/menus/tweens/bounce_attention.hpp"
#include "game/modes/road/race_views.hpp"
#include "game/modes/scenario/cutscene_camera.hpp"
#include "game/modes/scenario/fail_scenario_popup.hpp"
#include "game/modes/scenario/pose_resets.hpp"
#include "game/modes/scenario/respawn_helpers.hpp"
#include "game/modes/scenario/road_watchers.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_content.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/modes/scenario/scenario_finish.hpp"
#include "game/modes/scenario/scenario_utils.hpp"
#include "game/modes/timer_playtime.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/state/session_data_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/driving_scene_manager.hpp"
#include "game/vehicles/parts/engine_joint.hpp"
#include "support/analytics_watch.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/picture.hpp"

namespace game {
namespace {

using namespace engine;
using namespace support;

/// Three levels' worth of objects.
struct ContentFixture {
    std::array<Object*, 4> content{};
    // Makes one new object for each of levels 0 to 3 and points content at them, so shown()
    // reports on the objects of the latest call. Call it once per fixture, while the component
    // under test is being set up.
    std::vector<ScenarioContent> contents() {
        std::vector<ScenarioContent> made;
        for (int level = 0; level < 4; ++level) {
            content[level] = &Object::create(fmt::format("Level {}", level));
            made.push_back({._level = level, ._content = {*content[level]}});
        }
        return made;
    }
    // Gives one digit per level with level 0 on the left, so "0100" means that only level 1's
    // object is active.
    std::string shown() const {
        std::string flags;
        for (const Object* object : content)
            flags += object->isActive() ? '1' : '0';
        return flags;
    }
};

TEST(ScenarioContent, ASwitcherShowsALevelsContentAndMovesItsPlacesAndADisablerOnlyHides) {
    World world;
    // Both modes are started at level 1. Cumulative keeps the levels up to it, 0 and 1, while
    // Sequential keeps level 1 alone.
    for (const auto [mode, shown] :
         {std::pair{SwitchScenarioMode::Cumulative, "1100"}, std::pair{SwitchScenarioMode::Sequential, "0100"}}) {
        ContentFixture fixture;
        Transform& spawnPoint = Object::create("Spawn").transform();
        Object& place = Object::create("Level 1 start");
        // The place is turned by 90 degrees so that a copied rotation would show: the spawn point
        // must take the position and keep its identity rotation.
        place.transform().setPose({{5, 0, 9}, fromEuler(0, 90, 0)});
        auto& switcher = spawn<ScenarioContentSwitcher>([&](ScenarioContentSwitcher& made) {
            made._scenarioContents = fixture.contents();
            // Level 1 alone gets a place, which makes the later Initialize(3) take the failing
            // path.
            made._spawnPointPositions = {{._level = 1, ._spawnPoint = place}};
            made._spawnPoint = spawnPoint;
            made._displayMode = mode;
        });
        int completed = 0;
        switcher.OnInitializationCompleted.add([&] { ++completed; });
        switcher.Initialize(1);
        EXPECT_EQ(fixture.shown(), shown);
        EXPECT_EQ(spawnPoint.position(), Vec3(5, 0, 9));
        EXPECT_EQ(spawnPoint.rotation(), Quat()) << "rotation is not allowed";
        EXPECT_EQ(completed, 1);

        expectError("[ScenarioContentSwitcher] No SpawnPoints found for Level ID: 3!");
        // Had the content been switched before the missing place was noticed, the flags would now
        // read "1111" or "0001". The completion count stays at 1 too, so listeners are not told of
        // a failed start.
        switcher.Initialize(3);
        EXPECT_EQ(fixture.shown(), shown) << "a level without places changes nothing";
        EXPECT_EQ(completed, 1);
    }

    ContentFixture fixture;
    auto& disabler = spawn<ScenarioContentDisabler>([&](auto& made) { made._scenarioContents = fixture.contents(); });
    // Level 3 is tried both off and on around the same call. Off must stay off and on must stay
    // on, which rules out a disabler that hides everything as well as one that shows the levels
    // beyond its own.
    fixture.content[3]->setActive(false);
    disabler.Initialize(2);
    EXPECT_EQ(fixture.shown(), "0000");
    fixture.content[3]->setActive(true);
    disabler.Initialize(2);
    EXPECT_EQ(fixture.shown(), "0001") << "what lies beyond the level is left as it is";
}

TEST(DollyPointTracker, ReportsEveryWaypointInOrderAndTheEndOnce) {
    World world;
    Object& rig = Object::create("Rig");
    auto& path = rig.add<DollyPath>();
    path.waypoints = {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}, {0, 0, 40}};
    auto& cart = rig.addChild("Cart").add<DollyCart>();
    cart.path = path;
    auto& tracker = rig.add<DollyPointTracker>();
    tracker.dollyCart = cart;
    tracker.path = path;
    // The normalized positions are worked out from the path as it is at this call, so it has to
    // follow the filling of the waypoints and be repeated when they change. Five points spaced 10
    // apart over a length of 40 give steps of 0.25.
    tracker.CalculateNormalizedWaypointPositions();
    EXPECT_THAT(tracker.waypointNormalizedPositions, testing::ElementsAre(0, 0.25f, 0.5f, 0.75f, 1));

    std::vector<int> passed;
    int ends = 0;
    tracker.OnChangeWaypoint.add([&](int index) { passed.push_back(index); });
    tracker.OnCompletePath.add([&] { ++ends; });
    world.runFrames(1);
    EXPECT_THAT(passed, testing::ElementsAre(0));
    // 0.6 lies between the waypoints at 0.5 and 0.75, so this one move passes waypoints 1 and 2.
    // On a path of length 40 it puts the cart at z = 24.
    cart.position = 0.6f;
    world.runFrames(1);
    EXPECT_NEAR(cart.transform().position().z, 24, 1e-3) << "along the path";
    cart.position = 1;
    // The second frame at the end of the path would raise the end again if it were not remembered
    // as reported.
    world.runFrames(2);
    EXPECT_THAT(passed, testing::ElementsAre(0, 1, 2, 3, 4)) << "a jump passes each waypoint";
    EXPECT_EQ(ends, 1);

    path.waypoints.resize(1);
    // Forgetting the last passed waypoint makes the tracker start over while the cart still stands
    // at 1, the very position that ended the longer path.
    tracker.lastPassedIndex = -1;
    tracker.CalculateNormalizedWaypointPositions();
    world.runFrames(1);
    EXPECT_EQ(ends, 1) << "a path of one waypoint has no end to reach";
}

// The scene is entered without a run, so none of its flights belongs to it.
TEST(ScenarioFlights, WithoutOneWaitingThingsAreReleasedAtTheEndOfTheFirstFrame) {
    Game fresh({.scene = content::speed_camera::sceneName});
    int released = 0;
    // The listener has to be in place before the first frame runs, because the release is expected
    // within that frame.
    CutsceneCamera::OnCompletePathStatic.add([&] { ++released; });
    fresh.runFrames(1);
    EXPECT_EQ(released, 1);
    EXPECT_TRUE(GameplayUiHolder::Instance->object().isActive()) << "no flight hides the HUD";
    fresh.run(2s);
    EXPECT_EQ(released, 1);
}

/// The speed camera's scene, entered without a run: its level flow runs, but no flight belongs to that run.
class InScenarioScene : public testing::Test {
protected:
    // Counting starts before the first frame, so a respawn while the scene settles would be
    // counted too. Tests that expect exactly one reset rely on there being none in this half
    // second.
    void SetUp() override {
        resetButton::OnResetCar.add([this] { ++resets; });
        game.runFrames(1);
        game.run(0.5s);
    }

    Game game{{.scene = content::speed_camera::sceneName}};
    int resets = 0;
};

TEST_F(InScenarioScene, TheTryAgainButtonRespawnsOnceAClickHoweverOftenItWasEnabled) {
    auto& button = spawn<Button>();
    auto& tryAgain = spawn<TryAgainButton>([&](TryAgainButton& made) { made._button = button; });
    // The component is enabled once when spawned and three times here. If disabling did not take
    // its click handler off again, one click would respawn the car four times.
    for (int i = 0; i < 3; ++i) {
        tryAgain.setEnabled(false);
        tryAgain.setEnabled(true);
    }
    // Time is stopped beforehand so that the scale of 1 afterwards can only come from the click.
    Time::setScale(0);
    button.clicked.raise();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(Time::scale(), 1);
}

TEST_F(InScenarioScene, ASkipThatAlsoCompletesTheLevelFinishesItOnce) {
    int finishes = 0;
    ScenarioUIController::OnCompleteSound.add([&] { ++finishes; });
    // What a skip paid for with an ad does.
    ScenarioUtils::CompleteLevel();
    FailScenarioPopUp::OnClickSkip.raise();
    // Four seconds outlast the delay before the result screen, so a second finish asked for by the
    // skip would have been counted by now.
    game.run(4s);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(Time::scale(), 0) << "the result screen is up";
}

/// A wrong-way watch with a countdown of 2 s. Its start lies ahead, so that driving on is driving the wrong way.
struct WrongWayWatch {
    TimerPlaytime& countdown = spawn<TimerPlaytime>([](TimerPlaytime& made) { made._timeSec = 2; });
    // Not a whole number of frames, on which a timer would end without a word.
    TimerPlaytime& grace = spawn<TimerPlaytime>([](TimerPlaytime& made) { made._timeSec = 0.23f; });
    Object& start = Object::create("Start");
    // Members are initialized in the order of their declaration, and this setup uses start,
    // countdown and grace. The detector must therefore stay below all three.
    ReverseMovementDetector& detector = spawn<ReverseMovementDetector>([this](ReverseMovementDetector& made) {
        // The distance of 500 is far more than the car covers in these tests, so it does not reach
        // or pass the start and turn the wrong way into the right one.
        start.transform().setPosition(gameplayManager::instance->car->transform().position() + Vec3(0, 0, 500));
        made._start = start;
        made._timerPlaytime = countdown;
        made._timerInitCouldown = grace;
    });
};

TEST_F(InScenarioScene, AReloadedWrongWayWarningLeavesNoCountdownToRespawnTheCarAgain) {
    WrongWayWatch watch;
    InputFeed::key(Key::W, true);
    ASSERT_TRUE(game.runUntil([&] { return watch.countdown.Active(); }, 5s)) << "driving towards the start";
    EXPECT_TRUE(watch.detector.IsMovingAwayFromStart());
    InputFeed::key(Key::W, false);

    // The player respawns by hand, and the scene's restart reloads the warning.
    resetButton::instance->reset(InterstitialSource::respawn_click, false);
    // The reload comes after the respawn by hand, with the countdown already begun. It has to stop
    // that countdown, not merely hide the warning.
    watch.detector.Reload();
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(watch.countdown.Active());
    // Three seconds are longer than the countdown of 2 s, so one that survived the reload would
    // have run out and raised resets to 2.
    game.run(3s);
    EXPECT_EQ(resets, 1) << "no second respawn";
}

TEST_F(InScenarioScene, AWrongWayCountdownWaitsWhileTheCarStands) {
    WrongWayWatch watch;
    Rigidbody& body = *gameplayManager::instance->car->rigid;
    InputFeed::key(Key::W, true);
    // Waiting until the countdown is past 0.5 s makes sure that it is really running before the
    // car is stopped.
    ASSERT_TRUE(game.runUntil([&] { return watch.countdown.CurrentTime() > 0.5f; }, 5s)) << "driving towards the start";
    InputFeed::key(Key::W, false);
    // Held fast, as by a wall: from the wrong way to standing within a frame, with none at a crawl between.
    body.setKinematic(true);
    game.runFrames(1);
    // Read after one frame of standing, so that the value compared later belongs to the waiting
    // countdown and not to the last moment of driving.
    const float held = watch.countdown.CurrentTime();
    // Longer than the whole countdown of 2 s: had it gone on running, the car would have been
    // respawned.
    game.run(3s);
    EXPECT_EQ(resets, 0) << "standing is not driving the wrong way";
    EXPECT_TRUE(watch.countdown.Active());
    EXPECT_FLOAT_EQ(watch.countdown.CurrentTime(), held) << "the countdown waits";
    body.setKinematic(false);
}

TEST_F(InScenarioScene, TheWreckCountdownReadsTheSecondsLeftToTheNearest) {
    const Text& text = *GameplayUiHolder::Instance->AutoRespawnView->_text;
    engineJoint::instance->engineKilled = true; // As when the engine is torn from its mount.
    std::vector<std::string> shown;
    std::vector<double> shownAt;
    // The condition doubles as a recorder: it is polled as the game runs, notes each change of the
    // visible text with its time, and ends the run at the respawn. While the label is hidden it
    // reads as empty and is skipped.
    ASSERT_TRUE(game.runUntil(
        [&] {
            const std::string now = text.object().isActiveInHierarchy() ? text.text() : "";
            if (!now.empty() && (shown.empty() || shown.back() != now)) {
                shown.push_back(now);
                shownAt.push_back(Time::now());
            }
            return resets > 0;
        },
        5s));
    std::vector<std::string> seconds;
    for (const std::string& words : shown)
        seconds.push_back(words.substr(words.find("> ") + 2, 2));
    // With three seconds rounded to the nearest, 3.0 to 2.5 reads "03", 2.5 to 1.5 reads "02", 1.5
    // to 0.5 reads "01" and the rest "00". Rounding up would hold "03" for a full second instead.
    EXPECT_EQ(seconds, (std::vector<std::string>{"03", "02", "01", "00"}));
    // Rounded, not cut: "03" stands until half a second has gone, and each figure after it for a second.
    ASSERT_EQ(shownAt.size(), 4u);
    EXPECT_NEAR(shownAt[1] - shownAt[0], 0.5, 0.05);
    EXPECT_NEAR(shownAt[2] - shownAt[1], 1, 0.05);
}

TEST_F(InScenarioScene, AViewZoneWidensTheChaseViewHoldsItAndNarrowsItAgain) {
    QVL_Camera& camera = *gameplayManager::instance->cam;
    // Taken before the zone exists, since the zone changes these very fields and the view must
    // come back to exactly these values.
    const float narrow = camera.TPSMinimumFOV, narrowTop = camera.TPSMaximumFOV;
    Object& zone = Object::create("View zone");
    zone.setLayer(layers::triggers);
    // The zone is centred on the car, so the car is inside it from the start and nobody has to
    // drive.
    zone.transform().setPosition(gameplayManager::instance->car->transform().position());
    zone.add<BoxCollider>(Vec3(20, 6, 20)).setTrigger(true);
    auto& changer = zone.add<CameraFOVChanger>();
    game.run(0.7s);
    EXPECT_EQ(changer.state(), CameraFOVChanger::FOVState::WaitingAtTarget);
    EXPECT_EQ(camera.TPSMinimumFOV, 120);
    EXPECT_EQ(camera.TPSMaximumFOV, 150);
    EXPECT_FLOAT_EQ(Quality::current().detailReach, 0.9f) << "far things keep their detail while the view widens";
    // At 4.7 s after the zone appeared, the five seconds of holding cannot be over yet.
    game.run(4s);
    EXPECT_EQ(camera.TPSMinimumFOV, 120) << "held for five seconds";
    // This makes 6.2 s in all. The hold takes five of them, which leaves 1.2 s for the widening
    // and the narrowing together.
    game.run(1.5s);
    EXPECT_EQ(changer.state(), CameraFOVChanger::FOVState::Idle);
    EXPECT_EQ(camera.TPSMinimumFOV, narrow);
    EXPECT_EQ(camera.TPSMaximumFOV, narrowTop);
    EXPECT_FLOAT_EQ(Quality::current().detailReach, 0.3f)
        << "and lose it from the narrowing on, until the quality changes";
}

TEST_F(InScenarioScene, ThornsRespawnTheCarOnceThreeSecondsAfterItsFirstTouch) {
    const Transform& car = gameplayManager::instance->car->transform();
    const Vec3 start = car.position();
    // Two patches lie one behind the other on the car's way, so that the second is touched while
    // the wait begun by the first is still running.
    for (const float ahead : {10.f, 18.f}) {
        Object& zone = Object::create("Thorns");
        zone.setLayer(layers::triggers);
        zone.transform().setPosition(start + Vec3(0, 0, ahead));
        zone.add<BoxCollider>(Vec3(10, 4, 4)).setTrigger(true);
        zone.add<ThornsZone>();
    }
    InputFeed::key(Key::W, true);
    // The car's hull reaches a patch a little before its middle does.
    ASSERT_TRUE(game.runUntil([&] { return car.position().z > start.z + 5; }, 10s));
    // Stands in for the moment of the first touch, which the test cannot see directly; the margin
    // of 0.4 s below allows for the difference.
    const double touched = Time::now();
    game.run(1.5s); // Into the second patch, which does not put the respawn off.
    InputFeed::key(Key::W, false);
    // The second patch is centred at 18, so a car past 16 has reached it. Without this check the
    // test could pass without a second touch.
    EXPECT_GT(car.position().z, start.z + 16);
    ASSERT_TRUE(game.runUntil([&] { return resets > 0; }, 5s));
    EXPECT_NEAR(Time::now() - touched, 3, 0.4);
    EXPECT_NEAR(car.position().z, start.z, 1);
    // Longer than the three-second wait, so a respawn started separately by the second patch would
    // show up here.
    game.run(4s);
    EXPECT_EQ(resets, 1) << "once";
}

TEST_F(InScenarioScene, AHotStartLaunchesTheCarAtTheStartAndAfterEveryRespawn) {
    QVL_CarControllerV3& car = *gameplayManager::instance->car;
    spawn<HotStart>([](HotStart& made) { made._startForce = 20; });
    game.runFrames(1);
    // The start force of 20 arrives as a speed of 20 along z within one frame. The margin leaves
    // room for what physics does to the car in that frame.
    EXPECT_NEAR(car.rigid->velocity().z, 20, 0.5f);
    // Two seconds of rolling put the launch well behind, so that the speed of 20 after the reset
    // comes from a new one.
    game.run(2s);
    resetButton::instance->reset(InterstitialSource::respawn_click, false);
    game.runFrames(1);
    EXPECT_NEAR(car.rigid->velocity().z, 20, 0.5f);
}

TEST_F(InScenarioScene, TheHudsRespawnButtonEndsTheHintThatBegsForIt) {
    const BounceAttention& bounce = *GameplayUiHolder::Instance->RespawnButtonAnimation->_bounceAttention;
    survivalChance::OnChangeSurvavialChance.raise(60);
    // The same wait is used before and after the click: long enough for the hint to appear, given
    // a survival chance of 60 and a car at rest.
    game.run(3.2s); // Damaged, and standing still.
    ASSERT_TRUE(bounce.isEnabled());
    // A click that cannot respawn, as while a level ends, still tells the hint that it was heard.
    resetButton::instance->SetInteractive(false);
    click("Respawn");
    game.runFrames(1);
    EXPECT_EQ(resets, 0);
    EXPECT_FALSE(bounce.isEnabled());
    // The car is still damaged and still standing, so the hint returns after another full wait.
    // The click restarts the watch and does not switch it off for good.
    game.run(3.2s);
    EXPECT_TRUE(bounce.isEnabled()) << "the watch began again";
}

TEST_F(InScenarioScene, TheFailPopupWaitsHiddenAndShowsWhatItIsAskedFor) {
    EXPECT_FALSE(Object::findByName("Fail popup", Inactive::Include)->isActive()) << "it hides itself";
    EXPECT_FALSE(Object::findByName("Finish now", Inactive::Include)->isActive()) << "and so does the shortcut";
    // The popup has hidden itself by now, so the search has to include inactive objects; the
    // result is dereferenced at once.
    FailScenarioPopUp& popUp = *Object::findAny<FailScenarioPopUp>(Inactive::Include);
    // Asking for a panel is enough to bring up the hidden popup, and it shows that panel without
    // the others, such as the one for a skipped level.
    popUp.SetActivePanel(FailScenarioPopUp::FailScenarioPopUpCategory::AdNotReady);
    game.runFrames(1);
    EXPECT_TRUE(isTextVisible("No ad is ready. Try again later."));
    EXPECT_FALSE(isTextVisible("Level skipped"));
    shootIfAsked("fail_popup");
    click("Close");
    EXPECT_FALSE(isTextVisible("No ad is ready. Try again later."));
}

TEST_F(InScenarioScene, AScriptedThingGoesBackToItsStartOnARespawn) {
    Object& crate = Object::create("Crate");
    crate.transform().setPosition({3, 1, 4});
    auto& reset = crate.add<ScenarioResetPosition>();
    // The crate is placed first and then given a frame, so that its start pose is taken before it
    // is moved away. Moving it earlier would make the wrong place its start.
    game.runFrames(1);
    crate.transform().setPosition({30, 1, 40});
    crate.transform().setEuler({0, 90, 0});
    resetButton::instance->reset(InterstitialSource::respawn_click, false);
    // No frame runs between the reset and this check: the pose is restored during the reset call
    // itself.
    EXPECT_EQ(crate.transform().position(), Vec3(3, 1, 4));
    EXPECT_NEAR(angleBetween(crate.transform().forward(), Axis::forward), 0, 0.01f);
    (void)reset;
}

TEST(ScenarioMarker, OffersItsScenarioOnTheMapAndStartsItFromTheCard) {
    // At level 13, which opens the speed camera.
    Game game(
        {.scene = content::gridmap::sceneName, .save = [](PlayerProgress& record) { record.TotalFinishPoints = 12; }});
    game.run(1s);
    const content::Place before = content::Route::straight(content::gridmap::straightStart, 600).at(40);
    QVL_SceneManager::Instance()->Transport(before.pose());
    InputFeed::key(Key::W, true);
    // The card shows a name for the player, "Speed camera", while the run is identified by the
    // saved name "SpeedScenario" checked at the end.
    ASSERT_TRUE(game.runUntil([] { return isTextVisible("Speed camera"); }, 10s));
    InputFeed::key(Key::W, false);
    EXPECT_FLOAT_EQ(Time::scale(), 0.6f) << "time slows while the car is in the marker";
    click("Start");
    ASSERT_TRUE(game.reachScene(content::speed_camera::sceneName));
    EXPECT_EQ(game.session().ScenarioArgs->ScenarioData->ScenarioName, "SpeedScenario");
}

TEST_F(InScenarioScene, TheRaceBannersShowWhileTheHudsCanvasIsOff) {
    GameplayUiHolder& hud = *GameplayUiHolder::Instance;
    // Switches off the canvas alone and leaves its object active. The banner must still be seen,
    // so it cannot depend on this canvas for being drawn.
    hud.MainCanvas->setEnabled(false);
    hud.RaceWithBotScenatioPanelsView->victory->setActive(true);
    game.runFrames(1);
    EXPECT_TRUE(isTextVisible("Victory!"));
    EXPECT_FALSE(isTextVisible("km/h")) << "the HUD is off";
    // Graphics are started only when pictures are wanted; the checks above do without them.
    if (shotsFolder()) {
        startGraphics();
        game.runFrames(2);
        shootIfAsked("race_victory");
        // Victory goes off before defeat comes on, so that the second picture shows one banner.
        hud.RaceWithBotScenatioPanelsView->victory->setActive(false);
        hud.RaceWithBotScenatioPanelsView->defeat->setActive(true);
        game.runFrames(2);
        shootIfAsked("race_defeat");
    }
}

TEST(ScenarioViewAnalyticsSender, StartsTheScenarioAtThePlayersLevelAndReportsIt) {
    Game game({.scene = "MainMenu", .save = [](PlayerProgress& record) {
                   record.RaceProgressData.GetRaceProgress("SpeedScenario").Progress = 2;
               }});
    game.run(1s);
    AnalyticsWatch analytics;
    // Cleared first, so that finding it true later proves that the card's click set it.
    SessionDataManager::SetBool("ShowCutscene", false);
    auto& button = spawn<Button>();
    auto& card = spawn<ScenarioViewAnalyticsSender>([&](ScenarioViewAnalyticsSender& made) {
        made._scenarioData = content::speed_camera::scenario();
        made._menuController = Object::findAny<menuController>();
        made._button = button;
    });
    ASSERT_TRUE(card._menuController);
    button.clicked.raise();
    ASSERT_TRUE(game.session().ScenarioArgs);
    // The saved progress of 2 becomes level index 2, while the analytics event counts roads from
    // one and reports "3".
    EXPECT_EQ(game.session().ScenarioArgs->LevelIndex, 2);
    EXPECT_TRUE(SessionDataManager::GetBool("ShowCutscene"));
    const std::vector<std::string> events = analytics.take();
    EXPECT_TRUE(std::ranges::any_of(events, [](const std::string& event) {
        return event.starts_with("Level_Start") && event.find("Location=\"speed_camera\"") != std::string::npos &&
               event.find("Road=\"3\"") != std::string::npos;
    })) << testing::PrintToString(events);
    EXPECT_TRUE(game.reachScene(content::speed_camera::sceneName));
}

} // namespace
} // namespace game
