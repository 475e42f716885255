#pragma once

#include "engine/platform/services/ad_service.hpp"
#include "framework/ads/ads_interop.hpp"

namespace qtx {

class BaseBannerLifecycle;

/// The game's one way to the ad service: it starts the service, shows its ads and turns its callbacks into events.
/// Without a service, or without a loaded ad, every request fails softly in the next frame.
class AdsManager {
public:
    static constexpr std::string_view lastNetworkPrefs = "LastActiveNetwork";

    /// Each listener is told once, in a later frame, also if it comes after the initialisation.
    static const EventAccessor<engine::AdService&> onManagerInitialized;

    static inline StaticSafeEvent<bool> OnAdsEnabled; ///< The enabled kinds have changed; carries `IsAdsEnabled()`.
    static constexpr SafeEvent<AdTypeFlags>& OnEnabledAdsChanged = AdsInterop::OnEnabledAdsChanged;
    static inline StaticSafeEvent<> OnBannerShown;  ///< Just before it appears.
    static inline StaticSafeEvent<> OnBannerHidden; ///< Just before it goes.
    static inline StaticSafeEvent<> OnInterstitialShown;
    static inline StaticSafeEvent<> OnInterstitialClosed; ///< Also when it failed or could not be shown.
    static inline StaticSafeEvent<> OnRewardedShown;
    static inline StaticSafeEvent<> OnRewardedComplete;
    static inline StaticSafeEvent<> OnRewardedClosed; ///< Also when it failed or could not be shown.

    /// An entry point, after the first scene.
    static void AwakeManager();
    /// The service, once it has been started; else null.
    static engine::AdService* current();

    static bool IsAdReady(AdKind type);
    static bool IsAdsEnabled() { return AdsInterop::AllowAdditionalAd(); }
    /// All of `types`.
    static bool IsAdsEnabled(AdTypeFlags types) { return (AdsInterop::enabledAds() & types) == types; }
    static bool IsAdsProcessing(AdKind type);
    static bool IsDisplayedInterstitial() { return AdsInterop::isFullscreenAdVisible(); }
    static bool IsDisplayedRewardedVideo() { return AdsInterop::isFullscreenAdVisible(); }
    /// Who served the last impression of that kind, in any run; empty if nobody has.
    static std::string GetInfoLastActiveAd(AdKind type);

    // These tell whether an ad is under way, which includes another one being on screen already.
    static bool Show(AdKind type);
    static bool ShowInterstitial(bool ignore_delay = false);
    /// Exactly one of the two is called. Under another fullscreen ad they wait for the next rewarded ad's outcome.
    static bool ShowRewardedAd(engine::Delegate<> success, engine::Delegate<> fail);
    static bool ShowRewardedVideoAd(bool ignore_delay = false);

    static void ResetLastInterstitialTime();

    // These override the scene's rules for the banner, until the next transition or a refresh.
    static void ShowSmallBanner();
    static void ShowSmallBanner(BannerPosition ad_pos);
    static void HideSmallBanner();
    static void SetBannerPosition(BannerPosition position);
    static void RefreshSmallBannerForCurrentScene();

    static bool GetBannerVisible();
    static BannerPosition GetAdPos();
    static engine::BannerSize GetAdSize();
    static engine::Vec2 GetBannerSizeInPX();

    /// What decides when and where the banner shows.
    static BaseBannerLifecycle& smallBannerLifecycle();
    /// `lifecycle` takes over the present one's state.
    static void replaceBannerLifecycle(std::shared_ptr<BaseBannerLifecycle> lifecycle);

    // For older callers. No `ignore_delay` or other flag has any effect.
    static bool IsInterstitialReady() { return IsAdReady(AdKind::Interstitial); }
    static bool IsRewardedReady() { return IsAdReady(AdKind::Rewarded); }
    static bool TryShowRewardedVideoAd(engine::Delegate<> success, engine::Delegate<> fail, bool = false,
                                       bool = false) {
        return ShowRewardedAd(std::move(success), std::move(fail));
    }
    static bool ShowRewardedElseInterAd(engine::Delegate<> success, engine::Delegate<> fail, bool = false) {
        return ShowRewardedAd(std::move(success), std::move(fail));
    }
    static void RefreshSmallBanner(BannerPosition position, engine::BannerSize) { SetBannerPosition(position); }

private:
    friend class BaseBannerLifecycle;

    /// Null until the service has been started.
    static engine::BannerView* bannerView();
    static void setBannerActive(bool active);
};

} // namespace qtx
