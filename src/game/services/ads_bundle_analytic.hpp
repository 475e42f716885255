#pragma once

#include "engine/platform/services/ad_types.hpp"

namespace engine {
class AdService;
}

namespace game {

/// Reports the revenue of fullscreen ads in steps of three sizes, all fed by the same impressions. What has not yet
/// made a step is kept in the save record.
class AdsBundleAnalytic {
public:
    // The names of the events, and the keys of their thresholds and saved sums.
    static constexpr const char* bundle_1 = "ads_ad_bundle_1";
    static constexpr const char* bundle_2 = "ads_ad_bundle_2";
    static constexpr const char* bundle_3 = "ads_ad_bundle_3";

    /// Only the first call acts.
    static void Initialize(engine::AdService& _manager);

    /// Adds one fullscreen impression's revenue, in US dollars, to every bundle, and reports each that reaches its
    /// threshold.
    static void CheckToSendAnalytic(std::string_view network_name, engine::AdKind type, double revenue);

private:
    static void CheckToSendAnalytic(const engine::AdImpression& meta);
};

} // namespace game
