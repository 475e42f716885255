/*
 * Turns pointer positions on a track into values, and values back into anchors. A press or drag
 * becomes a share of the track, which moveHandleTo passes to the derived control; that limits and
 * stores it, then moves the handle through showValue before raising `changed`. The same showValue
 * runs on enabling and starting, so fields set beforehand reach the screen.
 */
#include "engine/ui/controls/slider.hpp"

#include "engine/ui/graphics/sprite_image.hpp"

namespace engine {

void TrackControl::onEnable() {
    Control::onEnable();
    showValue();
}

void TrackControl::onStart() {
    Control::onStart();
    showValue();
}

void TrackControl::span(RectTransform& part, float from, float to) const {
    Vec2 min = part.anchorMin();
    Vec2 max = part.anchorMax();
    // A reversed direction mirrors the ends and swaps them, so 0 to 0.3 becomes 0.7 to 1 and min
    // stays below max.
    min[axis()] = isReversed() ? 1 - to : from;
    max[axis()] = isReversed() ? 1 - from : to;
    part.setAnchors(min, max);
}

const RectTransform& TrackControl::track() const {
    const RectTransform* part = movingPart();
    return part && part->parent() ? *part->parent() : rect();
}

std::optional<float> TrackControl::shareAt(Vec2 screenPoint) const {
    const std::optional<Vec2> local = track().screenToLocal(screenPoint);
    const Rect& bounds = track().bounds();
    if (!local || bounds.size()[axis()] <= 0)
        return std::nullopt;
    const float share = (*local - bounds.min)[axis()] / bounds.size()[axis()];
    return isReversed() ? 1 - share : share;
}

void TrackControl::onPointerDown(const PointerEvent& event) {
    Control::onPointerDown(event);
    const std::optional<float> share = shareAt(event.position);
    const bool onHandle = share && handle && handle->containsScreenPoint(event.position);
    // Held at 0.55 with its middle at 0.5, the handle keeps an offset of 0.05 and does not jump; a
    // press beside it centres it there.
    grabOffset_ = onHandle ? *share - handleShare() : 0;
    if (!onHandle)
        onDrag(event);
}

void TrackControl::onDrag(const PointerEvent& event) {
    if (const std::optional<float> share = shareAt(event.position); share && isInteractable())
        moveHandleTo(*share - grabOffset_);
}

void Slider::setValue(float value) {
    if (store(value))
        changed.raise(value_);
}

void Slider::setRange(float min, float max) {
    min_ = min;
    max_ = max;
    // Needed even if the value stays the same: store then returns early, yet the value's share of
    // the new range may differ.
    showValue();
    setValue(value_);
}

void Slider::setWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    setValue(value_);
}

bool Slider::store(float value) {
    value = clamp(wholeNumbers_ ? std::nearbyint(value) : value, min_, max_);
    // NaN is tested first, so the old value survives it.
    if (std::isnan(value) || std::exchange(value_, value) == value)
        return false;
    showValue();
    return true;
}

void Slider::showValue() {
    const float share = normalizedValue();
    if (handle)
        span(*handle, share, share);
    if (!fill)
        return;
    if (SpriteImage* image = fill->object().get<SpriteImage>(); image && image->fillMethod() != FillMethod::None)
        image->setFillAmount(share);
    else
        span(*fill, 0, share);
}

void Scrollbar::setValue(float value) {
    const float before = value_;
    show(value, length_);
    if (value_ != before)
        changed.raise(value_);
}

void Scrollbar::show(float value, float handleLength) {
    value_ = clamp01(value);
    length_ = clamp01(handleLength);
    showValue();
}

void Scrollbar::showValue() {
    // With length 0.2, value 0 puts the middle at 0.1, so the handle spans 0 to 0.2.
    if (handle)
        span(*handle, handleShare() - length_ / 2, handleShare() + length_ / 2);
}

} // namespace engine
