/*
 * Runs transitions that darken the screen and bring it back, ending with the caller's delegate.
 * Once the screen is covered, ChangeScene decides what happens meanwhile: an ad of the caller's,
 * an offer's scene laid on top, or nothing. The path then leads through ContinueLoad to
 * LoadAction, which waits in loadInPlace, calls Complete and reports the change. With an offer
 * scene the screen is uncovered midway, and the transition rests until CompleteOffer covers it
 * again.
 */
#include "framework/scene_flow/transitions/simulated_transitions.hpp"

#include "engine/audio/listener.hpp"
#include "engine/core/time.hpp"
#include "framework/ads/ads_interop.hpp"
#include "framework/analytics/analytics_manager.hpp"
#include "framework/scene_flow/flow_log.hpp"
#include "framework/scene_flow/scene_loader_base.hpp"
#include "framework/scene_flow/service_fade.hpp"

namespace qtx {

using namespace engine;

namespace {

/// The scene underneath has a listener already.
void disableListener(const Scene& scene) {
    for (const Transform* root : scene.roots())
        if (AudioListener* listener = root->object().get<AudioListener>()) {
            listener->setEnabled(false);
            return;
        }
}

} // namespace

SimulatedTransition::SimulatedTransition(std::string name, Delegate<> screen_changed, float duration,
                                         FadeType fade_type)
    : TransitionHandler(std::move(name), duration, fade_type), screen_changed(std::move(screen_changed)) {
    // Set while the handler is being built, so a later FadeColor or VisibleLoading still overrides
    // these values.
    fade_color = Color::black;
    visible_loading_ui = false;
}

void SimulatedTransition::PrepareTransition() {
    flowLog::info("Prepare simulation transition without change scene");
    coverScreen();
}

Routine SimulatedTransition::loadInPlace() {
    // Taken before the resources load, so their time counts towards animation_duration: with 2
    // seconds set and 1.5 spent loading, 0.5 remain.
    const double start = Time::real();
    if (handle_loadables && SceneLoaderBase::IsResourcesAreWaiting()) {
        showLoading();
        co_await SceneLoaderBase::LoadResourcesAction();
    }
    co_await waitOutAnimation(start);
    while (!IsSceneActivationAllowed())
        co_await nextFrame();
}

void SimulatedTransition::reportScreenChanged() {
    flowLog::info("Simulation call Screen Changed event");
    callLogged("On Screen Changed", screen_changed);
}

SimulationTransitionHandler::SimulationTransitionHandler(Delegate<> screen_changed, Delegate<> show_ads, float duration,
                                                         FadeType fade_type)
    : SimulatedTransition(std::string(SceneLoaderBase::transition_simulation), std::move(screen_changed), duration,
                          fade_type),
      show_ads(std::move(show_ads)) {}

void SimulationTransitionHandler::ChangeScene() {
    announceObscured();
    if (!show_ads || AdsInterop::isFullscreenAdVisible()) {
        ContinueLoad();
        return;
    }
    // Subscribed before the ad is asked for, so that a visibility change reported during that call
    // is not missed.
    continueAfterAd();
    show_ads();
}

Routine SimulationTransitionHandler::LoadAction() {
    co_await loadInPlace();
    // Ends the transition before the delegate runs, so a delegate that throws cannot leave the
    // screen covered.
    Complete();
    reportScreenChanged();
}

SimulationTransitionOffersHandler::SimulationTransitionOffersHandler(std::string name, Delegate<> screen_changed,
                                                                     float duration, FadeType fade_type)
    : SimulatedTransition(name, std::move(screen_changed), duration, fade_type), transition_name(name) {}

void SimulationTransitionOffersHandler::ChangeScene() {
    announceObscured();
    const OfferReply reply =
        SceneLoaderBase::CheckAllOffers(transition_name, std::string(SceneLoaderBase::transition_simulation));
    if (reply == OfferReply::ShownNoAds) {
        flowLog::info("Load Offer scene: " + target_scene);
        // If no load starts, the reply falls through to continueAfter, which goes on without
        // waiting for an ad.
        if (const auto loading = Scene::loadAsync(target_scene, LoadMode::Additive)) {
            runAsLoadAction(showOfferScene(loading));
            return;
        }
    }
    continueAfter(reply);
}

Routine SimulationTransitionOffersHandler::showOfferScene(std::shared_ptr<SceneOperation> loading) {
    co_await waitOutAnimation(Time::real());
    while (!loading->done)
        co_await nextFrame();
    if (Scene* scene = Scene::find(target_scene)) {
        disableListener(*scene);
        Scene::setActive(*scene);
    }
    ServiceFade::HideLoadingUI();
    // Frees the slot, since ContinueLoad would otherwise refuse to start LoadAction once the offer
    // completes.
    loadAction.reset();
    uncoverScreen();
}

void SimulationTransitionOffersHandler::CompleteOffer(ISceneOffer&) {
    flowLog::info("Complete offer");
    // ContinueLoad is protected in the base, so its address has to be taken through this class.
    coverScreen(&SimulationTransitionOffersHandler::ContinueLoad);
}

Routine SimulationTransitionOffersHandler::LoadAction() {
    // The names differ while target_scene holds an offer's scene. With "Offer" there and "Shop" as
    // transition_name, "Offer" is unloaded and target_scene becomes "Shop" again, the name that
    // Complete logs.
    if (target_scene != transition_name) {
        const auto unloading = Scene::unload(std::exchange(target_scene, transition_name));
        while (unloading && !unloading->done)
            co_await nextFrame();
    }
    co_await loadInPlace();
    AnalyticsManager::Log(AnalyticsEvents::LogScreen, transition_name);
    Complete();
    reportScreenChanged();
}

} // namespace qtx
