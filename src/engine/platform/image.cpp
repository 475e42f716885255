#include "engine/platform/image.hpp"

#include <fmt/format.h>
#include <png.h>

// The JPEG decoder is built here rather than taken from the shared library, whose build stops the program at an
// assertion on some damaged files; here a damaged file only gives a damaged picture, which the decoder's checks then
// refuse or which decodes to noise.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_ASSERT(condition) static_cast<void>(0)
// A file whose scan names a Huffman table that it never defines has the decoder read that table as it was allocated:
// zeroed, it decodes the same every time; left as the heap had it, it could index anywhere.
#define STBI_MALLOC(size) std::calloc(1, size)
#define STBI_REALLOC(pointer, size) std::realloc(pointer, size)
#define STBI_FREE(pointer) std::free(pointer)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wtype-limits"
#include <stb_image.h>
#pragma GCC diagnostic pop
#include <stb_image_write.h>
#include <tinyexr.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

namespace engine {
namespace {

constexpr int channels = 4;
constexpr std::string_view pngSignature = "\x89PNG";
constexpr std::string_view jpegSignature = "\xff\xd8\xff";

bool fillsItsSize(int width, int height, std::size_t pixelCount) {
    return width > 0 && height > 0 && pixelCount == static_cast<std::size_t>(width) * height;
}

template <class Pixel>
std::vector<Pixel> withRowsReversed(std::span<const Pixel> pixels, int width) {
    std::vector<Pixel> reversed;
    reversed.reserve(pixels.size());
    for (auto rowEnd = pixels.end(); rowEnd != pixels.begin(); rowEnd -= width)
        reversed.insert(reversed.end(), rowEnd - width, rowEnd);
    return reversed;
}

Result<> checkSize(std::int64_t width, std::int64_t height) {
    if (width > Image::maxSide || height > Image::maxSide)
        return Failure{fmt::format("A picture of {}x{} pixels is too large", width, height)};
    return {};
}

/// A negative stride tells libpng that the bottom row comes first.
int bottomUpStride(const Image& image) {
    return -image.width * channels;
}

Result<Image> decodePng(std::string_view bytes) {
    png_image png{.version = PNG_IMAGE_VERSION};
    const std::unique_ptr<png_image, decltype(&png_image_free)> release(&png, &png_image_free);
    const auto damaged = [&png] { return Failure{fmt::format("Damaged PNG: {}", png.message)}; };

    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
        return damaged();
    if (const Result<> size = checkSize(png.width, png.height); !size)
        return Failure{size.error()};
    png.format = PNG_FORMAT_RGBA;
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), bottomUpStride(image), nullptr))
        return damaged();
    return image;
}

/// Whether any Huffman table of a JPEG file lists more codes than a table holds, which the decoder would write past
/// its tables. It looks for markers as the decoder does, skipping what is not one, so it finds every table that the
/// decoder would read: those before the first scan, and in a progressive file those between scans.
bool hasOverfullHuffmanTable(std::string_view bytes) {
    constexpr std::size_t huffmanTables = 0xc4, codeTableSize = 256;
    const auto byte = [&](std::size_t at) -> std::size_t {
        return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0; // The decoder reads 0 past the end.
    };
    for (std::size_t at = 0; at + 1 < bytes.size();) {
        const std::size_t marker = byte(at + 1);
        if (byte(at) != 0xff || marker == 0xff) {
            ++at;
            continue;
        }
        // Markers without a length: a zero after 0xff in coded data, restarts, the start and end of the image.
        if (marker == 0 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd9)) {
            at += 2;
            continue;
        }
        const std::size_t end = at + 2 + std::max<std::size_t>(byte(at + 2) << 8 | byte(at + 3), 2);
        if (marker == huffmanTables)
            for (std::size_t table = at + 4; table < end;) {
                std::size_t codes = 0;
                for (std::size_t length = 1; length <= 16; ++length)
                    codes += byte(table + length);
                if (codes > codeTableSize)
                    return true;
                table += 17 + codes;
            }
        at = end;
    }
    return false;
}

Result<Image> decodeJpeg(std::string_view bytes) {
    if (hasOverfullHuffmanTable(bytes))
        return Failure{"Damaged JPEG: a Huffman table lists more than 256 codes"};
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(std::min<std::size_t>(bytes.size(), INT_MAX));
    Image image;
    if (!stbi_info_from_memory(data, length, &image.width, &image.height, nullptr))
        return Failure{"Damaged JPEG"};
    if (const Result<> size = checkSize(image.width, image.height); !size)
        return Failure{size.error()};
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> decoded(
        stbi_load_from_memory(data, length, &image.width, &image.height, nullptr, channels), &stbi_image_free);
    if (!decoded)
        return Failure{"Damaged JPEG"};
    const std::span topDown(reinterpret_cast<const Color32*>(decoded.get()), image.width * image.height);
    image.pixels = withRowsReversed(topDown, image.width);
    return image;
}

} // namespace

Result<Image> decodeImage(std::string_view bytes) {
    if (bytes.starts_with(pngSignature))
        return decodePng(bytes);
    if (bytes.starts_with(jpegSignature))
        return decodeJpeg(bytes);
    return Failure{"Neither a PNG nor a JPEG picture"};
}

std::string encodePng(const Image& image) {
    if (!fillsItsSize(image.width, image.height, image.pixels.size()))
        return {};
    png_image png{.version = PNG_IMAGE_VERSION,
                  .width = static_cast<png_uint_32>(image.width),
                  .height = static_cast<png_uint_32>(image.height),
                  .format = PNG_FORMAT_RGBA};
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, image.pixels.data(), bottomUpStride(image), nullptr))
        return {};
    return bytes.substr(0, size);
}

std::string encodeJpeg(const Image& image, int quality) {
    if (!fillsItsSize(image.width, image.height, image.pixels.size()))
        return {};
    const auto append = [](void* bytes, void* data, int size) {
        static_cast<std::string*>(bytes)->append(static_cast<const char*>(data), size);
    };
    std::string bytes;
    const std::vector topDown = withRowsReversed<Color32>(image.pixels, image.width);
    stbi_write_jpg_to_func(append, &bytes, image.width, image.height, channels, topDown.data(), quality);
    return bytes;
}

std::string encodeExr(int width, int height, std::span<const Vec4> pixels) {
    if (!fillsItsSize(width, height, pixels.size()))
        return {};
    // The format keeps one plane for each channel, in the order of their names.
    constexpr std::string_view names = "ABGR";
    const std::vector topDown = withRowsReversed(pixels, width);
    std::array<std::vector<float>, channels> planes;
    std::array<unsigned char*, channels> planeBytes{};
    std::array<EXRChannelInfo, channels> channelInfo{};
    std::array<int, channels> types{};
    for (int i = 0; i < channels; ++i) {
        for (const Vec4& pixel : topDown)
            planes[i].push_back(pixel[channels - 1 - i]);
        planeBytes[i] = reinterpret_cast<unsigned char*>(planes[i].data());
        channelInfo[i].name[0] = names[i];
        types[i] = TINYEXR_PIXELTYPE_FLOAT;
    }

    EXRHeader header;
    InitEXRHeader(&header);
    header.num_channels = channels;
    header.channels = channelInfo.data();
    header.pixel_types = header.requested_pixel_types = types.data();
    header.compression_type = TINYEXR_COMPRESSIONTYPE_ZIP;
    EXRImage image;
    InitEXRImage(&image);
    image.num_channels = channels;
    image.images = planeBytes.data();
    image.width = width;
    image.height = height;

    unsigned char* memory = nullptr;
    const std::size_t size = SaveEXRImageToMemory(&image, &header, &memory, nullptr);
    const std::unique_ptr<unsigned char, decltype(&std::free)> release(memory, &std::free);
    return {memory, memory + size};
}

} // namespace engine
