/*
 * Drives whole transitions and checks the order of their stages: cover, loadables, load,
 * activation and uncovering. The other tests refuse, hold, stop or misdirect a transition and look
 * at what is left, such as the current scene, the cover and the next journey. Most start in
 * MainMenu through the Transition fixture, while the boot test starts the runtime itself, after
 * its hooks and loadables are in place. Loadables often serve as probes that note the state at the
 * moment they run.
 */
#include "content/screens/widgets.hpp"
#include "engine/core/time.hpp"
#include "framework/analytics/analytics_manager.hpp"
#include "framework/dialogs/warning_panel.hpp"
#include "framework/scene_flow/go_to_scene_button.hpp"
#include "framework/scene_flow/loadables/loadable_object.hpp"
#include "framework/scene_flow/loadables/simple_loadables.hpp"
#include "framework/scene_flow/scene_loader.hpp"
#include "framework/services/key_listener.hpp"
#include "support/interface.hpp"
#include "support/player_input.hpp"
#include "support/scene_flow.hpp"

namespace qtx {
namespace {

using namespace engine;
using namespace support;
using testing::ElementsAre;
using Loader = SceneLoaderBase;

class Transition : public SceneFlow {
protected:
    Transition() { world.runtime().start("MainMenu"); }
};

using BootScene = SceneFlow;

TEST_F(BootScene, FadesIntoTheFirstSceneAfterItsLoadablesHaveRunWithProgress) {
    std::vector<std::string> steps;
    std::vector<float> progress;
    std::promise<void> task;
    // Given a builder that notes itself, so the steps show that the menu is built after the last
    // loadable.
    Scene::define("MainMenu", [&] { steps.push_back("menu"); });
    Loader::OnScreenObscured.add([&] { steps.push_back("covered"); });
    Loader::OnLoadProgressChange.add([&](float value) { progress.push_back(value); });
    Loader::AddLoadable(std::make_shared<ActionLoadable>([&] { steps.push_back("first"); }));
    Loader::AddLoadable(std::make_shared<TaskLoading>(task.get_future().share()));
    Loader::AddLoadable(std::make_shared<ActionLoadable>([&] { steps.push_back("last"); }));
    world.runtime().start("InitScene", {.afterScene = {&Loader::StaticAwake}});

    world.run(0.3s);
    EXPECT_NEAR(coverAlpha(), 0.55f, 0.07f);
    // No loadable may start while the cover is still half transparent.
    EXPECT_TRUE(steps.empty());

    // The bar creeps up to the third that is done, at one whole in a second.
    world.run(0.4s);
    EXPECT_THAT(progress.back(), IsBetween(0.1f, 0.25f));
    world.run(1s);
    EXPECT_THAT(steps, ElementsAre("covered", "first"));
    // One loadable of three is done. The task keeps its place in the queue until the promise is
    // set, so "last" has to wait as well.
    EXPECT_TRUE(isTextVisible("33.3 %"));

    task.set_value();
    ASSERT_TRUE(arrive());
    EXPECT_THAT(steps, ElementsAre("covered", "first", "last", "menu"));
    EXPECT_EQ(progress.front(), 0.01f);
    EXPECT_EQ(progress.back(), 1);
    EXPECT_EQ(Loader::GetPreviousSceneName(), "InitScene");
    EXPECT_THAT(visibleTexts(), ElementsAre());
    // Arrival comes before the uncovering, so the cover is still almost opaque here and needs
    // about half a second more to go.
    EXPECT_GT(coverAlpha(), 0.9f);
    world.run(0.55s);
    EXPECT_FALSE(cover().isActive());
}

TEST_F(Transition, OnlyOneRunsAtATimeAndEachOnlyOnce) {
    expectError("Switch to Null scene is impossible!");
    EXPECT_EQ(SceneLoader::SwitchToScene(Scenes::None), nullptr);

    const auto first = SceneLoader::SwitchToScene(Scenes::Arena);
    expectError("There is still a transition to the scene");
    // A second request does not replace the first: it gets the running transition back, and the
    // target stays Arena.
    EXPECT_EQ(Loader::SwitchToScene("RateMeScene"), first);
    ASSERT_TRUE(arrive());
    EXPECT_EQ(SceneLoader::GetCurrentScene(), Scenes::Arena);

    expectError("cannot be reused");
    EXPECT_EQ(Loader::ApplyTransition(first), nullptr);
    // While the first still fades out, and with the game paused.
    Time::setScale(0);
    // A new switch is accepted as soon as the scene has arrived, and it runs on real time, or a
    // scale of zero would hold it for ever.
    EXPECT_EQ(travel("MainMenu"), "MainMenu");
}

TEST_F(Transition, HoldsUntilActivationIsAllowedAndKeepsKeysOut) {
    float progress = 0;
    int keys = 0;
    Loader::OnLoadProgressChange.add([&](float value) { progress = value; });
    KeyListener::OnKeyPressed.add([&](Key) { ++keys; });
    const auto transition = Loader::SwitchToScene("Arena");
    // Loading goes on, but the new scene may not take over. Progress stops at 0.95, and the rest
    // comes with the activation.
    transition->AllowSceneActivation(false);
    world.run(3s);
    press(world, Key::Escape);
    EXPECT_EQ(scene(), "MainMenu");
    EXPECT_FLOAT_EQ(progress, 0.95f);

    transition->AllowSceneActivation();
    ASSERT_TRUE(arrive());
    press(world, Key::Escape);
    EXPECT_EQ(scene(), "Arena");
    // Escape was pressed twice, but the press during the transition does not reach the listeners.
    EXPECT_EQ(keys, 1);
}

TEST_F(Transition, LastsAsLongAsItsAnimationWithoutAFade) {
    Loader::SwitchToScene("Arena", TransitionMethod::None)->AnimationDuration(2);
    ASSERT_TRUE(arrive());
    // With no fade to wait for, the animation time alone sets the length, counted from the start
    // at about zero.
    EXPECT_NEAR(Time::real(), 2, 0.1);
    EXPECT_FALSE(cover().isActive());
}

TEST_F(Transition, FallsBackToTheFirstSceneAndIsStuckWithoutIt) {
    ASSERT_EQ(travel("Arena"), "Arena");
    expectError("Atlantis");
    EXPECT_EQ(travel("Atlantis"), "MainMenu");

    // The fallback has to be unknown too before a transition gets stuck.
    QTXSettings::settings().first_scene_name = "Lemuria";
    expectError("Lemuria");
    EXPECT_EQ(travel("Atlantis"), "stuck");
    EXPECT_TRUE(wasLogged("First scene Lemuria are not found."));
    EXPECT_TRUE(WarningPanel::Instance()->image->isRunning());
    // Later siblings lie on top. Below the opaque cover, the panel could not be seen.
    EXPECT_GT(WarningPanel::Instance()->transform().siblingIndex(), cover().transform().siblingIndex());
    EXPECT_EQ(coverAlpha(), 1);
}

TEST_F(Transition, StoppedBeforeItsLoadItGoesNoFurther) {
    // Three stages: before the first frame, while the cover closes, and under the full cover with
    // the loadable still waiting.
    for (const Seconds age : {0.0s, 0.2s, 2.0s}) {
        // Nothing completes this operation, so the transition cannot reach its load before the
        // stop.
        Loader::AddLoadable(std::make_shared<LoadableAsyncOperation>(std::make_shared<SceneOperation>()));
        Loader::SwitchToScene("Arena");
        world.run(age);
        TransitionHandler::Stop();
        EXPECT_FALSE(Loader::IsLoadingLevel());
        world.run(2s);
        EXPECT_EQ(scene(), "MainMenu");
        EXPECT_FALSE(cover().isActive());
    }
}

TEST_F(Transition, ItsFirstLoadableCanStopIt) {
    // Stop is called here from inside the very transition that it ends.
    Loader::AddLoadable(std::make_shared<ActionLoadable>(&TransitionHandler::Stop));
    Loader::SwitchToScene("Arena");
    world.run(2s);
    EXPECT_EQ(scene(), "MainMenu");
}

TEST_F(Transition, StoppedHalfwayItHoldsUpNoLaterOne) {
    bool downloaded = false;
    Routine download = Routine::from([&]() -> Routine {
        co_await realSeconds(2);
        downloaded = true;
    });
    // Stopped after one of its two seconds, the download is not lost: it is complete once the next
    // journey arrives.
    std::make_shared<LoadableObject::LoadableEnumerator>(std::move(download), "Download")->LoadForNextScene();
    Loader::SwitchToScene("Arena");
    world.run(1s);
    TransitionHandler::Stop();
    EXPECT_EQ(travel("RateMeScene"), "RateMeScene");
    EXPECT_TRUE(downloaded);

    // The same for a load that is held back from activation: once stopped, it must not block the
    // journey to MainMenu.
    Loader::SwitchToScene("Arena")->AllowSceneActivation(false);
    world.run(2s);
    TransitionHandler::Stop();
    EXPECT_EQ(travel("MainMenu"), "MainMenu");
}

TEST_F(Transition, ViaEmptyUnloadsTheOldSceneBeforeTheLoadables) {
    const Ref<Object> old = Object::create("Old");
    std::vector<std::pair<Scenes, Scenes>> changes;
    SceneLoader::OnSceneLoaded.add([&](Scenes from, Scenes to) { changes.emplace_back(from, to); });
    std::string during;
    // Looks at the object first, as the scene's name alone would not prove that its contents are
    // gone.
    Loader::AddLoadable(std::make_shared<ActionLoadable>([&] { during = old ? "still there" : scene(); }));

    Loader::SwitchViaEmpty("Arena");
    ASSERT_TRUE(arrive());
    EXPECT_EQ(during, "None");
    // The empty scene between the two is left out of the previous name, though OnSceneLoaded
    // reports both changes.
    EXPECT_EQ(Loader::GetPreviousSceneName(), "MainMenu");
    EXPECT_THAT(changes,
                ElementsAre(std::pair(Scenes::MainMenu, Scenes::None), std::pair(Scenes::None, Scenes::Arena)));
}

TEST_F(Transition, ASimulatedOneCallsBackUnderTheCoverAndKeepsTheScene) {
    const Ref<Object> kept = Object::create("Kept");
    float alphaThen = 0;
    // Notes the alpha inside the callback, because the cover may have begun to open by the time
    // arrive returns.
    SceneLoader::SimulateTransition([&] { alphaThen = coverAlpha(); }, false);
    ASSERT_TRUE(arrive());
    EXPECT_GT(alphaThen, 0.9f);
    EXPECT_TRUE(kept);
}

TEST_F(Transition, AButtonPrefersItsNamedTargetAndHeedsItsControl) {
    const auto button = content::screen("Menu").button("Go").at(Anchor::Center);
    GoToSceneButton& link = button.add<GoToSceneButton>();
    link.target = Scenes::RateMeScene;
    // Both targets are set and differ, so the arrival shows which one counts: the name wins over
    // the enum value.
    link.safeTarget = "Arena";
    link.resetGameMode = true;
    AnalyticsManager::game_mode = 3;

    // The link heeds the control on its own object, so a click on a disabled button starts
    // nothing.
    button->setInteractable(false);
    click("Go");
    EXPECT_FALSE(Loader::IsLoadingLevel());

    button->setInteractable(true);
    click("Go");
    EXPECT_EQ(Loader::GetTargetSceneName(), "Arena");
    EXPECT_EQ(*AnalyticsManager::game_mode, 0);
    EXPECT_THROW(click("Go"), std::exception) << "The cover takes the clicks";
}

} // namespace
} // namespace qtx
