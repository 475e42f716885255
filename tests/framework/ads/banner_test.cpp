/*
 * Checks when the small banner is visible and how a collider follows it. The fixture starts an
 * ordinary scene and then wakes the manager, after which the banner shows by default. Tests change
 * it through the manager or its lifecycle object and read the result from the service's view.
 */
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/platform/services/local_ads.hpp"
#include "engine/render/camera.hpp"
#include "framework/ads/ads_manager.hpp"
#include "framework/ads/banner_lifecycle.hpp"
#include "framework/ads/banner_listener.hpp"
#include "support/world.hpp"

namespace qtx {
namespace {

using namespace engine;

class BannerRules : public testing::Test {
protected:
    BannerRules() {
        Scene::define("Yard", [] {});
        world.runtime().start("Yard");
        AdsManager::AwakeManager();
    }

    support::World world;
    const BannerView& view = LocalAds::current().bannerView();
    BaseBannerLifecycle& lifecycle = AdsManager::smallBannerLifecycle();
};

TEST_F(BannerRules, AFadeForgetsEarlierOverridesAndHoldsBackLaterOnes) {
    lifecycle.OverrideSettings(false, BannerPosition::TopLeft);
    EXPECT_FALSE(view.isActive());
    lifecycle.OnScreenBeganToGetDark();
    // The end of the fade drops the override, so the banner is back in its default place, not
    // hidden at the upper left.
    lifecycle.OnScreenBecameFullyVisible();
    EXPECT_TRUE(view.isActive());
    EXPECT_EQ(view.position, BannerPosition::BottomCenter);

    lifecycle.OnScreenBeganToGetDark();
    // Requests made in the dark are held back, and the last one counts: the hide that follows
    // cancels this show.
    AdsManager::ShowSmallBanner();
    EXPECT_FALSE(view.isActive());
    AdsManager::HideSmallBanner();
    lifecycle.OnScreenBecameFullyVisible();
    EXPECT_FALSE(view.isActive());
}

TEST_F(BannerRules, ItsColliderCoversItWhileItShows) {
    // Ten pixels to the metre, so the screen is 128 by 72.
    auto& camera = support::spawn<Camera>();
    camera.orthographic = true;
    // Half the visible height, so 720 pixels span 72 metres.
    camera.orthographicSize = 36;
    const Vec2 banner = view.rect().size() / 10.f;
    Object& object = Object::create();
    const auto& box = object.add<BoxCollider>();
    object.add<BannerPannelCollider>();
    const auto isNear = [](Vec3 actual, Vec2 expected) { return distance(Vec2(actual), expected) < 1e-3f; };
    // The box exceeds the banner by a tenth of its height on each side.
    EXPECT_TRUE(isNear(box.size(), {banner.x + 0.2f * banner.y, 1.2f * banner.y}));
    // The object stands on the screen edge, and the box is shifted inwards by half the banner.
    EXPECT_TRUE(isNear(box.center(), {0, banner.y / 2}));
    EXPECT_TRUE(isNear(object.transform().position(), {0, -36}));

    AdsManager::HideSmallBanner();
    world.runFrames(3);
    EXPECT_TRUE(isNear(box.size(), {0, 0}));
    // Box and object follow at once, with no frame in between, and now extend left and down from
    // the corner at (64, 36).
    AdsManager::ShowSmallBanner(BannerPosition::TopRight);
    EXPECT_TRUE(isNear(box.center(), -banner / 2.f));
    EXPECT_TRUE(isNear(object.transform().position(), {64, 36}));
}

} // namespace
} // namespace qtx
