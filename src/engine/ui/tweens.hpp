/*
 * Binds accessor pairs of interface components to property tweens, one small function for each
 * property. The tween is given the setter rather than the field, so whatever the setter does on a
 * change is not bypassed.
 */
#pragma once

#include "engine/ui/canvas.hpp"
#include "engine/ui/graphics/sprite_image.hpp"

namespace engine {

// Tweens of interface properties. The component is the target.

inline Tween tweenColor(Graphic& graphic, Color color, float duration) {
    return Tween::property(graphic, &Graphic::color, &Graphic::setColor, color, duration);
}

inline Tween tweenAlpha(Graphic& graphic, float alpha, float duration) {
    return Tween::property(graphic, &Graphic::alpha, &Graphic::setAlpha, alpha, duration);
}

// The type of the first argument picks between this and the graphic's version: here the group's
// own alpha moves, not that of a single graphic.
inline Tween tweenAlpha(CanvasGroup& group, float alpha, float duration) {
    return Tween::property(group, &CanvasGroup::alpha, &CanvasGroup::setAlpha, alpha, duration);
}

inline Tween tweenFill(SpriteImage& image, float amount, float duration) {
    return Tween::property(image, &SpriteImage::fillAmount, &SpriteImage::setFillAmount, amount, duration);
}

// Takes the transform itself, because the position belongs to it and not to the graphic.
inline Tween tweenAnchoredPosition(RectTransform& rect, Vec2 position, float duration) {
    return Tween::property(rect, &RectTransform::anchoredPosition, &RectTransform::setAnchoredPosition, position,
                           duration);
}

inline Tween tweenSizeOffset(RectTransform& rect, Vec2 offset, float duration) {
    return Tween::property(rect, &RectTransform::sizeOffset, &RectTransform::setSizeOffset, offset, duration);
}

} // namespace engine
