/*
 * Drives the hidden menu's ads page as a player would, clicking buttons by their captions and
 * reading the texts it shows. The fixture starts the game, opens the menu and waits some frames
 * for the page. The tests then check the banner's side, the reports on finished ads, and that the
 * page's change to the interstitial interval ends with the page.
 */
#include "framework/ads/hidden_menu_ads_extension.hpp"

#include "engine/core/scene.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/services/local_ads.hpp"
#include "engine/ui/controls/scroll_view.hpp"
#include "framework/ads/ads_manager.hpp"
#include "framework/hidden/hidden_information.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"

namespace qtx {
namespace {

using namespace engine;
using namespace support;

/// The menu opens straight away in the editor, which spares the gate.
class AdsPage : public testing::Test {
protected:
    AdsPage() {
        game.run(0.5s);
        Device::info().platform = Platform::Editor;
        // Set before the menu opens, so the page finds a value of 2 that it has to put back when
        // it closes.
        service.settings.interstitialInterval = 2;
        service.setEnabled(AdKind::Interstitial, true);
        HiddenInformation::ShowAccessWindow();
        game.runFrames(8);
    }

    void scrollToTheEnd() {
        // Position 0 is the end of the list, where the banner's buttons come into reach.
        Object::findByName("RectView")->get<ScrollView>()->setVerticalPosition(0);
        game.runFrames();
    }

    static RectTransform& scrollView() { return *Object::findByName("RectView")->get<RectTransform>(); }

    Game game{{.scene = "MainMenu"}};
    LocalAds& service = LocalAds::current();
};

TEST_F(AdsPage, TheSideToggleMovesTheBannerAndKeepsTheListClearOfIt) {
    ASSERT_TRUE(HiddenMenuAdsExtension::instance());
    EXPECT_TRUE(isTextVisible("Last Interstitial information not found"));
    scrollToTheEnd();
    click("Ad Right");
    EXPECT_EQ(AdsManager::GetAdPos(), BannerPosition::BottomRight);
    // The list gives up the lowest 17% of its parent while the banner is at the bottom.
    EXPECT_FLOAT_EQ(scrollView().anchorMin().y, 0.17f);

    // Swaps bottom for top and keeps the right side. The list then reaches the bottom again and
    // stops at 1 - 0.17 = 0.83.
    click("Ad Bot|Top");
    EXPECT_EQ(AdsManager::GetAdPos(), BannerPosition::TopRight);
    EXPECT_FLOAT_EQ(scrollView().anchorMin().y, 0);
    EXPECT_FLOAT_EQ(scrollView().anchorMax().y, 0.83f);
    click("Ad Left");
    EXPECT_EQ(AdsManager::GetAdPos(), BannerPosition::TopLeft);
}

TEST_F(AdsPage, ARewardedAdLeftEarlyReportsItsFailureAndTheLastNetwork) {
    service.grantsReward = false;
    click("Rewarded");
    game.run(2s);
    EXPECT_TRUE(isTextVisible("Reward failed"));
    EXPECT_TRUE(isTextVisible("Last Rewarded: Fail Placeholder"));

    // The second run must replace both the message and the recorded result of the first.
    service.grantsReward = true;
    click("Rewarded");
    game.run(2s);
    EXPECT_TRUE(isTextVisible("Reward received"));
    EXPECT_TRUE(isTextVisible("Last Rewarded: Success Placeholder"));
}

TEST_F(AdsPage, InterstitialsFollowOneAnotherOnlyWhileThePageIsOpen) {
    // While it is open, the page lifts the interval, so ads can be tried one after another.
    EXPECT_EQ(service.settings.interstitialInterval, 0);
    click("Interstitial");
    // Long enough for the one-second ad to end, with half a second to spare.
    game.run(1.5s);
    EXPECT_TRUE(isTextVisible("Completed"));
    EXPECT_TRUE(isTextVisible("Last Interstitial: Placeholder"));

    click("Close");
    EXPECT_TRUE(game.reachScene("MainMenu"));
    EXPECT_FALSE(HiddenMenuAdsExtension::instance());
    EXPECT_EQ(service.settings.interstitialInterval, 2);
    // Over 2 s after the page's interstitial ended, but not after the menu closed.
    game.run(1.8s);
    std::string refused;
    // Added only now, so the reason caught is that of the request below and not of an earlier ad.
    service.events(AdKind::Interstitial).failedToShow.add([&](const std::string& reason) { refused = reason; });
    AdsManager::ShowInterstitial();
    game.runFrames(2);
    // The page's ad ended at least 0.5 + 1.8 = 2.3 s ago, so a refusal shows that the interval of
    // 2 s is not counted from that ad's end alone.
    EXPECT_EQ(refused, "The interval between interstitials has not passed");
}

} // namespace
} // namespace qtx
