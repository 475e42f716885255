/*
 * Paints two flags in code and registers each as a sprite under a shared folder prefix. The
 * registered factory paints the image, rounds its corners and names the sprite; flagSprites finds
 * the flags by the prefix, so registerFlags has to run before it.
 */
#include "content/screens/flags.hpp"

#include "content/textures/painter.hpp"
#include "engine/core/resources.hpp"

namespace content {
namespace {

using namespace engine;

constexpr std::string_view folder = "Flags/";
constexpr Vec2 size(192, 128); // Pixels.
constexpr float cornerRadius = 22;

Image englishFlag() {
    constexpr Color red = Color::hex(0xCF1B35);
    const Vec2 middle = size / 2.f;
    Painter flag(size.x, size.y, Color::hex(0x143180));
    flag.line({Vec2(0), size}, 26, Color::white).line({{0, size.y}, {size.x, 0}}, 26, Color::white);
    // The red diagonals lie off-centre, each to the same side going round.
    for (const Vec2 corner : {Vec2(0), size, Vec2(0, size.y), Vec2(size.x, 0)}) {
        const Vec2 outwards = normalize(corner - middle);
        // The shift is half the stripe's width, so one edge of the red runs along the diagonal
        // itself. Towards the corner (192, 128) it is about (-2.4, 3.6), towards the opposite
        // corner (2.4, -3.6).
        const Vec2 aside = Vec2(-outwards.y, outwards.x) * 4.3f;
        flag.line({middle + aside, corner + aside}, 8.6f, red);
    }
    // White goes first, so the narrower red leaves 8 pixels of it on either side.
    for (const auto& [width, color] : {std::pair(42.f, Color::white), std::pair(26.f, red)})
        flag.line({{0, middle.y}, {size.x, middle.y}}, width, color)
            .line({{middle.x, 0}, {middle.x, size.y}}, width, color);
    return flag.image;
}

Image russianFlag() {
    return shadedImage(size.x, size.y, [](Vec2 uv) {
        return uv.y > 2 / 3.f ? Color::white : Color::hex(uv.y > 1 / 3.f ? 0x1646B0 : 0xD8302A);
    });
}

void roundCorners(Image& flag) {
    for (int y = 0; y < flag.height; ++y)
        for (int x = 0; x < flag.width; ++x) {
            // Measured from an inner rectangle that is smaller by the radius on each side. Halfway
            // up the left edge, x = 0 gives 95.5 - 74 = 21.5, and alpha becomes a quarter of 255.
            const Vec2 pastCore = abs(Vec2(x, y) + 0.5f - size / 2.f) - (size / 2.f - cornerRadius);
            flag.at(x, y).a = 255 * clamp01((cornerRadius - length(glm::max(pastCore, 0.f))) / 2);
        }
}

void addFlag(std::string language, Image (*paint)()) {
    Resources::add<Sprite>(std::string(folder) + language, [language, paint] {
        Image image = paint();
        roundCorners(image);
        auto sprite = Sprite::from(std::move(image), 3);
        sprite->name = language;
        return sprite;
    });
}

} // namespace

void registerFlags() {
    addFlag("English", &englishFlag);
    addFlag("Russian", &russianFlag);
}

std::vector<std::shared_ptr<Sprite>> flagSprites() {
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (const std::string& path : Resources::paths<Sprite>(folder))
        sprites.push_back(Resources::load<Sprite>(path));
    return sprites;
}

} // namespace content
