#include "content/screens/tester_scenes.hpp"
#include "engine/core/scene.hpp"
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
    click("Main menu");
    EXPECT_TRUE(game.reachScene("MainMenu")) << "the way back";
}

} // namespace
} // namespace content
