/*
 * Keeps the views in one list sorted by falling order, and compares what each was last told with
 * what the front of the list demands. Adding and removing edit the list and then call Refresh,
 * which tells views one at a time until no node is out of date. Fullscreen ads act on the same
 * comparison through a single flag.
 */
#include "framework/dialogs/ordered_views_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/system.hpp"
#include "framework/ads/ads_interop.hpp"

#include <limits>

namespace qtx {

using namespace engine;

namespace {

struct ViewNode {
    OrderedViewRef weakVal;
    int order = 0;
    bool visible = false; ///< What the view was last told.
};

struct OrderedViews : System {
    std::vector<ViewNode> nodes; ///< The top first; among equal orders, the newest first.
    bool global_visible = !AdsInterop::isFullscreenAdVisible();

    OrderedViews() {
        AdsInterop::OnFullscreenAdVisibilityChanged.add(&OrderedViewsManager::OnFullscreenAdVisibilityChanged);
    }
};

OrderedViews& state() {
    return engineSystem<OrderedViews>();
}

std::vector<ViewNode>& nodes() {
    return state().nodes;
}

auto findNode(const IOrderedView* view) {
    return std::ranges::find(nodes(), view, [](const ViewNode& node) { return node.weakVal.get(); });
}

void dropLostViews() {
    std::erase_if(nodes(), [](const ViewNode& node) {
        if (node.weakVal.get())
            return false;
        Log::warning("Ordered Views: The view with order {} was removed from memory before `this.RemoveView()` was "
                     "called.\nPlease check if you forgot to call `this.RemoveView()` in the view's life cycle.",
                     node.order);
        return true;
    });
}

void drop(const IOrderedView* view) {
    if (const auto node = findNode(view); node != nodes().end())
        nodes().erase(node);
}

// The view is looked up again after a throw, because its callback may have changed the list.
void tell(IOrderedView& view, bool visible) {
    if (!tryLogged("Ordered View", [&] { view.OnVisibilityChanged(visible); }))
        drop(&view);
}

// With orders 5, 5 and 3 and no ad, both fives should be visible and the three hidden; under an ad
// all of them should be hidden.
bool isOutOfDate(const ViewNode& node) {
    return node.visible != (state().global_visible && node.order == nodes().front().order);
}

void insert(OrderedViewRef view, int order) {
    // A newcomer goes in front of its equals: a 5 added to 7, 5, 3 lands right after the 7.
    const auto below = std::ranges::find_if(nodes(), [order](const ViewNode& node) { return node.order <= order; });
    const bool isTop = below == nodes().begin();
    nodes().insert(below, {view, order});
    // A new node starts as not visible, so a lower one already looks settled to Refresh and has to
    // be told below.
    if (isTop)
        return;
    const IOrderedView& top = *nodes().front().weakVal.get();
    Log::info("Ordered Views: You added new View with low order and call hide.\nYour order: {} < top order: {} of {}",
              order, nodes().front().order, readableName(typeid(top)));
    tell(*view.get(), false);
}

} // namespace

void OrderedViewsManager::AddView(OrderedViewRef view, int order) {
    if (!view.get()) {
        Log::error("Ordered Views: You trying add is NULL");
        return;
    }
    dropLostViews();
    const auto own = findNode(view.get());
    const bool isListed = own != nodes().end();
    // With `onTop`, a listed view that already shares the highest order keeps its node. Otherwise
    // it is erased before the next order is worked out: in 7, 5 the 5 comes back as 8.
    if (!isListed || own->order != (order == onTop ? nodes().front().order : order)) {
        if (isListed)
            nodes().erase(own);
        insert(view, order == onTop ? GetNextOrder() : order);
    }
    Refresh();
}

void OrderedViewsManager::RemoveView(OrderedViewRef view) {
    if (!view.get()) {
        Log::error("Ordered Views: You trying remove is NULL view");
        return;
    }
    drop(view.get());
    Refresh();
}

void OrderedViewsManager::SetVisibility(bool visible) {
    if (std::exchange(state().global_visible, visible) != visible)
        Refresh();
}

bool OrderedViewsManager::IsVisibilityAny() {
    return state().global_visible && !nodes().empty();
}

int OrderedViewsManager::GetNextOrder() {
    // The cap keeps the addition from overflowing; once the front holds the largest int, newcomers
    // share that order.
    return nodes().empty() ? 1 : std::min(nodes().front().order, std::numeric_limits<int>::max() - 1) + 1;
}

void OrderedViewsManager::Refresh() {
    // A view that is told may change the stack, so the search starts afresh each time.
    while (true) {
        dropLostViews();
        const auto node = std::ranges::find_if(nodes(), isOutOfDate);
        if (node == nodes().end())
            return;
        // Recorded before the call, so that a Refresh from inside the callback does not tell the
        // view the same thing again.
        node->visible = !node->visible;
        tell(*node->weakVal.get(), node->visible);
    }
}

} // namespace qtx
