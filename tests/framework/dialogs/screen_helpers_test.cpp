/*
 * Checks three layout helpers against positions and sizes worked out by hand: alignment to the
 * camera's edges, fitting the camera to the screen's shape, and moving a pivot. They share one
 * orthographic camera, whose visible width follows from its size and the screen's proportions.
 */
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "framework/dialogs/screen/alignment.hpp"
#include "framework/dialogs/screen/rect_transform_utils.hpp"
#include "framework/dialogs/screen/smart_aspect_ratio.hpp"
#include "support/world.hpp"

namespace qtx {
namespace {

using namespace engine;

class ScreenHelpers : public testing::Test {
protected:
    ScreenHelpers() { camera.orthographic = true; }

    support::World world;
    Camera& camera = support::spawn<Camera>();
};

TEST_F(ScreenHelpers, AnAlignedObjectKeepsItsPlaceWhenMadeRelative) {
    // The proportion is 2:1 and the half height 5, so the view reaches 10 to the left and 5 up.
    // The left edge is 100 - 10 = 90 and the top 50 + 5 = 55; the offsets 2 and -1 give (92, 54).
    Screen::setSize({2000, 1000});
    camera.transform().setPosition({100, 50, -10});
    Alignment& aligned = support::spawn<Alignment>([](Alignment& it) {
        it.hAlign = Alignment::hAlignment::left;
        it.vAlign = Alignment::vAlignment::top;
        it.xOffset = 2;
        it.yOffset = -1;
    });
    EXPECT_EQ(aligned.transform().position(), Vec3(92, 54, 0));

    aligned.GetRelativePosition();
    aligned.SetAlignment();
    EXPECT_EQ(aligned.transform().position(), Vec3(92, 54, 0));
    // The view is now 10 wide instead of 20. The offset of 2, kept as a tenth of the width,
    // shrinks to 1: 95 + 1 = 96.
    Screen::setSize({1000, 1000});
    aligned.SetAlignment();
    EXPECT_EQ(aligned.transform().position(), Vec3(96, 54, 0));
}

TEST_F(ScreenHelpers, TheCameraIsFittedByTheFirstShapeNoWiderThanTheScreen) {
    // 1900x1000 is 1.9 wide, short of 2:1, so it falls back to the 16:9 shape and keeps 5. At 1.2
    // no shape fits and the size is left as it was.
    const std::pair<Vec2i, float> cases[] = {{{1920, 1080}, 5},      {{2160, 1080}, 4.706f}, {{2340, 1080}, 4.507f},
                                             {{1920, 1200}, 5.556f}, {{1900, 1000}, 5},      {{1200, 1000}, 5}};
    for (const auto& [screen, size] : cases) {
        Screen::setSize(screen);
        camera.orthographicSize = 5;
        camera.object().add<SmartAspectRatio>();
        EXPECT_NEAR(camera.orthographicSize, size, 0.001f) << screen.x << "x" << screen.y;
    }
}

TEST_F(ScreenHelpers, CentringThePivotDoesNotMoveTheRectangle) {
    RectTransform& rect = support::spawn<RectTransform>().place(Anchor::BottomLeft, {10, 10}, {100, 50});
    // The scale counts: the pivot moves by half of 100 x 2 and half of 50, so (10, 10) becomes
    // (110, 35).
    rect.transform().setLocalScale({2, 1, 1});
    RectTransformUtils::CenterPivot(rect);
    EXPECT_EQ(rect.anchoredPosition(), Vec2(110, 35));
}

} // namespace
} // namespace qtx
