#pragma once

#include "engine/math/color.hpp"
#include "engine/platform/services/ad_types.hpp"
#include "framework/dialogs/canvas_constructor.hpp"

#include <array>
#include <memory>

namespace engine {
class AdService;
class InputField;
class Text;
class Toggle;
} // namespace engine

namespace qtx {

/// The hidden menu's page for the ads: what is loaded, what the service reports for each format, who served the last
/// one, and controls to show ads and move the banner. While it is open interstitials may follow one another.
class HiddenMenuAdsExtension : public CanvasConstructor {
public:
    static constexpr float textLabelHeight = 32;
    static constexpr float controlLineHeight = 75;
    static constexpr engine::Color lastNetworkColor{0.745f, 0.784f, 0.784f};

    /// One format's row of the page.
    struct AdFormat {
        engine::AdKind type = engine::AdKind::Banner;
        bool completeCalled = false; ///< The rewarded ad reported its reward since it was shown.
        engine::Ref<engine::Text> adStatus;
        engine::Ref<engine::Text> adReadyInfo;
        engine::Ref<engine::InputField> lastAdNetwork;
    };

    engine::Ref<engine::RectTransform> contentRect;
    engine::AdService* adManager = nullptr;
    engine::Ref<engine::Toggle> bannerDownToggle;
    std::array<AdFormat, 3> adFormats;
    int interstiitalInterval = 0;

    /// The page while the menu is open.
    static HiddenMenuAdsExtension* instance() { return instance_.get(); }

    // The menu's contributions.
    static void AddAdsInfo(std::string& infoBuilder);
    static void AddDebugModeToggle(engine::RectTransform& parent);
    static float OnCreateMenu(engine::RectTransform& parent, float contentHeight);
    static void OnClosedMenu();

    explicit HiddenMenuAdsExtension(engine::RectTransform& parent);
    /// Drops the page without restoring the ad settings, as when its objects are gone.
    static void Forget();

    float CreateFormatScope(engine::AdKind type, engine::RectTransform& parent, float contentHeight);
    void UpdateLastInfo(engine::AdKind kind);

private:
    AdFormat& format(engine::AdKind kind) { return adFormats[static_cast<std::size_t>(kind)]; }
    void setLastLine(engine::AdKind kind, const std::string& text);
    void fitScrollView();
    void subscribe();
    void unsubscribe();

    void onBannerShown() { shown(engine::AdKind::Banner); }
    void onInterstitialShown() { shown(engine::AdKind::Interstitial); }
    void onRewardedShown() { shown(engine::AdKind::Rewarded); }
    void onBannerHidden() { closed(engine::AdKind::Banner); }
    void onInterstitialClosed() { closed(engine::AdKind::Interstitial); }
    void onRewardedClosed() { closed(engine::AdKind::Rewarded); }
    void onRewardedComplete();
    void onInterstitialClosedOnce();
    void shown(engine::AdKind kind);
    void closed(engine::AdKind kind);

    void showInterstitial();
    void showRewarded();
    void toggleBanner(bool on);
    void toggleSide(bool bottom);
    void moveBanner(int column);

    static inline std::unique_ptr<HiddenMenuAdsExtension> instance_;
};

} // namespace qtx
