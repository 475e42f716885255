#pragma once

#include "engine/math/vector.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A colour as a designer picks it: sRGB, channels 0..1 (more for something that glows), alpha not premultiplied.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    static const Color clear, black, grey, white, red, green, blue, yellow;

    /// From 0xRRGGBB.
    static constexpr Color hex(std::uint32_t rgb, float alpha = 1) {
        return {(rgb >> 16 & 255) / 255.f, (rgb >> 8 & 255) / 255.f, (rgb & 255) / 255.f, alpha};
    }
    static constexpr Color fromVector(Vec4 v) { return {v.x, v.y, v.z, v.w}; }
    /// Hue, saturation and value, each 0..1.
    static Color fromHsv(float hue, float saturation, float value);
    /// Reads "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a common name such as "red".
    static std::optional<Color> parse(std::string_view text);

    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Vec4 toVector() const { return {r, g, b, a}; }
    Vec4 toLinear() const;
    Vec3 toHsv() const;
    /// "RRGGBBAA".
    std::string toHex() const;

    constexpr Color operator+(Color other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
    constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    bool operator==(const Color&) const = default;
};

inline constexpr Color Color::clear{0, 0, 0, 0};
inline constexpr Color Color::black{0, 0, 0};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f};
inline constexpr Color Color::white{1, 1, 1};
inline constexpr Color Color::red{1, 0, 0};
inline constexpr Color Color::green{0, 1, 0};
inline constexpr Color Color::blue{0, 0, 1};
inline constexpr Color Color::yellow{1, 1, 0};

inline Color lerpUnclamped(Color from, Color to, float t) {
    return Color::fromVector(lerpUnclamped(from.toVector(), to.toVector(), t));
}

inline Color lerp(Color from, Color to, float t) {
    return lerpUnclamped(from, to, clamp01(t));
}

/// A colour in one byte a channel, as pictures store it.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    static Color32 from(Color color) { return {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)}; }
    constexpr Color toColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
    bool operator==(const Color32&) const = default;

private:
    static std::uint8_t toByte(float channel) {
        return channel > 0 ? static_cast<std::uint8_t>(clamp01(channel) * 255 + 0.5f) : 0;
    }
};

/// `ink` laid over `pixel` by its alpha. A clear pixel takes the ink's colour too, so that filtering draws no dark
/// fringe round what is painted on it.
inline Color32 paintedOver(Color32 pixel, Color ink) {
    const Color under = pixel.toColor();
    const float alpha = ink.a + under.a * (1 - ink.a);
    return Color32::from(lerp(under, ink, alpha > 0 ? ink.a / alpha : 1).withAlpha(alpha));
}

} // namespace engine
