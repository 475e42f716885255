#pragma once

#include "engine/core/ref.hpp"

namespace qtx {

/// Something on screen that gives way to views of a higher order.
class IOrderedView {
public:
    virtual void OnVisibilityChanged(bool visible) = 0;

protected:
    ~IOrderedView() = default;
};

/// A checked handle to a view, which must be a component or otherwise `Tracked`.
class OrderedViewRef {
public:
    OrderedViewRef(std::nullptr_t) {}
    template <class View>
    OrderedViewRef(View* view) : view_(view), life_(view) {}

    /// Null once the view is destroyed.
    IOrderedView* get() const { return life_ ? view_ : nullptr; }

private:
    IOrderedView* view_ = nullptr;
    engine::Ref<const engine::Tracked> life_;
};

/// The stack of overlapping views: dialogs, warnings, the banner. Only those that share the highest order are visible,
/// and none is under a fullscreen ad. A view that throws, or is destroyed without being removed, is logged and dropped.
/// Views may come and go from inside `OnVisibilityChanged`.
class OrderedViewsManager {
public:
    static constexpr int onTop = 0; ///< As an order: above all the others.

    /// Moves a view that is in the stack already. One that lands below the top is told at once that it is hidden.
    static void AddView(OrderedViewRef view, int order);
    /// The view itself is told nothing.
    static void RemoveView(OrderedViewRef view);

    static void SetVisibility(bool visible);
    static void OnFullscreenAdVisibilityChanged(bool adVisible) { SetVisibility(!adVisible); }
    static bool IsVisibilityAny();
    /// The order that `onTop` stands for now.
    static int GetNextOrder();
    /// Tells every view whose visibility has changed, from the top down.
    static void Refresh();
};

} // namespace qtx
