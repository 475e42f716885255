/*
 * Opens the hidden menu the way a tester does, by tapping the badge and entering the access code,
 * and then uses its tools. The taps lead from the main menu to a separate scene, where a gate asks
 * for the code; the right one replaces the gate with the menu window. Tests that are not about the
 * taps call `ShowAccessWindow` to reach the gate directly. The tools are judged by what they
 * change elsewhere: preferences, opened addresses, the test helper and the log channels.
 */
#include "engine/core/scene.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/ui/controls/input_field.hpp"
#include "framework/hidden/hidden_information.hpp"
#include "framework/hidden/test_helper.hpp"
#include "framework/services/qtx_debug.hpp"
#include "framework/services/qtx_settings.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/log_watch.hpp"

#include <stdexcept>

namespace qtx {
namespace {

using namespace engine;
using namespace support;
using testing::HasSubstr;

class HiddenMenu : public testing::Test {
protected:
    HiddenMenu() { game.run(0.5s); }

    void tapBadge(int times) {
        for (int i = 0; i < times; ++i)
            click("Badge");
    }

    // Typing adds to what the field already holds, so a second attempt has to clear it first. The
    // frames at the end give the window time to be built after the code is accepted.
    void enterCode(std::string code) {
        click("InputField");
        typeText(std::move(code));
        click("Enter");
        game.runFrames(8);
    }

    // Looks for a part of a text, as the information lines are long and end in values that differ
    // between machines, such as the GPU name.
    static bool textContains(std::string_view part) {
        const std::vector<std::string> texts = visibleTexts();
        return std::ranges::any_of(texts,
                                   [&](const std::string& text) { return text.find(part) != std::string::npos; });
    }

    Game game{{.scene = "MainMenu"}};
};

TEST_F(HiddenMenu, SixTapsOpenTheGateAndOnlyTheRightCodeOpensTheMenu) {
    // The wait outlasts the series, so the sixth tap counts as the first of a new one and the
    // scene stays. The five taps below complete that series: 1 + 5 = 6.
    tapBadge(5);
    game.run(8.5s);
    tapBadge(1);
    game.runFrames(3);
    EXPECT_EQ(Scene::active().name(), "MainMenu") << "a series is forgotten 8 s after its first tap";

    tapBadge(5);
    game.runFrames(3);
    EXPECT_EQ(Scene::active().name(), std::string(HiddenInformation::menuSceneName));
    // The main menu's objects are gone while the hidden scene is active; closing the window has to
    // load them again.
    EXPECT_FALSE(Object::findByName("Main menu"));
    EXPECT_TRUE(isTextVisible("Enter"));

    enterCode("1111");
    EXPECT_TRUE(isTextVisible("Enter")) << "a wrong code leaves the gate";
    EXPECT_FALSE(HiddenInformation::isOpened());

    // Without this the field would hold "1111" followed by the right code, which is wrong as a
    // whole.
    Object::findByName("InputField")->get<InputField>()->setText("");
    enterCode(QTXSettings::settings().hidden_menu_access_code);
    EXPECT_FALSE(isTextVisible("Enter"));
    EXPECT_TRUE(HiddenInformation::isOpened());
    ASSERT_TRUE(HiddenInformation::HiddenWindow::current());
    EXPECT_TRUE(HiddenInformation::HiddenWindow::current()->isBuilt());
    EXPECT_TRUE(textContains("org.dentworks.game: 1.0.0"));
    EXPECT_TRUE(textContains("Keelson: 7.11.0"));
    EXPECT_TRUE(textContains("Core: 4x2000hz Linux RAM: 4096 GPU: "));
    for (const char* control : {"Rate app", "Test Helper", "Clear data", "Close", "Debug QTX", "Unlock progress"})
        EXPECT_TRUE(isTextVisible(control)) << control;

    click("Close");
    EXPECT_TRUE(game.reachScene("MainMenu"));
    EXPECT_TRUE(Object::findByName("Main menu"));
}

// Leaving at the gate must restore the scene just as closing the menu does, without any code
// having been entered.
TEST_F(HiddenMenu, CancelAtTheGateGoesBackToTheScene) {
    tapBadge(6);
    game.runFrames(3);
    click("Cancel");
    EXPECT_TRUE(game.reachScene("MainMenu"));
    EXPECT_TRUE(Object::findByName("Badge"));
}

void throwingTool(RectTransform&) {
    throw std::runtime_error("broken tool");
}

void plainTool(RectTransform& row) {
    CanvasConstructor::AddButton(row, "Tool", {});
}

TEST_F(HiddenMenu, UtilityRowsHoldSevenInLandscapeAndAFailingToolIsLoggedAndSkipped) {
    // Each tool needs its own name, as the names serve as keys when the tools are removed at the
    // end.
    for (int i = 0; i < 6; ++i)
        HiddenMenuExtensions::add({HiddenMenuExtension::Utility, -1}, "tests.plainTool" + std::to_string(i),
                                  HiddenMenuExtensions::RowMethod{&plainTool});
    HiddenMenuExtensions::add({HiddenMenuExtension::Utility, -2}, "tests.throwingTool",
                              HiddenMenuExtensions::RowMethod{&throwingTool});
    // The failure is expected as a logged error that names the tool; the window must still be
    // built with the others.
    expectError("Hidden menu attach Utility extension failed. Target: tests.throwingTool");
    HiddenInformation::ShowAccessWindow();
    game.runFrames(2);
    enterCode(QTXSettings::settings().hidden_menu_access_code);
    ASSERT_TRUE(HiddenInformation::HiddenWindow::current());
    EXPECT_TRUE(HiddenInformation::HiddenWindow::current()->isBuilt());
    // The first row of tools, then 2 + 6 = 8 tools, of which the throwing one does not count.
    const RectTransform& group = *Object::findByName("Vertical")->get<RectTransform>();
    // At seven to a row, eight tools fill one row and start a second. With the first row that
    // makes three children, and the group's height must match.
    EXPECT_EQ(group.transform().childCount(), 3);
    EXPECT_FLOAT_EQ(group.sizeOffset().y, 3 * HiddenInformation::HiddenWindow::singleControllLineHeight);
    // The tools are registered statically, not in the fixture, so they would show up in the menus
    // of later tests if they were left.
    HiddenMenuExtensions::remove("tests.throwingTool");
    for (int i = 0; i < 6; ++i)
        HiddenMenuExtensions::remove("tests.plainTool" + std::to_string(i));
}

TEST_F(HiddenMenu, ToolsClearTheStoreAndSwitchTheHelperAndTheLogChannels) {
    // Gives the store something to lose, so that the empty key list below proves the clearing.
    Preferences::setInt("Some key", 3);
    HiddenInformation::ShowAccessWindow();
    game.runFrames(2);
    enterCode(QTXSettings::settings().hidden_menu_access_code);

    std::vector<std::string> opened;
    Device::urlOpened().add([&](const std::string& url) { opened.push_back(url); });
    click("Rate app");
    EXPECT_THAT(opened, testing::ElementsAre(HasSubstr("org.dentworks.game")));

    click("Clear data");
    EXPECT_TRUE(Preferences::keys().empty());
    click("Test Helper");
    EXPECT_TRUE(HiddenInformation::TestHelper::Instance());
    // The same button switches the helper off. Its instance is gone only after the frames have
    // run.
    click("Test Helper");
    game.runFrames();
    EXPECT_FALSE(HiddenInformation::TestHelper::Instance());

    // Analytics stands for the channels here. The second click returns it to its default mode and
    // does not force it off.
    click("Debug QTX");
    EXPECT_EQ(QTXDebugExtensions::debugModeOf(QTXDebug::Analytics), QTXDebugExtensions::DebugMode::ForcedOn);
    click("Debug QTX");
    EXPECT_EQ(QTXDebugExtensions::debugModeOf(QTXDebug::Analytics), QTXDebugExtensions::DebugMode::Default);
}

} // namespace
} // namespace qtx
