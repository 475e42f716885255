/*
 * Keeps the shared ad flags in one engine system and announces changes through static events. The
 * enabled kinds are masked with the supported ones at the moment they are set, so the supported
 * kinds must be in place first.
 */
#include "framework/ads/ads_interop.hpp"

#include "engine/core/system.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/preferences.hpp"
#include "framework/services/next_frame_call.hpp"

namespace qtx {
namespace {

struct AdsState : engine::System {
    AdTypeFlags supportedAds = AdTypeFlags::Everything;
    AdTypeFlags enabledAds = AdTypeFlags::Everything;
    bool isFullscreenAdVisible = false;
    bool isChildrenAudience = false;
    bool muteSounds = false;
};

AdsState& state() {
    return engine::engineSystem<AdsState>();
}

} // namespace

AdTypeFlags AdsInterop::InitAndGetAd(AdTypeFlags supported) {
    // The order matters: with the calls swapped, a newly supported kind would be masked out by the
    // old set.
    setSupportedAds(supported);
    setEnabledAds(supported);
    return supported;
}

AdTypeFlags AdsInterop::supportedAds() {
    return state().supportedAds;
}

void AdsInterop::setSupportedAds(AdTypeFlags supported) {
    state().supportedAds = supported;
}

AdTypeFlags AdsInterop::enabledAds() {
    return state().enabledAds;
}

void AdsInterop::setEnabledAds(AdTypeFlags enabled) {
    enabled = enabled & supportedAds();
    // The masked value is compared, not the request. If only banners are supported and enabled,
    // asking for banners and rewarded ads changes nothing, so nothing is saved or announced.
    if (std::exchange(state().enabledAds, enabled) == enabled)
        return;
    engine::Preferences::setInt(enabledAdTypesInPrefs, static_cast<int>(enabled));
    NextFrameCall::SavePrefs();
    // Comes after the value is stored, so listeners that ask for the enabled kinds get the new
    // ones.
    OnEnabledAdsChanged.Invoke(enabled);
}

bool AdsInterop::AllowAdditionalAd() {
    return enabledAds() != AdTypeFlags::None && engine::Device::info().isMobile();
}

bool AdsInterop::isFullscreenAdVisible() {
    return state().isFullscreenAdVisible;
}

void AdsInterop::setFullscreenAdVisible(bool visible) {
    state().isFullscreenAdVisible = visible;
    OnFullscreenAdVisibilityChanged.Invoke(visible);
}

bool AdsInterop::isChildrenAudience() {
    return state().isChildrenAudience;
}

void AdsInterop::setChildrenAudience(bool children) {
    // Raises no event, so interested code has to ask for the value.
    state().isChildrenAudience = children;
}

bool AdsInterop::muteSounds() {
    return state().muteSounds;
}

void AdsInterop::setMuteSounds(bool mute) {
    if (std::exchange(state().muteSounds, mute) != mute)
        OnMuteSoundsChanged.Invoke(mute);
}

} // namespace qtx
