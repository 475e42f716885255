/*
 * Measures and places the children of lines and grids. A group answers requestedSize from its
 * arranged children, and arrangeChildren later divides the room it was actually given, one axis
 * per call. Positions are worked out from the left or top edge, and put turns them into anchored
 * positions, where y points up. A grid's height can depend on how many columns its width holds, so
 * the width has to be settled first.
 */
#include "engine/ui/layout/layout_group.hpp"

namespace engine {
namespace {

/// Layout runs from the left and from the top.
float shareFromStart(Vec2 share, int axis) {
    return axis == 0 ? share.x : 1 - share.y;
}

int divideRoundingUp(int count, int divisor) {
    return (count + divisor - 1) / divisor;
}

} // namespace

bool LayoutGroup::arranges(const Object& child) {
    const LayoutElement* element = child.get<LayoutElement>();
    return !(element && element->isEnabled() && element->ignored);
}

std::vector<RectTransform*> LayoutGroup::arrangedChildren() const {
    std::vector<RectTransform*> children;
    for (const Transform* transform : transform().children()) {
        const Object& child = transform->object();
        RectTransform* rect = child.isActive() ? child.get<RectTransform>() : nullptr;
        if (rect && arranges(child))
            children.push_back(rect);
    }
    return children;
}

float LayoutGroup::alignedStart(int axis, float length) const {
    // With padding 10, room 300, length 100 and a share of 0.5 this gives 10 + 200 * 0.5 = 110. A
    // length beyond the room makes the difference negative, so centred content sticks out on both
    // sides.
    return (axis == 0 ? padding.left : padding.top) + (room(axis) - length) * shareFromStart(toShare(alignment), axis);
}

void LayoutGroup::put(RectTransform& child, int axis, float start, float length) {
    constexpr Vec2 topLeft = toShare(Anchor::TopLeft);
    // With both anchors on one point the size offset is the length itself, which the comparison
    // below relies on.
    if (child.anchorMin() != topLeft || child.anchorMax() != topLeft)
        child.setAnchors(topLeft, topLeft);
    if (child.sizeOffset()[axis] != length)
        child.setSize(axis, length);
    Vec2 position = child.anchoredPosition();
    // The position is that of the pivot: start 20, length 50 and a pivot halfway down give -(20 +
    // 25) = -45 on the y axis.
    position[axis] = (start + length * shareFromStart(child.pivot(), axis)) * (axis == 0 ? 1 : -1);
    if (position != child.anchoredPosition())
        child.setAnchoredPosition(position);
}

SizeRequest LineLayout::requestOf(RectTransform& child, int axis) const {
    if (controls(axis))
        return Layout::measure(child, axis);
    // A parent is arranged before its children, so the child's own fitters have to run here before
    // its size is read.
    Layout::fit(child, axis);
    return {child.sizeOffset()[axis], child.sizeOffset()[axis]};
}

SizeRequest LineLayout::requestedSize(int axis) {
    const std::vector<RectTransform*> children = arrangedChildren();
    const auto combine = [&](float total, float more) {
        return axis == mainAxis_ ? total + more : std::max(total, more);
    };
    SizeRequest total;
    for (RectTransform* child : children) {
        const SizeRequest request = requestOf(*child, axis);
        total = {combine(total.min, request.min), combine(total.preferred, request.preferred),
                 combine(total.flexible, request.flexible)};
    }
    // The empty check matters, because size() is unsigned and 0 - 1 would wrap to a huge number.
    const float gaps = axis == mainAxis_ && !children.empty() ? spacing * (children.size() - 1) : 0;
    const float fixed = padding.total()[axis] + gaps;
    return {total.min + fixed, total.preferred + fixed, total.flexible};
}

void LineLayout::arrangeChildren(int axis) {
    if (axis == mainAxis_)
        arrangeAlong(axis);
    else
        arrangeAcross(axis);
}

void LineLayout::arrangeAlong(int axis) {
    const std::vector<RectTransform*> children = arrangedChildren();
    std::vector<SizeRequest> requests;
    SizeRequest total;
    for (RectTransform* child : children) {
        SizeRequest& request = requests.emplace_back(requestOf(*child, axis));
        if (expands(axis) && !request.rigid)
            request.flexible = std::max(request.flexible, 1.f);
        total = {total.min + request.min, total.preferred + request.preferred, total.flexible + request.flexible};
    }

    const float available = room(axis) - spacing * (static_cast<float>(children.size()) - 1);
    // When room is short, the children go the same fraction of the way from minimum to preferred:
    // two with 50 and 100 in a room of 150 get 75 each.
    const float satisfaction = inverseLerp(total.min, total.preferred, available);
    const float spare = std::max(available - total.preferred, 0.f);
    // A spare 100 with weights 1 and 3 is shared as 25 and 75. Without weights nobody takes it,
    // and the line as a whole is aligned instead.
    const float sparePerWeight = total.flexible > 0 ? spare / total.flexible : 0;
    float start = alignedStart(axis, room(axis) - (total.flexible > 0 ? 0 : spare));
    for (std::size_t i = 0; i < children.size(); ++i) {
        const SizeRequest& request = requests[i];
        const float slot = lerp(request.min, request.preferred, satisfaction) + request.flexible * sparePerWeight;
        const float length = controls(axis) ? slot : request.preferred;
        // A child that is not controlled keeps its length and is aligned within its slot.
        put(*children[i], axis, start + (slot - length) * shareFromStart(toShare(alignment), axis), length);
        start += slot + spacing;
    }
}

void LineLayout::arrangeAcross(int axis) {
    for (RectTransform* child : arrangedChildren()) {
        const SizeRequest request = requestOf(*child, axis);
        const bool fills = controls(axis) && !request.rigid && (expands(axis) || request.flexible > 0);
        // With room 200, minimum 50 and preferred 120, a filling child gets 200 and another 120;
        // in a room of 30 both get 50 and overflow.
        const float length = clamp(room(axis), request.min, fills ? infinity : request.preferred);
        put(*child, axis, alignedStart(axis, length), length);
    }
}

namespace {

int columnsThatFit(float room, float cell, float spacing) {
    constexpr float slack = 0.001f; // Cells that fit exactly must not be lost to rounding.
    // A row has one gap fewer than cells, so a gap is added to the room: 320 with cells of 100 and
    // gaps of 10 gives 330 / 110 = 3. The minimum of 1 keeps later divisions by this count valid.
    return std::max(floorToInt((room + spacing + slack) / (cell + spacing)), 1);
}

} // namespace

Vec2i GridLayout::cellCounts(int children) const {
    if (rows > 0)
        return {divideRoundingUp(children, rows), std::min(rows, children)};
    const int across = columns > 0 ? columns : columnsThatFit(room(0), cellSize.x, spacing.x);
    return {std::min(across, children), divideRoundingUp(children, across)};
}

Vec2 GridLayout::placedCellSize() const {
    if (!widensCells || rows > 0)
        return cellSize;
    const int across = columns > 0 ? columns : columnsThatFit(room(0), cellSize.x, spacing.x);
    // Room 350 with 3 columns and gaps of 10 widens cells of 100 to 330 / 3 = 110.
    return {std::max(cellSize.x, (room(0) - static_cast<float>(across - 1) * spacing.x) / static_cast<float>(across)),
            cellSize.y};
}

float GridLayout::lengthOf(int cells, int axis, Vec2 cell) const {
    return cells > 0 ? static_cast<float>(cells) * (cell[axis] + spacing[axis]) - spacing[axis] : 0;
}

SizeRequest GridLayout::requestedSize(int axis) {
    const int children = static_cast<int>(arrangedChildren().size());
    const float margins = padding.total()[axis];
    // The width asked for must not depend on the present room, so a free grid asks for one column
    // at least and a single row by preference.
    if (axis == 0 && columns <= 0 && rows <= 0)
        return {margins + lengthOf(std::min(children, 1), 0, cellSize), margins + lengthOf(children, 0, cellSize)};
    const float length = margins + lengthOf(cellCounts(children)[axis], axis, axis == 0 ? cellSize : placedCellSize());
    return {length, length};
}

void GridLayout::arrangeChildren(int axis) {
    const std::vector<RectTransform*> children = arrangedChildren();
    const Vec2i counts = cellCounts(static_cast<int>(children.size()));
    const Vec2 size = placedCellSize();
    const float start = alignedStart(axis, lengthOf(counts[axis], axis, size));
    for (int i = 0; RectTransform * child : children) {
        // Five children in 2 rows make counts (3, 2), so index 3 lands in column 1, row 1.
        const Vec2i cell = rows > 0 ? Vec2i(i / counts.y, i % counts.y) : Vec2i(i % counts.x, i / counts.x);
        put(*child, axis, start + static_cast<float>(cell[axis]) * (size[axis] + spacing[axis]), size[axis]);
        ++i;
    }
}

} // namespace engine
