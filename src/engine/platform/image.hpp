#pragma once

#include "engine/core/result.hpp"
#include "engine/math/color.hpp"

#include <span>
#include <vector>

namespace engine {

/// A picture in memory. Row 0 is at the bottom; the coders turn it so that it stands upright in a file.
struct Image {
    static constexpr int maxSide = 8192; ///< Pixels; a file that claims more is refused before memory is taken.

    int width = 0;
    int height = 0;
    std::vector<Color32> pixels; ///< Row after row, `width * height` of them.

    Image() = default;
    Image(int width, int height, Color32 fill = {})
        : width(width), height(height), pixels(static_cast<std::size_t>(width) * height, fill) {}

    bool empty() const { return pixels.empty(); }
    Color32& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Color32& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    bool operator==(const Image&) const = default;
};

// The bytes of a file are held in a string. Any thread may code pictures.

/// Reads PNG or JPEG, whichever the bytes are.
Result<Image> decodeImage(std::string_view bytes);

// These give no bytes for an empty picture, or one whose pixels do not match its size.
std::string encodePng(const Image& image);
/// Drops alpha. `quality` is 1..100.
std::string encodeJpeg(const Image& image, int quality = 85);
/// 32-bit linear RGBA, row 0 at the bottom.
std::string encodeExr(int width, int height, std::span<const Vec4> pixels);

} // namespace engine
