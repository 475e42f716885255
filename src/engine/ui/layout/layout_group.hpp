#pragma once

#include "engine/ui/layout/layout.hpp"

namespace engine {

/// Places the active children of its object.
class LayoutGroup : public LayoutController, public SizeSource {
public:
    Insets padding;
    Anchor alignment = Anchor::TopLeft; ///< Where the children go when they do not fill it.

    /// Whether it sets its children's lengths along the axis.
    virtual bool controls(int /*axis*/) const { return true; }
    /// False for a child that has asked to be left alone.
    static bool arranges(const Object& child);

protected:
    std::vector<RectTransform*> arrangedChildren() const;
    /// Where something of that length starts in the padded room, from the left or top edge.
    float alignedStart(int axis, float length) const;
    float room(int axis) const { return rect().size()[axis] - padding.total()[axis]; }
    static void put(RectTransform& child, int axis, float start, float length);
};

/// One row or one column. Children get their minimum, then their preferred size, then spare room by their weights.
class LineLayout : public LayoutGroup {
public:
    float spacing = 0;
    // Without control along an axis the children keep the size they have.
    bool controlsWidth = true;
    bool controlsHeight = true;
    // With expansion every child takes spare room, as if it were flexible.
    bool expandsWidth = true;
    bool expandsHeight = true;

    SizeRequest requestedSize(int axis) override;
    bool controls(int axis) const override { return axis == 0 ? controlsWidth : controlsHeight; }

protected:
    explicit LineLayout(int mainAxis) : mainAxis_(mainAxis) {}

private:
    void arrangeChildren(int axis) override;
    void arrangeAlong(int axis);
    void arrangeAcross(int axis);
    SizeRequest requestOf(RectTransform& child, int axis) const;
    bool expands(int axis) const { return axis == 0 ? expandsWidth : expandsHeight; }

    int mainAxis_;
};

class HorizontalLayout final : public LineLayout {
public:
    HorizontalLayout() : LineLayout(0) {}
};

class VerticalLayout final : public LineLayout {
public:
    VerticalLayout() : LineLayout(1) {}
};

/// Equal cells, filled row by row; with a fixed number of rows, column by column.
class GridLayout final : public LayoutGroup {
public:
    Vec2 cellSize{100};
    Vec2 spacing;
    int columns = 0; ///< 0 for as many as fit.
    int rows = 0;    ///< 0 for as many as are needed.
    /// Without a fixed number of rows, cells widen to share the width that whole columns leave over.
    bool widensCells = false;

    SizeRequest requestedSize(int axis) override;

private:
    void arrangeChildren(int axis) override;
    Vec2i cellCounts(int children) const;
    /// Of the cells as they are placed.
    Vec2 placedCellSize() const;
    float lengthOf(int cells, int axis, Vec2 cell) const;
};

} // namespace engine
