/*
 * Opens the testers' scenes and the crash test panel through the hidden menu and tries out their
 * controls. The fixture starts at the main menu, and its open method goes through the hidden menu
 * to a named scene; the tests then click, let frames pass and look at visible texts, materials or
 * the log. The scene tests finish by going back to the main menu. The crash panel's test stands
 * outside the fixture because it needs a game that begins at the boot scene.
 */
#include "content/screens/tester_scenes.hpp"
#include "engine/core/scene.hpp"
#include "engine/platform/files.hpp"
#include "engine/platform/screen.hpp"
#include "engine/platform/services/crash_reporter.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/controls/slider.hpp"
#include "framework/services/qtx_settings.hpp"
#include "game/environment/scene_scripts.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/log_watch.hpp"
#include "support/picture.hpp"

namespace content {
namespace {

using namespace engine;
using namespace support;

/// The game at its main menu, from which the hidden menu opens a tester's scene.
class TesterScenes : public testing::Test {
protected:
    // False means that the scene was not reached, so callers wrap it in ASSERT_TRUE: the steps
    // that follow make no sense in another scene.
    [[nodiscard]] bool open(std::string_view button, std::string_view scene) {
        game.run(0.5s);
        openHiddenMenu(game);
        click(button);
        if (!game.reachScene(scene))
            return false;
        game.runFrames(2);
        return true;
    }

    // A member of the fixture, so each test gets a new game and no scene or lock carries over from
    // another test.
    Game game{{.scene = "MainMenu"}};
};

TEST_F(TesterScenes, TheHiddenMenuOpensTheWindowPlaygroundWhereHomeClosesTheGarageAndItsOffer) {
    ASSERT_TRUE(open("Window test", windowTestSceneName));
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

    // This one click on the offer has to close two things, the popup and the fullscreen window
    // beneath it, and bring the hub back.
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

// The menu entry is a switch: the first click brings the panel, and the same steps repeated at the
// end take it away again.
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
    // Both texts have to be in the report file, in whichever order. The file must exist by now,
    // since the result of the read is used directly.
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

// Counts the visible texts that equal the given one in full; a longer text that merely contains it
// does not count.
long visibleCount(std::string_view text) {
    return std::ranges::count(visibleTexts(), text);
}

TEST_F(TesterScenes, TheRewardListBenchShowsFourRewardsOfWhichEachButtonLocksOrUnlocksOne) {
    ASSERT_TRUE(open("Reward list", rewardListTestSceneName));
    for (int element = 0; element < 4; ++element)
        EXPECT_TRUE(Object::findByName(fmt::format("Reward 0 [{}]", element))) << element;
    EXPECT_EQ(visibleCount("Unlocked"), 2) << "the first two";
    EXPECT_EQ(visibleCount("Drive"), 2);

    // Works as a toggle on one reward: #3 was locked and opens, making three; #1 was open and
    // locks, making two again.
    click("#3");
    game.runFrames(2);
    EXPECT_EQ(visibleCount("Unlocked"), 3);
    click("#1");
    game.runFrames(2);
    EXPECT_EQ(visibleCount("Unlocked"), 2);
    EXPECT_EQ(visibleCount("Drive"), 2);
    shootIfAsked("reward_list_bench");

    click("Back");
    EXPECT_TRUE(game.reachScene("MainMenu"));
}

TEST_F(TesterScenes, TheDebugToolsBenchShapesItsWavesNamesItsItemsTakesEverySecondAndLogsItsHiddenNote) {
    ASSERT_TRUE(open("Debug tools", debugToolsTestSceneName));

    const Material& wave = *Object::findByName("Wave sheet")->require<MeshRenderer>().material();
    EXPECT_FLOAT_EQ(wave.getFloat("_Amplitude"), 0.3f);
    // The drag moves one slider, so the speed checked after it must keep its value while the
    // frequency goes to 6.
    drag("Frequency slider", {600, 0});
    EXPECT_FLOAT_EQ(wave.getFloat("_Frequency"), 6) << "the slider's far end";
    EXPECT_FLOAT_EQ(wave.getFloat("_Speed"), 2);
    game.run(0.5s);
    shootIfAsked("debug_tools_bench");

    for (int item = 0; item < 4; ++item)
        EXPECT_TRUE(isTextVisible(fmt::format("item{}", item))) << item;
    click("Take every second");
    game.runFrames(1);
    // Indices 0 and 2 must stay visible while 1 and 3 disappear.
    for (int item = 0; item < 4; ++item)
        EXPECT_EQ(isTextVisible(fmt::format("item{}", item)), item % 2 == 0) << item;

    // Checked before the click, so that the line found afterwards can only have come from hiding
    // the note.
    EXPECT_FALSE(wasLogged("Logged note disable"));
    click("Hide or show the note");
    EXPECT_TRUE(wasLogged("Logged note disable"));
    EXPECT_FALSE(isTextVisible("Hiding this note writes to the log."));

    click("Back");
    EXPECT_TRUE(game.reachScene("MainMenu"));
}

} // namespace
} // namespace content
