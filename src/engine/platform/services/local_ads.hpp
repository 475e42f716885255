#pragma once

#include "engine/core/object.hpp"
#include "engine/platform/services/ad_service.hpp"

namespace engine {

/// Ads without a network: always loaded, and shown as placeholders. Content supplies their looks as two prefabs;
/// without those it all works the same, unseen.
class LocalAds final : public AdService {
public:
    static constexpr std::string_view fullscreenPrefab = "Ads/FullscreenPlaceholder";
    static constexpr std::string_view bannerPrefab = "Ads/BannerPlaceholder";
    static constexpr std::string_view networkName = "Placeholder";

    float duration = 1;       ///< Real seconds until a fullscreen ad closes by itself.
    double revenue = 0;       ///< US dollars that each impression reports.
    std::string creativeId;   ///< What each impression reports; may be empty.
    bool grantsReward = true; ///< False closes rewarded ads as if the player had left early.
    std::string showFailure;  ///< Unless empty, fullscreen ads fail to show for this reason.
    bool isSupported = true;  ///< False makes `initialise` refuse.

    /// The running service; throws if another kind is installed.
    static LocalAds& current() { return dynamic_cast<LocalAds&>(AdService::current()); }

    /// Unless `reason` is empty, no ad is loaded from now on.
    void setLoadFailure(std::string reason);

    // For the placeholders.
    /// The fullscreen ad under way; `None` if there is none.
    AdKind showing() const { return showing_; }
    /// How much of it has played, 0..1.
    float progress() const;
    void reportClick();
    const BannerView& bannerView() const { return banner_; }

    std::string version() const override { return "local"; }
    void initialise(AdTypeFlags enabledFormats, const Extras& extras) override;
    void whenInitialised(Delegate<AdService&> listener) override;
    bool isEnabled(AdKind kind) const override { return (enabled_ & flagOf(kind)) != AdTypeFlags::None; }
    void setEnabled(AdKind kind, bool enabled) override;
    /// A fullscreen ad on show is used up until it closes, as a network's is.
    bool isReady(AdKind kind) const override {
        return isEnabled(kind) && loadFailure_.empty() && (kind == AdKind::Banner || showing_ != kind);
    }
    void show(AdKind kind) override;
    BannerView& banner(BannerSize size) override;
    void restartInterstitialInterval() override;
    void setAppReturnAds(bool enabled) override { appReturnAds_ = enabled; }
    void skipNextAppReturnAd() override { skipsAppReturn_ = true; }
    void logDiagnostics() const override;

private:
    class Host;

    class Banner final : public BannerView {
    public:
        BannerSize chosenSize = BannerSize::Standard;

        explicit Banner(LocalAds& ads) : ads_(ads) {}

        BannerSize size() const override { return chosenSize; }
        bool isReady() const override { return ads_.isReady(AdKind::Banner); }
        Rect rect() const override;
        bool isActive() const override { return active_; }
        void setActive(bool active) override;
        /// Shows the strip if it is active and has an ad, and hides it if not.
        void refresh();

    private:
        Routine reportImpressions();

        LocalAds& ads_;
        bool active_ = false;
        Ref<Object> view_;
        RoutineHandle impressions_; ///< Runs while the strip is on screen.
    };

    Component& host();
    Ref<Object> makeView(std::string_view prefabPath);
    AdImpression impressionOf(AdKind kind) const;
    void announceLoad(AdKind kind);
    std::string obstacleTo(AdKind kind) const;
    void play(AdKind kind, AdEvents& listeners);
    Routine playing(AdKind kind, AdEvents* listeners);
    void onAppReturn();

    Ref<Component> host_; ///< Outlives scenes, and carries the routines and the placeholders.
    Banner banner_{*this};
    bool initialised_ = false;
    std::vector<Delegate<AdService&>> initialisationListeners_;
    AdTypeFlags enabled_ = AdTypeFlags::None;
    std::string loadFailure_;
    AdKind showing_ = AdKind::None;
    double shownAt_ = 0;                  ///< Real time.
    std::optional<double> intervalStart_; ///< Real time.
    bool appReturnAds_ = false;
    bool skipsAppReturn_ = false;
};

} // namespace engine
