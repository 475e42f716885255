/*
 * Takes the panel from request to screen: ShowPannel records the wish, then either switches at
 * once or scales the body in a routine. The body is activated before it grows and deactivated only
 * after it has shrunk, and it joins and leaves the view stack at those same points. The stack may
 * answer through OnVisibilityChanged while the panel is still joining, so the state is checked
 * again afterwards.
 */
#include "framework/dialogs/panels/dialogue_panel.hpp"

#include "engine/core/time.hpp"
#include "framework/scene_flow/do_smooth_instruction.hpp"

namespace qtx {

using namespace engine;

void DialoguePanel::onEnable() {
    blocker_handler->click.add(this, &DialoguePanel::BlockerClick);
}

void DialoguePanel::onDisable() {
    if (blocker_handler)
        blocker_handler->click.remove(this, &DialoguePanel::BlockerClick);
    DestroyLink();
}

void DialoguePanel::ShowPannel(bool show, bool use_tween) {
    pannelVisible = show;
    timeAllowBlocker = Time::unscaled() + anim_duration + Time::unscaledDelta();
    if (isDestroyed())
        return;
    // Otherwise a hide overtaken by a show could still run to its end and deactivate the panel.
    showRoutine.stop();
    if (!use_tween) {
        NoTweenAction(show);
    } else if (!show) {
        TweenAnimation(false, {this, &DialoguePanel::DeactivateView});
    } else {
        ActivateView();
        // The stack may have closed the panel during ActivateView; growing it now would work
        // against the hide just started.
        if (pannelVisible)
            TweenAnimation(true, {});
    }
}

void DialoguePanel::TweenAnimation(bool show, Delegate<> complete) {
    if (isDestroyed()) {
        complete();
        return;
    }
    const Delegate<Vec3> setScale(&*pannel, &Transform::setLocalScale);
    // It starts from the present scale, so a panel reversed at 0.4 carries on from there without a
    // jump.
    showRoutine = startRoutine(DoSmoothInstruction(pannel->localScale(), Vec3(show ? 1 : 0), anim_duration, setScale)
                                   .SetUnscaleTime(true)
                                   .OnComplete(std::move(complete))
                                   .run());
}

void DialoguePanel::NoTweenAction(bool show) {
    pannel->setLocalScale(Vec3(show ? 1 : 0));
    if (show)
        ActivateView();
    else
        DeactivateView();
}

void DialoguePanel::ActivateView() {
    const bool wasWanted = pannelVisible;
    CreateLink();
    // Joining the stack beneath a higher view closes or covers the panel at once.
    if (pannelVisible == wasWanted && !covered_)
        ActivatePanelObjects(true);
}

void DialoguePanel::DeactivateView() {
    DestroyLink();
    ActivatePanelObjects(false);
}

void DialoguePanel::ActivatePanelObjects(bool active) {
    pannel->object().setActive(active);
    blocker->setActive(active);
    OnVisibleChanged.raise(active);
}

void DialoguePanel::OnVisibilityChanged(bool visible) {
    covered_ = !visible;
    if (!disable_on_overlap_view)
        ActivatePanelObjects(visible);
    else if (!visible)
        ShowPannel(false, true);
}

void DialoguePanel::BlockerClick(const PointerEvent&) {
    if (timeAllowBlocker < Time::unscaled())
        OnBlockerClick();
}

void DialoguePanel::CreateLink() {
    if (contains_external_links)
        OrderedViewsManager::AddView(this, order_of_view);
}

void DialoguePanel::DestroyLink() {
    // Outside the stack no word comes that the cover is gone, and a stale flag would keep the next
    // ActivateView from showing anything.
    covered_ = false;
    if (contains_external_links)
        OrderedViewsManager::RemoveView(this);
}

} // namespace qtx
