/*
 * Builds the stock panels from content widgets and drives them with clicks, keys and elapsed time,
 * as a player would. Panels open and close over time, so the tests run the game for a fraction of
 * a second before they look at the final state. Some checks come right after the input instead, to
 * separate the logical state, which changes at once, from what is still on the screen. Pause,
 * screen, preference and quality settings are read back to see the effects outside the panel.
 */
#include "content/screens/standard_panels.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/quality.hpp"
#include "framework/dialogs/buttons/button_handlers.hpp"
#include "framework/dialogs/buttons/link_buttons.hpp"
#include "framework/dialogs/ordered_objects.hpp"
#include "framework/dialogs/panels/dialogue_panel.hpp"
#include "framework/dialogs/panels/pause_panel.hpp"
#include "framework/dialogs/panels/quality_settings_menu.hpp"
#include "framework/services/pause_manager.hpp"
#include "framework/services/qtx_settings.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/player_input.hpp"

namespace qtx {
namespace {

using namespace engine;
using namespace support;

// Lies outside the panel's rectangle, so a click there lands on the blocker behind it.
constexpr Vec2 besideThePanel(40, 360);

class StandardPanels : public testing::Test {
protected:
    // The lambda sets the local pointer, so `assemble` must have run it before the return
    // dereferences it. The frames that follow let the new panel start, and it is still hidden when
    // the caller gets it.
    DialoguePanel& addDialogue(const char* title) {
        DialoguePanel* panel = nullptr;
        assemble([&] {
            const content::DialogFrame frame = menu.dialog(title);
            panel = &frame.root.add<DialoguePanel>();
            panel->pannel = frame.panel.object().transform();
            panel->blocker = frame.blocker.object();
            panel->contains_external_links = true;
        });
        game.runFrames();
        return *panel;
    }

    Game game;
    content::Box menu = content::screen("Menu");
};

TEST_F(StandardPanels, AClickBesideADialogueClosesItOnlyOnceItHasOpened) {
    DialoguePanel& panel = addDialogue("News");
    EXPECT_FALSE(isTextVisible("News"));
    panel.TogglePannel();
    // Comes while the panel is still opening and must be ignored: 0.3 s later the scale has
    // reached 1. The same click then closes it.
    clickAt(besideThePanel);
    game.run(0.3s);
    EXPECT_NEAR(panel.pannel->localScale().x, 1, 1e-4f);
    clickAt(besideThePanel);
    EXPECT_FALSE(panel.isVisible());
    game.run(0.3s);
    // `isVisible` turned false with the click, but the blocker stays until the closing has run its
    // time.
    EXPECT_FALSE(panel.blocker->isActive());
}

TEST_F(StandardPanels, AViewOnTopClosesADialogueOrOnlyHidesIt) {
    // Here the cover arrives after the dialogue. Both settings hide it; the difference shows when
    // the cover goes, as a closed dialogue stays away and a merely hidden one returns.
    for (const bool closes : {true, false}) {
        DialoguePanel& panel = addDialogue("News");
        panel.disable_on_overlap_view = closes;
        panel.ShowPannel(true, false);
        Object& cover = spawn<OrderedGameObject>().object();
        game.run(0.3s);
        EXPECT_FALSE(isTextVisible("News"));
        cover.destroyNow();
        EXPECT_EQ(isTextVisible("News"), !closes);
    }

    // Now the cover is there first, at order 5, and the dialogue is shown beneath it at order 4.
    // It must not appear in either case, not even its blocker, but with `closes` false it waits
    // and shows up once the cover is destroyed.
    for (const bool closes : {true, false}) {
        Object& cover = spawn<OrderedGameObject>([](auto& high) { high.order = 5; }).object();
        DialoguePanel& low = addDialogue("Late");
        low.disable_on_overlap_view = closes;
        low.order_of_view = 4;
        low.ShowPannel(true, true);
        game.run(0.3s);
        EXPECT_FALSE(low.blocker->isActive()) << closes;
        cover.destroyNow();
        EXPECT_EQ(low.isVisible(), !closes);
        EXPECT_EQ(isTextVisible("Late"), !closes);
    }
}

TEST_F(StandardPanels, ThePausePanelFollowsThePauseAndResumesWhenItGoes) {
    const content::DialogFrame frame = menu.dialog("Paused");
    // Both buttons carry the same handler, which toggles the pause; the panel follows the pause
    // state and is not closed by them directly.
    frame.close.add<PauseButton>();
    frame.buttons.primaryButton("Resume").add<PauseButton>();
    assemble([&] {
        auto& panel = frame.root.add<PausePanel>();
        panel.pannel = frame.panel.object().transform();
        panel.blocker = frame.blocker.object();
    });
    const auto pauseByKey = [&] {
        press(game, Key::Escape);
        game.run(0.3s);
        EXPECT_TRUE(PauseManager::IsPaused() && isTextVisible("Paused"));
        EXPECT_EQ(Screen::settings().sleepTimeout, ScreenSettings::neverSleep);
    };
    // Deactivating the root has to stay last: nothing here activates it again, so the panel could
    // not show for a further round.
    const std::function<void()> waysOut[] = {[&] { press(game, Key::Escape); }, [] { click("Resume"); },
                                             [] { click("close"); }, [] { clickAt(besideThePanel); },
                                             [&] { frame.root.object().setActive(false); }};
    game.runFrames();
    for (const auto& leave : waysOut) {
        pauseByKey();
        leave();
        game.run(0.3s);
        EXPECT_FALSE(PauseManager::IsPaused() || isTextVisible("Paused"));
        EXPECT_EQ(Screen::settings().sleepTimeout, ScreenSettings::systemSleep);
    }
}

TEST_F(StandardPanels, EscapeTogglesTheQuitQuestionAndOnlyAcceptingQuits) {
    content::addQuitButton(menu).inset(Anchor::TopRight);
    const std::function<void()> waysOut[] = {[&] { press(game, Key::Escape); }, [] { click("Cancel"); },
                                             [] { clickAt(besideThePanel); }};
    for (const auto& leave : waysOut) {
        press(game, Key::Escape);
        game.run(0.3s);
        EXPECT_TRUE(isTextVisible("Do you want to quit?"));
        leave();
        // Long enough for the question to close fully, so that the next round's Escape opens a new
        // one and does not hit the old one.
        game.run(0.6s);
        EXPECT_FALSE(isTextVisible("Do you want to quit?") || game.runtime().isQuitRequested());
    }
    click("Quit");
    game.run(0.3s);
    click("OK");
    EXPECT_TRUE(game.runtime().isQuitRequested());
}

TEST_F(StandardPanels, TheQualityMenuClampsWhatWasStoredAndAppliesOnClosing) {
    // Far below the lowest level, so it is clamped to 0. "Less" then has nowhere to go and the
    // name stays "Low", and "More" leads to 1, not to -39.
    Preferences::setInt("QualitySettingsLevel", -40);
    const content::Box row = menu.row().at(Anchor::Center);
    assemble([&] {
        auto& quality = row.add<QualitySettingsMenu>();
        quality.decreaseLevel = row.button("Less").add<PointerClickHandler>();
        quality.increaseLevel = row.button("More").add<PointerClickHandler>();
        quality.levelName = row.label("").width(120);
        quality.fillProgress = row.progressBar()->rect();
    });
    click("Less");
    EXPECT_TRUE(isTextVisible("Low"));
    click("More");
    EXPECT_EQ(row.part("Fill")->anchorMax(), Vec2(0.5f, 1));
    // The choice is stored with the click, while the active quality level stays at 0 until the
    // menu is deactivated.
    EXPECT_EQ(Preferences::getInt("QualitySettingsLevel"), 1);
    EXPECT_EQ(Quality::level(), 0);
    row.object().setActive(false);
    EXPECT_EQ(Quality::level(), 1);
}

TEST_F(StandardPanels, LinksOpenThePlatformsOwnPageAndAMissingPolicyHidesItsButton) {
    std::vector<std::string> opened;
    Device::urlOpened().add([&](const std::string& url) { opened.push_back(url); });
    // Just the terms address is filled in. The policy button finds none and hides itself.
    QTXSettings::settings().android_terms_url = "https://example.org/terms";
    const content::Box row = menu.row().at(Anchor::Center);
    row.button("Policy").add<OpenPolicyURL>();
    row.button("Terms").add<OpenPolicyURL>().openTermsOfUse = true;
    const auto home = row.button("Home");
    auto& link = home.add<OpenURL>();
    link.URL = "https://example.org/a";
    link.overrideForIOS = "https://example.org/i";
    game.runFrames();
    EXPECT_FALSE(isTextVisible("Policy"));

    click("Terms");
    click("Home");
    // The platform is read at the click, so the same button now opens its iOS address without
    // being rebuilt.
    Device::info().platform = Platform::IPhone;
    click("Home");
    // A click at the button's own rectangle must add no fourth address once it is not
    // interactable.
    home->setInteractable(false);
    clickAt(screenPoint(home.rect()));
    EXPECT_THAT(opened,
                testing::ElementsAre("https://example.org/terms", "https://example.org/a", "https://example.org/i"));
}

} // namespace
} // namespace qtx
