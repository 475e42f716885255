/*
 * Checks the colours that a square palette and a vertical strip give for a position, and how a
 * mediator passes the strip's colour to one corner of the palette. Pickers sit at known places on
 * a canvas, so a click at a pixel translates into a position from 0 to 1.
 */
#include "engine/core/object.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "game/paint/color_pickers.hpp"
#include "support/canvas_fixture.hpp"
#include "support/interface.hpp"
#include "support/matchers.hpp"

namespace game {
namespace {

using namespace engine;
using support::IsNear;

class ColorPickers : public support::CanvasFixture {
protected:
    template <class Picker>
    Picker& addPicker(std::string name, Vec2 corner, Vec2 size) {
        RectTransform& rect = RectTransform::create(root, std::move(name)).place(Anchor::BottomLeft, corner, size);
        rect.object().add<RawImage>().takesPointers = true;
        return rect.object().add<Picker>();
    }
};

TEST_F(ColorPickers, ThePaletteBlendsItsCornersAndTheStripItsBands) {
    auto& palette = addPicker<QuadPaletteColorPicker>("Palette", {0, 0}, {256, 256});
    // Corners are black, white, red and magenta, counted from the bottom left by rows. Their
    // average is the middle colour: red 3/4, green 1/4, blue 2/4. A position outside, as (-1, 2),
    // is clamped to (0, 1) and gives red.
    const struct {
        Vec2 at;
        Vec4 expected;
    } paletteCases[] = {{{0, 0}, {0, 0, 0, 1}},
                        {{1, 0}, {1, 1, 1, 1}},
                        {{0, 1}, {1, 0, 0, 1}},
                        {{1, 1}, {1, 0, 1, 1}},
                        {{0.5f, 0.5f}, {0.75f, 0.25f, 0.5f, 1}},
                        {{-1, 2}, {1, 0, 0, 1}}};
    for (const auto& c : paletteCases)
        EXPECT_THAT(palette.Sample(c.at.x, c.at.y).toVector(), IsNear(c.expected)) << c.at.x << ", " << c.at.y;

    auto& strip = addPicker<VerticalStripColorPicker>("Strip", {300, 0}, {32, 256});
    // One twelfth gives a colour midway between red and magenta, so neighbouring bands blend.
    const struct {
        float y;
        Vec4 expected;
    } stripCases[] = {{0, {1, 0, 0, 1}}, {1, {1, 0.5f, 0, 1}}, {0.5f, {0, 1, 1, 1}}, {1.0f / 12, {1, 0, 0.5f, 1}}};
    for (const auto& c : stripCases)
        EXPECT_THAT(strip.SampleCenterAtY(c.y).toVector(), IsNear(c.expected)) << c.y;
}

TEST_F(ColorPickers, APaletteStartsOnceWithItsOwnCornersAndATouchStaysOnItsEdges) {
    std::vector<Color> heard;
    QuadPaletteColorPicker* palette = nullptr;
    assemble([&] {
        RectTransform& rect = RectTransform::create(root, "Palette").place(Anchor::BottomLeft, {100, 100}, {256, 256});
        rect.object().add<RawImage>().takesPointers = true;
        palette = &rect.object().add<QuadPaletteColorPicker>();
        // One corner short: the defaults stand in before the first paint.
        palette->corners = {Color::black, Color::white, Color::red};
        palette->ColorChanged.add([&](Color color) { heard.push_back(color); });
    });
    ASSERT_EQ(heard.size(), 1u);
    // The middle of the default corners, so a palette starts with its centre selected.
    EXPECT_THAT(heard[0].toVector(), IsNear(Vec4(0.75f, 0.25f, 0.5f, 1)));
    world.runFrames();
    ASSERT_EQ(palette->corners.size(), 4u);
    // The expected colour is rounded to 8 bits a channel like the stored texel, so the two can be
    // compared exactly.
    EXPECT_EQ(palette->paletteTexture()->texel(255, 255), Color32::from({1, 0, 1, 1}).toColor());

    // From 50 pixels inside the palette to far beyond its top right, which leaves the selection on
    // that corner, magenta.
    support::drag({150, 150}, {3000, 3000});
    EXPECT_FLOAT_EQ(palette->nx, 1);
    EXPECT_FLOAT_EQ(palette->ny, 1);
    ASSERT_FALSE(heard.empty());
    EXPECT_THAT(heard.back().toVector(), IsNear(Vec4(1, 0, 1, 1)));
}

TEST_F(ColorPickers, TheStripSetsThePalettesHueCornerOnlyOnceTouched) {
    auto& palette = addPicker<QuadPaletteColorPicker>("Palette", {0, 0}, {256, 256});
    auto& strip = addPicker<VerticalStripColorPicker>("Strip", {300, 0}, {32, 256});
    auto& mediator = root.add<ColorPickerMediator>();
    mediator.quadPalette = palette;
    mediator.verticalStrip = strip;
    world.runFrames(2);
    // The strip starts on cyan, but the palette keeps its own corner until the strip is touched.
    EXPECT_EQ(palette.corners[3], Color(1, 0, 1, 1));
    // The strip covers x 300 to 332 and is 256 high, so this is about 0.004 of the way up, almost
    // pure red.
    support::clickAt({316, 1});
    world.runFrames();
    EXPECT_THAT(palette.corners[3].toVector(), IsNear(Vec4(1, 0, 0, 1), 0.05f));
}

} // namespace
} // namespace game
