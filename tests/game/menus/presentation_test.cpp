/*
 * Checks the moving parts of the menus: the loading overlay, the panel tween and the attention
 * bounce. The overlay is tried over real scene loads, including one that fails. The tweens run in
 * a bare world with time stopped, so they have to move on unscaled time, and their values are
 * compared at chosen moments.
 */
#include "content/screens/widgets.hpp"
#include "engine/core/time.hpp"
#include "framework/localization/languages.hpp"
#include "game/menus/loading_screen.hpp"
#include "game/menus/tweens/bounce_attention.hpp"
#include "game/menus/tweens/ui_panel_tween.hpp"
#include "game/state/scene_loader_service.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"

namespace game {
namespace {

using namespace engine;
using namespace support;

TEST(LoadingOverlay, CoversTheBootUntilTheMenuHidesIt) {
    // The menu is replaced by an empty scene, so nothing in it takes the overlay away before the
    // test does.
    Game game({.scene = "InitScene", .beforeStart = [] { Scene::define("MainMenu", [] {}); }});
    EXPECT_TRUE(isTextVisible("Loading…"));
    ASSERT_TRUE(game.reachScene("MainMenu"));
    EXPECT_TRUE(LoadingScreen::isShown());
    LoadingScreen::ShowLoadScreen(false);
    EXPECT_FALSE(isTextVisible("Loading…"));
}

TEST(LoadingOverlay, CoversALoadInThePlayersLanguageAndGoesAfterAFailedOne) {
    Game game;
    game.runFrames();
    qtx::Languages::SetLanguage(qtx::Languages::Language::Russian);
    bool coveredWhileBuilt = false;
    // The scene's builder notes whether the overlay is up at the moment the scene is built.
    Scene::define("Yard", [&] { coveredWhileBuilt = LoadingScreen::isShown(); });
    game.context().SceneLoaderService->LoadSceneAsync("Yard");
    EXPECT_TRUE(isTextVisible("Загрузка…"));
    ASSERT_TRUE(game.reachScene("Yard"));
    EXPECT_TRUE(coveredWhileBuilt);
    EXPECT_FALSE(LoadingScreen::isShown());

    content::screen("Menu", 1000).button("Race").at(Anchor::Center);
    LoadingScreen::ShowLoadScreen(true);
    // The click fails because the overlay lies over the button. After the failed load the same
    // click must go through.
    EXPECT_ANY_THROW(click("Race"));
    expectError("Atlantis");
    game.context().SceneLoaderService->LoadSceneAsync("Atlantis");
    EXPECT_NO_THROW(click("Race"));
}

TEST(PanelTween, ShowsFromTheHiddenPlaceAndHidesFromWhereItIs) {
    World world;
    Time::setScale(0);
    RectTransform& rect = spawn<RectTransform>();
    auto& tween = rect.object().add<UiPanelTween>();
    tween._hiddenPosition = {800, 0};
    std::string done;
    tween.Show([&] { done += "shown"; });
    EXPECT_EQ(rect.anchoredPosition().x, 800);
    world.run(0.15s);
    // The panel eases out by a cubic over 0.3 s: at half time 1 - 0.5^3 = 0.875 of the way is
    // done, leaving 100 of 800.
    EXPECT_NEAR(rect.anchoredPosition().x, 100, 0.1f);

    tween.Hide([&] { done += "hidden"; });
    world.run(0.15s);
    // Hiding starts from 100, not from the shown place: 100 + 0.875 * 700 = 712.5.
    EXPECT_NEAR(rect.anchoredPosition().x, 712.5f, 0.1f);
    world.run(0.2s);
    // The showing was cut short, so its callback must not come, not even late.
    EXPECT_EQ(done, "hidden");

    tween._animationType = UiPanelTween::AnimationType::Scale;
    tween.Show([&] { done += "shown"; });
    // Destroying the tween in the middle leaves the scale at its starting zero and drops the
    // callback.
    tween.destroyNow();
    world.run(1s);
    EXPECT_EQ(rect.transform().localScale(), Vec3(0));
    EXPECT_EQ(done, "hidden");
}

TEST(PanelTween, TheAttentionBounceRepeatsInAPauseAndLeavesTheScaleAsItWas) {
    World world;
    Time::setScale(0);
    auto& bounce = spawn<BounceAttention>([](auto& it) { it.transform().setLocalScale(Vec3(2)); });
    // The waits add up: the scale is read at 0.2, 0.6, 1.6 and 3 s. It is up by a fifth at first,
    // back at 2 in the rest, and up again in the next round.
    const std::pair<Seconds, float> steps[] = {{0.2s, 2.4f}, {0.4s, 2.2f}, {1s, 2}, {1.4s, 2.4f}};
    for (const auto& [wait, scale] : steps) {
        world.run(wait);
        EXPECT_NEAR(bounce.transform().localScale().x, scale, 0.001f);
    }
    // Switched off at 2.4, so the return to exactly 2 shows that the bounce restores the scale it
    // found.
    bounce.setEnabled(false);
    world.run(0.1s);
    EXPECT_EQ(bounce.transform().localScale(), Vec3(2));
}

} // namespace
} // namespace game
