/*
 * Checks the painter and the noises by numbers instead of by comparing pictures. Shapes are drawn
 * in opaque ink on a clear image, so the summed alpha can be held against the area from geometry.
 * Blending and the normal map are checked on single pixels, the noises at points along a curve
 * through the tile and on its edges.
 */
#include "content/textures/noise.hpp"
#include "content/textures/painter.hpp"
#include "support/matchers.hpp"

namespace content {
namespace {

using namespace engine;

float coveredArea(const Image& image) {
    float area = 0;
    // A pixel that is half covered adds half, so soft edges add up to the true area. This holds
    // for opaque ink on a clear background.
    for (const Color32 pixel : image.pixels)
        area += pixel.a / 255.f;
    return area;
}

TEST(Painter, ShapesCoverTheirTrueAreaAndStayInsideThePicture) {
    const auto blank = [] { return Painter(64, 64); };
    const Color ink = Color::red;
    EXPECT_NEAR(coveredArea(blank().disc({30.3f, 30}, 10, ink).image), 100 * pi, 1);
    // The width is centred on the radius: 11.5² - 8.5² = 60.
    EXPECT_NEAR(coveredArea(blank().ring({30, 30}, 10, 3, ink).image), 60 * pi, 1);
    // The rectangle is 20.5 by 10. Its four corner squares of 4 by 4 are replaced by quarter
    // circles that make up one disc of 16π.
    EXPECT_NEAR(coveredArea(blank().rectangle({{10, 10}, {30.5f, 20}}, ink, 4).image), 205 - 64 + 16 * pi, 1);
    // The line is 50 long and 2 wide, and its two round ends add up to a disc of radius 1.
    EXPECT_NEAR(coveredArea(blank().line({{10, 10}, {40, 50}}, 2, ink).image), 100 + pi, 1);
    EXPECT_NEAR(coveredArea(blank().polygon({{10, 10}, {50, 10}, {10, 40}}, ink).image), 600, 2);
    EXPECT_NEAR(coveredArea(blank().disc({0, 0}, 10, ink).image), 25 * pi, 1);

    Painter tiled = blank();
    // Around a corner only a quarter of the disc lies inside; with tiling, the other three come
    // back in at the opposite edges.
    tiled.tiles = true;
    EXPECT_NEAR(coveredArea(tiled.disc({0, 0}, 10, ink).image), 100 * pi, 1);
}

TEST(Painter, BlendsByAlphaWithoutDarkeningOverClearPixels) {
    const Color halfRed = Color::red.withAlpha(0.5f);
    // Over clear pixels the ink keeps its full red and only alpha is halved. Over opaque blue the
    // colours mix and alpha stays full.
    EXPECT_EQ(Painter(2, 2).disc({1, 1}, 9, halfRed).image.at(0, 0), (Color32{255, 0, 0, 128}));
    EXPECT_EQ(Painter(2, 2, Color::blue).disc({1, 1}, 9, halfRed).image.at(0, 0), (Color32{128, 0, 128, 255}));
}

TEST(Painter, ANormalMapLeansAwayFromRisingGround) {
    const Color32 pixel = normalMap(8, 8, 8, [](Vec2 uv) { return uv.y; }).at(4, 4);
    // A slope of 1 along y tilts the normal by 45°, so y is -0.707, stored as 37, and z is 0.707,
    // stored as 218. The 128 is zero.
    EXPECT_EQ(pixel, (Color32{128, 37, 218, 255}));
}

TEST(Noise, TilesAndDependsOnItsSeed) {
    const FractalNoise clouds{.cells = {3, 5}};
    const CellNoise stones{.cells = 5};
    float lowest = 1, highest = 0, change = 0;
    for (float t = 0.01f; t < 1; t += 0.03f) {
        const Vec2 uv(t, t * t);
        EXPECT_NEAR(clouds(uv), clouds(uv + Vec2(1, -1)), 1e-3f);
        EXPECT_NEAR(clouds({0.9999f, t}), clouds({0.0001f, t}), 0.01f);
        EXPECT_NEAR(stones({t, 0.9999f}).toCenter, stones({t, 0.0001f}).toCenter, 0.01f);
        lowest = std::min(lowest, clouds(uv));
        highest = std::max(highest, clouds(uv));
        change += std::abs(clouds(uv) - FractalNoise{.cells = {3, 5}, .seed = 1}(uv));
    }
    // These two guard against noise that tiles only because it is flat, or that ignores its seed.
    EXPECT_GT(highest - lowest, 0.3f);
    EXPECT_GT(change, 1);
}

} // namespace
} // namespace content
