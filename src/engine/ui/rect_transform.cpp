/*
 * Turns anchors, pivot, position and size offset into a rectangle and keeps it in step with the
 * object's `Transform`, which other code may move directly. The setters change these values and
 * end in `apply`, which writes the local position and the bounds; if the bounds differ from
 * before, the change runs on to child rectangles, elements, layout and listeners. `adoptTransform`
 * spots a direct move by comparing the transform with the position last written to it. It has to
 * run before anchors, pivot or parent change if that move is to survive, since `apply` writes over
 * the transform.
 */
#include "engine/ui/rect_transform.hpp"

#include "engine/ui/canvas_system.hpp"
#include "engine/ui/layout/layout.hpp"

namespace engine {

RectTransform& RectTransform::create(Object& parent, std::string name) {
    RectTransform& rect = parent.addChild(std::move(name)).add<RectTransform>();
    rect.adoptTransform();
    rect.apply();
    return rect;
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    // A move made on the transform counts from the old anchors, so it goes into `position_` before
    // they change.
    adoptTransform();
    anchorMin_ = min;
    anchorMax_ = max;
    apply();
}

void RectTransform::setPivot(Vec2 pivot) {
    adoptTransform();
    // `position_` stays, so with the anchors together the transform keeps its place and the
    // rectangle shifts round it: at a width of 100, going from pivot 0.5 to 0 turns bounds of
    // -50..50 into 0..100.
    pivot_ = pivot;
    apply();
}

Vec2 RectTransform::anchoredPosition() const {
    return wasMovedByTransform() ? Vec2(transform().localPosition()) - anchorPointIn(parentBounds()) : position_;
}

void RectTransform::setAnchoredPosition(Vec2 position) {
    // Needs no `adoptTransform`: the new position replaces any move made on the transform.
    position_ = position;
    apply();
}

void RectTransform::setSizeOffset(Vec2 offset) {
    adoptTransform();
    sizeOffset_ = offset;
    apply();
}

void RectTransform::setOffsets(Vec2 min, Vec2 max) {
    sizeOffset_ = max - min;
    // Margins of 10 on both sides come as min 10 and max -10: the size offset is -20 and, with the
    // pivot at 0.5, the position is 10 - 20 * 0.5 = 0.
    setAnchoredPosition(min + sizeOffset_ * pivot_);
}

void RectTransform::setSize(Vec2 size) {
    setSizeOffset(size - parentBounds().size() * (anchorMax_ - anchorMin_));
}

void RectTransform::setSize(int axis, float size) {
    Vec2 offset = sizeOffset_;
    // In a parent 200 wide with anchors at 0 and 1, a width of 150 is stored as -50, so it still
    // follows later resizes of the parent.
    offset[axis] = size - parentBounds().size()[axis] * (anchorMax_ - anchorMin_)[axis];
    setSizeOffset(offset);
}

RectTransform& RectTransform::place(Anchor anchor, Vec2 offset, Vec2 size) {
    anchorMin_ = anchorMax_ = pivot_ = toShare(anchor);
    sizeOffset_ = size;
    setAnchoredPosition(offset);
    return *this;
}

RectTransform& RectTransform::stretch(Insets margins) {
    return stretch(Vec2(0), Vec2(1), margins);
}

RectTransform& RectTransform::stretch(Vec2 min, Vec2 max, Insets margins) {
    anchorMin_ = min;
    anchorMax_ = max;
    setOffsets(margins.low(), -margins.high());
    return *this;
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
    const auto corner = [this](float x, float y) { return transform().pointToWorld({x, y, 0}); };
    const auto [min, max] = bounds_;
    return {corner(min.x, min.y), corner(min.x, max.y), corner(max.x, max.y), corner(max.x, min.y)};
}

Rect RectTransform::boundsIn(const Transform* other) const {
    std::array<Vec3, 4> corners = worldCorners();
    if (other)
        for (Vec3& corner : corners)
            corner = other->pointToLocal(corner);
    const Bounds box = Bounds::around(corners);
    return {box.min, box.max};
}

std::optional<Vec2> RectTransform::screenToLocal(Vec2 screenPoint) const {
    const Canvas* canvas = rootCanvas();
    const std::optional<Ray> ray = canvas ? canvas->rayThrough(screenPoint) : Ray{Vec3(screenPoint, 0)};
    return ray ? crossingWith(*ray) : std::nullopt;
}

std::optional<Vec2> RectTransform::crossingWith(const Ray& line) const {
    const Vec3 normal = cross(transform().vectorToWorld(Axis::right), transform().vectorToWorld(Axis::up));
    const float approach = dot(normal, line.direction);
    // Zero if the line runs along the plane, or if a scale of 0 has flattened the normal. Its
    // length does not matter otherwise, as it cancels out in the division.
    if (approach == 0)
        return std::nullopt;
    const float distance = dot(normal, transform().position() - line.origin) / approach;
    return Vec2(transform().pointToLocal(line.pointAt(distance)));
}

Vec2 RectTransform::localToScreen(Vec2 point) const {
    const Vec3 world = transform().pointToWorld(Vec3(point, 0));
    const Canvas* canvas = rootCanvas();
    return canvas ? canvas->worldToScreen(world) : Vec2(world);
}

bool RectTransform::containsScreenPoint(Vec2 screenPoint) const {
    const std::optional<Vec2> local = screenToLocal(screenPoint);
    return local && bounds_.contains(*local);
}

RectTransform* RectTransform::parent() const {
    const Object* above = object().parent();
    return above ? above->get<RectTransform>() : nullptr;
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* outermost = nullptr;
    for (const Object* above = &object(); above; above = above->parent())
        if (Canvas* canvas = above->get<Canvas>())
            outermost = canvas;
    return outermost;
}

void RectTransform::onEnable() {
    onParentChanged();
}

void RectTransform::onDisable() {
    notePlaceInTreeChanged();
}

void RectTransform::notePlaceInTreeChanged() {
    engineSystem<CanvasSystem>().noteTreeChanged();
    if (RectTransform* above = parent())
        Layout::noteChildrenChanged(*above);
}

void RectTransform::onParentChanged() {
    adoptTransform();
    apply();
    notePlaceInTreeChanged();
}

void RectTransform::onChildrenChanged() {
    engineSystem<CanvasSystem>().noteTreeChanged();
    Layout::noteChildrenChanged(*this);
}

Vec2 RectTransform::anchorPointIn(const Rect& parentBounds) const {
    return parentBounds.min + parentBounds.size() * glm::mix(anchorMin_, anchorMax_, pivot_);
}

Rect RectTransform::parentBounds() const {
    const RectTransform* above = parent();
    return above ? above->bounds_ : Rect();
}

void RectTransform::adoptTransform() {
    if (!wasMovedByTransform())
        return;
    // Under the same parent the move was made against the anchors as they were, before any resize now being applied.
    const Transform* above = transform().parent();
    const bool sameParent = above && above->instanceId() == anchorParent_;
    writtenPosition_ = transform().localPosition();
    // Say the anchor point was 100 and the child was moved to 90, then the parent grew so that the
    // point is now 200: `position_` becomes 90 - 100 = -10, and `apply` puts the child at 190.
    position_ = writtenPosition_ - (sameParent ? anchorPoint_ : anchorPointIn(parentBounds()));
}

void RectTransform::apply() {
    const Rect around = parentBounds();
    anchorParent_ = transform().parent() ? transform().parent()->instanceId() : 0;
    anchorPoint_ = anchorPointIn(around);
    writtenPosition_ = anchorPoint_ + position_;
    transform().setLocalPosition({writtenPosition_, transform().localPosition().z});

    const Vec2 size = around.size() * (anchorMax_ - anchorMin_) + sizeOffset_;
    const Rect bounds = Rect::fromSize(-size * pivot_, size);
    // The new bounds are stored before they are announced, because the children read them through
    // `parentBounds`. Equal bounds end the walk down the tree here.
    if (std::exchange(bounds_, bounds) != bounds)
        announceResize();
}

void RectTransform::announceResize() {
    for (int i = 0; i < transform().childCount(); ++i) {
        if (RectTransform* child = transform().child(i).object().get<RectTransform>()) {
            child->adoptTransform();
            child->apply();
        }
    }
    // Goes by index and reads the size anew each time, so a component that `onResized` adds cannot
    // invalidate the loop.
    for (std::size_t i = 0; i < object().components().size(); ++i)
        if (auto* element = dynamic_cast<UiElement*>(object().components()[i].get()))
            element->onResized();
    Layout::invalidate(*this);
    resized.raise();
}

RectTransform& UiElement::rect() const {
    if (!rect_)
        rect_ = object().getOrAdd<RectTransform>();
    return *rect_;
}

} // namespace engine
