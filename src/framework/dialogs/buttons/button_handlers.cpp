/*
 * Connects a handler component to the button or toggle on its object at creation, so that a click
 * or change reaches the derived class's override, and prepares the rect for animation.
 */
#include "framework/dialogs/buttons/button_handlers.hpp"

#include "engine/animation/animator.hpp"
#include "framework/dialogs/screen/rect_transform_utils.hpp"

namespace qtx {

using namespace engine;

namespace {

void prepareForAnimation(RectTransform& rect, bool centerPivot) {
    // The animator is optional. On unscaled time it keeps running while the game's time scale is
    // 0.
    if (Animator* animator = rect.object().get<Animator>())
        animator->unscaledTime = true;
    if (centerPivot)
        RectTransformUtils::CenterPivot(rect);
}

} // namespace

void ButtonClickHandler::onCreate() {
    button = object().require<Button>();
    rectTransform = button->rect();
    button->clicked.add(this, &ButtonClickHandler::OnButtonClick);
    prepareForAnimation(*rectTransform, center_pivot);
}

void ToggleButton::onCreate() {
    toggle = object().require<Toggle>();
    rectTransform = toggle->rect();
    toggle->changed.add(this, &ToggleButton::OnValueChanged);
    prepareForAnimation(*rectTransform, center_pivot);
}

} // namespace qtx
