/*
 * Drives a transition from the frame after IsValid accepts it to its end, and supplies the steps
 * that derived classes combine. NextFrameInit calls PrepareTransition, the call handed to the fade
 * leads to ChangeScene, and ContinueLoad starts LoadAction, at once or after an ad has gone. The
 * handler has to be owned by a shared_ptr, because pending steps and the running routine keep it
 * alive through shared_from_this. Stop may come between these steps, so later and runAsLoadAction
 * check stopped_ before going on.
 */
#include "framework/scene_flow/transitions/transition_handler.hpp"

#include "engine/core/time.hpp"
#include "engine/text/format.hpp"
#include "framework/ads/ads_interop.hpp"
#include "framework/dialogs/warning_panel.hpp"
#include "framework/scene_flow/flow_log.hpp"
#include "framework/scene_flow/scene_loader_base.hpp"
#include "framework/scene_flow/service_fade.hpp"
#include "framework/services/coroutine_handler.hpp"
#include "framework/services/next_frame_call.hpp"

namespace qtx {

using namespace engine;

namespace {

// Zero is kept as it is; a negative number, such as projectFadeDuration, picks the project's
// setting.
float orProjectDuration(float seconds) {
    return seconds < 0 ? SceneLoaderBase::transition_duration() : seconds;
}

// A coroutine keeps its by-value parameters in its frame, so owner lives as long as this wrapper
// does, though the body does not use it.
Routine keepingAlive([[maybe_unused]] std::shared_ptr<TransitionHandler> owner, Routine routine) {
    co_await routine;
}

} // namespace

TransitionHandler::TransitionHandler(std::string target_scene, float duration, FadeType fade_type)
    : target_scene(std::move(target_scene)), fade_type(fade_type), fade_in_duration(orProjectDuration(duration)),
      fade_out_duration(fade_in_duration) {}

TransitionHandler& TransitionHandler::VisibleLoading(bool visible) {
    visible_loading_ui = visible;
    return *this;
}

TransitionHandler& TransitionHandler::FadeColor(Color color) {
    fade_color = color;
    return *this;
}

TransitionHandler& TransitionHandler::HandleILoadable(bool handle) {
    handle_loadables = handle;
    return *this;
}

TransitionHandler& TransitionHandler::FadeInDuration(float seconds) {
    fade_in_duration = orProjectDuration(seconds);
    return *this;
}

TransitionHandler& TransitionHandler::FadeOutDuration(float seconds) {
    fade_out_duration = orProjectDuration(seconds);
    return *this;
}

TransitionHandler& TransitionHandler::AllowScreenObscuredEvent(bool allow) {
    flowLog::info("Set Wait of allowance to complete transition");
    allow_screen_obscured_event = allow;
    return *this;
}

TransitionHandler& TransitionHandler::AllowSceneActivation(bool allow) {
    flowLog::info("Allow scene activation state changed to " + toText(allow));
    allow_done_transition = allow;
    // Before the load starts there is no operation to tell; startSceneLoad then copies the flag
    // over.
    if (operation)
        operation->allowActivation = allow;
    return *this;
}

TransitionHandler& TransitionHandler::AnimationDuration(float seconds) {
    animation_duration = seconds;
    return *this;
}

bool TransitionHandler::IsValid() {
    if (target_scene.empty() || target_scene == SceneLoaderBase::none_scene) {
        flowLog::error("Switch to Null scene is impossible!");
        return false;
    }
    if (loadAction || stopped_) {
        flowLog::error("The current transition is considered completed and cannot be reused.");
        return false;
    }
    loadState = loadStateWaitOfPrepare;
    // The wait of a frame lets settings made in the meantime count for the first fade. A second
    // call in the same frame queues another NextFrameInit, which finds loadStatePrepare and does
    // nothing.
    NextFrameCall::Add(later(&TransitionHandler::NextFrameInit));
    return true;
}

void TransitionHandler::NextFrameInit() {
    if (loadState != loadStateWaitOfPrepare) {
        flowLog::info("The call init the scene transition, was ignored since init already started.");
        return;
    }
    loadState = loadStatePrepare;
    PrepareTransition();
}

Delegate<> TransitionHandler::later(void (TransitionHandler::*step)()) {
    // The captured shared_ptr keeps the handler alive until the call. A pointer to a virtual
    // member still calls the override, so ChangeScene passed as step reaches the derived class.
    return [self = shared_from_this(), step] {
        if (!self->stopped_)
            (*self.*step)();
    };
}

void TransitionHandler::fade(float target, float duration, Delegate<> then) {
    // FillAmount and Animation share the second branch, where fade_color has no effect.
    if (fade_type == FadeType::Standard)
        ServiceFade::FadeScreen(target, duration, std::move(then), fade_color);
    else
        ServiceFade::FadeScreenFillAmount(target, duration, std::move(then), visible_loading_ui);
}

void TransitionHandler::coverScreen(void (TransitionHandler::*then)()) {
    fade(1, fade_in_duration, later(then));
}

void TransitionHandler::uncoverScreen() {
    fade(0, fade_out_duration, {});
}

void TransitionHandler::announceObscured() {
    if (allow_screen_obscured_event)
        SceneLoaderBase::ScreenObscured();
}

void TransitionHandler::showLoading() {
    if (visible_loading_ui)
        ServiceFade::ShowLoadingUI();
}

void TransitionHandler::continueAfter(OfferReply reply) {
    if (reply == OfferReply::ShowWithAds)
        continueAfterAd();
    else
        ContinueLoad();
}

void TransitionHandler::continueAfterAd() {
    AdsInterop::OnFullscreenAdVisibilityChanged.add(this, &TransitionHandler::onAdVisibilityChanged);
}

void TransitionHandler::onAdVisibilityChanged(bool visible) {
    // The report that an ad has appeared is passed over; the one that it has gone resumes the
    // transition.
    if (visible)
        return;
    // Unsubscribed first, so a later ad does not resume this transition again.
    AdsInterop::OnFullscreenAdVisibilityChanged.remove(this, &TransitionHandler::onAdVisibilityChanged);
    flowLog::info("Continue transition after all offers done");
    ContinueLoad();
}

void TransitionHandler::ContinueLoad() {
    if (loadAction) {
        flowLog::info("The call to continue loading the scene, after processing the Scene Offers, was ignored since "
                      "the load already started.");
        return;
    }
    flowLog::info("Start coroutine of Load scene resources");
    runAsLoadAction(LoadAction());
}

void TransitionHandler::runAsLoadAction(Routine routine) {
    if (stopped_)
        return;
    // The routine may complete the transition before its first wait.
    const auto self = shared_from_this();
    // An empty handle marks the slot as taken while Start runs, so a ContinueLoad made during the
    // routine's first stretch is ignored.
    loadAction.emplace();
    loadAction = CoroutineHandler::Start(keepingAlive(self, std::move(routine)), false);
    // Until now there was no handle to stop it by.
    if (stopped_)
        loadAction->stop();
}

Routine TransitionHandler::beginLoading() {
    // The clock starts before the loadables, so the time they take uses up part of
    // animation_duration.
    const double start = Time::real();
    if (handle_loadables)
        co_await SceneLoaderBase::LoadResourcesAction();
    // The scene load starts after the loadables have finished, and without an operation there is
    // nothing to wait for.
    if (startSceneLoad())
        co_await waitOutAnimation(start);
}

Routine TransitionHandler::completeOnArrival() {
    // Checked anew on each frame, as AllowSceneActivation may change the flag at any time. By now
    // target_scene may name the first scene, which startSceneLoad puts in place of a missing
    // target.
    while (!allow_done_transition || !SceneLoaderBase::IsSceneActive(target_scene))
        co_await nextFrame();
    Complete();
}

bool TransitionHandler::startSceneLoad() {
    flowLog::info("Load target scene: " + target_scene);
    operation = Scene::loadAsync(target_scene);
    // Skipped when the target is the first scene itself, as a second try would ask for the same
    // one.
    if (!operation && target_scene != SceneLoaderBase::first_scene()) {
        target_scene = SceneLoaderBase::first_scene();
        operation = Scene::loadAsync(target_scene);
    }
    if (!operation) {
        flowLog::error("First scene " + target_scene + " are not found.");
        WarningPanel::ShowNoConnection(true, true);
        return false;
    }
    operation->allowActivation = allow_done_transition;
    return true;
}

Routine TransitionHandler::waitOutAnimation(double start) {
    // With start at 10, a duration of 3 and the time now 11.2, it waits 1.8 seconds; at 14 the
    // rest is -1 and it returns at once.
    if (const double left = start + animation_duration - Time::real(); left > 0)
        co_await realSeconds(static_cast<float>(left));
}

void TransitionHandler::Complete() {
    if (visible_loading_ui)
        ServiceFade::HideLoadingUI();
    uncoverScreen();
    // For a polymorphic object typeid gives the derived class, so the log names the actual kind of
    // transition.
    flowLog::info("Complete " + shortTypeName(typeid(*this)) + ": " + target_scene);
    SceneLoaderBase::endTransition(*this);
}

void TransitionHandler::Stop() {
    const auto running = SceneLoaderBase::GetTransitionHandler();
    if (!running)
        return;
    flowLog::info("Stop transition action");
    // Set before the rest is undone, so that queued steps are dropped and runAsLoadAction starts
    // nothing new.
    running->stopped_ = true;
    // Otherwise an ad that closes later would call ContinueLoad on a stopped handler.
    AdsInterop::OnFullscreenAdVisibilityChanged.remove(running.get(), &TransitionHandler::onAdVisibilityChanged);
    if (running->loadAction)
        running->loadAction->stop();
    // A scene load cannot be taken back, and one that is held would hold up all later ones.
    if (running->operation)
        running->operation->allowActivation = true;
    // The fade that Complete starts then takes no time.
    running->fade_out_duration = 0;
    running->Complete();
}

} // namespace qtx
