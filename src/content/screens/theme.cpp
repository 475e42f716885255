/*
 * Draws the interface's sprites from formulas and keeps each under a name that includes its
 * measurements. A public function makes up the name and passes a maker to cachedSprite, which runs
 * it only when the name is new. The shapes work out how far a texel lies outside their edge,
 * negative when inside, and coverage turns that distance into a smooth alpha. Rounded, frame and
 * halo sprites share slicedSquare and differ only in that last step, while icons are painted as
 * text.
 */
#include "content/screens/theme.hpp"

#include "content/textures/painter.hpp"
#include "engine/core/system.hpp"
#include "engine/ui/text/paint_text.hpp"

namespace content {

using namespace engine;

namespace {

// Sets how finely the shapes are drawn: a corner radius of 14 units takes 28 texels.
constexpr float texelsPerUnit = 2;

// One map serves every kind of sprite, so a name has to tell a shape and its measurements apart
// from all others. The map's own pointers keep sprites alive when no widget shows them.
struct SpriteCache : System {
    std::map<std::string, std::shared_ptr<Sprite>> sprites;
};

/// How much of a texel is inside an edge that its centre lies so many texels outside of.
float coverage(float texelsOutside) {
    // The edge fades over one texel: 0.5 outside gives 0, the edge itself 0.5, and 0.5 inside
    // gives 1.
    return clamp01(0.5f - texelsOutside);
}

/// A rounded square with `reach` units round it, sliced at its corners. `alphaAt` takes texels outside its edge.
std::shared_ptr<Sprite> slicedSquare(float radius, float reach, FunctionRef<float(float)> alphaAt) {
    constexpr float stretchedMiddle = 4;
    // Rounded up to whole units. A radius of 14 without reach gives a border of 14, a side of 32
    // and 64 texels.
    const float border = std::ceil(radius + reach);
    const float side = 2 * border + stretchedMiddle;
    const int texels = static_cast<int>(side * texelsPerUnit);
    const auto shade = [&](Vec2 uv) {
        // The distance to a rounded box, in units. With radius 14 and side 32, the middle of an
        // edge has pastCorner (-2, 14), so outside is 14 + 0 - 14 = 0; the centre has (-2, -2),
        // which gives 0 - 2 - 14 = -16.
        const Vec2 pastCorner = abs(uv - 0.5f) * side - (side / 2 - reach - radius);
        const float outside =
            length(glm::max(pastCorner, 0.f)) + std::min(std::max(pastCorner.x, pastCorner.y), 0.f) - radius;
        return Color::white.withAlpha(alphaAt(outside * texelsPerUnit));
    };
    const std::shared_ptr<Sprite> sprite = Sprite::from(shadedImage(texels, texels, shade), texelsPerUnit, border);
    // Tests the stretched middle at its border, where it comes nearest to the edge. A frame is
    // clear there, a filled square is not.
    sprite->hollow = shade(Vec2(0.5f, border / side)).a == 0;
    return sprite;
}

} // namespace

// A new name first gets an empty slot, which make then fills. make must not return null, as the
// name is written to its result at once. It may ask for other sprites, since a std::map keeps
// references valid when it grows.
std::shared_ptr<Sprite> cachedSprite(const std::string& name, FunctionRef<std::shared_ptr<Sprite>()> make) {
    std::shared_ptr<Sprite>& sprite = engineSystem<SpriteCache>().sprites[name];
    if (!sprite) {
        sprite = make();
        sprite->name = name;
    }
    return sprite;
}

std::shared_ptr<Sprite> roundedSprite(float radius) {
    return cachedSprite(fmt::format("Rounded {}", radius),
                        [&] { return slicedSquare(radius, 0, [](float outside) { return coverage(outside); }); });
}

std::shared_ptr<Sprite> frameSprite(float radius, float width) {
    return cachedSprite(fmt::format("Frame {} {}", radius, width), [&] {
        // The full shape minus the same shape shrunk by the width. At width 1.5, which is 3
        // texels, a point 1 texel inside gets 1 - 0 and one 5 texels inside gets 1 - 1.
        return slicedSquare(
            radius, 0, [&](float outside) { return coverage(outside) - coverage(outside + width * texelsPerUnit); });
    });
}

std::shared_ptr<Sprite> haloSprite(float radius, float reach) {
    return cachedSprite(fmt::format("Halo {} {}", radius, reach), [&] {
        return slicedSquare(radius, reach, [&](float outside) {
            // The first factor clears the inside, the second fades to nothing at the reach. With a
            // reach of 28 units, or 56 texels, a point 28 texels out gets 0.5 to the power 2.5,
            // about 0.18.
            return (1 - coverage(outside)) * std::pow(1 - clamp01(outside / (reach * texelsPerUnit)), 2.5f);
        });
    });
}

std::shared_ptr<Sprite> ringSprite(float thickness) {
    return cachedSprite(fmt::format("Ring {}", thickness), [&] {
        constexpr int texels = 256;
        // One texel short of the image's edge, which leaves room for the soft rim.
        constexpr float radius = texels / 2 - 1;
        const auto shade = [&](Vec2 uv) {
            const float outside = length(uv - 0.5f) * texels - radius;
            return Color::white.withAlpha(coverage(outside) - coverage(outside + thickness * radius));
        };
        return Sprite::from(shadedImage(texels, texels, shade), texelsPerUnit);
    });
}

std::shared_ptr<Sprite> iconSprite(std::string_view name) {
    return cachedSprite(std::string(name), [&] {
        constexpr int texels = 128;
        // Clear white, not clear black, so that smoothing at the glyph's edges brings in no dark
        // fringe.
        Image image(texels, texels, {255, 255, 255, 0});
        paintText(image, iconText(name), {Typeface::Icons, texels, Anchor::Center}, {{}, Vec2(texels)});
        return Sprite::from(std::move(image), texels / Theme::iconSize);
    });
}

std::shared_ptr<Sprite> headingSprite() {
    return cachedSprite("Heading", [] {
        constexpr int texels = 128;
        constexpr float rim = 0.05f * texels;
        constexpr Color rimColor = Color::hex(0x10141C);
        // A drop: round at the back, where the car is, and drawn out to a point ahead of it, so that only the point
        // can be taken for the tip. The two straight sides meet the round back where they touch it.
        constexpr Vec2 tip{0.5f, 0.96f};
        constexpr Vec2 centre{0.5f, 0.36f};
        constexpr float radius = 0.27f;
        const float reach = length(tip - centre);
        // Where a line from the tip touches the circle, relative to its centre. The radius stands
        // at right angles to the line there, so the height is radius / reach = 0.27 / 0.6 = 0.45
        // of the radius: touch is about (0.24, 0.12).
        const Vec2 touch = Vec2(std::sqrt(1 - std::pow(radius / reach, 2.f)), radius / reach) * radius;
        const std::array<Vec2, 3> corners{tip, centre + touch, centre + Vec2(-touch.x, touch.y)}; // Clockwise.
        const auto shade = [&](Vec2 uv) {
            float pastSides = std::numeric_limits<float>::lowest(); // Past the nearest edge's line.
            for (std::size_t i = 0; i < corners.size(); ++i) {
                const Vec2 along = normalize(corners[(i + 1) % corners.size()] - corners[i]);
                // With the corners clockwise, the normal to the left of each side points outwards,
                // so the largest distance is positive just when the point is outside the triangle.
                pastSides = std::max(pastSides, dot(uv - corners[i], Vec2(-along.y, along.x)));
            }
            // The smaller distance joins the triangle and the disc into one shape.
            const float outside = std::min(pastSides, length(uv - centre) - radius) * texels; // In texels.
            // White begins 6.4 texels inside the edge; between there and the edge the rim colour
            // shows.
            const Color color = lerp(rimColor, Color::white, coverage(outside + rim));
            return color.withAlpha(coverage(outside));
        };
        return Sprite::from(shadedImage(texels, texels, shade), texels / Theme::iconSize);
    });
}

} // namespace content
