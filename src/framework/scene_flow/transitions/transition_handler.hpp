#pragma once

#include "engine/core/scene.hpp"
#include "engine/math/color.hpp"
#include "engine/text/enum_names.hpp"
#include "framework/scene_flow/offers/scene_offer.hpp"

namespace qtx {

enum class FadeType {
    Standard = 0,   ///< The cover fades in.
    FillAmount = 1, ///< It wipes across the screen.
    Animation = 2,  ///< The same as `FillAmount`.
};

constexpr auto enumNames(FadeType) {
    using enum FadeType;
    return std::to_array<engine::EnumName<FadeType>>(
        {{Standard, "Standard"}, {FillAmount, "FillAmount"}, {Animation, "Animation"}});
}

/// As the duration of a fade: the one in the project settings. So is any other negative number.
inline constexpr float projectFadeDuration = -1;

/// Carries one transition: from the frame after it was applied it covers the screen, lets the offers act, loads, and
/// uncovers the screen. A setting holds for the steps that have not run yet.
class TransitionHandler : public engine::Tracked, public std::enable_shared_from_this<TransitionHandler> {
public:
    std::string target_scene;

    virtual ~TransitionHandler() = default;

    /// Whether the cover shows its progress display.
    TransitionHandler& VisibleLoading(bool visible);
    /// `Color::clear` means the cover's own colour.
    TransitionHandler& FadeColor(engine::Color color);
    /// False leaves the pending loadables for a later transition.
    TransitionHandler& HandleILoadable(bool handle);
    TransitionHandler& FadeInDuration(float seconds);
    TransitionHandler& FadeOutDuration(float seconds);
    TransitionHandler& AllowScreenObscuredEvent(bool allow);
    /// False holds the transition, with the screen covered, until it is allowed.
    TransitionHandler& AllowSceneActivation(bool allow = true);
    /// The least real time that the load phase lasts.
    TransitionHandler& AnimationDuration(float seconds);
    bool IsSceneActivationAllowed() const { return allow_done_transition; }

    /// Logs why not; if it is, it has been set going.
    bool IsValid();
    virtual void CompleteOffer(ISceneOffer&) {}
    /// Ends the running transition, if there is one, and uncovers the screen at once.
    static void Stop();

protected:
    TransitionHandler(std::string target_scene, float duration, FadeType fade_type);

    /// Covers the screen, with `ChangeScene` to follow.
    virtual void PrepareTransition() = 0;
    /// The screen is covered. This leads to `ContinueLoad`, now or later.
    virtual void ChangeScene() = 0;
    virtual engine::Routine LoadAction() = 0;
    /// Starts to uncover the screen, and makes way for the next transition without waiting for that.
    virtual void Complete();

    // The steps that transitions are put together from.
    void coverScreen(void (TransitionHandler::*then)() = &TransitionHandler::ChangeScene);
    void uncoverScreen();
    void announceObscured();
    void showLoading();
    void ContinueLoad();
    void continueAfterAd();
    void continueAfter(OfferReply reply);
    /// Runs the loadables and starts `operation`, for the first scene if the target is missing. If that is missing too
    /// there is no operation, and the transition is stuck.
    engine::Routine beginLoading();
    engine::Routine completeOnArrival();
    /// Waits for the rest of `animation_duration`, counted from the real time `start`.
    engine::Routine waitOutAnimation(double start);
    /// Runs `routine` as `loadAction`, which keeps the handler alive to its end.
    void runAsLoadAction(engine::Routine routine);

    FadeType fade_type;
    bool visible_loading_ui = true;
    bool handle_loadables = true;
    engine::Color fade_color = engine::Color::clear;
    std::optional<engine::RoutineHandle> loadAction;   ///< Once set, the handler has been used.
    std::shared_ptr<engine::SceneOperation> operation; ///< The load of the target scene.

private:
    enum LoadState : std::uint8_t { loadStateAwake = 0, loadStateWaitOfPrepare = 1, loadStatePrepare = 2 };

    void NextFrameInit();
    bool startSceneLoad();
    void onAdVisibilityChanged(bool visible);
    void fade(float target, float duration, engine::Delegate<> then);
    /// A call of `step` for later, which is dropped if the transition has been stopped by then.
    engine::Delegate<> later(void (TransitionHandler::*step)());

    LoadState loadState = loadStateAwake;
    float fade_in_duration;
    float fade_out_duration;
    float animation_duration = 0;
    bool allow_screen_obscured_event = true;
    bool allow_done_transition = true;
    bool stopped_ = false;
};

} // namespace qtx
