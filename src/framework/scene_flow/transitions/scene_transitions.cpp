/*
 * Gives the two real scene changes their order of steps. Both cover the screen, ask the offers and
 * reach LoadAction through continueAfter; they differ in whether the old scene is unloaded before
 * the offers are asked. Progress goes to SceneLoaderBase frame by frame, as a number up to 1. The
 * transition via empty runs two routines in turn in the same loadAction slot, so the first has to
 * clear it before the second can start.
 */
#include "framework/scene_flow/transitions/scene_transitions.hpp"

#include "framework/scene_flow/flow_log.hpp"
#include "framework/scene_flow/scene_loader_base.hpp"
#include "framework/scene_flow/service_fade.hpp"

namespace qtx {

using namespace engine;

namespace {

constexpr float startProgress = 0.01f;

/// Reports the operation's progress as `share` of the whole, from `offset` on, until it is done.
Routine follow(std::shared_ptr<SceneOperation> operation, float share, float offset) {
    while (operation && !operation->done) {
        // With share 1 and offset 0.05, a progress of 0.5 shows as 0.55, while 0.97 would give
        // 1.02 and is cut to 1.
        SceneLoaderBase::ChangeLoadProgress(std::min(operation->progress * share + offset, 1.f));
        co_await nextFrame();
    }
}

} // namespace

void TransitionHandlerMain::PrepareTransition() {
    flowLog::info("Prepare default transition " + nameOf(fade_type));
    coverScreen();
}

void TransitionHandlerMain::ChangeScene() {
    announceObscured();
    continueAfter(SceneLoaderBase::CheckAllOffers(SceneLoaderBase::GetCurrentSceneName(), target_scene));
}

Routine TransitionHandlerMain::LoadAction() {
    constexpr float headStart = 0.05f;
    showLoading();
    SceneLoaderBase::ChangeLoadProgress(startProgress);
    co_await beginLoading();
    if (!operation)
        co_return;
    co_await follow(operation, 1, headStart);
    SceneLoaderBase::ChangeLoadProgress(1);
    co_await completeOnArrival();
}

void TransitionViaEmpty::PrepareTransition() {
    flowLog::info("Prepare transition via empty");
    coverScreen();
}

void TransitionViaEmpty::ChangeScene() {
    announceObscured();
    showLoading();
    SceneLoaderBase::ChangeLoadProgress(startProgress);
    runAsLoadAction(leaveScene());
}

Routine TransitionViaEmpty::leaveScene() {
    constexpr float unloadShare = 0.5f;
    const std::string current_scene = SceneLoaderBase::GetCurrentSceneName();
    flowLog::info("Load empty scene");
    Scene::createEmpty(std::string(SceneLoaderBase::none_scene));
    const auto unloading = Scene::unload(current_scene);
    co_await follow(unloading, unloadShare, 0);

    const OfferReply reply = SceneLoaderBase::CheckAllOffers(current_scene, target_scene);
    // The cover turns clear for the ad; LoadAction makes it opaque again.
    if (reply == OfferReply::ShowWithAds)
        ServiceFade::SetAlpha(0);
    // ContinueLoad ignores the call while loadAction is set, and here it still stands for this
    // very routine.
    loadAction.reset();
    continueAfter(reply);
}

Routine TransitionViaEmpty::LoadAction() {
    constexpr float loadShare = 0.5f;
    constexpr float loadOffset = 0.6f;
    ServiceFade::SetAlpha(1);
    co_await beginLoading();
    if (!operation)
        co_return;
    // Goes on from 0.6, above the 0.5 at which unloading ends; a progress of 0.5 shows as 0.85.
    co_await follow(operation, loadShare, loadOffset);
    co_await completeOnArrival();
}

} // namespace qtx
