#pragma once

#include "engine/core/object.hpp"
#include "engine/math/geometry.hpp"

#include <array>

namespace engine {

class Canvas;

/// Nine places in a rectangle, row by row from the top.
enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// The place as a share of the rectangle: (0, 0) is the bottom left and (1, 1) the top right.
constexpr Vec2 toShare(Anchor anchor) {
    const int index = static_cast<int>(anchor);
    return {index % 3 * 0.5f, 1 - index / 3 * 0.5f};
}

/// Distances inwards from the four edges.
struct Insets {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    constexpr Insets() = default;
    constexpr Insets(float all) : Insets(all, all) {}
    constexpr Insets(float sides, float ends) : Insets(sides, sides, ends, ends) {}
    constexpr Insets(float left, float right, float top, float bottom)
        : left(left), right(right), top(top), bottom(bottom) {}

    constexpr Vec2 low() const { return {left, bottom}; }
    constexpr Vec2 high() const { return {right, top}; }
    constexpr Vec2 total() const { return {left + right, top + bottom}; }
    Rect shrink(const Rect& rect) const { return {rect.min + low(), rect.max - high()}; }
};

/// A rectangle that hangs between two anchors in its parent's rectangle. The object's `Transform` sits at the pivot, so
/// scale, rotation and world position work as for any object, and moving the transform moves the rectangle. Under an
/// overlay canvas world units are screen pixels. A new one is centred, 100 x 100.
class RectTransform final : public Component {
public:
    Event<> resized; ///< `bounds` has changed.

    /// A new last child of `parent` with a rectangle.
    static RectTransform& create(Object& parent, std::string name);

    // Anchors and pivot are shares: of the parent's rectangle, and of this one.
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    void setAnchors(Vec2 min, Vec2 max);
    void setAnchorMin(Vec2 min) { setAnchors(min, anchorMax_); }
    void setAnchorMax(Vec2 max) { setAnchors(anchorMin_, max); }
    void setPivot(Vec2 pivot);

    /// From the anchors to the pivot.
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 position);
    /// How much larger it is than the space between the anchors: its size, if they are together.
    Vec2 sizeOffset() const { return sizeOffset_; }
    void setSizeOffset(Vec2 offset);

    // From each anchor to its corner of the rectangle.
    Vec2 offsetMin() const { return anchoredPosition() - sizeOffset_ * pivot_; }
    Vec2 offsetMax() const { return offsetMin() + sizeOffset_; }
    void setOffsets(Vec2 min, Vec2 max);

    Vec2 size() const { return bounds_.size(); }
    /// Whatever the anchors are.
    void setSize(Vec2 size);
    /// Axis 0 is the width, 1 the height.
    void setSize(int axis, float size);

    /// Puts its own `anchor` point at `offset` from the same point of the parent.
    RectTransform& place(Anchor anchor, Vec2 offset, Vec2 size);
    /// Fills the parent but for the margins.
    RectTransform& stretch(Insets margins = {});
    /// Fills the part of the parent between two shares but for the margins.
    RectTransform& stretch(Vec2 min, Vec2 max, Insets margins = {});

    /// In its own space, where the pivot is the origin.
    const Rect& bounds() const { return bounds_; }
    /// Bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> worldCorners() const;
    /// The upright rectangle round it, in the space of `other` or of the world.
    Rect boundsIn(const Transform* other) const;

    /// The point of its own plane that is seen at a pixel; nothing if it is seen edge on or from no camera.
    std::optional<Vec2> screenToLocal(Vec2 screenPoint) const;
    Vec2 localToScreen(Vec2 point) const;
    bool containsScreenPoint(Vec2 screenPoint) const;
    /// Where a line in the world meets its plane, in its own space.
    std::optional<Vec2> crossingWith(const Ray& line) const;

    RectTransform* parent() const;
    /// The outermost canvas at or above it.
    Canvas* rootCanvas() const;

private:
    int priority() const override { return enginePriority - 1; }
    void onEnable() override;
    void onDisable() override;
    void onParentChanged() override;
    void onChildrenChanged() override;

    Vec2 anchorPointIn(const Rect& parentBounds) const;
    Rect parentBounds() const;
    bool wasMovedByTransform() const { return Vec2(transform().localPosition()) != writtenPosition_; }
    void adoptTransform();
    void apply();
    void announceResize();
    void notePlaceInTreeChanged();

    Vec2 anchorMin_{0.5f};
    Vec2 anchorMax_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 position_;
    Vec2 sizeOffset_{100};
    Rect bounds_{Vec2(-50), Vec2(50)};
    Vec2 anchorPoint_;            ///< What `position_` is measured from, in the parent's space.
    Vec2 writtenPosition_;        ///< The local position last given to the transform.
    InstanceId anchorParent_ = 0; ///< The parent that `anchorPoint_` was worked out in.
};

/// The base of the interface's components: it gives its object a rectangle if there is none.
class UiElement : public Component {
public:
    RectTransform& rect() const;

protected:
    int priority() const override { return enginePriority; }

private:
    friend class RectTransform;

    /// Also while it is not running.
    virtual void onResized() {}

    mutable Ref<RectTransform> rect_;
};

} // namespace engine
