/*
 * Draws the decals in code on square canvases whose y runs upward, one function to a picture.
 * makePictures calls them in a fixed order and wraps each image in a named texture and sprite.
 * decalPictures builds that list on its first call and then hands out the same one, so an index
 * means the same picture for as long as the program runs.
 */
#include "content/screens/paint/decal_pictures.hpp"

#include "content/textures/painter.hpp"
#include "engine/math/curve.hpp"
#include "engine/math/random.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/text/paint_text.hpp"

#include <numbers>

namespace content {
namespace {

using namespace engine;

constexpr int side = 256; // Pixels of each picture.
constexpr Vec2 middle(side / 2.f);
constexpr float pi = std::numbers::pi_v<float>;

const Color white = Color::white;

// Degrees run clockwise from straight up, since x takes the sine and y the cosine. For example, 90
// degrees at radius 100 from the middle gives (228, 128), due right.
Vec2 around(Vec2 center, float radius, float degrees) {
    const float angle = glm::radians(degrees);
    return center + radius * Vec2(std::sin(angle), std::cos(angle));
}

/// A star with its first point straight up.
Outline star(Vec2 center, int points, float outer, float inner) {
    Outline figure;
    // Corners alternate between the outer and inner radius, 180 / points degrees apart. Five
    // points give ten corners 36 degrees apart: corner 0 is a tip at the top, corner 1 a notch at
    // 36 degrees.
    for (int corner = 0; corner < 2 * points; ++corner)
        figure.push_back(around(center, corner % 2 ? inner : outer, 180.f * corner / points));
    return figure;
}

Image racingStripes() {
    Painter painter(side, side);
    // Two bands 48 wide with a gap of 20, placed evenly about the middle at x = 128.
    painter.rectangle({{70, 0}, {118, side}}, white).rectangle({{138, 0}, {186, side}}, white);
    return painter.image;
}

Image fiveStar() {
    return Painter(side, side).polygon(star(middle, 5, 120, 48), white).image;
}

Image lightning() {
    const Outline bolt{{150, 250}, {62, 118}, {122, 118}, {92, 6}, {196, 150}, {134, 150}};
    return Painter(side, side).polygon(bolt, white).image;
}

Image flames() {
    Painter painter(side, side);
    const Gradient fire{{{0, Color::hex(0xD8261A)}, {0.55f, Color::hex(0xFF8A1C)}, {1, Color::hex(0xFFE15A)}}};
    for (int tongue = 0; tongue < 5; ++tongue) {
        // Five tongues climb from y = 40 to 216, and their reach cycles through 150, 170 and 190.
        // The colour below follows the same cycle, from 0.25 to 0.55 along the gradient, so the
        // longest tongue takes the brightest of the three.
        const float y = 40.f + 44 * tongue, reach = 150.f + 20 * (tongue % 3);
        const Outline flame{{4, y - 22}, {reach * 0.5f, y - 26}, {reach, y + 8}, {reach * 0.62f, y + 4}, {4, y + 22}};
        painter.polygon(flame, fire.evaluate(0.25f + 0.15f * static_cast<float>(tongue % 3)));
    }
    return painter.image;
}

Image checkers() {
    constexpr int squares = 6;
    // Kept as a float because 256 / 6 is about 42.67; whole pixels would leave a strip uncovered
    // at the far edges.
    constexpr float size = side / static_cast<float>(squares);
    Painter painter(side, side);
    for (int y = 0; y < squares; ++y)
        for (int x = 0; x < squares; ++x)
            painter.rectangle(Rect::fromSize({x * size, y * size}, {size, size}),
                              (x + y) % 2 ? white : Color::hex(0x15171A));
    return painter.image;
}

Image roundel(std::string_view number) {
    Painter painter(side, side);
    painter.disc(middle, 122, white).ring(middle, 106, 8, Color::hex(0x15171A));
    const TextStyle style{.typeface = Typeface::Display, .size = 150, .alignment = Anchor::Center, .wraps = false};
    paintText(painter.image, number, style, Rect::fromSize({0, 20}, {side, side - 40}), Color::hex(0x15171A));
    return painter.image;
}

Image heart() {
    Painter painter(side, side);
    painter.disc({86, 160}, 62, white).disc({170, 160}, 62, white);
    // The triangle's top edge at y = 140 runs below the discs' centres but above their lowest
    // points at 98, so the three shapes join without a gap.
    painter.polygon({{30, 140}, {226, 140}, {128, 20}}, white);
    return painter.image;
}

Image target() {
    Painter painter(side, side);
    painter.ring(middle, 112, 18, white).ring(middle, 72, 18, white).disc(middle, 30, white);
    return painter.image;
}

Image chevrons() {
    Painter painter(side, side);
    for (int step = 0; step < 3; ++step) {
        const float x = 40.f + 64 * step;
        painter.line({{x, 36}, {x + 70, 128}, {x, 220}}, 26, white);
    }
    return painter.image;
}

Image splatter() {
    Painter painter(side, side);
    // The fixed seed gives the same splash on every run. Adding, removing or reordering a draw
    // from it changes the picture.
    Random random(7);
    painter.disc(middle, 62, white);
    for (int drop = 0; drop < 26; ++drop) {
        const float angle = random.range(0.f, 360.f), reach = random.range(60.f, 118.f);
        // Drops shrink with distance: a reach of 60 gives about 11.8, while 118 gives about 2 and
        // is held at 3.
        const float size = std::max(3.f, 22 * (1 - reach / 130));
        painter.disc(around(middle, reach, angle), size, white);
        // The streak starts at radius 50, inside the central blot of 62, so that it grows out of
        // the blot.
        painter.line({around(middle, 50, angle), around(middle, reach * 0.8f, angle)}, size * 0.8f, white);
    }
    return painter.image;
}

Image sunburst() {
    Painter painter(side, side);
    constexpr int rays = 16;
    for (int ray = 0; ray < rays; ++ray) {
        const float angle = 360.f * ray / rays;
        // The base corners lie at radius 40, under the disc of 46 drawn afterwards, which hides
        // the joins between rays.
        painter.polygon({around(middle, 40, angle - 7), around(middle, 124, angle), around(middle, 40, angle + 7)},
                        white);
    }
    painter.disc(middle, 46, white);
    return painter.image;
}

Image wings() {
    Painter painter(side, side);
    for (const float mirror : {-1.f, 1.f})
        for (int feather = 0; feather < 4; ++feather) {
            const float y = 170.f - 26 * feather, reach = 118.f - 18 * feather;
            // Mirrors x about the middle, so one set of numbers draws both wings: at(14, h) lies
            // at x = 114 on the left and 142 on the right.
            const auto at = [&](float x, float height) { return Vec2(middle.x + mirror * x, height); };
            painter.polygon({at(14, y + 18), at(reach, y + 30), at(reach - 20, y), at(14, y - 8)}, white);
        }
    painter.disc({middle.x, 160}, 20, white);
    return painter.image;
}

Image slash() {
    return Painter(side, side).polygon({{0, 40}, {70, 0}, {256, 210}, {186, 250}}, white).image;
}

Image tribal() {
    Painter painter(side, side);
    Outline swoosh;
    for (int step = 0; step <= 24; ++step) {
        const float t = step / 24.f;
        // One full wave whose height fades from 70 to 35 as t goes from 0 to 1. At t = 0.25 the y
        // is 128 + 70 * 0.875, about 189.
        swoosh.push_back({12 + 232 * t, 128 + 70 * std::sin(t * 2 * pi) * (1 - t * 0.5f)});
    }
    painter.line(swoosh, 22, white);
    painter.polygon({{200, 150}, {252, 128}, {206, 96}}, white);
    return painter.image;
}

Image badge() {
    Painter painter(side, side);
    // The dark plate sits 12 inside the white one on each side, which leaves an even white border.
    painter.rectangle({{8, 72}, {248, 184}}, white, 30).rectangle({{20, 84}, {236, 172}}, Color::hex(0x15171A), 20);
    const TextStyle style{.typeface = Typeface::Display, .size = 70, .alignment = Anchor::Center, .wraps = false};
    paintText(painter.image, "DENT", style, Rect::fromSize({20, 84}, {216, 88}), white);
    return painter.image;
}

std::vector<std::shared_ptr<Sprite>> makePictures() {
    const std::pair<const char*, Image> pictures[] = {
        {"Stripes", racingStripes()}, {"Star", fiveStar()},      {"Bolt", lightning()}, {"Flames", flames()},
        {"Checkers", checkers()},     {"Number", roundel("27")}, {"Heart", heart()},    {"Target", target()},
        {"Chevrons", chevrons()},     {"Splash", splatter()},    {"Sun", sunburst()},   {"Wings", wings()},
        {"Slash", slash()},           {"Swoosh", tribal()},      {"Badge", badge()},
    };
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (const auto& [name, image] : pictures) {
        auto texture = std::make_shared<Texture>(image);
        texture->name = name;
        // Some pictures, such as the stripes, run right to the edge; clamping keeps filtering
        // there from mixing in the opposite edge.
        texture->wrap = Texture::Wrap::Clamp;
        std::shared_ptr<Sprite> sprite = Sprite::from(std::move(texture));
        sprite->name = name;
        sprites.push_back(std::move(sprite));
    }
    return sprites;
}

} // namespace

const std::vector<std::shared_ptr<Sprite>>& decalPictures() {
    static const std::vector<std::shared_ptr<Sprite>> pictures = makePictures();
    return pictures;
}

} // namespace content
