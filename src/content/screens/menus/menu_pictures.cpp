#include "content/screens/menus/menu_pictures.hpp"

#include "content/screens/theme.hpp"
#include "content/textures/painter.hpp"

#include <functional>

namespace content {

using namespace engine;

namespace {

constexpr int pictureWidth = 480; // Pixels.
constexpr int pictureHeight = 270;

/// A horizon under a sky, with hills whose shape and colours follow from the name.
Image postcard(std::string_view name) {
    const std::size_t seed = std::hash<std::string_view>{}(name);
    const float hue = static_cast<float>(seed % 360) / 360.f;
    const float phase = static_cast<float>((seed >> 9) % 1000) / 100.f;
    const Color skyTop = Color::fromHsv(hue, 0.45f, 0.35f);
    const Color skyLow = Color::fromHsv(std::fmod(hue + 0.08f, 1.f), 0.35f, 0.85f);
    const Color far = Color::fromHsv(std::fmod(hue + 0.5f, 1.f), 0.3f, 0.45f);
    const Color near = Color::fromHsv(std::fmod(hue + 0.55f, 1.f), 0.45f, 0.22f);
    return shadedImage(pictureWidth, pictureHeight, [&](Vec2 uv) {
        const float farRidge = 0.42f + 0.08f * std::sin(uv.x * 7 + phase) + 0.04f * std::sin(uv.x * 17 + phase * 2);
        const float nearRidge = 0.28f + 0.06f * std::sin(uv.x * 4 - phase) + 0.03f * std::sin(uv.x * 23 + phase);
        if (uv.y < nearRidge)
            return lerp(near * 0.7f, near, uv.y / nearRidge).withAlpha(1);
        if (uv.y < farRidge)
            return lerp(far * 0.8f, far, (uv.y - nearRidge) / (farRidge - nearRidge)).withAlpha(1);
        const float sun = std::max(0.f, 1 - distance(uv * Vec2(1.78f, 1), Vec2(0.72f * 1.78f, 0.62f)) * 6);
        return lerp(skyLow, skyTop, (uv.y - farRidge) / (1 - farRidge)).withAlpha(1) + Theme::accent * (sun * 0.6f);
    });
}

} // namespace

std::shared_ptr<Sprite> mapPicture(std::string_view name) {
    return cachedSprite("map picture " + std::string(name), [&] { return Sprite::from(postcard(name)); });
}

} // namespace content
