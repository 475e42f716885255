#pragma once

#include "engine/platform/services/ad_types.hpp"
#include "framework/scene_flow/scene_loader_base.hpp"
#include "framework/scene_flow/scenes.hpp"

namespace qtx {

/// The scene loader in terms of `Scenes`, where a scene that is none of them reads as `None`.
class SceneLoader : public SceneLoaderBase {
public:
    using OnSceneLoadedDelegate = engine::Delegate<Scenes /*from*/, Scenes /*to*/>;

    /// The active scene has changed, by whatever means. A scene that is gone by then is `None`.
    static const EventAccessor<Scenes, Scenes> OnSceneLoaded;

    static Scenes GetCurrentScene();

    static Transition SwitchToScene(Scenes target_scene, float fade_duration = projectFadeDuration,
                                    engine::LoadMode scene_load_mode = engine::LoadMode::Single);
    static Transition SwitchToScene(Scenes target_scene, TransitionMethod transition_type,
                                    float fade_duration = projectFadeDuration,
                                    engine::LoadMode scene_load_mode = engine::LoadMode::Single);
    /// With `show_ads`, shows an interstitial meanwhile if one is ready.
    static Transition SimulateTransition(engine::Delegate<> on_screen_obscured, bool show_ads,
                                         float override_duration = projectFadeDuration);

    /// Without a value, `visible` leaves the banner shown or hidden as it is.
    static void OverrideBannerSettings(std::optional<bool> visible, engine::BannerPosition pos);
};

} // namespace qtx
