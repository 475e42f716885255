/*
 * Checks where interface rectangles end up, in screen pixels counted from the lower left corner. A
 * test builds objects under the fixture's root, lets the world run frames or asks for a rebuild,
 * and compares the resulting corners with figures worked out by hand. Several tests then change a
 * size, a parent or the screen and measure again, so their later expectations build on the state
 * left by the earlier steps.
 */
#include "engine/core/prefab.hpp"
#include "engine/platform/screen.hpp"
#include "engine/ui/layout/layout_group.hpp"
#include "engine/ui/text/text.hpp"
#include "support/canvas_fixture.hpp"

namespace engine {
namespace {

using support::CoversPixels;
using support::IsNear;

class Layouts : public support::CanvasFixture {
protected:
    // Sets limits along x alone, so an item's height is left to the group that holds it.
    RectTransform& addItem(Object& parent, SizeRequest width) {
        RectTransform& item = RectTransform::create(parent, "Item");
        LayoutElement& element = item.object().add<LayoutElement>();
        element.min.x = width.min;
        element.preferred.x = width.preferred;
        element.flexible.x = width.flexible;
        return item;
    }
};

TEST_F(Layouts, RectanglesFollowTheScreenItsScaleAndItsSafeArea) {
    root.add<CanvasScaler>(Vec2(1280, 720));
    RectTransform& fresh = RectTransform::create(root, "Fresh");
    Object& safe = RectTransform::create(root, "Safe").object();
    safe.add<SafeArea>();
    // The offset is measured from the upper right corner: the right edge is 1280 - 10 = 1270 and
    // the top 720 - 20 = 700, and the size of 200 by 40 then reaches back to (1070, 660).
    RectTransform& corner = RectTransform::create(safe, "Corner").place(Anchor::TopRight, {-10, -20}, {200, 40});
    EXPECT_THAT(&fresh, CoversPixels({590, 310}, {690, 410}));
    EXPECT_THAT(&corner, CoversPixels({1070, 660}, {1270, 700}));

    Screen::setSize({2400, 1080});
    // The 90 pixels come off the right side. The canvas takes the smaller ratio as its scale, 1080
    // / 720 = 1.5 and not 2400 / 1280 = 1.875, which makes it 2400 / 1.5 = 1600 units wide.
    Screen::setUnsafeMargins({}, {90, 0});
    world.runFrames();

    EXPECT_THAT(canvas.rect().size(), IsNear(Vec2(1600, 720)));
    // Offset and size are scaled but the unsafe margin is not: the right edge is 2400 - 90 - 15 =
    // 2295, the top 1080 - 30 = 1050, and the size 300 by 60.
    EXPECT_THAT(&corner, CoversPixels({1995, 990}, {2295, 1050}));
}

TEST_F(Layouts, AMovedTransformKeepsItsNewDistanceFromTheAnchor) {
    RectTransform& knob = RectTransform::create(root, "Knob").place(Anchor::BottomRight, {}, {10, 10});
    // Setting the position rewrites the offset from the anchor at (1280, 0), here to 1200 - 1280 =
    // -80. That offset is what survives the resize below, giving 1000 - 80 = 920.
    knob.transform().setPosition({1200, 50, 0});
    EXPECT_THAT(knob.anchoredPosition(), IsNear(Vec2(-80, 50)));

    Screen::setSize({1000, 500});
    world.runFrames();
    EXPECT_THAT(knob.transform().position(), IsNear(Vec3(920, 50, 0)));

    Object& panel = addImage("Panel", {100, 100}, {300, 300}).object();
    // A new parent leaves the knob where it is on the screen and recomputes its offset from the
    // panel's lower right corner at (400, 100): 920 - 400 = 520 and 50 - 100 = -50.
    knob.transform().setParent(&panel.transform());
    EXPECT_THAT(knob.transform().position(), IsNear(Vec3(920, 50, 0)));
    EXPECT_THAT(knob.anchoredPosition(), IsNear(Vec2(520, -50)));
}

TEST_F(Layouts, APrefabIsAnchoredInTheParentThatItIsGiven) {
    RectTransform* child = nullptr;
    const Prefab prefab{"Frame", [&](Object& frame) {
                            frame.add<RectTransform>().stretch(10);
                            child = &RectTransform::create(frame, "Child").place(Anchor::TopLeft, {}, {20, 20});
                        }};
    prefab.instantiate(&addImage("Panel", {100, 100}, {300, 200}).transform());
    // The panel spans (100, 100) to (400, 300), so the frame inset by 10 spans (110, 110) to (390,
    // 290), and the child hangs from the frame's upper left corner.
    EXPECT_THAT(child, CoversPixels({110, 270}, {130, 290}));
}

TEST_F(Layouts, ARowGivesMinimumsThenPreferencesThenSpareRoom) {
    RectTransform& row = addImage("Row", {}, {0, 50}).rect();
    HorizontalLayout& layout = row.object().add<HorizontalLayout>();
    layout.spacing = 10;
    layout.padding = 5;
    layout.expandsWidth = false;
    RectTransform& first = addItem(row.object(), {20, 100, 1});
    RectTransform& second = addItem(row.object(), {40, 60, 3});

    // Padding and spacing take 20 of the row. At 50 the minimums stay although they overflow; at
    // 130 the 110 left is halfway from the minimums (60) to the preferences (160), so both items
    // grow by half their range; 180 fits the preferences exactly; at 220 the spare 40 is split 1
    // to 3, adding 10 and 30.
    const struct { float row, first, second; } cases[] = {{50, 20, 40}, {130, 60, 50}, {180, 100, 60}, {220, 110, 90}};
    for (const auto& widths : cases) {
        row.setSize(0, widths.row);
        world.runFrames();
        EXPECT_THAT(&first, CoversPixels({5, 5}, {5 + widths.first, 45})) << widths.row;
        EXPECT_THAT(&second, CoversPixels({15 + widths.first, 5}, {15 + widths.first + widths.second, 45}));
    }

    // An inactive item gives up its spacing as well as its width. The row is still 220 wide from
    // the last case, so the other item gets 220 - 10 = 210.
    first.object().setActive(false);
    world.runFrames();
    EXPECT_THAT(&second, CoversPixels({5, 5}, {215, 45}));
}

TEST_F(Layouts, AFittedColumnGrowsWithItsWrappedTextAndMovesWhatIsBelow) {
    RectTransform& column = RectTransform::create(root, "Column").place(Anchor::TopLeft, {}, {100, 0});
    column.object().add<VerticalLayout>();
    // Fits the height and leaves the width at 100, which is what the text wraps against.
    column.object().add<SizeFitter>(false, true);
    // Each character of this typeface is 0.602 em wide: eight fit in a line.
    Text& text = column.object().addChild().add<Text>("one", TextStyle{Typeface::DejaVuMono, 20});
    Text& below = column.object().addChild().add<Text>("end", text.style());
    world.runFrames();
    // Two texts of one line each, at 24 a line.
    EXPECT_FLOAT_EQ(column.size().y, 48);

    text.setText("one two three four");
    // Rebuilds at once, so the new rectangles can be read without running a frame.
    Layout::rebuildNow(column);
    // The longer text takes three lines, "one two", "three" and "four", so the one below starts 3
    // * 24 = 72 under the top of the screen.
    EXPECT_THAT(&below.rect(), CoversPixels({0, 720 - 96}, {100, 720 - 72}));
}

TEST_F(Layouts, AGridWrapsAndAnAspectFitterKeepsItsShape) {
    Object& holder = addImage("Grid", {}, {320, 300}).object();
    // Three cells of 100 with two gaps of 10 fill the 320 exactly, so the fourth cell wraps.
    holder.add<GridLayout>().spacing = {10, 20};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 4; ++i)
        cells.push_back(&RectTransform::create(holder, "Cell"));
    RectTransform& picture = RectTransform::create(cells[3]->object(), "Picture");
    picture.object().add<AspectFitter>(AspectFitter::Mode::FitInParent, 2.f);
    world.runFrames();

    EXPECT_THAT(cells[2], CoversPixels({220, 200}, {320, 300}));
    // The second row's top is 300 - 100 - 20 = 180.
    EXPECT_THAT(cells[3], CoversPixels({0, 80}, {100, 180}));
    // A shape twice as wide as high fits the 100 by 100 cell as 100 by 50, centred with 25 free
    // above and below.
    EXPECT_THAT(&picture, CoversPixels({0, 105}, {100, 155}));
}

TEST_F(Layouts, AGridThatWidensItsCellsLeavesNoRoomBesideTheLastColumn) {
    Object& holder = addImage("Grid", {}, {350, 300}).object();
    auto& grid = holder.add<GridLayout>();
    grid.spacing = {10, 20};
    grid.widensCells = true;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 4; ++i)
        cells.push_back(&RectTransform::create(holder, "Cell"));
    world.runFrames();

    // Three columns of 100 fit; the 30 left over widens each by 10.
    EXPECT_THAT(cells[1], CoversPixels({120, 200}, {230, 300}));
    // The last column ends exactly at the holder's right edge: 3 * 110 + 2 * 10 = 350. The cell
    // height stays 100.
    EXPECT_THAT(cells[2], CoversPixels({240, 200}, {350, 300}));
    EXPECT_THAT(cells[3], CoversPixels({0, 80}, {110, 180}));
}

} // namespace
} // namespace engine
