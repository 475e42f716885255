#pragma once

#include "engine/ui/rect_transform.hpp"

namespace engine {

/// What something asks for along one axis, in canvas units. Axis 0 is the width, 1 the height.
struct SizeRequest {
    float min = 0;
    float preferred = 0;
    float flexible = 0; ///< Its weight when spare room is shared out.
    bool rigid = false; ///< It refuses spare room, even in a group that expands its children.
};

/// A component that knows what size its object should be.
class SizeSource {
public:
    /// Widths are settled before heights are asked for.
    virtual SizeRequest requestedSize(int axis) = 0;

protected:
    ~SizeSource() = default;
};

/// A component that sets sizes or positions. Its public fields are read at the next layout: to change one of something
/// that has been laid out already, call `invalidate` afterwards.
class LayoutController : public UiElement {
public:
    void invalidate();

private:
    friend class Layout;

    void onEnable() override { invalidate(); }
    void onDisable() override { invalidate(); }

    virtual void fitSelf(int /*axis*/) {}
    virtual void arrangeChildren(int /*axis*/) {}
};

/// Overrides what its object asks of a layout group or size fitter. A negative value overrides nothing.
class LayoutElement final : public LayoutController {
public:
    Vec2 min{-1};
    Vec2 preferred{-1};
    Vec2 flexible{-1};    ///< 0 makes it rigid.
    bool ignored = false; ///< The group leaves the object alone.
};

/// Makes its rectangle as large as its content asks, unless a layout group sizes it.
class SizeFitter final : public LayoutController {
public:
    bool fitsWidth;
    bool fitsHeight;

    explicit SizeFitter(bool fitsWidth = true, bool fitsHeight = true) : fitsWidth(fitsWidth), fitsHeight(fitsHeight) {}

private:
    void fitSelf(int axis) override;
};

/// Keeps the shape of its rectangle.
class AspectFitter final : public LayoutController {
public:
    enum class Mode { HeightFromWidth, WidthFromHeight, FitInParent, CoverParent };

    Mode mode;
    float aspect; ///< Width over height.

    explicit AspectFitter(Mode mode = Mode::FitInParent, float aspect = 1) : mode(mode), aspect(aspect) {}

private:
    void fitSelf(int axis) override;
};

/// Runs the layout controllers: once a frame for whatever has changed, or on demand.
class Layout {
public:
    /// Lays out the rectangle and all that is active below it, inside the call.
    static void rebuildNow(RectTransform& root);
    /// What the rectangle asks for, or its size, has changed.
    static void invalidate(RectTransform& rect);
    static void noteChildrenChanged(RectTransform& parent);
    /// Rebuilds all that was invalidated.
    static void flush();

    static SizeRequest measure(const RectTransform& rect, int axis);
    /// Lets the rectangle's own fitters size it.
    static void fit(RectTransform& rect, int axis);

private:
    static void arrange(RectTransform& rect, int axis);
};

} // namespace engine
