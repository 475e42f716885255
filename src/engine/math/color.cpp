#include "engine/math/color.hpp"

#include <fmt/format.h>
#include <glm/gtc/color_space.hpp>

#include <charconv>

namespace engine {
namespace {

constexpr std::pair<std::string_view, Color> namedColors[] = {
    {"black", Color::black},
    {"blue", Color::blue},
    {"cyan", Color::hex(0x00ffff)},
    {"green", Color::hex(0x008000)},
    {"grey", Color::grey},
    {"lime", Color::green},
    {"magenta", Color::hex(0xff00ff)},
    {"orange", Color::hex(0xffa500)},
    {"purple", Color::hex(0x800080)},
    {"red", Color::red},
    {"white", Color::white},
    {"yellow", Color::yellow},
};

std::optional<Color> parseHexDigits(std::string_view digits) {
    if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8)
        return std::nullopt;
    const std::size_t width = digits.size() > 4 ? 2 : 1;
    Vec4 channels(1);
    for (std::size_t i = 0; i * width < digits.size(); ++i) {
        const char* first = digits.data() + i * width;
        unsigned value = 0;
        if (std::from_chars(first, first + width, value, 16).ptr != first + width)
            return std::nullopt;
        channels[i] = value / (width == 2 ? 255.f : 15.f);
    }
    return Color::fromVector(channels);
}

} // namespace

Color Color::fromHsv(float hue, float saturation, float value) {
    const Vec3 pure = glm::clamp(abs(fract(hue + Vec3(1, 2 / 3.f, 1 / 3.f)) * 6.f - 3.f) - 1.f, 0.f, 1.f);
    return fromVector(Vec4(lerp(Vec3(1), pure, saturation) * value, 1));
}

std::optional<Color> Color::parse(std::string_view text) {
    if (text.starts_with('#'))
        return parseHexDigits(text.substr(1));
    for (const auto& [name, color] : namedColors)
        if (name == text)
            return color;
    return std::nullopt;
}

Vec4 Color::toLinear() const {
    return glm::convertSRGBToLinear(toVector());
}

Vec3 Color::toHsv() const {
    const float value = std::max({r, g, b});
    const float chroma = value - std::min({r, g, b});
    if (chroma <= 0)
        return {0, 0, value};
    const float sector = value == r ? (g - b) / chroma : value == g ? 2 + (b - r) / chroma : 4 + (r - g) / chroma;
    return {repeat(sector / 6, 1), chroma / value, value};
}

std::string Color::toHex() const {
    const Color32 bytes = Color32::from(*this);
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", bytes.r, bytes.g, bytes.b, bytes.a);
}

} // namespace engine
