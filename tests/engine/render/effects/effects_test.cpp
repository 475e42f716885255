/*
 * Checks the engine's 3D effects by what comes out of them: mostly the mesh a renderer hands over
 * for the fixture's camera, and for sprites and small text the rendered picture. The fixture gives
 * each test its own world, with the camera 10 m from the origin and looking along +z. The tests
 * change a component and ask again, so a later expectation rests on the state that earlier steps
 * left behind. A null mesh means that nothing is drawn.
 */
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/effects/debug_draw.hpp"
#include "engine/render/effects/lens_flare.hpp"
#include "engine/render/effects/line_renderer.hpp"
#include "engine/render/effects/skid_strips.hpp"
#include "engine/render/effects/sprite_renderer.hpp"
#include "engine/render/effects/text_mesh.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/graphics/sprite.hpp"
#include "support/picture.hpp"
#include "support/world.hpp"

namespace engine {
namespace {

using support::IsNear;

class Effects : public testing::Test {
protected:
    Effects() { camera.transform().setPosition({0, 0, -10}); }

    const Mesh* drawn(Renderer& renderer) { return renderer.geometry(camera.view()).mesh; }

    /// Square metres, whichever way the triangles face.
    float areaOf(Renderer& renderer) {
        const Mesh* mesh = drawn(renderer);
        float area = 0;
        // A null mesh skips the loop and counts as no area.
        for (int i = 0; mesh && i < mesh->triangleCount(); ++i) {
            const auto corner = [&](int n) { return mesh->vertices().at(mesh->triangles()[3 * i + n]); };
            // The cross product's length is twice the triangle's area and has no sign, so back
            // faces don't cancel front ones.
            area += length(cross(corner(1) - corner(0), corner(2) - corner(0))) / 2;
        }
        return area;
    }

    // Members are built in the order they are declared, so the world has to stay ahead of the
    // camera spawned into it.
    support::World world;
    Camera& camera = support::spawn<Camera>();
};

TEST_F(Effects, ALineFacesTheCameraAndSpreadsItsGradientByLength) {
    auto& line = support::spawn<LineRenderer>();
    // Two points in one place give a line without length or direction.
    line.points = {{0, 0, 0}, {0, 0, 0}};
    EXPECT_FALSE(drawn(line));

    // The repeated point must add nothing. The whole length is 4, so the point at x = 1 lies a
    // quarter along: red is 255 / 4, rounded to 64, and u is 0.25.
    line.points = {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {4, 0, 0}};
    line.width = 0.5f;
    line.gradient = Gradient::between(Color::black, Color::red);
    line.worldSpace = false;
    line.transform().setPosition({-2, 0, 0});
    const Mesh& mesh = *drawn(line);
    EXPECT_THAT(mesh.bounds().min, IsNear(Vec3(-2, -0.25f, 0)));
    EXPECT_THAT(mesh.bounds().max, IsNear(Vec3(2, 0.25f, 0)));
    EXPECT_EQ(mesh.colors().at(2).r, 64);
    EXPECT_EQ(mesh.uvs().at(2).x, 0.25f);
}

TEST_F(Effects, SkidMarksChainBreakAndMakeWay) {
    auto& strips = Object::create().add<SkidStrips>(8);
    const auto mark = [&](float z, int previous) { return strips.addMark({0, 0, z}, Axis::up, 1, 0.5f, previous); };
    const int first = mark(0, SkidStrips::noMark);
    EXPECT_EQ(mark(0.1f, first), first);
    const int third = mark(2, mark(1, first));
    // The mark at 0.1 was too near the first to count, which leaves 2 m of strip 0.5 m wide.
    EXPECT_NEAR(areaOf(strips), 1, 1e-4f);

    // Too far from the third mark to be joined to it, so it adds no area.
    mark(100, third);
    int last = mark(4, SkidStrips::noMark);
    EXPECT_NEAR(areaOf(strips), 1, 1e-4f);

    // Ten more marks overfill the eight places. The newest eight remain, and each still has its
    // piece of 1 m by 0.5 m back to the mark before it: 4 square metres.
    for (int z = 5; z < 15; ++z)
        last = mark(z, last);
    EXPECT_NEAR(areaOf(strips), 4, 1e-4f);
    // Starts a strip of its own and takes the place of the oldest piece, which leaves 7 * 0.5.
    mark(15, third);
    EXPECT_NEAR(areaOf(strips), 3.5f, 1e-4f);

    strips.clear();
    // `last` dates from before the clearing, so the mark at 15 joins nothing although it is only 1
    // m further on. Only the piece from 15 to 16 has area.
    mark(16, mark(15, last));
    EXPECT_NEAR(areaOf(strips), 0.5f, 1e-4f);
}

TEST_F(Effects, AFlareCarriesFarAndShowsNothingWhenBlackOrFacingAway) {
    auto& flare = support::spawn<LensFlare>();
    flare.brightness = 2;
    EXPECT_NEAR(drawn(flare)->bounds().size().y, 1.6f, 1e-3f);
    camera.fieldOfView = 90;
    flare.transform().setPosition({0, 0, 90});
    EXPECT_NEAR(drawn(flare)->bounds().size().y, 8, 1e-2f);
    // With beams the direction counts: unturned, the flare points along +z, away from the camera.
    flare.beams = true;
    EXPECT_FALSE(drawn(flare));
    flare.transform().setEuler({0, 180, 0});
    EXPECT_TRUE(drawn(flare));
    flare.color = Color::black;
    EXPECT_FALSE(drawn(flare));
}

TEST_F(Effects, ASpriteIsDrawnUprightAndUnmirroredInItsTint) {
    support::startGraphics();
    camera.clear = Camera::Clear::SolidColor;
    Image topLeftLit(2, 2, Color32::from(Color::black));
    // Rows count from the bottom, so (0, 1) is the top left texel.
    topLeftLit.at(0, 1) = Color32::from(Color::white);
    auto& sign = support::spawn<SpriteRenderer>();
    sign.setSprite(Sprite::from(topLeftLit), 12);
    sign.tint = Color::green;
    const Image picture = support::takePicture();
    EXPECT_GT(support::colorAt(picture, 0.3f, 0.85f).g, 200);
    EXPECT_LT(support::colorAt(picture, 0.3f, 0.85f).r, 60);
    // Light here would mean a mirrored sprite, and light at the lower left, below, one that is
    // upside down.
    EXPECT_LT(support::brightnessAt(picture, 0.7f, 0.85f), 0.1f);
    EXPECT_LT(support::brightnessAt(picture, 0.3f, 0.15f), 0.1f);
}

TEST_F(Effects, TextIsSetInMetresAndShrinksToItsBox) {
    const TextStyle style{
        .alignment = Anchor::Center, .wraps = false, .bestFit = true, .minSize = 0.01f, .maxSize = 0.1f};
    auto& plate = Object::create().add<TextMesh>("AB", style, Color::black, Vec2(0.5f, 0.15f));
    const float shortHeight = plate.bounds().size().y;
    EXPECT_THAT(shortHeight, support::IsBetween(0.07f, 0.11f));
    plate.setText("АВ 1234 ЖЩ 5678 WW");
    EXPECT_LT(plate.bounds().size().y, shortHeight * 0.7f);
    // The longer text shrinks until it fills the box's width of 0.5, and being centred it ends at
    // half of that.
    EXPECT_NEAR(plate.bounds().max.x, 0.25f, 0.015f);
    plate.setText("");
    EXPECT_FALSE(drawn(plate));
}

TEST_F(Effects, SmallTextCoversAsMuchAsItsStrokesDo) {
    // At 10 m a pixel is 9 cm: at the smallest of these sizes the capitals are 3 pixels high and their strokes much
    // thinner than one. Pixels that each catch or miss a stroke whole garble the letters and darken them unevenly.
    Screen::setSize({256, 128});
    camera.clear = Camera::Clear::SolidColor;
    camera.background = Color::white;
    auto& text = Object::create().add<TextMesh>(
        "VELMO", TextStyle{.typeface = Typeface::Bold, .size = 1, .alignment = Anchor::Center}, Color::black);
    const auto ink = [&](float size) {
        text.transform().setLocalScale(Vec3(size));
        float sum = 0;
        for (const Color32 pixel : support::takePicture().pixels)
            sum += 1 - (pixel.r + pixel.g + pixel.b) / (3 * 255.f);
        // Covered area grows with the square of the size, so after this division the ink of any
        // size can be compared with that of the large text.
        return sum / square(size);
    };
    const float large = ink(4);
    for (const float size : {0.4f, 0.45f, 0.5f, 0.55f, 0.6f, 0.65f, 0.7f})
        EXPECT_NEAR(ink(size) / large, 1, 0.05f) << "at " << size << " m to the em";
}

TEST_F(Effects, DebugShapesShowOnlyWhenSwitchedOnAndForTheirTime) {
    DebugDraw::line({}, {1, 0, 0});
    EXPECT_FALSE(Object::findAny<Renderer>());
    DebugDraw::setEnabled(true);
    Renderer& shapes = *Object::findAny<Renderer>();
    DebugDraw::line({}, {1, 0, 0}, Color::red, 0.5f);
    DebugDraw::wireBox({{}, {1, 1, 1}});
    // One line and the box's twelve edges, two triangles for each. The line asked for before
    // switching on was not kept.
    EXPECT_EQ(drawn(shapes)->triangleCount(), 2 * 13);
    world.run(0.4s);
    // The box was given no time and is gone, while the line lasts until 0.5 s.
    EXPECT_EQ(drawn(shapes)->triangleCount(), 2);
    world.run(0.2s);
    EXPECT_FALSE(drawn(shapes));
}

} // namespace
} // namespace engine
