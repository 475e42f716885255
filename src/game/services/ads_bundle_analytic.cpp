/*
 * Adds the revenue of fullscreen ad impressions to three running sums and sends an analytics event
 * when a sum reaches its threshold. Initialize loads thresholds and sums from the player's record
 * and subscribes to the ad events; from then on each impression runs through CheckToSendAnalytic,
 * which ends by writing the sums back. GameContext must exist and hold the player's progress
 * before the first call.
 */
#include "game/services/ads_bundle_analytic.hpp"

#include "engine/core/log.hpp"
#include "engine/core/system.hpp"
#include "engine/platform/services/ad_service.hpp"
#include "framework/analytics/analytics_manager.hpp"
#include "game/services/game_analytics.hpp"
#include "game/state/game_context.hpp"

namespace game {
namespace {

using namespace engine;

struct Bundle {
    const char* name;
    double sum = 0;       ///< US dollars since it was last reported.
    double threshold = 0; ///< US dollars.
};

struct Bundles : System {
    std::array<Bundle, 3> all{
        {{AdsBundleAnalytic::bundle_1}, {AdsBundleAnalytic::bundle_2}, {AdsBundleAnalytic::bundle_3}}};
    bool _isInitialized = false;
};

void storeSums() {
    AdsBundleSave& save = GameContext::Instance->PlayerProgress().AdsBundleSave;
    std::string lines;
    for (const Bundle& bundle : engineSystem<Bundles>().all) {
        save.SetValue(bundle.name, bundle.sum);
        lines += fmt::format("\n{} : {}", bundle.name, bundle.sum);
    }
    Log::info("[AdsBundleAnalytic] Save Data{}", lines);
}

} // namespace

void AdsBundleAnalytic::Initialize(AdService& _manager) {
    Bundles& bundles = engineSystem<Bundles>();
    // The flag is set in the same step as it is tested, so a repeated call neither reloads the
    // sums nor subscribes twice.
    if (std::exchange(bundles._isInitialized, true))
        return;

    const PlayerProgress& record = GameContext::Instance->PlayerProgress();
    for (Bundle& bundle : bundles.all) {
        bundle.threshold = record.AdsBundleData.GetValue(bundle.name);
        bundle.sum = record.AdsBundleSave.GetValue(bundle.name);
    }
    // The typed pointer picks the overload that takes an AdImpression.
    void (*const handler)(const AdImpression&) = &CheckToSendAnalytic;
    for (const AdKind kind : {AdKind::Interstitial, AdKind::AppOpen, AdKind::Rewarded})
        _manager.events(kind).impression.add(handler);
    _manager.appReturnEvents.impression.add(handler);
}

void AdsBundleAnalytic::CheckToSendAnalytic(const AdImpression& meta) {
    CheckToSendAnalytic(meta.network, meta.kind, meta.revenue);
}

void AdsBundleAnalytic::CheckToSendAnalytic(std::string_view network_name, AdKind type, double revenue) {
    Log::info("[AdsBundleAnalytic] {} served {} for {} USD", network_name, nameOf(type), revenue);
    for (Bundle& bundle : engineSystem<Bundles>().all) {
        bundle.sum += revenue;
        // The whole sum is sent and nothing carries over: with a threshold of 0.05, a sum of 0.04
        // and revenue of 0.03 send 0.07 and restart at 0.
        if (bundle.sum >= bundle.threshold)
            GameAnalytics::SendAdsBundleEvent(bundle.name,
                                              {{"currency", "USD"}, {"value", std::exchange(bundle.sum, 0)}});
    }
    // Runs after the reports, so a sum that was just sent is stored as 0.
    storeSums();
}

} // namespace game
