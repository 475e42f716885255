/*
 * Starts the game in different ways and checks what is ready at which moment: services, saved
 * progress, screen scale, language and pause events. Most checks depend on order, so values are
 * captured inside a scene's build function or set in beforeStart, ahead of the boot code. The
 * GameSceneLoader tests then load and unload small scenes through the loader service and note
 * which callbacks ran.
 */
#include "engine/audio/audio.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/screen.hpp"
#include "framework/localization/localization_manager.hpp"
#include "framework/services/application_event_agent.hpp"
#include "game/progress/reward_unlock_service.hpp"
#include "game/state/bootstrap.hpp"
#include "game/state/gameplay_scene_entry_point.hpp"
#include "game/state/scene_loader_service.hpp"
#include "support/game.hpp"

namespace game {
namespace {

using namespace engine;
using support::Game;

TEST(Boot, ASceneStartedDirectlyIsBuiltWithTheServicesRunning) {
    bool carWasUnlocked = false;
    const auto build = [&] {
        // Read while the scene is being built, since a check after the start would not show that
        // the services came first.
        carWasUnlocked = GameContext::Instance->RewardUnlockService->IsCarUnlocked(8);
        auto& activator = Object::create().add<LoaderActivator>();
        activator._loaderRoot = Object::create("Loader");
        Object::create().add<GameplaySceneEntryPoint>()._gameplayUiPrefab = {"HUD", [](Object&) {}};
    };
    Game game({.build = build, .save = [](auto& record) { record.TotalFinishPoints = 2; }, .car = 8});
    EXPECT_TRUE(carWasUnlocked);
    EXPECT_EQ(game.session().CurCar, 8);
    EXPECT_TRUE(game.progress().FirstSessionEventsData.IsFirstSessionReached);
    EXPECT_TRUE(Object::findByName("HUD"));
    EXPECT_FALSE(Object::findByName("Loader"));
}

TEST(Boot, FromTheBootSceneTheServicesStartOnTheWayToTheMenu) {
    bool mapWasUnlocked = false;
    Game game({.scene = "InitScene", .beforeStart = [&] {
                   Scene::define("MainMenu", [&] {
                       mapWasUnlocked = GameContext::Instance->RewardUnlockService->IsMapUnlocked("Quarry");
                   });
               }});
    // In the boot scene the service does not exist yet, so the levels set next are in place before
    // it starts and reads them.
    EXPECT_FALSE(game.context().LevelProgressService);
    game.progress().LevelProgressSettingsData.Levels = {{2, 0, {RewardType::Map, "Quarry"}}};
    ASSERT_TRUE(game.reachScene("MainMenu"));
    EXPECT_TRUE(mapWasUnlocked);
    EXPECT_EQ(game.storedProgress().SessionsCounter.Count, 0);
}

TEST(Boot, OnlyADeviceShortOfMemoryDrawsCoarser) {
    const struct {
        int megabytes;
        int variant;
        float scale;
    } cases[] = {{5000, 1, 1}, {4999, 1, 0.75f}, {3000, 0, 1}, {3000, 2, 0.5f}, {3000, 3, 1}, {3000, -1, 1}};
    // Below 5000 MB the saved variant picks the scale: 1 gives 0.75 and 2 gives 0.5. Variant 0 and
    // those out of range, such as 3 and -1, keep the full size, as does a device with 5000 MB or
    // more.
    for (const auto& row : cases) {
        const Game game({
            .save = [&](auto& record) { record.ScreenResolutionVariantData.ResolutionVariant = row.variant; },
            .beforeStart =
                [&] {
                    // Set ahead of the boot code, which picks the scale from these values; the
                    // display is reset each round because Screen is shared by all of them.
                    Device::info().memoryMegabytes = row.megabytes;
                    Screen::setDisplay({2400, 1080}, 400);
                    Screen::setSize({2400, 1080});
                },
        });
        EXPECT_FLOAT_EQ(Screen::resolutionScale(), row.scale) << row.megabytes << " MB, variant " << row.variant;
    }
    EXPECT_TRUE(support::wasLogged("[ScreenResolution] Applying scale 0.75 => 1800x810 (from 2400x1080)"));
}

TEST(Boot, TheFirstFrameSilencesThePauseEventAndSelectsEnglish) {
    Game game;
    qtx::LocalizationManager::SetLanguage(qtx::Languages::Language::Russian);
    int pauses = 0;
    qtx::ApplicationEventAgent::OnPause.add([&](bool) { ++pauses; });
    // Paused before the first frame, this still raises the event. The change back comes after that
    // frame and must not, so the count stays at 1.
    game.runtime().setPaused(true);
    game.runFrames();
    game.runtime().setPaused(false);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(qtx::LocalizationManager::GetLanguage(), qtx::Languages::Language::English);
}

class GameSceneLoader : public testing::Test {
protected:
    GameSceneLoader() {
        Scene::define("Yard", [this] { mutedWhileBuilt = Audio::isMuted(); });
        Scene::define("Quarry", [] {});
    }

    Delegate<> note(const char* what) {
        // Only the pointer is captured, which is enough for the string literals passed here. The
        // list shows which callbacks ran and in what order.
        return [this, what] { calls.push_back(what); };
    }

    Game game;
    // Refers into the game's context, so it has to be declared after game.
    SceneLoaderService& loader = *game.context().SceneLoaderService;
    std::vector<std::string> calls;
    // Starts as true so that a Yard that is never built fails the check too.
    bool mutedWhileBuilt = true;
};

TEST_F(GameSceneLoader, GoesOnWhileTimeStandsAndDropsASecondLoad) {
    Time::setScale(0);
    Audio::setMuted(true);
    // With the time scale at 0, the load can only finish if the loader does not wait on scaled
    // time. The second request arrives while the first is under way and is dropped along with its
    // callback.
    loader.LoadSceneAsync("Yard", note("first"));
    loader.LoadSceneAsync("Quarry", note("second"));
    game.runFrames();
    // After one frame the sound is still muted; it comes back later, but before the new scene is
    // built.
    EXPECT_TRUE(Audio::isMuted());
    game.run(1s);
    EXPECT_EQ(Scene::active().name(), "Yard");
    EXPECT_FALSE(mutedWhileBuilt);
    EXPECT_THAT(calls, testing::ElementsAre("first"));
}

TEST_F(GameSceneLoader, AnUnknownSceneDoesNotBlockLaterLoads) {
    support::expectError("Atlantis");
    support::expectError("no scene of index -1");
    loader.LoadSceneAsync("Atlantis", note("unknown"));
    loader.LoadScene(-1);
    // This works only if the failed requests left the loader free, because a load still marked as
    // running would cause this one to be dropped.
    loader.LoadSceneAsync("Yard", note("known"));
    ASSERT_TRUE(game.reachScene("Yard"));
    EXPECT_THAT(calls, testing::ElementsAre("known"));

    loader.LoadScene(Scene::indexOf("Quarry"));
    EXPECT_TRUE(game.reachScene("Quarry"));
}

TEST_F(GameSceneLoader, AddsAndTakesAwayAScene) {
    loader.LoadSceneAsync("Yard", LoadMode::Additive, note("added"));
    game.run(1s);
    // An additive load leaves the scene that was already there in place, so both must be found.
    EXPECT_TRUE(Scene::find("Yard") && Scene::find("Test scene"));
    loader.UnloadSceneAsync("Yard", note("gone"));
    game.run(1s);
    EXPECT_FALSE(Scene::find("Yard"));
    EXPECT_THAT(calls, testing::ElementsAre("added", "gone"));
}

} // namespace
} // namespace game
