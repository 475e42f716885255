/*
 * Checks the user interface by the pixels that reach the screen. The fixture sets a screen of 200
 * by 200 pixels and a camera that clears it, and `look` runs frames, takes a picture and turns
 * chosen pixels into letters, so a test can compare a short string. The tests change one thing at
 * a time and look again, which also shows that the change was noticed and the canvas redrawn.
 */
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/graphics/polyline.hpp"
#include "engine/ui/text/text.hpp"
#include "engine/ui/tweens.hpp"
#include "support/canvas_fixture.hpp"
#include "support/picture.hpp"

namespace engine {
namespace {

class CanvasPictures : public support::CanvasFixture {
protected:
    CanvasPictures() {
        Screen::setSize({200, 200});
        support::startGraphics();
        Object::create("Eye").add<Camera>().clear = Camera::Clear::SolidColor;
    }

    /// One letter for each pixel: `#` for white, `r` for red and `.` for black.
    std::string look(std::initializer_list<Vec2i> pixels) {
        // Lets layout, tweens and pending changes take effect before the picture is taken.
        world.runFrames();
        const Image picture = support::takePicture();
        std::string seen;
        for (const Vec2i at : pixels) {
            const Color32 color = picture.at(at.x, at.y);
            // Red separates black from the rest, and green then separates white from red. Anything
            // between gives `?`, which no test expects, so a blended pixel fails.
            seen += color.r < 20 ? '.' : color.r < 200 ? '?' : color.g > 200 ? '#' : 'r';
        }
        return seen;
    }
};

TEST_F(CanvasPictures, FillsShowTheirShareFromTheirOwnSide) {
    SpriteImage& image = addImage("Gauge", {}, {200, 200});
    const auto quarters = [&] { return look({{140, 160}, {160, 60}, {60, 40}, {40, 140}}); }; // Clockwise from the top.
    // A quarter from the right covers x from 150, which takes in the pixel at 160 but not the one
    // at 140. A radial fill starts at the top and runs clockwise, so a quarter of it lights the
    // first pixel alone.
    const std::tuple<FillMethod, float, const char*> cases[] = {
        {FillMethod::FromLeft, 0.5f, "..##"}, {FillMethod::FromRight, 0.25f, ".#.."},
        {FillMethod::FromTop, 0.5f, "#..#"},  {FillMethod::FromBottom, 0, "...."},
        {FillMethod::Radial, 0.25f, "#..."},  {FillMethod::Radial, 0.75f, "###."},
        {FillMethod::Radial, 1, "####"}};
    for (const auto& [method, amount, expected] : cases) {
        image.setFillMethod(method);
        image.setFillAmount(amount);
        EXPECT_EQ(quarters(), expected);
    }
    // Starts at the bottom and sweeps half a turn the other way, up the right side. Half of that
    // is the lower right quarter.
    image.setRadialFill(180, -180);
    tweenFill(image, 0.5f, 0.01f);
    EXPECT_EQ(quarters(), ".#..");
}

TEST_F(CanvasPictures, BordersKeepTheirSizeWhenStretchedAndFilled) {
    Image framed(30, 30, Color32::from(Color::red));
    // Leaves a red frame 8 texels wide, inside the sprite's border of 10.
    for (int y = 8; y < 22; ++y)
        for (int x = 8; x < 22; ++x)
            framed.at(x, y) = Color32::from(Color::white);
    SpriteImage& bar = addImage("Bar", {}, {200, 200});
    bar.setSprite(Sprite::from(framed, 1, 10));
    // Stretched as a whole, the frame would be 8 * 200 / 30 = 53 pixels wide and cover the pixel
    // at 12. White there shows that it kept its 8.
    EXPECT_EQ(look({{5, 100}, {12, 100}, {188, 100}, {195, 100}}), "r##r");
    bar.setFillMethod(FillMethod::FromLeft);
    bar.setFillAmount(0.5f);
    // The cut comes at 100, and the left border keeps its width.
    EXPECT_EQ(look({{5, 100}, {12, 100}, {98, 100}, {102, 100}}), "r##.");
}

TEST_F(CanvasPictures, EveryKindOfChangeReachesTheScreen) {
    Object& holder = RectTransform::create(root, "Holder").stretch().object();
    SpriteImage& white = addImage("White", {}, {100, 100}, &holder);
    SpriteImage& red = addImage("Red", {}, {100, 100}, &holder);
    CanvasGroup& group = holder.add<CanvasGroup>();
    // An image of 100 by 100 covers the first of these pixels where it starts out, and the second
    // after moving by 100 each way.
    const auto corners = [&] { return look({{50, 50}, {150, 150}}); };

    red.setColor(Color::red);
    // Red came later and so lies over white, until white becomes the last sibling.
    EXPECT_EQ(corners(), "r.");
    white.transform().setAsLastSibling();
    EXPECT_EQ(corners(), "#.");
    holder.transform().translate({100, 100, 0});
    EXPECT_EQ(corners(), ".#");
    white.object().destroy();
    world.runFrames();
    EXPECT_EQ(corners(), ".r");
    group.setAlpha(0);
    EXPECT_EQ(corners(), "..");
    holder.transform().translate({-100, -100, 0});
    // A disabled group no longer applies its alpha of 0, so red shows again.
    group.setEnabled(false);
    EXPECT_EQ(corners(), "r.");
    canvas.setEnabled(false);
    EXPECT_EQ(corners(), "..");
}

TEST_F(CanvasPictures, MasksNestAndLeaveLaterSiblingsAlone) {
    SpriteImage& window = addImage("Window", {0, 0}, {150, 200});
    window.object().add<Mask>(Mask::Shape::Rectangle, false);
    SpriteImage& shape = addImage("Shape", {}, {200, 200}, &window.object());
    shape.setFillMethod(FillMethod::FromBottom);
    shape.setFillAmount(0.5f);
    // The content needs both masks: the window ends at x = 150 and the shape's fill at y = 100. So
    // (170, 50) and (50, 150) stay dark, while the later sibling outside them shows.
    shape.object().add<Mask>(Mask::Shape::Graphic, false);
    addImage("Content", {}, {200, 200}, &shape.object()).setColor(Color::red);
    addImage("After", {180, 180}, {20, 20});

    EXPECT_EQ(look({{50, 50}, {170, 50}, {50, 150}, {190, 190}}), "r..#");
    // Widening the outer mask alone must reach the content two levels down.
    window.rect().setSize(0, 200);
    EXPECT_EQ(look({{170, 50}}), "r");
}

TEST_F(CanvasPictures, TextStandsUprightInsideItsOutlineAndLinesJoinTheirPoints) {
    // The stem of this L is 9 to 28 pixels from the left, and its foot 24 to 38 from the bottom.
    Text& text = root.addChild().add<Text>("L", TextStyle{Typeface::DejaVuBold, 100, Anchor::BottomLeft});
    text.rect().stretch();
    text.setOutline(Color::red, 6);
    // The last pixel is 3 to the right of the stem, within the outline's 6.
    EXPECT_EQ(look({{20, 80}, {50, 30}, {50, 80}, {31, 80}}), "##.r");

    Polyline& line = root.addChild().add<Polyline>();
    line.setThickness(6);
    // The points count from the middle of the screen, so (40, 40) on the slanted line is pixel
    // (140, 140). The repeated first point has no direction and must not spoil the join.
    line.setPoints({{0, 0}, {0, 0}, {80, 80}, {80, 0}});
    EXPECT_EQ(look({{140, 140}, {180, 120}, {160, 120}}), "##.");
}

TEST_F(CanvasPictures, ACanvasInTheWorldReadsFromLeftToRightAndGoesWithItsCanvas) {
    Canvas& sign = Object::create("Health").add<Canvas>(Canvas::Space::World);
    sign.transform().setPosition({0, 0, 1});
    // 100 units become one metre.
    sign.transform().setLocalScale(Vec3(0.01f));
    addImage("Track", {}, {100, 100}, &sign.object());
    // Comes after the track and so covers its left half.
    addImage("Fill", {}, {50, 100}, &sign.object()).setColor(Color::red);

    EXPECT_EQ(look({{5, 100}, {60, 100}, {140, 100}}), ".r#");
    sign.setEnabled(false);
    EXPECT_EQ(look({{60, 100}}), ".");
}

} // namespace
} // namespace engine
