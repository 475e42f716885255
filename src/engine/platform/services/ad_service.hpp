#pragma once

#include "engine/core/event.hpp"
#include "engine/math/geometry.hpp"
#include "engine/platform/services/ad_types.hpp"

#include <map>

namespace engine {

/// How the project has configured its ads. All but the last two may be changed at any time.
struct AdSettings {
    bool debugMode = false;
    int interstitialInterval = 0;   ///< Real seconds after an interstitial in which the next one fails to show.
    int bannerRefreshInterval = 30; ///< Real seconds for which one banner stays; 0 for ever.
    AdAudience audience = AdAudience::Undefined;
    AdConsent consent = AdConsent::Undefined;
    bool muted = false;
    bool interstitialMayStandInForRewarded = false;
    AdTypeFlags allowedFormats = AdTypeFlags::Everything;
    BannerSize bannerSize = BannerSize::NotChosen;
};

/// What can happen to one format. A shown fullscreen ad ends in either `failedToShow` or `closed`.
struct AdEvents {
    Event<> loaded;
    Event<const std::string& /*reason*/> failedToLoad;
    Event<const AdImpression&> impression;
    Event<const std::string& /*reason*/> failedToShow;
    Event<> clicked;
    Event<> completed; ///< The reward is earned; before `closed`.
    Event<> closed;
};

/// The strip that shows banner ads. Its events are those of `AdKind::Banner`.
class BannerView {
public:
    BannerPosition position = BannerPosition::BottomCenter;

    virtual ~BannerView() = default;

    virtual BannerSize size() const = 0;
    virtual bool isReady() const = 0;
    /// Where it is, or would be, in screen pixels.
    virtual Rect rect() const = 0;
    virtual bool isActive() const = 0;
    virtual void setActive(bool active) = 0;
};

struct AdsNotSupported : std::runtime_error {
    using runtime_error::runtime_error;
};

/// Where ads come from. Every callback comes on the main thread, in a later frame than the call that causes it.
class AdService {
public:
    /// Hints that are passed on to the ad networks.
    using Extras = std::map<std::string, std::string>;
    static constexpr const char* dataProcessingExtra = "data_processing";
    static constexpr const char* advertiserTrackingExtra = "advertiser_tracking";

    AdSettings settings;
    AdEvents appReturnEvents; ///< Of the ad that greets a player who comes back to the game.

    virtual ~AdService() = default;

    /// `LocalAds`, unless another has been installed.
    static AdService& current();
    /// Before anything has used the service.
    static void install(std::unique_ptr<AdService> service);

    AdEvents& events(AdKind kind) { return events_[kind]; }

    virtual std::string version() const = 0;
    /// Throws `AdsNotSupported` on a device that cannot show ads.
    virtual void initialise(AdTypeFlags enabledFormats, const Extras& extras) = 0;
    /// Calls back once initialisation is complete, also if it is already.
    virtual void whenInitialised(Delegate<AdService&> listener) = 0;

    virtual bool isEnabled(AdKind kind) const = 0;
    virtual void setEnabled(AdKind kind, bool enabled) = 0;
    virtual bool isReady(AdKind kind) const = 0;
    /// For the fullscreen kinds.
    virtual void show(AdKind kind) = 0;
    /// Valid for as long as the service.
    virtual BannerView& banner(BannerSize size) = 0;

    virtual void restartInterstitialInterval() = 0;
    virtual void setAppReturnAds(bool enabled) = 0;
    /// For when the game itself sends the player away, to a store page, say.
    virtual void skipNextAppReturnAd() = 0;

    /// For testers: writes the state of the service to the log.
    virtual void logDiagnostics() const = 0;

private:
    std::map<AdKind, AdEvents> events_;
};

} // namespace engine
