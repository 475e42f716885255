/*
 * Creates and places the objects behind the handles. A new widget comes from `child`, which leaves
 * its size to the parent's layout group if there is one and otherwise adds a `SizeFitter`. The
 * sizing calls then write to the `LayoutElement`, which both the layout groups and `fitToContent`
 * go by, and keep the fitter in step, so that it does not undo a length or a stretch. The
 * functions for screens and prefabs give the first handle from which the others are made.
 */
#include "content/screens/widget_parts.hpp"

namespace content {

using namespace engine;

namespace {

bool isArranged(const Object& object) {
    return object.parent() && object.parent()->get<LayoutGroup>();
}

// Searches depth first, so among equal names one nested in an earlier child wins over a later
// direct child. The object itself is not tested.
Object* findBelow(const Object& object, std::string_view name) {
    for (Transform* child : object.transform().children())
        if (Object* found = child->object().name == name ? &child->object() : findBelow(child->object(), name))
            return found;
    return nullptr;
}

/// Outside a row or column a widget sizes itself, along the axes that it was given no length for.
void fitToContent(const WidgetBase& widget) {
    // A negative minimum means that no length was given. After `width(480)` the minimum is 480 and
    // the weight 0, so the width stays and only the height follows the content.
    const Vec2 fixed = layoutElementOf(widget).min;
    const bool hasWidth = fixed.x >= 0 && layoutElementOf(widget).flexible.x == 0;
    const bool hasHeight = fixed.y >= 0 && layoutElementOf(widget).flexible.y == 0;
    SizeFitter& fitter = widget.object().getOrAdd<SizeFitter>();
    fitter.fitsWidth = !hasWidth;
    fitter.fitsHeight = !hasHeight;
    fitter.setEnabled(true);
}

} // namespace

Box screen(Object& root, int sortOrder) {
    root.add<Canvas>().setSortOrder(sortOrder);
    root.add<CanvasScaler>(Theme::referenceSize);
    const Box safe = inside(root).box("Safe area");
    safe.add<SafeArea>();
    return safe;
}

Box screen(std::string name, int sortOrder) {
    return screen(Object::create(std::move(name)), sortOrder);
}

Box worldScreen(Object& root, Vec2 size, float metresPerUnit) {
    root.add<Canvas>(Canvas::Space::World).rect().setSizeOffset(size);
    // At 0.01 metres per unit, 480 units become 4.8 metres.
    root.transform().setLocalScale(Vec3(metresPerUnit));
    return inside(root);
}

Box inside(Object& object) {
    return object.getOrAdd<RectTransform>();
}

WidgetBase becoming(Object& object) {
    WidgetBase widget(object, object);
    // The mark stays with this handle: a widget built through it gets a fresh handle without the
    // mark, whose calls add children as usual.
    widget.buildsInPlace_ = true;
    return widget;
}

LayoutElement& layoutElementOf(const WidgetBase& widget) {
    return widget.object().getOrAdd<LayoutElement>();
}

void preferSize(const WidgetBase& widget, Vec2 size) {
    layoutElementOf(widget).preferred = size;
    // The height is a minimum too, so a crowded column cannot squeeze the widget; the width may
    // still shrink.
    layoutElementOf(widget).min.y = size.y;
}

LineLayout& lineUp(Object& object, int axis, float spacing, Insets padding) {
    LineLayout& line =
        axis == 0 ? static_cast<LineLayout&>(object.add<HorizontalLayout>()) : object.add<VerticalLayout>();
    line.spacing = spacing;
    line.padding = padding;
    line.alignment = axis == 0 ? Anchor::Left : Anchor::Top;
    line.expandsWidth = axis == 1;
    line.expandsHeight = false;
    return line;
}

Box WidgetBase::child(std::string name) const {
    // In place, the name is dropped and the object keeps its own.
    const Box made = buildsInPlace_ ? inside(*object_) : RectTransform::create(*inside_, std::move(name));
    if (!isArranged(made.object()))
        fitToContent(made);
    return made;
}

Object& WidgetBase::findPart(std::string_view name) const {
    Object* found = findBelow(*object_, name);
    if (!found)
        throw std::logic_error(fmt::format("\"{}\" has no part \"{}\"", object_->name, name));
    return *found;
}

Widget<Text> WidgetBase::caption() const {
    return part<Text>("Label");
}

void WidgetBase::placeAt(Anchor anchor, Vec2 offset) const {
    layoutElementOf(*this).ignored = true;
    // An axis without a preferred length is negative and starts at 0; the fitter then sizes it.
    rect().place(anchor, offset, glm::max(layoutElementOf(*this).preferred, 0.f));
    fitToContent(*this);
}

void WidgetBase::stretch(Vec2 min, Vec2 max, Insets margins) const {
    layoutElementOf(*this).ignored = true;
    // A running fitter would override the size that the anchors give. `placeAt` turns it on again.
    if (SizeFitter* fitter = object_->get<SizeFitter>())
        fitter->setEnabled(false);
    rect().stretch(min, max, margins);
}

void WidgetBase::setLength(int axis, float length) const {
    LayoutElement& element = layoutElementOf(*this);
    element.min[axis] = element.preferred[axis] = length;
    element.flexible[axis] = 0;
    if (SizeFitter* fitter = object_->get<SizeFitter>())
        (axis == 0 ? fitter->fitsWidth : fitter->fitsHeight) = false;
    // Under stretched anchors the length would last only until the parent's next resize.
    Vec2 min = rect().anchorMin();
    Vec2 max = rect().anchorMax();
    // Both anchors meet at the pivot's share between them: 0 and 1 with a pivot of 0.5 become 0.5
    // twice.
    min[axis] = max[axis] = lerp(min[axis], max[axis], rect().pivot()[axis]);
    rect().setAnchors(min, max);
    rect().setSize(axis, length);
}

void WidgetBase::setWeight(int axis, float weight) const {
    LayoutElement& element = layoutElementOf(*this);
    element.flexible[axis] = weight;
    // With no length of their own, growing siblings divide the room by weight alone: weights 1 and
    // 2 split 300 into 100 and 200. Across the line, as in `tall`, the lengths are kept.
    if (axis == parentAxis())
        element.min[axis] = element.preferred[axis] = 0;
}

void WidgetBase::setAlignment(Anchor alignment) const {
    if (Text* own = object_->get<Text>())
        own->setAlignment(alignment);
    else
        group().alignment = alignment;
}

int WidgetBase::parentAxis() const {
    // Anything but a column counts as horizontal, a missing parent included.
    return object_->parent() && object_->parent()->get<VerticalLayout>() ? 1 : 0;
}

} // namespace content
