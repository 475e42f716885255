/*
 * Builds a handler for each kind of transition and passes it to ApplyTransition, which keeps at
 * most one running. The running handler is held in an engine system, and its presence is what
 * marks a transition as in progress. It stays there until endTransition is called with that same
 * handler. The target scene is read and changed through the handler, so name queries fall back to
 * the active scene when none runs.
 */
#include "framework/scene_flow/scene_loader_base.hpp"

#include "engine/core/system.hpp"
#include "engine/text/strings.hpp"
#include "framework/ads/ads_interop.hpp"
#include "framework/scene_flow/flow_log.hpp"
#include "framework/scene_flow/transitions/scene_transitions.hpp"
#include "framework/scene_flow/transitions/simulated_transitions.hpp"
#include "framework/services/awake_static.hpp"
#include "framework/services/coroutine_handler.hpp"

namespace qtx {

using namespace engine;
using Transition = SceneLoaderBase::Transition;

namespace {

struct RunningTransition : System {
    Transition transition_handler;
};

Transition& running() {
    return engineSystem<RunningTransition>().transition_handler;
}

} // namespace

void SceneLoaderBase::StaticAwake() {
    AwakeStatic::Done(typeid(SceneLoaderBase));
    // Leaves only if the boot scene is active, so a run begun in another scene stays there. The
    // comparison is case-sensitive, unlike IsSceneActive.
    if (GetCurrentSceneName() == zero_scene)
        CoroutineHandler::Start(
            endOfFrame, [] { SwithToFirstScene(); }, false, false);
}

Transition SceneLoaderBase::SwitchToScene(std::string target_scene, float fade_duration, LoadMode) {
    return ApplyTransition(
        std::make_shared<TransitionHandlerMain>(std::move(target_scene), fade_duration, GetFadeType()));
}

Transition SceneLoaderBase::SwitchToScene(std::string target_scene, TransitionMethod transition_type,
                                          float fade_duration, LoadMode) {
    // Default is resolved before the test for None, so a project setting of None also cuts the
    // fade: Default with 0.5 seconds then becomes a duration of 0. Other methods keep the given
    // duration.
    if (transition_type == TransitionMethod::Default)
        transition_type = QTXSettings::settings().transition_method;
    return SwitchToScene(std::move(target_scene), transition_type == TransitionMethod::None ? 0 : fade_duration);
}

Transition SceneLoaderBase::SwitchViaEmpty(std::string target_scene) {
    return ApplyTransition(
        std::make_shared<TransitionViaEmpty>(std::move(target_scene), projectFadeDuration, GetFadeType()));
}

Transition SceneLoaderBase::SimulateTransition(Delegate<> on_screen_obscured, Delegate<> show_ads,
                                               float override_duration) {
    // The wipe needs both an ad to show and a children's audience; an empty `show_ads` gives the
    // standard fade for everyone.
    const FadeType fade = show_ads && AdsInterop::isChildrenAudience() ? FadeType::FillAmount : FadeType::Standard;
    return ApplyTransition(std::make_shared<SimulationTransitionHandler>(std::move(on_screen_obscured),
                                                                         std::move(show_ads), override_duration, fade));
}

Transition SceneLoaderBase::SimulateTransition(std::string name, Delegate<> on_screen_obscured,
                                               float override_duration) {
    // No ad delegate is passed here: the offers decide, so the fade comes from GetFadeType.
    return ApplyTransition(std::make_shared<SimulationTransitionOffersHandler>(
        std::move(name), std::move(on_screen_obscured), override_duration, GetFadeType()));
}

// Returns whatever is running afterwards, which need not be `handler`. During another transition
// the caller gets that one, and a null or invalid handler with nothing running gives null.
Transition SceneLoaderBase::ApplyTransition(Transition handler) {
    if (running()) {
        flowLog::error("There is still a transition to the scene, so the next transition is impossible!");
    } else if (handler && handler->IsValid()) {
        running() = handler;
        flowLog::info("Apply " + shortTypeName(typeid(*handler)) + ": " + handler->target_scene);
    }
    return running();
}

void SceneLoaderBase::endTransition(const TransitionHandler& handler) {
    // Compared by identity, so a handler that was refused or has already been replaced cannot end
    // the transition of another. The reset drops this reference, which may be the last one to the
    // handler.
    if (running().get() == &handler)
        running().reset();
}

Transition SceneLoaderBase::GetTransitionHandler() {
    return running();
}

std::string SceneLoaderBase::GetCurrentSceneName() {
    return Scene::active().name();
}

std::string SceneLoaderBase::GetTargetSceneName() {
    return running() ? running()->target_scene : GetCurrentSceneName();
}

// Changes the target in the running handler, so GetTargetSceneName gives the new name at once.
// With nothing running there is no place to keep it, and the name is dropped with an error.
void SceneLoaderBase::SetTargetScene(std::string scene) {
    if (running())
        running()->target_scene = std::move(scene);
    else
        flowLog::error("You can set the target scene only when switching the scene transition.");
}

bool SceneLoaderBase::IsSceneActive(std::string_view name) {
    const Scene& active = Scene::active();
    // With the scene at index 0 active, both its own name and "none" give true; at index 3, "none"
    // matches only a scene really called that.
    return equalsIgnoringCase(active.name(), name) || (active.index() == 0 && equalsIgnoringCase(name, none_scene));
}

void SceneLoaderBase::ScreenObscured() {
    flowLog::info("Call Screen Obscured event");
    OnScreenObscured.Invoke();
}

void SceneLoaderBase::ChangeLoadProgress(float percent) {
    tryLogged("OnLoadProgressChange", [percent] { OnLoadProgressChange.raise(percent); });
}

} // namespace qtx
