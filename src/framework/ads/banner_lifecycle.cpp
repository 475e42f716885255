/*
 * Turns scene rules, overrides and screen fades into one decision about the banner and carries it
 * out through AdsManager. RestoreImpression is the centre: it asks IsVisible and GetPosition about
 * the active scene and ends in ShowInternal or HideInternal. Showing takes two steps: ShowInternal
 * enters the policy among the ordered views, and OnVisibilityChanged then activates the banner.
 * Overrides made during a fade are only stored, and take effect when the screen is visible again.
 */
#include "framework/ads/banner_lifecycle.hpp"

#include "engine/core/scene.hpp"
#include "engine/platform/device.hpp"
#include "framework/ads/ads_manager.hpp"
#include "framework/scene_flow/scene_loader_base.hpp"
#include "framework/scene_flow/service_fade.hpp"
#include "framework/services/qtx_debug.hpp"

namespace qtx {

using namespace engine;

namespace {

void note(std::string_view message) {
    QTXDebugExtensions::Log(QTXDebug::ADS, message);
}

// Returns false, so that a check can log its reason and fail in one expression.
bool refuse(std::string_view reason) {
    note(fmt::format("Banner not visible: {}", reason));
    return false;
}

} // namespace

// AdsManager must already return this object as its policy, or IsAllowedToShow refuses and a
// wanted banner is not requested again.
void BaseBannerLifecycle::takeOver(BaseBannerLifecycle* previous) {
    ServiceFade::AddReceiver(*this);
    if (!previous)
        return;
    ServiceFade::RemoveReceiver(*previous);
    visibleByAPI = previous->visibleByAPI;
    positionByAPI = previous->positionByAPI;
    visibleNow = previous->visibleNow;
    shouldVisible = previous->shouldVisible;
    // Comes after the copying, so nothing the old policy is told on its removal can alter the
    // state taken over.
    OrderedViewsManager::RemoveView(previous);
    if (shouldVisible)
        ShowInternal();
}

void BaseBannerLifecycle::Show() {
    visibleByAPI = true;
    note("Force show banner until end of scene");
    if (!screenIsFaded)
        ShowInternal();
}

void BaseBannerLifecycle::Hide() {
    visibleByAPI = false;
    note("Force hide banner until end of scene");
    if (!screenIsFaded)
        HideInternal();
}

void BaseBannerLifecycle::SetPositionInternal(BannerPosition position) {
    positionByAPI = position;
    note(fmt::format("Force change banner position to {} until end of scene", nameOf(position)));
    if (!screenIsFaded)
        SetPositionNative(position);
}

void BaseBannerLifecycle::OverrideSettings(std::optional<bool> visible, BannerPosition position) {
    // The position goes first, so that Show brings the banner up in its new place.
    SetPositionInternal(position);
    if (!visible)
        visibleByAPI.reset();
    else if (*visible)
        Show();
    else
        Hide();
}

void BaseBannerLifecycle::clearOverrides() {
    visibleByAPI.reset();
    positionByAPI = BannerPosition::Undefined;
}

void BaseBannerLifecycle::RefreshForCurrentScene() {
    clearOverrides();
    RestoreImpression();
}

void BaseBannerLifecycle::RestoreImpression() {
    if (screenIsFaded)
        return;
    const std::string& scene = Scene::active().name();
    if (!IsVisible(scene)) {
        HideInternal();
        return;
    }
    const BannerPosition position = GetPosition(scene);
    note("Banner can be visible with position " + nameOf(position));
    SetPositionNative(position);
    ShowInternal();
}

void BaseBannerLifecycle::OnScreenBeganToGetDark() {
    // An override set before the fade ends here; one set during the fade holds for the next scene.
    clearOverrides();
    screenIsFaded = true;
    const BannerPosition position = GetPositionOnScreenFade();
    if (position == BannerPosition::Undefined) {
        note("Banner Hidden on screen began to get dark");
        HideInternal();
    } else if (IsAllowedToShow()) {
        SetPositionNative(position);
        // Goes past the ordered views, so the order of other views does not matter here.
        AdsManager::setBannerActive(true);
    }
}

void BaseBannerLifecycle::OnScreenBecameFullyVisible() {
    screenIsFaded = false;
    RestoreImpression();
}

void BaseBannerLifecycle::OnVisibilityChanged(bool visible) {
    // Drops repeats, and reports that come after HideInternal has withdrawn the request.
    if (!shouldVisible || visible == visibleNow)
        return;
    if (!AdsManager::bannerView()) {
        QTXDebugExtensions::Warning(QTXDebug::ADS, "The banner was requested while its view does not exist");
        // visibleNow stays unchanged, so the same report is acted on if it comes again once the
        // view exists.
        return;
    }
    visibleNow = visible;
    note(visible ? "Banner view is shown" : "Banner not visible: found view with higher order");
    AdsManager::setBannerActive(visible);
}

bool BaseBannerLifecycle::IsVisible(std::string_view scene) const {
    // An override outranks the scene's rules: after Show(), even zero_scene counts as visible.
    if (visibleByAPI)
        return *visibleByAPI || refuse("lifecycle is overridden until end of scene.");
    if (scene == SceneLoaderBase::zero_scene || !IsVisibleOnScene(scene))
        return refuse(fmt::format("Scene {} in lifecycle black list", scene));
    return true;
}

BannerPosition BaseBannerLifecycle::GetPosition(std::string_view scene) const {
    if (positionByAPI != BannerPosition::Undefined)
        return positionByAPI;
    return scene.empty() ? AdsManager::GetAdPos() : GetPositionOnScene(scene);
}

bool BaseBannerLifecycle::IsAllowedToShow() const {
    // A replaced policy may still be called by whoever holds it; this keeps it from bringing the
    // banner up.
    if (this != &AdsManager::smallBannerLifecycle())
        return false;
    if (!Device::info().isMobile())
        return refuse("current runtime platform not supported!");
    if (!AdsManager::bannerView())
        return refuse("its view is not created yet");
    if (!AdsManager::IsAdsEnabled(AdTypeFlags::Small))
        return refuse("banners are disabled");
    return true;
}

void BaseBannerLifecycle::SetPositionNative(BannerPosition position) {
    if (BannerView* view = AdsManager::bannerView())
        view->position = position;
    tryLogged(QTXDebugExtensions::GetTag(QTXDebug::ADS) + "On position changed", [&] { OnPositionChanged(position); });
}

void BaseBannerLifecycle::ShowInternal() {
    // Recorded even if showing is refused, so that takeOver can repeat the request.
    // OnVisibilityChanged also needs it set before the view is added.
    shouldVisible = true;
    if (IsAllowedToShow())
        OrderedViewsManager::AddView(this, GetVisibleOrder());
}

void BaseBannerLifecycle::HideInternal() {
    // Both flags fall before RemoveView, so that OnVisibilityChanged ignores a report from it. The
    // last call also takes down a banner that a fade raised without the ordered views.
    visibleNow = false;
    shouldVisible = false;
    OrderedViewsManager::RemoveView(this);
    AdsManager::setBannerActive(false);
}

} // namespace qtx
