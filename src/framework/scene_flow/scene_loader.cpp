/*
 * Translates between scene names and `Scenes`, then hands transitions to SceneLoaderBase and
 * banner calls to AdsManager. Scene changes reach watchers through one hook on the engine's
 * active-scene event, which is added with a watcher and taken off when the last one is removed.
 * The watcher list lives in an engine system, so all access goes through watchers().
 */
#include "framework/scene_flow/scene_loader.hpp"

#include "engine/core/system.hpp"
#include "framework/ads/ads_manager.hpp"
#include "framework/utils/enum_utils.hpp"

namespace qtx {

using namespace engine;

namespace {

struct SceneWatchers : System {
    Event<Scenes, Scenes> onSceneLoaded;
};

Event<Scenes, Scenes>& watchers() {
    return engineSystem<SceneWatchers>().onSceneLoaded;
}

Scenes toScenes(const Scene* scene) {
    return scene ? Utils::ToEnum(scene->name(), Scenes::None) : Scenes::None;
}

// The scene being left may be null, which toScenes reads as None; the new one is a reference and
// must exist.
void SceneLoadedReady(Scene* last, Scene& next) {
    watchers().raise(toScenes(last), toScenes(&next));
}

void addWatcher(const SceneLoader::OnSceneLoadedDelegate& watcher) {
    // It may be hooked already, for watchers that have died since.
    Scene::activeChanged().remove(&SceneLoadedReady);
    // Removing before adding keeps a single hook, so with three watchers one scene change still
    // raises the event once.
    Scene::activeChanged().add(&SceneLoadedReady);
    watchers().add(watcher);
}

void removeWatcher(const SceneLoader::OnSceneLoadedDelegate& watcher) {
    watchers().remove(watcher);
    if (watchers().empty())
        Scene::activeChanged().remove(&SceneLoadedReady);
}

} // namespace

const EventAccessor<Scenes, Scenes> SceneLoader::OnSceneLoaded{&addWatcher, &removeWatcher};

Scenes SceneLoader::GetCurrentScene() {
    return toScenes(&Scene::active());
}

SceneLoader::Transition SceneLoader::SwitchToScene(Scenes target_scene, float fade_duration, LoadMode scene_load_mode) {
    return SceneLoaderBase::SwitchToScene(nameOf(target_scene), fade_duration, scene_load_mode);
}

SceneLoader::Transition SceneLoader::SwitchToScene(Scenes target_scene, TransitionMethod transition_type,
                                                   float fade_duration, LoadMode scene_load_mode) {
    return SceneLoaderBase::SwitchToScene(nameOf(target_scene), transition_type, fade_duration, scene_load_mode);
}

SceneLoader::Transition SceneLoader::SimulateTransition(Delegate<> on_screen_obscured, bool show_ads,
                                                        float override_duration) {
    Delegate<> showInterstitial;
    // Readiness is asked now, not once the screen is covered. If no ad is ready the delegate stays
    // empty, and the base then picks the standard fade.
    if (show_ads && AdsManager::IsAdReady(AdKind::Interstitial))
        showInterstitial = [] { AdsManager::ShowInterstitial(); };
    return SceneLoaderBase::SimulateTransition(std::move(on_screen_obscured), showInterstitial, override_duration);
}

void SceneLoader::OverrideBannerSettings(std::optional<bool> visible, BannerPosition pos) {
    AdsManager::SetBannerPosition(pos);
    // An empty optional equals neither true nor false, so neither branch runs and just the
    // position changes.
    if (visible == true)
        AdsManager::ShowSmallBanner();
    else if (visible == false)
        AdsManager::HideSmallBanner();
}

} // namespace qtx
