/*
 * Checks when ads may appear, how long they mute the sound and how their revenue is reported,
 * against the local ad service. Tests jump along the clock by running frames, request an ad and
 * look at what the service is showing. The pacer in GameAdManager keeps one cooldown for all
 * sources, while rules can give a single source a frequency of its own. Revenue totals live in the
 * data folder, so a new game on the same folder carries on from them.
 */
#include "engine/audio/audio.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/services/local_ads.hpp"
#include "framework/ads/ads_manager.hpp"
#include "game/services/ads_bundle_analytic.hpp"
#include "game/services/game_ad_manager.hpp"
#include "support/analytics_watch.hpp"
#include "support/game.hpp"

namespace game {
namespace {

using namespace engine;
using qtx::AdsManager;
using support::Game;
using testing::ElementsAre;
using testing::IsEmpty;
using enum InterstitialSource;

/// With the service's own interval off, so that the pacer alone decides.
support::GameOptions withInterstitials(std::vector<InterstitialTriggerEntryData> rules = {}) {
    // The rules are captured by copy because the lambda runs later, when the game is built. An
    // empty list leaves the triggers already in the record untouched.
    return {.save =
                [rules](auto& record) {
                    if (!rules.empty())
                        record.InterstitialTriggersData.Triggers = rules;
                },
            .beforeStart = [] { AdService::current().settings.interstitialInterval = 0; },
            .interstitials = true};
}

// Reports whether an interstitial is on screen right after the request, not whether the request
// was accepted.
bool request(InterstitialSource source) {
    GameContext::Instance->GameAdManager->ShowInterstitial(source);
    return LocalAds::current().showing() == AdKind::Interstitial;
}

TEST(InterstitialPacing, FollowsTheCooldownAndEachSourcesRule) {
    // second counts from the start of the game and not from the previous request, so the requests
    // of a row have to be in ascending order.
    struct Request {
        int second;
        InterstitialSource source;
        bool shown;
    };
    // In the first row 119 s is too early and 130 s shows an ad, which puts the next chance at 190
    // s: 189 is refused and 191 shown. In the second row the late race start at 150 s gets no ad
    // but spends the chance, so 209 s is still too early and 211 s is not.
    const struct {
        const char* what;
        // The last number of a rule is its frequency. With 3, the respawns at 1 s and 3 s are
        // refused and the one at 4 s is shown; those at 6 s and 121 s are refused again and 124 s
        // is the next third. The ad at 4 s leaves the 120 s countdown alone, so the unruled source
        // is served at 122 s. Zero or less means no ad, and "FAIL" does not match the source fail.
        std::vector<InterstitialTriggerEntryData> rules;
        std::vector<Request> requests;
    } cases[] = {
        {"120 s to the first, then 60 s from each",
         {},
         {{119, fail, false}, {130, fail, true}, {189, auto_respawn, false}, {191, tray, true}}},
        {"a late first race spends the cooldown",
         {},
         {{150, main_to_map, false}, {209, respawn_click, false}, {211, pause_map_change, true}}},
        {"an early first race uses up the grace", {}, {{10, result_screen, false}, {121, main_to_map, true}}},
        {"a car change is no race start", {}, {{121, car_selection, true}, {182, main_to_map, false}}},
        {"every third request, which leaves a running countdown alone",
         {{"respawn_click", false, 3}},
         {{1, respawn_click, false},
          {2, fail, false},
          {3, respawn_click, false},
          {4, respawn_click, true},
          {6, respawn_click, false},
          {121, respawn_click, false},
          {122, fail, true},
          {124, respawn_click, true}}},
        {"a frequency rule spends a cooldown that has run out",
         {{"fail", false, 1}},
         {{130, fail, true}, {189, tray, false}, {191, tray, true}}},
        {"a suppressed request counts", {{"main_to_map", false, 2}}, {{1, main_to_map, false}, {2, main_to_map, true}}},
        {"no frequency, no ad", {{"fail", false, 0}, {"tray", false, -1}}, {{130, fail, false}, {131, tray, false}}},
        {"the first rule of the exact name",
         {{"FAIL", false, 1}, {"tray", false, 1}, {"tray", false, 0}},
         {{1, fail, false}, {2, tray, true}}},
        {"no source, no event", {}, {{1, none, false}, {121, none, true}}},
    };
    for (const auto& row : cases) {
        Game game(withInterstitials(row.rules));
        const support::AnalyticsWatch sink;
        // Long frames keep the waits cheap: 120 s take 1200 frames. Game time is stopped below, so
        // the cooldown has to run on real time.
        game.frameTime = 0.1f;
        Time::setScale(0);
        for (const auto& [second, source, shown] : row.requests) {
            SCOPED_TRACE(fmt::format("{}, at {} s", row.what, second));
            game.run(support::Seconds(second - Time::real()));
            EXPECT_EQ(request(source), shown);
            const std::string event =
                fmt::format(R"(Interstitial_trigger Shown="{}" Source="{}")", shown ? "True" : "False", nameOf(source));
            // The vector is built from a count and a value, so it is empty for the source none and
            // holds one event otherwise.
            EXPECT_EQ(sink.take(), std::vector(source == none ? 0 : 1, event));
        }
    }
}

TEST(InterstitialPacing, AMissingAdKeepsTheChanceAndARewardedRequestSpendsIt) {
    Game game(withInterstitials());
    game.frameTime = 0.1f;
    game.run(121s);
    LocalAds::current().setLoadFailure("No fill");
    // The cooldown is over but no ad can be loaded. The refusal must not restart the cooldown, so
    // the same request succeeds as soon as loading works.
    EXPECT_FALSE(request(fail));
    LocalAds::current().setLoadFailure("");
    EXPECT_TRUE(request(fail));

    game.run(70s);
    int rewards = 0;
    // The interstitial came at 121 s, so by 191 s the next chance is up and this request spends
    // it. 59 s later an interstitial is still refused, and 61 s later it is shown.
    game.context().GameAdManager->ShowRewarded([&] { ++rewards; }, [] { ADD_FAILURE(); });
    EXPECT_FALSE(Audio::isMuted());
    game.run(59s);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(request(fail));
    game.run(2s);
    EXPECT_TRUE(request(fail));
}

TEST(InterstitialPacing, ARequestWhileARewardedAdPlaysIsRefusedAndKeepsTheChance) {
    Game game(withInterstitials());
    const support::AnalyticsWatch sink;
    game.frameTime = 0.1f;
    // The rewarded ad runs from 119 s to 124 s. The chance comes up at 120 s, the request at 121 s
    // is refused because of the ad, and the one at 125 s still finds the chance unspent.
    LocalAds::current().duration = 5;
    game.run(119s);
    // Asked while the cooldown still runs, so the chance comes up during the ad.
    game.context().GameAdManager->ShowRewarded({}, {});
    game.run(2s);
    ASSERT_EQ(LocalAds::current().showing(), AdKind::Rewarded);
    EXPECT_FALSE(request(fail));
    game.run(4s);
    EXPECT_TRUE(request(fail));
    EXPECT_THAT(sink.take(), ElementsAre(R"(Interstitial_trigger Shown="False" Source="fail")",
                                         R"(Interstitial_trigger Shown="True" Source="fail")"));
}

TEST(InterstitialPacing, ATestThatHasNotAskedForInterstitialsGetsNone) {
    Game game;
    game.frameTime = 0.1f;
    game.run(121s);
    EXPECT_FALSE(request(fail));
    // Only interstitials are held back by default; rewarded ads stay available to a test.
    EXPECT_TRUE(game.context().GameAdManager->IsRewardedReady());
}

TEST(AdMuting, LastsUntilHalfAGameSecondAfterTheAdAndThroughTheBackground) {
    Game game(withInterstitials({{"fail", false, 1}}));
    Time::setScale(0);
    ASSERT_TRUE(request(fail));
    // Game time stands still for these three seconds, so none of them count towards the half
    // second. It begins with the scale back at 1: after 0.4 s the sound is still off, after 0.6 s
    // it is on.
    game.run(3s);
    Time::setScale(1);
    game.run(0.4s);
    EXPECT_TRUE(Audio::isMuted());
    game.run(0.2s);
    EXPECT_FALSE(Audio::isMuted());

    game.runtime().setPaused(true);
    EXPECT_TRUE(Audio::isMuted());
    game.runtime().setPaused(false);
    EXPECT_FALSE(Audio::isMuted());
}

TEST(AdRevenue, IsReportedInBundlesWhoseRemaindersOutliveARestart) {
    const support::TemporaryFolder folder;
    // Each call is a full start of the game on the same folder, earning one impression, so totals
    // pass from call to call only through saved data.
    const auto earn = [&](double revenue, AdKind kind) {
        Game game({.scene = "InitScene",
                   .beforeStart = [] { Scene::define("MainMenu", [] {}); },
                   .interstitials = true,
                   .dataFolder = folder.path()});
        AdService::current().settings.interstitialInterval = 0;
        LocalAds::current().revenue = revenue;
        const support::AnalyticsWatch sink;
        EXPECT_TRUE(game.reachScene("MainMenu"));
        if (kind == AdKind::Interstitial) // A second start must not count an impression twice.
            AdsBundleAnalytic::Initialize(AdService::current());
        AdsManager::Show(kind);
        game.run(2s);
        return sink.take();
    };
    // Each bundle keeps its own sum and starts again from zero once reported. Bundle 1 reports
    // 0.15, then gathers 0.06 and 0.1 and reports 0.16. Bundle 2 reports 0.15 + 0.06 = 0.21, and
    // bundle 3 reports all three, 0.31. The banner's 5 is in none of them.
    EXPECT_THAT(earn(0.15, AdKind::Rewarded), ElementsAre(R"(ads_ad_bundle_1 currency="USD" value=0.150)"));
    EXPECT_THAT(earn(5, AdKind::Banner), IsEmpty());
    EXPECT_THAT(earn(0.06, AdKind::Interstitial), ElementsAre(R"(ads_ad_bundle_2 currency="USD" value=0.210)"));
    EXPECT_THAT(earn(0.1, AdKind::Rewarded), ElementsAre(R"(ads_ad_bundle_1 currency="USD" value=0.160)",
                                                         R"(ads_ad_bundle_3 currency="USD" value=0.310)"));
}

TEST(GameBanner, KeepsOffTheRatingSceneAlone) {
    // The second scene shows that the banner is normally up, so the first result is due to the
    // scene and not to a banner that never appears.
    for (const auto& [scene, visible] : {std::pair{"RateMeScene", false}, {"Yard", true}}) {
        const Game game({.scene = scene});
        EXPECT_EQ(LocalAds::current().bannerView().isActive(), visible) << scene;
    }
}

} // namespace
} // namespace game
