#pragma once

#include "engine/ui/controls/slider.hpp"

namespace engine {

/// Moves its content behind a viewport by drags and the wheel, on unscaled time. A `Mask` does the hiding.
class ScrollView : public UiElement, public PressHandler, public DragHandler, public ScrollHandler {
public:
    Event<Vec2> scrolled; ///< With the normalized position, in each frame in which that has changed.

    Ref<RectTransform> content;
    Ref<RectTransform> viewport; ///< Its own rectangle if empty.
    bool horizontal = true;
    bool vertical = true;
    bool elastic = true;             ///< The content can be pulled past its ends, and springs back.
    float speedKept = 0.135f;        ///< The share of a fling's speed that is left after a second; 0 for no flings.
    float wheelStep = 60;            ///< Units per notch.
    bool hidesIdleScrollbars = true; ///< A scrollbar is deactivated while all the content fits.
    Vec2 velocity;                   ///< Units per second.

    /// Axis 0 is horizontal. A vertical bar should run from bottom to top.
    void setScrollbar(int axis, Scrollbar& scrollbar);

    /// (0, 0) shows the content's bottom left and (1, 1) its top right. Content that fits reads as left and top.
    Vec2 normalizedPosition() const;
    void setHorizontalPosition(float position) { setPosition(0, position); }
    void setVerticalPosition(float position) { setPosition(1, position); }
    /// Scrolls no further than is needed to bring something inside the content into view.
    void reveal(const RectTransform& item);
    bool isDragging() const { return dragger_.has_value(); }

private:
    void onDisable() override;
    void onLateUpdate() override;
    void onPointerDown(const PointerEvent&) override { velocity = {}; }
    void onBeginDrag(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override;
    void onEndDrag(const PointerEvent& event) override;
    void onScroll(const PointerEvent& event) override;

    const RectTransform& view() const { return viewport ? *viewport : rect(); }
    Vec2 freeAxes() const { return {horizontal, vertical}; }
    Rect contentBounds() const;
    Vec2 overshoot(Vec2 shift = {}) const;
    void shiftContent(Vec2 shift);
    void shiftWithinEnds(Vec2 shift);
    void setPosition(int axis, float position);
    void coast(float dt);
    void announce();

    std::array<Ref<Scrollbar>, 2> scrollbars_;
    std::optional<int> dragger_; ///< The pointer that holds the content.
    Vec2 grabPoint_;             ///< Where the drag began, in the viewport.
    Vec2 grabPosition_;          ///< The content's anchored position then.
    Vec2 lastPosition_;
    Rect shownContent_; ///< What was last announced, with `shownView_`.
    Rect shownView_;
};

} // namespace engine
