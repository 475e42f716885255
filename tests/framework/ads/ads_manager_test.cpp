/*
 * Runs the ads manager against a local ad service and checks which callbacks arrive, when, and
 * what can be shown next. The manager's own events and the callbacks given to rewarded ads write
 * words into one list, which a test reads after letting the world run for a while. Tests adjust
 * the service, for example to refuse a load or withhold a reward, either before the manager wakes
 * or between two ads.
 */
#include "framework/ads/ads_manager.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/services/local_ads.hpp"
#include "support/world.hpp"

namespace qtx {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

class Ads : public testing::Test {
protected:
    Ads() {
        AdsManager::OnInterstitialShown.add(note("shown"));
        // Tells two kinds of end apart: "closing" if an ad was still on the screen at that moment,
        // "closed" if there was none.
        AdsManager::OnInterstitialClosed.add(
            [this] { calls.push_back(AdsInterop::isFullscreenAdVisible() ? "closing" : "closed"); });
    }

    Delegate<> note(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
    // Runs the world first, then hands over and empties the list, so calls made before the wait
    // are included.
    std::vector<std::string> callsAfter(support::Seconds wait) {
        world.run(wait);
        return std::exchange(calls, {});
    }
    // Both outcomes are written down, so a double call or a missing one would show in the list.
    bool showRewarded() { return AdsManager::ShowRewardedAd(note("success"), note("fail")); }

    // Declared before the service, because members are built in this order and the service is
    // looked up while the world exists.
    support::World world;
    LocalAds& service = LocalAds::current();
    std::vector<std::string> calls;
};

TEST_F(Ads, AnInterstitialLastsASecondThroughAPauseAndASceneChange) {
    AdsManager::AwakeManager();
    service.creativeId = "7";
    // With game time standing still, the ad's one second must be counted in real time.
    Time::setScale(0);
    EXPECT_TRUE(AdsManager::ShowInterstitial());
    Scene::define("Other", [] {});
    Scene::load("Other");
    // Just before the second is up, and after the scene was replaced, there is still no close.
    EXPECT_THAT(callsAfter(0.9s), ElementsAre("shown"));
    EXPECT_TRUE(AdsManager::IsDisplayedInterstitial());

    support::expectError("Show Interstitial failed: Fullscreen Ad already visible");
    // Asking again while one is visible reports an error yet returns true, and adds neither a
    // second "shown" nor a second close.
    EXPECT_TRUE(AdsManager::ShowInterstitial());
    EXPECT_THAT(callsAfter(0.2s), ElementsAre("closing"));
    EXPECT_FALSE(AdsManager::IsDisplayedInterstitial());
    // The creative's id follows the network's name in brackets.
    EXPECT_EQ(AdsManager::GetInfoLastActiveAd(AdKind::Interstitial), "Placeholder(7)");
}

TEST_F(Ads, AnInterstitialOnShowIsUsedUpUntilItCloses) {
    AdsManager::AwakeManager();
    world.runFrames(1);
    ASSERT_TRUE(AdsManager::IsAdReady(AdKind::Interstitial));
    AdsManager::ShowInterstitial();
    EXPECT_FALSE(AdsManager::IsAdReady(AdKind::Interstitial)) << "a second asked for meanwhile is not shown";
    EXPECT_TRUE(AdsManager::IsAdReady(AdKind::Rewarded));
    EXPECT_THAT(callsAfter(1.1s), ElementsAre("shown", "closing"));
    EXPECT_TRUE(AdsManager::IsAdReady(AdKind::Interstitial));
}

TEST_F(Ads, AnInterstitialThatCannotShowStillClosesInALaterFrame) {
    // Set before waking, so the very first request comes too early for the interval.
    service.settings.interstitialInterval = 5;
    AdsManager::AwakeManager();
    EXPECT_TRUE(AdsManager::ShowInterstitial());
    // "shown" arrives although no ad appears, and the close that follows finds no ad on the
    // screen. Callers waiting for the close are therefore not left hanging.
    EXPECT_THAT(callsAfter(0s), ElementsAre("shown"));
    EXPECT_THAT(callsAfter(5.1s), ElementsAre("closed"));

    service.setLoadFailure("No fill");
    // The wait above outlasted the interval of 5 s, so this refusal comes from the failed load. It
    // returns false and skips "shown", but the close still comes, after the call and not during
    // it.
    EXPECT_FALSE(AdsManager::ShowInterstitial());
    EXPECT_THAT(callsAfter(0s), IsEmpty());
    EXPECT_THAT(callsAfter(0.1s), ElementsAre("closed"));

    service.setLoadFailure("");
    AdsManager::ShowInterstitial();
    EXPECT_THAT(callsAfter(1.1s), ElementsAre("shown", "closing"));
}

TEST_F(Ads, ARewardedAdCallsExactlyOneOfItsCallbacks) {
    AdsManager::AwakeManager();
    EXPECT_TRUE(showRewarded());
    EXPECT_THAT(callsAfter(2s), ElementsAre("success"));
    service.grantsReward = false;
    showRewarded();
    EXPECT_THAT(callsAfter(2s), ElementsAre("fail"));
    // The service still withholds rewards; now the video does not even start, and the caller hears
    // the same single "fail".
    service.showFailure = "Broken video";
    showRewarded();
    EXPECT_THAT(callsAfter(2s), ElementsAre("fail"));
    EXPECT_FALSE(AdsInterop::isFullscreenAdVisible());
}

TEST_F(Ads, ARetryFromTheFailureCallbackKeepsItsReward) {
    AdsManager::AwakeManager();
    service.showFailure = "Broken video";
    // The retry starts from inside the failure callback. The manager must have let go of the first
    // pair of callbacks by then, or it would wipe out the new pair and "success" would be lost.
    AdsManager::ShowRewardedAd({}, [&] {
        service.showFailure.clear();
        showRewarded();
    });
    EXPECT_THAT(callsAfter(2s), ElementsAre("success"));
}

TEST_F(Ads, ARequestUnderAnInterstitialWaitsForTheNextRewardedAd) {
    AdsManager::AwakeManager();
    AdsManager::ShowInterstitial();
    // Accepted, but no rewarded ad can run under the interstitial, so its callbacks are kept and
    // neither is called yet.
    EXPECT_TRUE(showRewarded());
    EXPECT_THAT(callsAfter(2s), ElementsAre("shown", "closing"));
    // Brings no callbacks of its own; the waiting ones get the result.
    AdsManager::ShowRewardedVideoAd();
    EXPECT_THAT(callsAfter(2s), ElementsAre("success"));
}

TEST_F(Ads, WithoutAServiceEverythingFailsSoftly) {
    // Expected errors are announced before the calls that cause them.
    support::expectError("Ads are not supported");
    support::expectError("Show Rewarded failed: Ads Manager bridge not created");
    service.isSupported = false;
    AdsManager::AwakeManager();
    AdsManager::ShowSmallBanner();
    EXPECT_FALSE(AdsManager::GetBannerVisible());
    EXPECT_FALSE(AdsManager::IsAdReady(AdKind::Banner));
    EXPECT_FALSE(showRewarded());
    EXPECT_THAT(callsAfter(0.1s), ElementsAre("fail"));
}

TEST_F(Ads, EarlyAndLateListenersHearOfTheInitialisationAndTheRevenue) {
    double earned = 0;
    // Added before the manager wakes; it receives the service and uses it to follow the revenue of
    // rewarded ads.
    AdsManager::onManagerInitialized.add([&](AdService& manager) {
        manager.events(AdKind::Rewarded).impression.add([&](const AdImpression& seen) { earned += seen.revenue; });
    });
    AdsManager::AwakeManager();
    // Added after the manager has woken, and still told about it.
    AdsManager::onManagerInitialized.add([&](AdService&) { calls.push_back("late"); });
    EXPECT_THAT(callsAfter(0.1s), ElementsAre("late"));
    service.revenue = 0.15;
    AdsManager::ShowRewardedVideoAd();
    world.run(2s);
    // An exact comparison works because a single impression is added to zero; a second one would
    // double the sum.
    EXPECT_EQ(earned, 0.15);
}

TEST_F(Ads, OnlySupportedKindsCanBeEnabled) {
    using enum AdTypeFlags;
    service.settings.allowedFormats = Small | Rewarded;
    AdsManager::AwakeManager();
    AdsManager::OnAdsEnabled.add([&](bool enabled) { calls.push_back(enabled ? "on" : "off"); });
    AdsInterop::setEnabledAds(Everything);
    // Interstitials are not among the allowed formats and drop out, and rewarded ads are no longer
    // asked for, so just the banner's flag is stored.
    AdsInterop::setEnabledAds(Small | Interstitial);
    EXPECT_EQ(Preferences::getInt("typesadsavailable"), 1);
    EXPECT_TRUE(AdsManager::IsAdReady(AdKind::Banner));
    EXPECT_FALSE(AdsManager::IsAdReady(AdKind::Rewarded));
    AdsInterop::setEnabledAds(None);
    // Going from one non-empty set to another is no change: the listener hears "on" once for the
    // first two calls and "off" for the last.
    EXPECT_THAT(calls, ElementsAre("on", "off"));
}

TEST_F(Ads, ComingBackToTheGameShowsAnAdUnlessItWasSkipped) {
    AdsManager::AwakeManager();
    service.appReturnEvents.closed.add(note("return"));
    service.skipNextAppReturnAd();
    // The skip is used up by the first return, which yields no ad; the second return yields one.
    for (const std::size_t ads : {0, 1}) {
        world.runtime().setPaused(true);
        world.runtime().setPaused(false);
        EXPECT_EQ(callsAfter(2s).size(), ads);
    }
}

TEST_F(Ads, TheBannerKeepsOffTheBootSceneUnlessForced) {
    Scene::define("InitScene", [] {});
    // The manager wakes right after the first scene, while that scene is still the current one.
    world.runtime().start("InitScene", {.afterScene = {&AdsManager::AwakeManager}});
    const BannerView& banner = service.bannerView();
    EXPECT_FALSE(banner.isActive());

    // An explicit request wins over the scene's rule and holds through the following frames.
    AdsManager::ShowSmallBanner(BannerPosition::TopRight);
    world.runFrames(2);
    EXPECT_TRUE(banner.isActive());
    EXPECT_EQ(banner.rect().max, Vec2(1280, 720));
    EXPECT_EQ(AdsManager::GetInfoLastActiveAd(AdKind::Banner), "Placeholder");

    // Applies the scene's rule again, which undoes the forced banner.
    AdsManager::RefreshSmallBannerForCurrentScene();
    EXPECT_FALSE(banner.isActive());
}

} // namespace
} // namespace qtx
