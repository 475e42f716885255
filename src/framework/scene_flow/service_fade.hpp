#pragma once

#include "engine/math/color.hpp"
#include "framework/scene_flow/fade_receiver.hpp"
#include "framework/services/agent_object.hpp"

namespace engine {
class CanvasGroup;
class Graphic;
class SpriteImage;
} // namespace engine

namespace qtx {

/// The cover over the whole screen, which fades or wipes in and out on unscaled time. Its prefab's root has a canvas
/// group and a graphic; the first child is the image that wipes, and all the children are the loading display.
///
/// One fade runs at a time. A new one interrupts it, and the interrupted fade's callback is called then. Without the
/// prefab nothing is shown, and every fade ends inside the call.
class ServiceFade : public AgentObject<ServiceFade> {
public:
    static constexpr std::string_view prefab_path = "FadeScreen";

    /// `Color::clear` means the prefab's own colour.
    static engine::RoutineHandle FadeScreen(float target_alpha, float duration, engine::Delegate<> callback = {},
                                            engine::Color background_color = engine::Color::clear);
    /// Wipes in half of `duration`, but in no less than 50 frames; a covered screen is then held for the other half.
    static engine::RoutineHandle FadeScreenFillAmount(float target, float duration, engine::Delegate<> callback,
                                                      bool visible_loading_ui);
    static engine::RoutineHandle SceneTransition(bool open, engine::Delegate<> callback, float fade_time) {
        return FadeScreen(open ? 0 : 1, fade_time, std::move(callback));
    }
    /// For older callers; it does nothing.
    static void SceneTransition(engine::CanvasGroup*, bool, engine::Delegate<>, float) {}
    /// At once, and without telling the receivers.
    static void SetAlpha(float target_alpha);
    static void ShowLoadingUI() { setLoadingVisible(true); }
    static void HideLoadingUI() { setLoadingVisible(false); }

    /// Each is listed once. One that throws is logged, and the others are still told.
    static void AddReceiver(IFadeCallbackReceiver& receiver);
    static void RemoveReceiver(const IFadeCallbackReceiver& receiver);
    template <class T>
    static void RemoveReceiver() {
        std::erase_if(receivers(), [](IFadeCallbackReceiver* receiver) { return dynamic_cast<T*>(receiver); });
    }
    template <class T>
    static T* FindReceiver() {
        for (IFadeCallbackReceiver* receiver : receivers())
            if (T* found = dynamic_cast<T*>(receiver))
                return found;
        return nullptr;
    }

private:
    struct Job {
        engine::Delegate<> callback;
        engine::RoutineHandle routine;
    };

    static std::vector<IFadeCallbackReceiver*>& receivers();
    static void tellReceivers(void (IFadeCallbackReceiver::*tell)());
    static void CallEventBeganToGetDark() { tellReceivers(&IFadeCallbackReceiver::OnScreenBeganToGetDark); }
    static void CallEventBecameFullyVisible() { tellReceivers(&IFadeCallbackReceiver::OnScreenBecameFullyVisible); }
    static void setLoadingVisible(bool visible);
    /// The agent, with no fade running; null without the prefab.
    static ServiceFade* idleCover();
    static void skipFade(float target, const engine::Delegate<>& callback);

    void onAgentCreate() override;
    void onDestroy() override;

    void prepareFade(float target, engine::Color color);
    void prepareWipe(float target);
    engine::RoutineHandle startJob(engine::Routine routine, engine::Delegate<> callback);
    void FinishJob();
    engine::Routine FadeJob(float target, float duration);
    engine::Routine FadeJobFillAmount(float target, float duration, bool visible_loading_ui);
    void endFade(float target);

    engine::Ref<engine::CanvasGroup> fade_group;
    std::vector<engine::Ref<engine::Object>> children;
    engine::Ref<engine::Graphic> background;
    engine::Ref<engine::SpriteImage> imageFillAmount; ///< May be missing.
    engine::Color default_color;
    std::shared_ptr<Job> fadeJob; ///< The running fade of either kind.
};

class SplashMovie {
public:
    /// An entry point, before the first scene. There is no video player, so a splash video is skipped.
    static void Play();
};

} // namespace qtx
