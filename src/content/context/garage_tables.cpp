/*
 * Draws a flag for each country and lists the names of the aspiration types, then registers the
 * makers of both tables as resources. Each flag is painted in code on an image of one size: a
 * background of stripes or plain colour comes first, and later shapes cover earlier ones, so the
 * order of the calls is part of the design. flagOf picks the drawing and makeFlags turns it into a
 * sprite.
 */
#include "content/context/garage_tables.hpp"

#include "content/textures/painter.hpp"
#include "engine/core/resources.hpp"
#include "engine/ui/graphics/sprite.hpp"
#include "game/state/catalogue/game_data_provider.hpp"

namespace content {
namespace {

using namespace engine;
using namespace game;

constexpr int width = 144; // Pixels, as are all measures here.
constexpr int height = 96;
// A flag of 144 by 96 pixels comes out as a sprite of 48 by 32 units.
constexpr float texelsPerUnit = 3;
const Vec2 size(width, height);
const Vec2 middle = size / 2.f;

constexpr Color white = Color::white;
constexpr Color red = Color::hex(0xd21f30);
constexpr Color navy = Color::hex(0x14307a);

enum class Run { LeftToRight, BottomToTop };

// Equal bands: the position along the run, from 0 up to but not including 1, is multiplied by the
// number of colours and cut to an index. With three colours 0.5 gives 1.5, so the second one. The
// list must not be empty, and for BottomToTop it starts with the lowest band.
Painter stripes(Run run, const std::vector<Color>& colors) {
    return Painter(shadedImage(width, height, [&](Vec2 uv) {
        const float along = run == Run::LeftToRight ? uv.x : uv.y;
        return colors[static_cast<std::size_t>(along * colors.size())];
    }));
}

Image britishFlag() {
    Painter flag(width, height, navy);
    // Both white diagonals are drawn before either red one; otherwise the second white line would
    // cut through the first red one. Red of 7 on white of 19 leaves a white edge of 6 on each
    // side.
    for (const auto& [color, thickness] : {std::pair(white, 19.f), {red, 7.f}})
        flag.line({{0, 0}, size}, thickness, color).line({{0, height}, {width, 0}}, thickness, color);
    for (const auto& [color, thickness] : {std::pair(white, 32.f), {red, 18.f}}) {
        flag.line({{middle.x, 0}, {middle.x, height}}, thickness, color);
        flag.line({{0, middle.y}, {width, middle.y}}, thickness, color);
    }
    return flag.image;
}

Image americanFlag() {
    constexpr int stripeCount = 13;
    std::vector<Color> colors;
    // An odd number of stripes that starts with red also ends with red, at the top.
    for (int i = 0; i < stripeCount; ++i)
        colors.push_back(i % 2 == 0 ? red : white);
    Painter flag = stripes(Run::BottomToTop, colors);

    // A stripe is 96 / 13, about 7.4 pixels high, so 44 is close to the top of the sixth stripe
    // and the canton covers the upper seven.
    const Vec2 corner(0, 44);
    const Vec2 canton(60, height - corner.y);
    flag.rectangle(Rect::fromSize(corner, canton), navy);
    // Odd rows start at column 1 and hold six stars, even rows start at column 2 and hold five: 5
    // * 6 + 4 * 5 = 50. Dividing by 12 and 10 leaves a margin on every side.
    for (int row = 1; row <= 9; ++row)
        for (int column = 2 - row % 2; column <= 11; column += 2)
            flag.disc(corner + canton * Vec2(column / 12.f, row / 10.f), 1.6f, white);
    return flag.image;
}

/// A globe, for cars of no one country.
Image worldFlag() {
    constexpr float radius = 34;
    constexpr float thickness = 4;
    Painter flag(width, height, Color::hex(0x2f7fd0));
    flag.ring(middle, radius, thickness, white);
    for (const float y : {-12.f, 12.f}) {
        // Half the chord of the circle at that height, so that the parallels end on the ring: for
        // 12 it is about 31.8.
        const float reach = std::sqrt(radius * radius - y * y);
        flag.line({middle + Vec2(-reach, y), middle + Vec2(reach, y)}, thickness, white);
    }
    Outline meridian;
    // 360 is included, so that the last point meets the first and closes the ellipse.
    for (int degrees = 0; degrees <= 360; degrees += 10) {
        const float angle = glm::radians(static_cast<float>(degrees));
        meridian.push_back(middle + radius * Vec2(0.42f * std::cos(angle), std::sin(angle)));
    }
    return flag.line(meridian, thickness, white).image;
}

Image flagOf(CarCountry country) {
    switch (country) {
    case CarCountry::Japan:
        return Painter(width, height, white).disc(middle, 0.3f * height, red).image;
    case CarCountry::Britain:
        return britishFlag();
    case CarCountry::USA:
        return americanFlag();
    case CarCountry::Germany:
        return stripes(Run::BottomToTop, {Color::hex(0xffce00), red, Color::black}).image;
    case CarCountry::Italy:
        return stripes(Run::LeftToRight, {Color::hex(0x009246), white, red}).image;
    case CarCountry::Czech:
        return stripes(Run::BottomToTop, {red, white}).polygon({{0, 0}, middle, {0, height}}, navy).image;
    case CarCountry::France:
        return stripes(Run::LeftToRight, {navy, white, red}).image;
    // A country without a case of its own still gets a flag, so makeFlags can go through every
    // value of the enum.
    default:
        return worldFlag();
    }
}

CarCountrySpriteData makeFlags() {
    CarCountrySpriteData table;
    for (const auto& country : enumNames(CarCountry()))
        table._countrySpriteData.push_back({country.value, Sprite::from(flagOf(country.value), texelsPerUnit)});
    return table;
}

CarTransmissionNameData makeAspirationNames() {
    return {{{0, "Natural"}, {1, "Turbo"}, {2, "Supercharged"}, {3, "Twin turbo"}, {4, "Electric"}}};
}

} // namespace

void registerGarageTables() {
    Resources::add<CarCountrySpriteData>(CarCountrySpriteData::path, &makeFlags);
    Resources::add<CarTransmissionNameData>(CarTransmissionNameData::path, &makeAspirationNames);
}

} // namespace content
