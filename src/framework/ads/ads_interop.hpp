#pragma once

#include "engine/platform/services/ad_types.hpp"
#include "framework/services/safe_event.hpp"

namespace qtx {

using engine::AdKind;
using engine::AdTypeFlags;
using engine::BannerPosition;

/// What the ads layer shares with scene loading and the interface.
class AdsInterop {
public:
    static constexpr std::string_view enabledAdTypesInPrefs = "typesadsavailable";

    static inline StaticSafeEvent<AdTypeFlags> OnEnabledAdsChanged;
    static inline StaticSafeEvent<bool> OnMuteSoundsChanged;
    static inline StaticSafeEvent<bool> OnFullscreenAdVisibilityChanged; ///< At every set, also to the same value.

    /// Makes `supported` both the supported and the enabled kinds.
    static AdTypeFlags InitAndGetAd(AdTypeFlags supported);

    static AdTypeFlags supportedAds();
    static void setSupportedAds(AdTypeFlags supported);
    static AdTypeFlags enabledAds();
    /// Drops the kinds that are not supported. A change is saved.
    static void setEnabledAds(AdTypeFlags enabled);
    /// Some kind is enabled, and this is a phone.
    static bool AllowAdditionalAd();

    /// From the moment an ad is handed to the service until it closes or fails.
    static bool isFullscreenAdVisible();
    static void setFullscreenAdVisible(bool visible);

    static bool isChildrenAudience();
    static void setChildrenAudience(bool children);
    static bool muteSounds();
    static void setMuteSounds(bool mute);
};

} // namespace qtx
