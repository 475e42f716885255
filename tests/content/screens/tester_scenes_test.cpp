#include "content/screens/tester_scenes.hpp"
#include "engine/core/scene.hpp"
#include "engine/platform/files.hpp"
#include "engine/platform/screen.hpp"
#include "engine/platform/services/crash_reporter.hpp"
#include "engine/ui/controls/slider.hpp"
#include "framework/services/qtx_settings.hpp"
#include "game/environment/scene_scripts.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/picture.hpp"

namespace content {
namespace {

using namespace engine;
using namespace support;

TEST(TesterScenes, TheHiddenMenuOpensTheWindowPlaygroundWhereHomeClosesTheGarageAndItsOffer) {
    Game game({.scene = "MainMenu"});
    game.run(0.5s);
    openHiddenMenu(game);
    click("Window test");
    ASSERT_TRUE(game.reachScene(windowTestSceneName));
    game.runFrames(2);
    EXPECT_TRUE(isTextVisible("WindowSystem Test Hub"));

    click("GarageButton");
    game.runFrames(2);
    EXPECT_TRUE(isTextVisible("Another fullscreen window"));
    EXPECT_FALSE(isTextVisible("WindowSystem Test Hub")) << "one fullscreen window at a time";
    click("OverlayOfferButton");
    game.run(0.5s);
    EXPECT_TRUE(isTextVisible("Special offer"));
    EXPECT_TRUE(isTextVisible("Another fullscreen window")) << "a popup lies over it";
    shootIfAsked("window_test_offer");

    click("OverlayHomeButton");
    game.runFrames(2);
    EXPECT_FALSE(isTextVisible("Special offer"));
    EXPECT_FALSE(isTextVisible("Another fullscreen window"));
    EXPECT_TRUE(isTextVisible("WindowSystem Test Hub"));
    shootIfAsked("window_test_hub");

    click("MenuButton");
    game.runFrames(2);
    EXPECT_TRUE(isTextVisible("Canvas size"));
    EXPECT_EQ(Object::findAny<game::changeCanvasSize>()->slider->value(), 0) << "a size test starts from nothing";
    click("Main menu");
    EXPECT_TRUE(game.reachScene("MainMenu")) << "the way back";
}

TEST(TesterTools, TheHiddenMenuSwitchesOnTheCrashTestPanelWhichReportsThroughEveryScene) {
    // From the boot, which starts crash reporting.
    Game game({.scene = "InitScene"});
    ASSERT_TRUE(game.reachScene("MainMenu"));
    game.run(0.5s);
    openHiddenMenu(game);
    click("Crash test");
    click("Close");
    ASSERT_TRUE(game.reachScene("MainMenu"));
    game.runFrames(2);
    shootIfAsked("crash_test_panel");

    // Its rows, 60 pixels each from 130 below the top: the title, then the buttons.
    const auto row = [](int number) { return Vec2(180, static_cast<float>(Screen::height()) - 160 - 60 * number); };
    clickAt(row(5));
    clickAt(row(3));
    game.runFrames(2);
    EXPECT_THAT(*Files::read(LocalCrashReporter::usualFile()),
                testing::AllOf(testing::HasSubstr("test non-fatal exception please ignore\n"),
                               testing::HasSubstr("\n  log: test crashlytics log please ignore\n")));

    openHiddenMenu(game);
    click("Crash test");
    click("Close");
    ASSERT_TRUE(game.reachScene("MainMenu"));
    game.runFrames(2);
    EXPECT_FALSE(Object::findByName(crashTestPanelName));
}

} // namespace
} // namespace content
