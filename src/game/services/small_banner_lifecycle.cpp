/*
 * Installs a banner policy that refuses the scenes in its own set and leaves the others to the
 * framework's policy.
 */
#include "game/services/small_banner_lifecycle.hpp"

#include "framework/ads/ads_manager.hpp"
#include "framework/services/awake_static.hpp"

namespace game {

void SmallBannerLifecycle::StaticAwake() {
    qtx::AwakeStatic::Done(typeid(SmallBannerLifecycle));
    qtx::AdsManager::replaceBannerLifecycle(std::make_shared<SmallBannerLifecycle>());
}

bool SmallBannerLifecycle::IsVisibleOnScene(std::string_view scene_name) const {
    // The set can only refuse; it never shows a banner that the framework hides.
    return !not_allowed_scenes.contains(scene_name) && SmallBannerAdLifecycle::IsVisibleOnScene(scene_name);
}

} // namespace game
