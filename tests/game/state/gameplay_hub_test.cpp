/*
 * Drives the gameplay hub through a real game with a small scene: scene entry, car selection,
 * pause, slow motion, drone camera, speed markers, resets, spawn points and loose wheels. The
 * fixture builds the scene and runs a few frames, so a hub with a loaded car exists before a test
 * body starts. Tests then call the hub or press keys, and read the results from the global time
 * scale, the sound volume, the session and the names of events gathered in one list. Loading
 * another scene brings a new hub, which is why the tests fetch it through an accessor.
 */
#include "content/maps/gameplay_scene.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/listener.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/text/text.hpp"
#include "game/cameras/free/drone_camera.hpp"
#include "game/environment/speed_marker.hpp"
#include "game/hud/features/slow_motion_turn.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/modes/scenario/scenario_speed_win_lose.hpp"
#include "game/state/force_time.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/state/gameplay/spawn_points.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "support/analytics_watch.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/player_input.hpp"

namespace {

using namespace engine;
using namespace game;
using testing::ElementsAre;
using testing::IsEmpty;

MATCHER_P2(IsWithin, reach, place, "") {
    return distance(arg, place) <= reach;
}

// The object starts inactive, so a test can tell from isActive() whether the code under test has
// shown it.
Object& hiddenObject() {
    Object& object = Object::create();
    object.setActive(false);
    return object;
}

/// A level floor, with all that a hub needs for its photos.
void buildYard(const content::GameplaySetting& setting = {}) {
    // The box is 2 high and centred at y = -1, which puts its top, the ground, at y = 0.
    Object::create("Floor").add<BoxCollider>(Vec3(2000, 2, 2000), Vec3(0, -1, 0));
    gameplayManager& hub = content::addGameplay(setting);
    hub.speedCamCanvas = hiddenObject();
    // Both texts are children of the hidden canvas, so they come into view when the canvas is
    // activated.
    hub.speedCamSpeedText = hub.speedCamCanvas->addChild().add<Text>();
    hub.rewardCamSpeedText = hub.speedCamCanvas->addChild().add<Text>();
}

class Hub : public testing::Test {
protected:
    support::Game game{{.scene = "Yard", .build = [] { buildYard(); }}};
    Object& listener = Object::create(); ///< The subscriptions end with it.
    std::vector<std::string> heard;

    Hub() {
        // Without this, loading a scene in enter() would destroy the listener, and its
        // subscriptions would go with it.
        listener.keepAcrossScenes();
        game.runFrames(3);
    }

    // Looks the instance up on every call. A reference kept from before enter() would point to the
    // hub of the scene that was left.
    static gameplayManager& hub() { return *gameplayManager::instance; }
    static Vec3 carPosition() { return hub().car->transform().position(); }

    template <class... Args>
    void listen(Event<Args...>& event, std::string name) {
        // The event's arguments are dropped and its name is appended, so heard shows which events
        // came and in what order.
        event.add(&listener, [this, name](Args...) { heard.push_back(name); });
    }
    /// Stops in the frame that builds the scene.
    void enter(const std::string& scene, const content::GameplaySetting& setting = {}) {
        // The setting is captured by value because the builder runs later, when the scene is
        // loaded. The same name may be defined again with another setting.
        Scene::define(scene, [setting] { buildYard(setting); });
        Scene::load(scene);
        game.runFrames();
    }
};

TEST_F(Hub, ASceneEnteredWithoutARunIsItsOwnScenarioAndWakesFromAPause) {
    // Nothing has chosen a scenario here, so the session's arguments come from the scene itself,
    // at level 0.
    EXPECT_EQ(game.session().ScenarioArgs->GetScene(), "Yard");
    EXPECT_EQ(hub().ScenarioLevelIndex(), 0);

    // Leaves behind a finished level, a stopped clock and a muted listener, all of which live
    // outside the scene and have to be put right when the next one is entered.
    game.session().IsScenarioLevelCompleted = true;
    hub().clickPause();
    enter("Quarry");
    EXPECT_FALSE(game.session().IsScenarioLevelCompleted);
    EXPECT_EQ(Time::scale(), 1);
    EXPECT_EQ(Audio::listenerVolume(), 1);
}

TEST_F(Hub, TheCarSelectionStopsTheGameAndPutsTheNewCarInTheOldOnesPlace) {
    const Ref<Object> oldCar = hub().loadedcar;
    // A place and heading away from the origin, so that the new car cannot match them merely by
    // standing at its default pose.
    oldCar->transform().setPose({{30, 0, 40}, fromEuler(0, 200, 0)});
    listen(gameplayManager::OnShowCarSelection, "show");
    listen(gameplayManager::OnHideCarSelection, "hide");
    listen(gameplayManager::OnChangeCar, "changed");
    listen(gameplayManager::OnCarLoaded, "loaded");

    hub().OpenCarSelection();
    game.runFrames(3);
    EXPECT_EQ(Time::scale(), 0);
    // While the selection is open, the main camera is far above the level.
    EXPECT_GT(hub().camMain->transform().position().y, 8000);
    EXPECT_EQ(game.session().SessionFlow, SessionFlow::MidLevelReturn);

    hub().loadNewCar(0);
    // loadNewCar closes the selection before it loads the car, and announces the change last, when
    // the new car is already there.
    EXPECT_THAT(heard, ElementsAre("show", "hide", "loaded", "changed"));
    EXPECT_THAT(carPosition(), IsWithin(0.01f, Vec3(30, 0, 40)));
    EXPECT_NEAR(hub().car->transform().euler().y, 200, 0.1f);
    // The two seconds give the new car time for its own first placement, which must not send it to
    // a spawn point. By then the old object is gone and the Ref to it reads as null.
    game.run(2s);
    EXPECT_FALSE(oldCar);
    EXPECT_THAT(carPosition(), IsWithin(1, Vec3(30, 0, 40))) << "its first placement left it there";
    EXPECT_THAT(hub().camMain->transform().position(), IsWithin(12, carPosition()));
    EXPECT_EQ(hub().camMain->farClip, 5000);

    // No car has the ID 999, so the load has to fail with an exception instead of going on without
    // a car.
    game.session().CurCar = 999;
    EXPECT_ANY_THROW(hub().LoadCar({}, {}));
}

TEST_F(Hub, APauseEndsSlowMotionButNeverStartsItAndResumingBringsTheSoundBack) {
    // Time is slowed once through the slow motion feature and once by setting the scale directly.
    // In both cases resuming must give 1 and not the scale from before the pause.
    for (const bool slowMotion : {true, false}) {
        if (slowMotion)
            slowMotionTurn::instance->toggleSlowmotion();
        else
            Time::setScale(0.6f);
        game.runFrames(2);
        ASSERT_LT(Time::scale(), 1);

        hub().clickPause();
        game.runFrames(2);
        EXPECT_TRUE(hub().IsPaused);
        EXPECT_EQ(Time::scale(), 0);
        EXPECT_EQ(Audio::listenerVolume(), 0);

        hub().clickResume();
        game.runFrames(2);
        EXPECT_EQ(Time::scale(), 1) << slowMotion;
        EXPECT_EQ(Audio::listenerVolume(), 1);
    }
}

TEST_F(Hub, EscapePausesADriveAndResumesItButNotFromTheSettings) {
    support::press(game, Key::Escape);
    EXPECT_TRUE(hub().IsPaused);
    EXPECT_EQ(Time::scale(), 0);
    EXPECT_TRUE(support::isTextVisible("Resume"));
    support::press(game, Key::Escape);
    EXPECT_FALSE(hub().IsPaused);
    EXPECT_EQ(Time::scale(), 1);

    support::press(game, Key::Escape);
    support::click("Settings");
    // With the settings open, Escape must not resume the drive behind them.
    support::press(game, Key::Escape);
    EXPECT_TRUE(hub().IsPaused) << "the settings stay open over the pause";
}

// The arena's window over the pause menu closes by Escape, back to the pause menu, and the next Escape resumes.
TEST_F(Hub, EscapeClosesTheArenaWindowOverThePauseFirst) {
    support::press(game, Key::Escape);
    support::click("Arena");
    game.runFrames(2);
    ASSERT_TRUE(support::isTextVisible("Fight"));
    support::press(game, Key::Escape);
    EXPECT_TRUE(hub().IsPaused);
    EXPECT_FALSE(support::isTextVisible("Fight"));
    EXPECT_TRUE(support::isTextVisible("Resume"));
    // The first Escape only closed the arena window; this one, pressed on the pause menu, resumes.
    // The third opens a new pause, which must not bring the arena window back.
    support::press(game, Key::Escape);
    EXPECT_FALSE(hub().IsPaused);
    support::press(game, Key::Escape);
    EXPECT_FALSE(support::isTextVisible("Fight")) << "the next pause opens on its own menu";
}

TEST_F(Hub, TheSlowMotionKeyNeitherEndsAPauseNorBringsItIntoTheNextScene) {
    // The level is left while paused. If the zero scale were remembered beyond the scene, the slow
    // motion key could bring it back in the new one.
    hub().clickPause();
    enter("Quarry");
    support::press(game, Key::G, 100ms);
    EXPECT_EQ(Time::scale(), 1);

    hub().clickPause();
    support::press(game, Key::G, 100ms);
    EXPECT_EQ(Time::scale(), 0);
}

TEST_F(Hub, TheGamepadEntersDeepensAndLeavesSlowMotionButNotAPause) {
    // A second of holding down reaches the lowest scale, 0.01. Half a second up raises it only to
    // about 0.105, and a further second leaves slow motion altogether, back at 1.
    support::press(game, GamepadControl::DPadDown, 1s);
    EXPECT_FLOAT_EQ(Time::scale(), 0.01f);
    support::press(game, GamepadControl::DPadUp, 500ms);
    EXPECT_NEAR(Time::scale(), 0.105f, 0.01f);
    support::press(game, GamepadControl::DPadUp, 1s);
    EXPECT_EQ(Time::scale(), 1);

    hub().clickPause();
    support::press(game, GamepadControl::DPadUp, 100ms);
    EXPECT_EQ(Time::scale(), 0);
    // The forced time scale must stay off as well, or it could override the pause.
    EXPECT_FALSE(hub().tForce->force);
}

TEST_F(Hub, TheDroneStartsBehindTheCarAndStopsTimeOnlyForOneThatMoves) {
    // The standing car comes first, then the moving one, so closing the drone must restore
    // everything for the second round.
    for (const float kmh : {0.f, 50.f}) {
        hub().car->speed = kmh;
        hub().openDrone();
        EXPECT_EQ(Time::scale(), kmh > 0 ? 0 : 1);
        // The camera starts 2.5 above the car and 8.5 behind it; the car faces along +z here.
        EXPECT_THAT(hub().freeCam->transform().position() - carPosition(), IsWithin(0.1f, Vec3(0, 2.5f, -8.5f)));
        EXPECT_FALSE(hub().camMain->isEnabled());

        hub().closeDrone();
        EXPECT_EQ(Time::scale(), 1);
        EXPECT_TRUE(hub().camMain->isEnabled());
        EXPECT_FALSE(hub().freeCam->isActive());
    }
}

TEST_F(Hub, ASpeedMarkerJudgesOnlyItsOwnLevel) {
    enum Role { Plain, WithCamera, Start, Finish };
    // The hub plays level 0, so markers of level 3 announce nothing and give no verdict, though a
    // plain one still shatters. The limit of 100 has to be exceeded: 100 loses and 101 wins. A
    // start marker only announces the check, while a finish marker wins even at 60. The outcome
    // lists the events first, then the sign, the verdict and the photo.
    const struct {
        int level;
        Role role;
        float kmh;
        const char* outcome;
    } cases[] = {
        {3, Plain, 101, "shattered "},
        {3, Finish, 100, ""},
        {0, Start, 60, "check "},
        {0, Plain, 100, "crossed lost "},
        {0, Plain, 101, "crossed shattered won "},
        {0, WithCamera, 120.4f, "crossed shattered won photo:120 "},
        {0, Finish, 60, "check crossed shattered won photo:60 "},
    };
    listen(gameplayManager::OnCheckYourSpeed, "check");
    listen(gameplayManager::OnCrossSpeedMarker, "crossed");
    for (const auto& row : cases) {
        // Every row gets a new sign, since a marker that has shattered or shown its verdict would
        // spoil the next row.
        Object& sign = Object::create("Marker");
        auto& marker = sign.add<speedMarker>();
        marker.view = sign.add<MeshRenderer>();
        marker.startCheckYourSpeed = row.role == Start;
        marker.finishCheckYourSpeed = row.role == Finish;
        auto& verdict = sign.add<ScenarioSpeedWinLose>();
        verdict._index = row.level;
        verdict._cam = row.role == WithCamera;
        verdict._finish = hiddenObject();
        verdict._reachSpeed = hiddenObject();
        verdict._notRaeachSpeed = hiddenObject();

        hub().car->speed = row.kmh;
        hub().checkSpeedMarker(100, sign, 25, marker);

        std::string outcome;
        // The exchange empties heard while reading it, so the next row starts with no events.
        for (const std::string& event : std::exchange(heard, {}))
            outcome += event + " ";
        outcome += marker.view->isEnabled() ? "" : "shattered ";
        outcome += verdict._reachSpeed->isActive() ? "won " : "";
        outcome += verdict._notRaeachSpeed->isActive() ? "lost " : "";
        if (hub().speedCamCanvas->isActive()) {
            const std::string& text = hub().speedCamSpeedText->text();
            // Keeps the number and the space after it, so a speed of 120.4 reads "photo:120 ".
            // With no space in the text, npos + 1 wraps to 0 and nothing is kept.
            outcome += "photo:" + text.substr(0, text.find(' ') + 1);
            EXPECT_EQ(Time::scale(), 0);
            // The photo has stopped time. It has to be closed before the scale is checked below
            // and before the next row runs.
            hub().clickCloseSpeedCam();
        }
        EXPECT_EQ(outcome, row.outcome);
        EXPECT_EQ(Time::scale(), 1);
    }
}

TEST_F(Hub, AResetIsAnnouncedUnlessItIsTheFirstPlacementOrIsRefused) {
    auto& button = support::spawn<resetButton>();
    listen(resetButton::OnResetCar, "reset");
    listen(resetButton::OnResetCarDelayEvent, "repaired");
    // Returns only the events of this one reset, as heard is emptied each time.
    const auto reset = [&](bool firstPlacement) {
        button.reset(InterstitialSource::none, firstPlacement);
        return std::exchange(heard, {});
    };

    // The reverb is switched on first, so that the check below proves the reset turns it off.
    hub().reverbZoneOn();
    EXPECT_THAT(reset(true), ElementsAre("repaired"));
    EXPECT_FALSE(hub().reverb->isEnabled());
    EXPECT_THAT(reset(false), ElementsAre("repaired", "reset"));

    // A reset is refused while the button is not interactive, and again once the level is
    // completed; neither event is sent then.
    button.SetInteractive(false);
    EXPECT_THAT(reset(false), IsEmpty());
    button.SetInteractive(true);
    game.session().IsScenarioLevelCompleted = true;
    EXPECT_THAT(reset(false), IsEmpty());
}

TEST_F(Hub, AResetInAnEventReportsTheEndOfOneAttemptAndTheStartOfTheNext) {
    using testing::AllOf, testing::HasSubstr, testing::StartsWith;
    auto& button = support::spawn<resetButton>();
    const support::AnalyticsWatch analytics;
    const auto eventReports = [&](InterstitialSource source) {
        button.reset(source, false);
        auto reports = analytics.take();
        // Drops the other analytics reports that a reset may cause, leaving those about timed
        // events.
        std::erase_if(reports, [](const std::string& report) { return !report.starts_with("TLE_"); });
        return reports;
    };
    // An ordinary scenario session sends no such reports. They begin once the arguments are marked
    // as a timed event.
    game.session().IsNowScenarioSession = true;
    EXPECT_THAT(eventReports(InterstitialSource::respawn_click), IsEmpty());

    game.session().ScenarioArgs =
        ScenarioArgs::Builder().WithScenarioData(hub().DefaultScenarioData).AsTimeLimitedEvent().Build();
    // The source none opens an attempt without closing one, so there is no finish report. The
    // sources below close the running attempt with their own result and then open the next.
    EXPECT_THAT(eventReports(InterstitialSource::none), ElementsAre(StartsWith("TLE_Start")));
    for (const auto& [source, result] :
         {std::pair(InterstitialSource::auto_respawn, "restart"),
          std::pair(InterstitialSource::car_selection, "change_car"), std::pair(InterstitialSource::fail, "fail")})
        EXPECT_THAT(eventReports(source),
                    ElementsAre(AllOf(StartsWith("TLE_Finish"), HasSubstr(result)), StartsWith("TLE_Start")));
}

TEST_F(Hub, TheCarStartsAtTheChosenPointOfItsOwnMapOrElseAtThatMapsFirst) {
    using enum SpawnPoint;
    using qtx::Scenes;
    // The table gives New York two points, at x = 10 and 20, and Utah one, at x = 30. It has to be
    // registered before the scenes are entered.
    Resources::add<SpawnPointsHolderSO>(SpawnPointsHolderSO::resourcePath, [] {
        return SpawnPointsHolderSO{{{Scenes::NewYork, {{SpawnPoint0, {10, 0, 0}}, {SpawnPoint1, {20, 0, 0}}}},
                                    {Scenes::Utah, {{SpawnPoint1, {30, 0, 0}}}}}};
    });
    // The scene "one city" belongs to New York. SpawnPoint3 is not in its table, and a choice for
    // Utah does not apply there, so both fall back to the first point at x = 10. "Elsewhere" has
    // no table and starts at 0.
    const struct {
        const char* scene;
        Scenes chosen;
        SpawnPoint point;
        float x;
    } cases[] = {
        {"one city", Scenes::NewYork, SpawnPoint1, 20}, {"one city", Scenes::NewYork, SpawnPoint3, 10},
        {"one city", Scenes::None, None, 10},           {"one city", Scenes::Utah, SpawnPoint1, 10},
        {"Elsewhere", Scenes::None, None, 0},
    };
    Vec3 loadedAt;
    // The position is taken while the event is sent, before physics can move the car. It lies 0.1
    // above the spawn point.
    gameplayManager::OnCarLoaded.add(&listener,
                                     [&](QVL_CarControllerV3& car) { loadedAt = car.transform().position(); });
    for (const auto& row : cases) {
        game.session().SelectedScene = row.chosen;
        game.session().SpawnPoint = row.point;
        enter(row.scene);
        EXPECT_THAT(loadedAt, IsWithin(0.001f, Vec3(row.x, 0.1f, 0)));
        EXPECT_EQ(hub().GetPlayerSpawnPoint().position, Vec3(row.x, 0, 0));
    }
}

TEST_F(Hub, ARespawnTakesTheNearestPointThatIsLeftUnlessALevelSetsItsOwn) {
    enter("Quarry", {.respawnPoints = {{{-50, 0, 0}, {}}, {{50, 0, 0}, {}}}});
    const auto respawnX = [](float carX) {
        hub().car->transform().setPosition({carX, 0, 0});
        return hub().GetPlayerSpawnPoint().position.x;
    };
    // At x = 0 both points are 50 away, and the tie goes to the first. One step to the right makes
    // the other nearer.
    EXPECT_EQ(respawnX(0), -50);
    EXPECT_EQ(respawnX(1), 50);

    Object& bridge = support::spawn<SpawnPointsInitializer>([](auto& joiner) {
                         joiner.transform().setPosition({200, 0, 0});
                         // The null entry must be skipped when the points join the holder.
                         joiner._spawnPoints = {joiner.transform(), nullptr};
                     }).object();
    EXPECT_EQ(respawnX(190), 200);
    bridge.destroy();
    // destroy() takes effect later, so frames have to pass before the bridge's point is gone from
    // the holder.
    game.runFrames(2);
    EXPECT_EQ(respawnX(190), 50);
    EXPECT_EQ(hub()._spawnPointsHolder->SpawnPoints().size(), 2u);

    // These points are destroyed at once and without leaving the holder first, so the search must
    // cope with entries whose objects no longer exist. With none left, it falls back to x = 0.
    for (const auto& point : hub()._spawnPointsHolder->SpawnPoints())
        point->object().destroyNow();
    EXPECT_EQ(respawnX(190), 0);

    Transform& own = Object::create().transform();
    own.setPose({{7, 0, 0}, fromEuler(0, -90, 0)});
    // From here the level's own point wins over distance. Its turn of -90 degrees is reported as
    // 270.
    hub().SetCustomSpawnPoint(own);
    EXPECT_EQ(respawnX(190), 7);
    EXPECT_NEAR(hub().GetPlayerSpawnPoint().euler.y, 270, 0.01f);
}

TEST_F(Hub, ALooseWheelRollsThroughTheCarAndComesToRest) {
    Rigidbody& wheel = *hub().WheelPhys[1];
    // An unused wheel is parked far below the level with its physics off, so the test has to place
    // it and make it dynamic.
    EXPECT_EQ(wheel.transform().position().y, -5000);
    // The wheel starts 6 behind the car, slightly tilted so that it will fall over in the end, and
    // is thrown straight at the car.
    wheel.transform().setPose({{0, 0.4f, -6}, fromEuler(0, 0, 3)});
    wheel.setKinematic(false);
    wheel.setVelocity({0, 0, 15});
    wheel.setAngularVelocity({40, 0, 0});

    ASSERT_TRUE(game.runUntil([&] { return wheel.isSleeping(); }, 40s));
    // The car stands at the origin, so z > 10 means the wheel passed through it, and the last
    // check shows that the car was not pushed away.
    EXPECT_GT(wheel.transform().position().z, 10);
    EXPECT_THAT(wheel.transform().position().y, testing::AllOf(testing::Gt(0.05f), testing::Lt(0.4f)));
    EXPECT_THAT(carPosition(), IsWithin(0.2f, Vec3(0)));
}

} // namespace
