/*
 * Tracks hovering and presses from pointer events and shows the result as a tint. Pointer handlers
 * fade to the new look, while enabling and disabling switch to it at once.
 */
#include "engine/ui/controls/control.hpp"

#include "engine/ui/canvas.hpp"

namespace engine {

bool Control::isInteractable() const {
    // One enabled group that is not interactable, here or on any ancestor, locks the control.
    for (const Object* above = &object(); above && interactable_; above = above->parent())
        if (const CanvasGroup* group = above->get<CanvasGroup>();
            group && group->isEnabled() && !group->isInteractable())
            return false;
    return interactable_;
}

void Control::setInteractable(bool interactable) {
    if (std::exchange(interactable_, interactable) != interactable)
        refreshLook();
}

void Control::onEnable() {
    showState(0);
}

void Control::onDisable() {
    hovered_ = false;
    presses_ = 0;
    showState(0);
}

void Control::onPointerDown(const PointerEvent&) {
    ++presses_;
    refreshLook();
}

void Control::onPointerUp(const PointerEvent&) {
    // With two pointers down, one release leaves the control pressed. The floor of 0 absorbs a
    // release whose press onDisable() has already cleared.
    presses_ = std::max(presses_ - 1, 0);
    refreshLook();
}

void Control::onPointerEnter(const PointerEvent&) {
    hovered_ = true;
    refreshLook();
}

void Control::onPointerExit(const PointerEvent&) {
    hovered_ = false;
    refreshLook();
}

void Control::showState(float fadeTime) {
    const bool usable = isInteractable();
    // Disabled wins over pressed, and pressed over hovered.
    const Color tint = !usable ? tints.disabled : isPressed() ? tints.pressed : hovered_ ? tints.hovered : tints.normal;
    if (Graphic* target = targetGraphic ? targetGraphic.get() : object().get<Graphic>())
        target->fadeTint(tint, fadeTime);
    for (const Ref<Graphic>& graphic : dimmedGraphics)
        if (graphic)
            graphic->fadeTint(usable ? Color::white : tints.disabled, fadeTime);
}

} // namespace engine
