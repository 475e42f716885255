#pragma once

#include "engine/ui/controls/control.hpp"

namespace engine {

/// The way in which a value grows.
enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// The base of controls with a handle that the player drags along a track.
class TrackControl : public Control, public DragHandler {
public:
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> handle; ///< Its anchors travel across its parent.

protected:
    void onEnable() override;
    void onStart() override;

    /// Anchors `part` between two shares of the track.
    void span(RectTransform& part, float from, float to) const;

private:
    void onPointerDown(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override;
    bool waitsForDragThreshold() const override { return false; }

    /// What the moving part is anchored in.
    const RectTransform& track() const;
    virtual const RectTransform* movingPart() const { return handle.get(); }
    /// Where the middle of the handle is, as a share of the track.
    virtual float handleShare() const = 0;
    virtual void moveHandleTo(float share) = 0;
    virtual void showValue() = 0;

    int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    bool isReversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    std::optional<float> shareAt(Vec2 screenPoint) const;

    float grabOffset_ = 0; ///< From the middle of the handle to where it is held, as a share of the track.
};

class Slider : public TrackControl {
public:
    Event<float> changed;
    Ref<RectTransform> fill; ///< Stretched across its parent up to the value; a filled image is filled instead.

    float value() const { return value_; }
    void setValue(float value);
    void setValueSilently(float value) { store(value); }
    /// The value as 0..1.
    float normalizedValue() const { return inverseLerp(min_, max_, value_); }
    void setNormalizedValue(float share) { setValue(lerp(min_, max_, share)); }

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setRange(float min, float max);
    void setWholeNumbers(bool whole);

private:
    const RectTransform* movingPart() const override { return handle ? handle.get() : fill.get(); }
    float handleShare() const override { return normalizedValue(); }
    void moveHandleTo(float share) override { setNormalizedValue(share); }
    void showValue() override;
    bool store(float value);

    float value_ = 0;
    float min_ = 0;
    float max_ = 1;
    bool wholeNumbers_ = false;
};

/// A handle as long as the share of something that is in view.
class Scrollbar : public TrackControl {
public:
    Event<float> changed;

    /// 0..1.
    float value() const { return value_; }
    void setValue(float value);
    /// Sets the value and the handle's share of the track, silently.
    void show(float value, float handleLength);

private:
    float handleShare() const override { return lerp(length_ / 2, 1 - length_ / 2, value_); }
    void moveHandleTo(float share) override { setValue(inverseLerp(length_ / 2, 1 - length_ / 2, share)); }
    void showValue() override;

    float value_ = 0;
    float length_ = 0.2f;
};

} // namespace engine
