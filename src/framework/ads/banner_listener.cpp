/*
 * Passes the banner's size and screen anchor on to BannerUpdated, once on enabling and again on
 * each banner event. The collider turns both from pixels into world units through the camera and
 * lays its box over the banner.
 */
#include "framework/ads/banner_listener.hpp"

#include "engine/physics/collider.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "framework/ads/ads_manager.hpp"
#include "framework/dialogs/screen/get_screen.hpp"

namespace qtx {

using namespace engine;

void BannerListener::UpdateBannerPanel() {
    if (AdsManager::GetBannerVisible())
        BannerUpdated(AdsManager::GetBannerSizeInPX(), GetAnchor(AdsManager::GetAdPos()));
    else
        BannerUpdated({0, 0}, GetAnchor(BannerPosition::BottomCenter));
}

Vec2 BannerListener::GetAnchor(BannerPosition position) {
    switch (position) {
    case BannerPosition::TopCenter:
        return {0.5f, 1};
    case BannerPosition::TopLeft:
        return {0, 1};
    case BannerPosition::TopRight:
        return {1, 1};
    case BannerPosition::BottomCenter:
        return {0.5f, 0};
    case BannerPosition::BottomRight:
        return {1, 0};
    default:
        return {0, 0};
    }
}

void BannerListener::onEnable() {
    // The events tell only of changes, so the present state is fetched once here.
    UpdateBannerPanel();
    AdsManager::OnBannerShown.add(this, &BannerListener::UpdateBannerPanel);
    AdsManager::OnBannerHidden.add(this, &BannerListener::UpdateBannerPanel);
    AdsManager::OnAdsEnabled.add(this, &BannerListener::onAdsEnabled);
}

void BannerListener::onDisable() {
    AdsManager::OnBannerShown.remove(this, &BannerListener::UpdateBannerPanel);
    AdsManager::OnBannerHidden.remove(this, &BannerListener::UpdateBannerPanel);
    AdsManager::OnAdsEnabled.remove(this, &BannerListener::onAdsEnabled);
}

void BannerPannelCollider::onCreate() {
    collider2d = object().get<BoxCollider>();
    mainCamera = GetScreen::FindCamera();
}

void BannerPannelCollider::BannerUpdated(Vec2 size, Vec2 anchor) {
    if (!collider2d)
        return;
    const auto toWorld = [this](Vec2 pixel) {
        return mainCamera ? Vec2(mainCamera->screenToWorld(Vec3(pixel, 0))) : Vec2(0);
    };
    const Vec2 extent = toWorld(size) - toWorld({0, 0});
    // The margin is a share of the height on both axes: an extent of (4, 1) with margin 0.2 gives
    // a box of (4.2, 1.2).
    collider2d->setSize(Vec3(extent + extent.y * margin, collider2d->size().z));
    // Shifts the box from the anchor towards the inside of the screen: for anchor (0.5, 0) and
    // extent (4, 1) the centre is (0, 0.5), for (1, 1) it is (-2, -0.5).
    collider2d->setCenter(Vec3((1.f - 2.f * anchor) * extent / 2.f, 0));
    transform().setPosition(Vec3(toWorld(anchor * Vec2(Screen::size())), 0));
}

} // namespace qtx
