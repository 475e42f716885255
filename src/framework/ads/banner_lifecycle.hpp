#pragma once

#include "framework/ads/ads_interop.hpp"
#include "framework/dialogs/ordered_views_manager.hpp"
#include "framework/scene_flow/fade_receiver.hpp"

#include <limits>
#include <optional>

namespace qtx {

/// Decides when and where the one banner shows: by default at the bottom centre of every scene but the boot scene, and
/// not while the screen is faded. `AdsManager::replaceBannerLifecycle` puts another policy in charge.
class BaseBannerLifecycle : public engine::Tracked, public IFadeCallbackReceiver, public IOrderedView {
public:
    // Overrides of the scene's rules. They last until the next fade to dark or the next refresh.
    void Show();
    void Hide();
    void SetPositionInternal(BannerPosition position);
    /// For older callers. Without `visible`, only the override is dropped: the banner stays as it is for now.
    void OverrideSettings(std::optional<bool> visible, BannerPosition position);

    /// Drops the overrides.
    void RefreshForCurrentScene();
    /// Shows or hides the banner as the active scene and the overrides say.
    void RestoreImpression();
    bool IsVisible() const { return visibleNow; }

    void OnScreenBeganToGetDark() override;
    void OnScreenBecameFullyVisible() override;
    void OnVisibilityChanged(bool visible) override;

protected:
    virtual bool IsVisibleOnScene(std::string_view /*scene_name*/) const { return true; }
    /// Among the ordered views; by default it gives way to them all.
    virtual int GetVisibleOrder() const { return std::numeric_limits<int>::min(); }
    virtual BannerPosition GetPositionOnScene(std::string_view /*scene_name*/) const {
        return BannerPosition::BottomCenter;
    }
    /// Anything but `Undefined` keeps the banner up during a fade.
    virtual BannerPosition GetPositionOnScreenFade() const { return BannerPosition::Undefined; }
    virtual void OnPositionChanged(BannerPosition) {}

private:
    friend class AdsManager;

    void takeOver(BaseBannerLifecycle* previous);
    void clearOverrides();
    bool IsVisible(std::string_view scene) const;
    BannerPosition GetPosition(std::string_view scene) const;
    bool IsAllowedToShow() const;
    void SetPositionNative(BannerPosition position);
    void ShowInternal();
    void HideInternal();

    std::optional<bool> visibleByAPI;
    BannerPosition positionByAPI = BannerPosition::Undefined;
    bool visibleNow = false;    ///< The banner is on screen.
    bool shouldVisible = false; ///< It is wanted there.
    bool screenIsFaded = false;
};

/// The policy until a game installs its own.
class SmallBannerAdLifecycle : public BaseBannerLifecycle {};

} // namespace qtx
