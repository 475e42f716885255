/*
 * Fills in the default interstitial rules and reads and writes the bundle values by key.
 */
#include "game/state/save/ad_records.hpp"

#include "game/state/entry_lookup.hpp"

namespace game {

// A new record has eight rules, all of which wait for the timer, with Frequency left at 0.
InterstitialTriggersData::InterstitialTriggersData() {
    for (const char* source : {"main_to_map", "pause_map_change", "respawn_click", "auto_respawn", "car_selection",
                               "scenarios", "arena", "fail"})
        Triggers.push_back({.Source = source, .CooldownEnabled = true});
}

double AdsBundleSave::GetValue(std::string_view key) const {
    const AdsBundle* bundle = findEntry(_bundles, &AdsBundle::Key, key);
    return bundle ? bundle->Value : 0;
}

void AdsBundleSave::SetValue(std::string_view key, double value) {
    // The value replaces the old one, so a caller that adds up revenue must pass the new total.
    findOrAddEntry(_bundles, &AdsBundle::Key, key).Value = value;
}

double AdsBundleData::GetValue(std::string_view key) const {
    // The keys are the field names spelled out, so a further bundle needs both a field and a
    // branch here.
    if (key == "ads_ad_bundle_1")
        return ads_ad_bundle_1;
    if (key == "ads_ad_bundle_2")
        return ads_ad_bundle_2;
    if (key == "ads_ad_bundle_3")
        return ads_ad_bundle_3;
    return 0;
}

} // namespace game
