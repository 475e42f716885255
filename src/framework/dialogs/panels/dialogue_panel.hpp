#pragma once

#include "framework/dialogs/buttons/pointer_click_handler.hpp"
#include "framework/dialogs/ordered_views_manager.hpp"

namespace qtx {

/// A pop-up that scales in and out on unscaled time, and closes on a click outside it. It starts hidden. Its own object
/// stays active: the body and the blocker are below it.
class DialoguePanel : public engine::Component, public IOrderedView {
public:
    engine::Event<bool> OnVisibleChanged; ///< When the body and the blocker are switched on or off.

    engine::Ref<engine::Transform> pannel; ///< The body.
    engine::Ref<engine::Object> blocker;   ///< Fills the screen behind the body.
    float anim_duration = 0.2f;            ///< Unscaled seconds.
    bool contains_external_links = false;  ///< Makes it an ordered view while it is shown.
    bool disable_on_overlap_view = true;   ///< A view over it closes it; if false, only hides it meanwhile.
    int order_of_view = OrderedViewsManager::onTop;

    bool isVisible() const { return pannelVisible; }
    virtual void ShowPannel(bool show, bool use_tween);
    void TogglePannel() { ShowPannel(!pannelVisible, true); }
    void OpenSettingsPannel() { TogglePannel(); }
    void ActivateView();
    void DeactivateView();
    virtual void OnBlockerClick() { ShowPannel(false, true); }

    void OnVisibilityChanged(bool visible) override;

protected:
    void onCreate() override { blocker_handler = blocker->getOrAdd<PointerClickHandler>(); }
    void onStart() override { ShowPannel(false, false); }
    void onEnable() override;
    void onDisable() override;

    virtual void TweenAnimation(bool show, engine::Delegate<> complete);
    virtual void NoTweenAction(bool show);
    virtual void ActivatePanelObjects(bool active);

private:
    void BlockerClick(const engine::PointerEvent&);
    void CreateLink();
    void DestroyLink();

    bool pannelVisible = false;
    bool covered_ = false; ///< By a higher view or an ad.
    engine::Ref<PointerClickHandler> blocker_handler;
    double timeAllowBlocker = 0; ///< The unscaled time at which the animation is over.
    engine::RoutineHandle showRoutine;
};

class [[deprecated("Deprecated. Use DialoguePanel instead.")]] SettingsPanel : public DialoguePanel {
public:
    engine::Event<bool>& OnSettingsShown = OnVisibleChanged;
};

} // namespace qtx
