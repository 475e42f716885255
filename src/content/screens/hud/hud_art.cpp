/*
 * Paints the HUD's pictures in code: the dial face, the steering wheel, the brake sign and the
 * side view of a car. The paint functions draw layer upon layer with a `Painter`, later shapes
 * covering earlier ones, and give up the finished image. `painted` turns that into a sprite
 * through the cache. Coordinates are in texels with y upwards.
 */
#include "content/screens/hud/hud_art.hpp"

#include "content/screens/theme.hpp"
#include "content/textures/painter.hpp"
#include "game/hud/gauges.hpp"

namespace content {

using namespace engine;

namespace {

// The sprites are twice as fine as the layout: 512 texels make 256 units, and 128 make 64.
constexpr float texelsPerUnit = 2;
// Transparent, yet white: where a shape's edge is blended with the ground, the colour stays white
// instead of darkening.
constexpr Color clearWhite = Color::white.withAlpha(0);

/// The point so far from `centre`, so many degrees clockwise from the top.
Vec2 polar(Vec2 centre, float radius, float degrees) {
    // Sine goes to x and cosine to y, unlike the usual polar form, so that 0 degrees points up and
    // 90 to the right.
    return centre + radius * Vec2(std::sin(degrees * degToRad), std::cos(degrees * degToRad));
}

Outline arc(Vec2 centre, float radius, float fromDegrees, float toDegrees) {
    constexpr int pieces = 24;
    Outline points;
    // Runs up to and including `pieces`, so 25 points bound the 24 pieces and both ends are exact.
    for (int i = 0; i <= pieces; ++i)
        points.push_back(polar(centre, radius, lerp(fromDegrees, toDegrees, static_cast<float>(i) / pieces)));
    return points;
}

Image paintDialFace() {
    constexpr int side = 512;
    constexpr Vec2 centre{side / 2};
    constexpr float radius = side / 2 - 2;
    // Counts the gaps, so 41 marks are drawn, 11 of them major. They stand 260 / 40 = 6.5 degrees
    // apart, and mark 20 comes out at 0 degrees, the top.
    constexpr int marks = 40;
    constexpr int marksToAMajor = 4;

    Painter painter(side, side, Theme::hudPanel.withAlpha(0));
    painter.disc(centre, radius, Theme::hudPanel.withAlpha(0.8f));
    painter.ring(centre, radius - 2, 4, Color::white.withAlpha(0.16f));
    painter.disc(centre, radius * 0.6f, Theme::well);
    for (int mark = 0; mark <= marks; ++mark) {
        const float share = static_cast<float>(mark) / marks;
        const float degrees = dialStart + share * dialSweep;
        const bool major = mark % marksToAMajor == 0;
        // The red part begins at the rev counter's own constant, taken as a share of the sweep, so
        // the painted scale follows if that changes.
        const Color ink =
            share >= game::tachometer::redLine ? Theme::danger : Theme::text.withAlpha(major ? 0.95f : 0.45f);
        // Major and minor marks end on the same circle at 0.79 of the radius; the major ones just
        // start further in. That makes them about 19 texels long against 9.
        painter.line(
            {polar(centre, radius * (major ? 0.715f : 0.755f), degrees), polar(centre, radius * 0.79f, degrees)},
            major ? 6 : 4, ink);
    }
    // The image is a member of the painter, which a plain return would copy; the move has to be
    // spelled out.
    return std::move(painter.image);
}

Image paintSteeringWheel() {
    constexpr int side = 512;
    constexpr Vec2 centre{side / 2};
    constexpr float rimRadius = 224;
    constexpr float rimWidth = 54;
    constexpr Color spoke = Color::hex(0x2B3342);
    constexpr Color edge = Color::hex(0x7C889D);
    // Takes the right half in order along its edge, then walks it backwards with x negated, which
    // closes the outline without crossing itself. Around the centre at 256, the point (44, -86)
    // becomes (300, 170) and later (212, 170).
    const auto mirrored = [&](const Outline& rightHalf) {
        Outline whole;
        for (const Vec2 point : rightHalf)
            whole.push_back(centre + point);
        for (auto point = rightHalf.rbegin(); point != rightHalf.rend(); ++point)
            whole.push_back(centre + *point * Vec2(-1, 1));
        return whole;
    };
    // The outer ends reach about 215 texels from the centre, within the rim's band of 197 to 251.
    // The rim is painted afterwards and hides them.
    const Outline spokes =
        rounded(mirrored({{26, -214}, {44, -86}, {104, -34}, {214, -30}, {214, 30}, {96, 40}, {56, 72}}), 22);

    Painter painter(side, side, edge.withAlpha(0));
    // The grown copy beneath shows as an edge 3 texels wide. The rim gets the same edge from a
    // ring 6 wider, 3 on either side.
    painter.polygon(grown(spokes, 3), edge).polygon(spokes, spoke);
    painter.ring(centre, rimRadius, rimWidth + 6, edge).ring(centre, rimRadius, rimWidth, Color::hex(0x161B25));
    painter.ring(centre, rimRadius + 6, 14, Color::white.withAlpha(0.06f));
    painter.rectangle({centre + Vec2(-11, rimRadius - rimWidth / 2), centre + Vec2(11, rimRadius + rimWidth / 2)},
                      Theme::accent);
    painter.disc(centre, 52, Color::hex(0x161B25)).ring(centre, 30, 7, Theme::accent);
    for (const float x : {-140.f, 140.f})
        painter.rectangle({centre + Vec2(x - 30, -9), centre + Vec2(x + 30, 11)}, Color::hex(0x161B25), 10);
    return std::move(painter.image);
}

Image paintBrakeSign() {
    constexpr int side = 160;
    constexpr Vec2 centre{side / 2};
    constexpr float stroke = 9;
    Painter painter(side, side, clearWhite);
    painter.ring(centre, 50, stroke, Color::white);
    // Brackets of 80 degrees to the left and right. Their outer edge lies at 71 + 4.5 = 75.5,
    // inside the picture's 80.
    for (const float middle : {-90.f, 90.f})
        painter.line(arc(centre, 71, middle - 40, middle + 40), stroke, Color::white);
    return std::move(painter.image);
}

Image paintCarSide() {
    Painter painter(128, 128, clearWhite);
    painter.polygon(rounded({{8, 50}, {120, 50}, {120, 72}, {114, 96}, {52, 96}, {40, 76}, {8, 71}}, 7), Color::white);
    painter.polygon({{50, 76}, {78, 76}, {78, 90}, {57, 90}}, Theme::panel);
    painter.polygon({{84, 76}, {112, 76}, {108, 90}, {84, 90}}, Theme::panel);
    // The disc in the panel's colour covers the body around the wheel, and the ring on it spans 6
    // to 14 texels. This leaves a gap of 4 between tyre and body.
    for (const Vec2 hub : {Vec2(33, 48), Vec2(96, 48)})
        painter.disc(hub, 18, Theme::panel).ring(hub, 10, 8, Color::white);
    return std::move(painter.image);
}

std::shared_ptr<Sprite> painted(const std::string& name, Image (*paint)()) {
    // The name is the cache's key, so every picture needs one of its own; the painting is left to
    // the cache to call for.
    return cachedSprite(name, [&] { return Sprite::from(paint(), texelsPerUnit); });
}

} // namespace

std::shared_ptr<Sprite> dialFaceSprite() {
    return painted("Dial face", &paintDialFace);
}

std::shared_ptr<Sprite> steeringWheelSprite() {
    return painted("Steering wheel", &paintSteeringWheel);
}

std::shared_ptr<Sprite> brakeSignSprite() {
    return painted("Brake sign", &paintBrakeSign);
}

std::shared_ptr<Sprite> carSideSprite() {
    return painted("Car side", &paintCarSide);
}

} // namespace content
