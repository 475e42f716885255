#pragma once

#include "framework/ads/banner_lifecycle.hpp"
#include "framework/scene_flow/scenes.hpp"

#include <set>

namespace game {

/// The game's banner policy: the framework's, less the scenes where a banner would be in the way.
class SmallBannerLifecycle final : public qtx::SmallBannerAdLifecycle {
public:
    /// An entry point, after the first scene: it puts this policy in charge.
    static void StaticAwake();

private:
    bool IsVisibleOnScene(std::string_view scene_name) const override;

    std::set<std::string, std::less<>> not_allowed_scenes{engine::nameOf(qtx::Scenes::RateMeScene)};
};

} // namespace game
