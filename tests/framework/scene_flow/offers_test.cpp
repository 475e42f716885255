/*
 * Checks what can come between a switch and its arrival: interstitial ads, offers that lead
 * elsewhere and the offer that keeps the screen awake. The fixture boots through InitScene into
 * MainMenu and records in adsShownIn the scene in which each ad was shown. A Detour sends the
 * journey to RateMeScene, and the real target stays suspended until the offer's OnComplete.
 * Whether an ad joins in depends on the interval and the failures that a test sets on the ad
 * services.
 */
#include "engine/platform/screen.hpp"
#include "engine/platform/services/local_ads.hpp"
#include "framework/ads/ads_manager.hpp"
#include "framework/scene_flow/offers/scene_offer_base.hpp"
#include "framework/scene_flow/offers/sleepless_scene_offer.hpp"
#include "framework/scene_flow/scene_loader.hpp"
#include "support/scene_flow.hpp"

namespace qtx {
namespace {

using namespace engine;
using namespace support;
using Loader = SceneLoaderBase;

/// Leads to "RateMeScene".
struct Detour : SceneOfferBase {
    int rank = 10;
    // The reply says that no ad was part of it, and the redirect test relies on adsShownIn staying
    // empty.
    std::function<OfferReply()> show = [] { return OfferReply::ShownNoAds; };
    // Matched against the scene being left, not the target: the switch from MainMenu to Arena is
    // the one that gets redirected.
    SceneSet scenes{"MainMenu"};

    int priority() const override { return rank; }
    int type() const override { return plainType; }
    std::string OfferScene() const override { return "RateMeScene"; }
    const SceneSet* ScenesList() const override { return &scenes; }
    OfferReply OnShow(const std::string&) override { return show(); }
};

class Offers : public SceneFlow {
protected:
    Offers() {
        // With no interval an ad is due straight away. A test that wants one held back sets its
        // own.
        AdService::current().settings.interstitialInterval = 0;
        AdsManager::OnInterstitialShown.add([this] { adsShownIn.push_back(scene()); });
        world.runtime().start("InitScene", {.afterScene = {&AdsManager::AwakeManager, &Loader::StaticAwake}});
        world.run(2s);
    }

    std::vector<std::string> adsShownIn;
};

TEST_F(Offers, AnAdPlaysUnderTheCoverAndTheLoadWaitsForIt) {
    EXPECT_TRUE(AdsManager::GetBannerVisible());
    Loader::SwitchToScene("RateMeScene");
    // Long enough for the cover to close and the ad to open. The scene is still MainMenu because
    // the load waits for the ad to end.
    world.run(1.2s);
    EXPECT_TRUE(AdsInterop::isFullscreenAdVisible());
    EXPECT_FALSE(AdsManager::GetBannerVisible());
    EXPECT_EQ(coverAlpha(), 1);
    EXPECT_EQ(scene(), "MainMenu");
    ASSERT_TRUE(arrive());

    // Neither the boot scene nor this one has an ad on the way out.
    EXPECT_EQ(travel("Arena"), "Arena");
    EXPECT_THAT(adsShownIn, testing::ElementsAre("MainMenu"));
}

TEST_F(Offers, AnAdThatFailsOrIsNotDueHoldsNothingUp) {
    LocalAds::current().showFailure = "No fill";
    EXPECT_EQ(travel("Arena"), "Arena");

    // The failure is cleared so that only the interval, counted afresh from the reset, can hold
    // the next ad back.
    LocalAds::current().showFailure.clear();
    AdService::current().settings.interstitialInterval = 100;
    AdsManager::ResetLastInterstitialTime();
    EXPECT_EQ(travel("MainMenu"), "MainMenu");
    SceneLoader::SimulateTransition({}, true);
    EXPECT_TRUE(arrive());
    EXPECT_TRUE(wasLogged("No fill"));
    EXPECT_TRUE(wasLogged("interval between interstitials"));
}

TEST_F(Offers, ChildrenGetAWipeBeforeAnAd) {
    AdsInterop::setChildrenAudience(true);
    Loader::SwitchToScene("Arena");
    world.run(0.3s);
    // A disabled CanvasGroup is the sign of the wipe, which takes the place of the plain fade for
    // children.
    EXPECT_FALSE(cover().require<CanvasGroup>().isEnabled());
    ASSERT_TRUE(arrive());
    EXPECT_EQ(adsShownIn.size(), 1u);

    // With no ad to be had, the wipe has no purpose and the standard fade returns, even for
    // children.
    LocalAds::current().setLoadFailure("Offline");
    EXPECT_EQ(Loader::GetFadeType(), FadeType::Standard);
}

TEST_F(Offers, ARedirectSuspendsTheJourneyAndThenRestsForItsInterval) {
    const auto detour = std::make_shared<Detour>();
    Loader::AddOffer(detour);
    EXPECT_EQ(travel("Arena"), "RateMeScene");
    EXPECT_EQ(Loader::GetSuspendedSceneName(), "Arena");
    EXPECT_TRUE(adsShownIn.empty());

    detour->OnComplete();
    ASSERT_TRUE(arrive());
    EXPECT_EQ(scene(), "Arena");
    // The detour leaves no trace: the previous scene is the one where the journey began, not
    // RateMeScene.
    EXPECT_EQ(Loader::GetPreviousSceneName(), "MainMenu");
    EXPECT_EQ(Loader::GetSuspendedSceneName(), "");

    EXPECT_EQ(travel("MainMenu"), "MainMenu");
    // Outlasts the rest that the offer takes after being shown, so the same journey is redirected
    // again.
    world.run(65s);
    EXPECT_EQ(travel("Arena"), "RateMeScene");
}

TEST_F(Offers, AreAskedFromTheTopPastOnesThatThrowOrWereRemoved) {
    std::vector<int> asked;
    std::vector<std::shared_ptr<Detour>> offers;
    for (const int rank : {1, 3, 2}) {
        // This reference is good only until the next emplace_back, so the lambda below goes
        // through offers instead.
        const auto& offer = offers.emplace_back(std::make_shared<Detour>());
        offer->rank = rank;
        offer->show = [&, rank]() -> OfferReply {
            asked.push_back(rank);
            // Index 2 holds the offer of rank 2, since the ranks are added as 1, 3, 2. Rank 3 is
            // asked first, removes it and throws; rank 1 is next, which gives 3, 1.
            Loader::RemoveOffer(offers[2]);
            throw std::runtime_error("Broken");
        };
        Loader::AddOffer(offer);
        // The second add must not get an offer asked twice.
        Loader::AddOffer(offer);
    }
    expectError("offer runtime_error - Broken");
    EXPECT_EQ(travel("Arena"), "Arena");
    EXPECT_THAT(asked, testing::ElementsAre(3, 1));

    Loader::RemoveOffers<Detour>();
    EXPECT_EQ(Loader::OffersList()->size(), 1u);
}

TEST_F(Offers, ASimulatedTransitionShowsTheOffersSceneOnTopOfThePresentOne) {
    // An object of the present scene: the reference stays alive only if MainMenu is not unloaded.
    const Ref<Object> kept = Object::create("Kept");
    const auto detour = std::make_shared<Detour>();
    Loader::AddOffer(detour);
    bool changed = false;
    Loader::SimulateTransition("Shop", [&] { changed = true; });
    world.run(2s);
    EXPECT_EQ(scene(), "RateMeScene");
    EXPECT_FALSE(cover().isActive());
    // The callback is held until the offer completes, although its scene is already up and
    // uncovered.
    EXPECT_FALSE(changed);

    detour->OnComplete();
    ASSERT_TRUE(arrive());
    EXPECT_EQ(scene(), "MainMenu");
    EXPECT_TRUE(changed && kept);
    EXPECT_EQ(Scene::find("RateMeScene"), nullptr);
}

TEST_F(Offers, TheScreenStaysAwakeInTheSleeplessScenes) {
    EXPECT_EQ(Loader::FindOffer<SleeplessSceneOffer>(), nullptr);
    const auto offer = std::make_shared<SleeplessSceneOffer>();
    offer->slepless_scenes = {"Arena"};
    Loader::AddOffer(offer);
    travel("Arena");
    EXPECT_EQ(Screen::settings().sleepTimeout, ScreenSettings::neverSleep);
    travel("MainMenu");
    // Leaving the listed scene puts the earlier timeout back.
    EXPECT_EQ(Screen::settings().sleepTimeout, 60);
}

} // namespace
} // namespace qtx
