/*
 * Checks how the placeholder ads treat the interface beneath them: the modal swallows clicks until
 * it closes, and the banner strip lets them through. The fixture lays one button over the whole
 * screen and counts its clicks, so a touch that gets past an ad shows up as a higher count.
 */
#include "content/screens/ad_placeholders.hpp"

#include "content/screens/widgets.hpp"
#include "engine/platform/screen.hpp"
#include "framework/ads/ads_manager.hpp"
#include "support/interface.hpp"
#include "support/world.hpp"

namespace content {
namespace {

using namespace engine;
using qtx::AdsManager;
using support::isTextVisible;

class AdPlaceholders : public testing::Test {
protected:
    AdPlaceholders() {
        registerAdPlaceholders();
        AdsManager::AwakeManager();
        screen("Menu").button("Race").fill()->clicked.add([this] { ++clicks; });
        world.runFrames();
    }

    // Members are built before the constructor's body runs, so the world already exists when the
    // screen is made in it.
    support::World world;
    int clicks = 0;
};

TEST_F(AdPlaceholders, TheModalSaysWhatItIsAndBlocksTheGameUntilItCloses) {
    AdsManager::ShowInterstitial();
    world.runFrames();
    EXPECT_TRUE(isTextVisible("Placeholder ad"));
    support::clickAt({100, 100});
    EXPECT_EQ(clicks, 0);

    // Nothing is pressed to close the modal; it goes by itself within this time.
    world.run(1.1s);
    EXPECT_FALSE(isTextVisible("Placeholder ad"));
    support::clickAt({100, 100});
    EXPECT_EQ(clicks, 1);
}

TEST_F(AdPlaceholders, TheStripFollowsTheBannerAndLetsTouchesThrough) {
    Screen::setSize({2000, 1000});
    world.runFrames(2);
    const Vec2 middle = support::screenPoint(support::findOnScreen("Strip"));
    // Half of the 2000 across, and 20 from the screen's edge. The full-screen button lies under
    // this point too, so the click below must reach it.
    EXPECT_THAT(middle, support::IsNear(Vec2(1000, 20), 0.5f));
    support::clickAt(middle);
    EXPECT_EQ(clicks, 1);

    AdsManager::HideSmallBanner();
    world.runFrames();
    EXPECT_FALSE(isTextVisible("Ad banner placeholder"));
}

} // namespace
} // namespace content
