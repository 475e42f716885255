/*
 * Lays out rectangles whose content or size has changed, settling the widths of a whole tree
 * before its heights. A change climbs through the unbroken run of parents with enabled groups to
 * the topmost, which waits in LayoutQueue until flush rebuilds it. A rebuild walks from the root
 * down: a rectangle first sizes itself, then its controllers place its children, then the children
 * do the same. Fitters and groups join that walk through fitSelf and arrangeChildren.
 */
#include "engine/ui/layout/layout.hpp"

#include "engine/core/system.hpp"
#include "engine/ui/layout/layout_group.hpp"

namespace engine {
namespace {

struct LayoutQueue : System {
    std::vector<Ref<RectTransform>> roots;
    const RectTransform* rebuilding = nullptr;
};

template <class T>
void forEachEnabled(const Object& object, auto&& action) {
    // Counting by index keeps the walk valid if an action adds a component and the list moves in
    // memory.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component* component = object.components()[i].get();
        if (T* match = dynamic_cast<T*>(component); match && component->isEnabled())
            action(*match);
    }
}

bool hasGroup(const RectTransform& rect) {
    const LayoutGroup* group = rect.object().get<LayoutGroup>();
    return group && group->isEnabled();
}

// A fitter gives way on an axis that the parent's group controls; otherwise the two would
// overwrite each other's size.
bool isSizedByParent(const RectTransform& rect, int axis) {
    const RectTransform* parent = rect.parent();
    return parent && hasGroup(*parent) && parent->object().get<LayoutGroup>()->controls(axis) &&
           LayoutGroup::arranges(rect.object());
}

void replaceIfSet(float& value, float wanted) {
    if (wanted >= 0)
        value = wanted;
}

} // namespace

void LayoutController::invalidate() {
    Layout::invalidate(rect());
}

void SizeFitter::fitSelf(int axis) {
    if ((axis == 0 ? fitsWidth : fitsHeight) && !isSizedByParent(rect(), axis))
        rect().setSize(axis, Layout::measure(rect(), axis).preferred);
}

void AspectFitter::fitSelf(int /*axis*/) {
    if (!(aspect > 0))
        return;
    if (mode == Mode::HeightFromWidth) {
        rect().setSize(1, rect().size().x / aspect);
    } else if (mode == Mode::WidthFromHeight) {
        rect().setSize(0, rect().size().y * aspect);
    } else if (const RectTransform* parent = rect().parent()) {
        const Vec2 room = parent->size();
        // In a parent of 400 by 200 with aspect 1, fitting gives width 200 and margins (100, 0);
        // covering gives width 400 and margins (0, -100), so it reaches past the parent above and
        // below.
        const float width =
            mode == Mode::FitInParent ? std::min(room.x, room.y * aspect) : std::max(room.x, room.y * aspect);
        const Vec2 margin = (room - Vec2(width, width / aspect)) / 2.f;
        rect().stretch({margin.x, margin.y});
    }
}

void Layout::rebuildNow(RectTransform& root) {
    const RectTransform*& rebuilding = engineSystem<LayoutQueue>().rebuilding;
    const RectTransform* outer = std::exchange(rebuilding, &root);
    root.guard([&] {
        arrange(root, 0);
        arrange(root, 1);
    });
    rebuilding = outer;
}

void Layout::invalidate(RectTransform& rect) {
    LayoutQueue& queue = engineSystem<LayoutQueue>();
    // Changes under the root being rebuilt are not queued, as the rebuild itself sets sizes there.
    if (queue.rebuilding && rect.transform().isUnder(queue.rebuilding->transform()))
        return;
    RectTransform* root = &rect;
    for (RectTransform* above = root->parent(); above && hasGroup(*above); above = root->parent())
        root = above;
    if (root->object().get<LayoutController>() && std::ranges::find(queue.roots, root) == queue.roots.end())
        queue.roots.push_back(root);
}

void Layout::noteChildrenChanged(RectTransform& parent) {
    if (hasGroup(parent))
        invalidate(parent);
}

void Layout::flush() {
    // Taking the list out first makes roots that are invalidated during a rebuild wait for the
    // next flush, instead of growing the list being walked. Destroyed or inactive roots are
    // dropped.
    for (const Ref<RectTransform>& root : std::exchange(engineSystem<LayoutQueue>().roots, {}))
        if (root && root->object().isActiveInHierarchy())
            rebuildNow(*root);
}

SizeRequest Layout::measure(const RectTransform& rect, int axis) {
    SizeRequest request;
    // A group speaks for its object; the picture behind it has no say.
    if (hasGroup(rect)) {
        request = rect.object().get<LayoutGroup>()->requestedSize(axis);
    } else {
        // With several sources the last enabled one wins; elements then override it field by
        // field.
        forEachEnabled<SizeSource>(rect.object(), [&](SizeSource& source) { request = source.requestedSize(axis); });
    }
    forEachEnabled<LayoutElement>(rect.object(), [&](const LayoutElement& element) {
        replaceIfSet(request.min, element.min[axis]);
        replaceIfSet(request.preferred, element.preferred[axis]);
        replaceIfSet(request.flexible, element.flexible[axis]);
        request.rigid = element.flexible[axis] == 0;
    });
    // An element that sets only a minimum of 50 over a preferred 20 ends with both at 50.
    request.preferred = std::max(request.preferred, request.min);
    return request;
}

void Layout::fit(RectTransform& rect, int axis) {
    forEachEnabled<LayoutController>(rect.object(), [axis](LayoutController& fitter) { fitter.fitSelf(axis); });
}

void Layout::arrange(RectTransform& rect, int axis) {
    const float width = rect.size().x;
    fit(rect, axis);
    // The height pass can change the width, as an AspectFitter with WidthFromHeight does. The
    // widths below are then redone before the heights that may depend on them.
    if (axis == 1 && rect.size().x != width)
        arrange(rect, 0);
    forEachEnabled<LayoutController>(rect.object(), [axis](LayoutController& group) { group.arrangeChildren(axis); });
    for (int i = 0; i < rect.transform().childCount(); ++i) {
        const Object& child = rect.transform().child(i).object();
        if (RectTransform* childRect = child.isActive() ? child.get<RectTransform>() : nullptr)
            arrange(*childRect, axis);
    }
}

} // namespace engine
