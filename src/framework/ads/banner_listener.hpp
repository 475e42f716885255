#pragma once

#include "engine/core/component.hpp"
#include "engine/math/geometry.hpp"
#include "framework/ads/ads_interop.hpp"

namespace engine {
class BoxCollider;
class Camera;
} // namespace engine

namespace qtx {

/// The base of things that make room for the banner. While enabled, it is told whenever the banner comes or goes.
class BannerListener : public engine::Component {
public:
    void UpdateBannerPanel();
    /// The point of the screen, as a share of it, that a banner there touches; (0, 0) for the middle row.
    static engine::Vec2 GetAnchor(BannerPosition position);

protected:
    BannerListener() = default;

    void onEnable() override;
    void onDisable() override;
    /// `size` is in pixels, and zero while there is no banner.
    virtual void BannerUpdated(engine::Vec2 /*size*/, engine::Vec2 /*anchor*/) {}

private:
    void onAdsEnabled(bool) { UpdateBannerPanel(); }
};

/// Fits the box collider of its object over the banner, in the plane z = 0 of a flat scene. The box keeps its depth.
class BannerPannelCollider final : public BannerListener {
public:
    float margin = 0.2f; ///< The share of the banner's height that is added to the box's width and height.

private:
    void onCreate() override;
    void BannerUpdated(engine::Vec2 size, engine::Vec2 anchor) override;

    engine::Ref<engine::BoxCollider> collider2d;
    engine::Ref<engine::Camera> mainCamera;
};

} // namespace qtx
