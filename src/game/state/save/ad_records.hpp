#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

struct InterstitialTimerData {
    int FirstTimer = 120; ///< Seconds from the start to the first interstitial.
    int NextTimer = 60;   ///< Seconds between two of them.
};

/// The rule for one of the places that may show an interstitial.
struct InterstitialTriggerEntryData {
    std::string Source;
    bool CooldownEnabled = false; ///< It waits for the timer.
    int Frequency = 0;            ///< Otherwise it shows at every so many calls; 0 for never.
};

struct InterstitialTriggersData {
    std::vector<InterstitialTriggerEntryData> Triggers;

    InterstitialTriggersData();
};

/// The ad revenue that has added up towards each bundle.
struct AdsBundleSave {
    struct AdsBundle {
        std::string Key;
        double Value = 0;
    };

    std::vector<AdsBundle> _bundles;

    /// 0 for an unknown key.
    double GetValue(std::string_view key) const;
    void SetValue(std::string_view key, double value);
};

/// The revenue at which each bundle is reported. The defaults are floats, as the saves in the field hold them.
struct AdsBundleData {
    double ads_ad_bundle_1 = 0.1f;
    double ads_ad_bundle_2 = 0.2f;
    double ads_ad_bundle_3 = 0.3f;

    /// The field of that name, or 0.
    double GetValue(std::string_view key) const;
};

} // namespace game
