#pragma once

#include "framework/scene_flow/loadables/loadable.hpp"
#include "framework/scene_flow/transitions/transition_handler.hpp"
#include "framework/services/qtx_settings.hpp"
#include "framework/services/safe_event.hpp"

namespace qtx {

/// Changes scenes behind the service fade, one transition at a time. While the screen is covered, the offers may show
/// an ad or redirect the transition, and the pending loadables run.
class SceneLoaderBase {
public:
    using Transition = std::shared_ptr<TransitionHandler>;
    using OfferList = std::vector<std::shared_ptr<ISceneOffer>>;

    static constexpr std::string_view zero_scene = "InitScene"; ///< The boot scene.
    static constexpr std::string_view none_scene = "None";
    static constexpr std::string_view transition_simulation = "Simulation-Scene";

    static inline StaticSafeEvent<> OnScreenObscured;
    /// 0..1. It starts again after the loadables, for the scene itself.
    static inline engine::StaticEvent<float> OnLoadProgressChange;

    /// An entry point, after the first scene: leaves the boot scene at the end of the frame.
    static void StaticAwake();

    // Each of these gives the running transition, or null if none runs. Starting one during another is an error, and
    // gives the other. Whatever the load mode, the target replaces the loaded scenes.
    static Transition SwitchToScene(std::string target_scene, float fade_duration = projectFadeDuration,
                                    engine::LoadMode scene_load_mode = engine::LoadMode::Single);
    static Transition SwitchToScene(std::string target_scene, TransitionMethod transition_type,
                                    float fade_duration = projectFadeDuration,
                                    engine::LoadMode scene_load_mode = engine::LoadMode::Single);
    static Transition SwitchViaEmpty(std::string target_scene);
    static Transition SwithToFirstScene() { return SwitchToScene(first_scene()); }
    /// Fades to black and back within the scene. `show_ads` may be empty; if not, it must show a fullscreen ad.
    static Transition SimulateTransition(engine::Delegate<> on_screen_obscured, engine::Delegate<> show_ads,
                                         float override_duration = projectFadeDuration);
    /// The same, asking the offers as if a scene called `name` were being left.
    static Transition SimulateTransition(std::string name, engine::Delegate<> on_screen_obscured,
                                         float override_duration = projectFadeDuration);
    static Transition ApplyTransition(Transition handler);

    static bool IsLoadingLevel() { return GetTransitionHandler() != nullptr; }
    static Transition GetTransitionHandler();
    static std::string GetCurrentSceneName();
    static std::string GetStringCurrentScene() { return GetCurrentSceneName(); }
    /// The active scene when no transition runs.
    static std::string GetTargetSceneName();
    static void SetTargetScene(std::string scene);
    /// Where the player was going when an offer redirected the last transition; else empty.
    static std::string GetSuspendedSceneName();
    /// Where the last transition came from, not counting offers' scenes.
    static std::string GetPreviousSceneName();
    /// Ignores case; "None" also stands for the first of the defined scenes.
    static bool IsSceneActive(std::string_view name);
    static bool IsSceneLoaded(std::string_view) { return false; }
    static const std::string& first_scene() { return QTXSettings::settings().first_scene_name; }
    static float transition_duration() { return QTXSettings::settings().transition_duration; }

    static void ScreenObscured();
    static void ChangeLoadProgress(float percent);

    /// For the running transition, or else the next. One that is null or done is ignored.
    static void AddLoadable(std::shared_ptr<ILoadable> loadable);
    /// Disposes of every pending loadable with the identifier; one without an identifier cannot be removed.
    static void RemoveLoadable(std::string_view identifier);
    static void RemoveLoadable(const std::shared_ptr<ILoadable>& loadable);
    template <class T>
    static std::shared_ptr<T> FindLoadable() {
        return firstOf<T>(pendingLoadables());
    }
    /// Empties the pending list if all of it is done.
    static bool IsResourcesAreWaiting();
    /// Runs the pending loadables in order. One that throws is logged and given up.
    static engine::Routine LoadResourcesAction();

    /// Starts the list anew with the game's standing offers. The first use of the list does this.
    static void InitializeSceneOffers();
    /// One that is empty or listed already is ignored.
    static void AddOffer(std::shared_ptr<ISceneOffer> offer);
    static void RemoveOffer(std::shared_ptr<ISceneOffer> offer);
    template <class T>
    static void RemoveOffers() {
        const OfferList offers = OffersList() ? *OffersList() : OfferList();
        for (auto offer = offers.rbegin(); offer != offers.rend(); ++offer)
            if (dynamic_cast<T*>(offer->get()))
                RemoveOffer(*offer);
    }
    template <class T>
    static std::shared_ptr<T> FindOffer() {
        return firstOf<T>(neededOffers());
    }
    /// By ascending priority; null until the list is first needed.
    static const OfferList* OffersList();
    /// Asks the offers from the highest priority down, until one acts.
    static OfferReply CheckAllOffers(std::string current_scene, std::string target_scene);
    /// The priority of the first ad offer that could be shown; 0 if there is none.
    static int GetOfferToShow(const std::string& current_scene, const std::string& target_scene);
    /// For children, a transition that will show an ad is told apart by a wipe.
    static FadeType GetFadeType();
    /// False for an offer's scene.
    static bool TrySetPreviousSceneName(const std::string& scene);

private:
    friend class TransitionHandler;

    template <class T>
    static std::shared_ptr<T> firstOf(const auto& list) {
        for (const auto& entry : list)
            if (auto found = std::dynamic_pointer_cast<T>(entry))
                return found;
        return nullptr;
    }

    static void endTransition(const TransitionHandler& handler);
    static const std::vector<std::shared_ptr<ILoadable>>& pendingLoadables();
    static OfferList& neededOffers();
};

} // namespace qtx
