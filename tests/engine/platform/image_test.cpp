/*
 * Encodes and decodes PNG, JPEG and EXR pictures and checks orientation, exact bytes, size limits
 * and damaged input. Pixels are stored from the bottom row up while files run from the top down,
 * so most pictures here differ between top and bottom to expose a flip. Two helpers prepare the
 * hardest case, a JPEG without Huffman tables, which must decode alike whatever freed memory
 * contained.
 */
#include "engine/platform/image.hpp"

#include "engine/text/base64.hpp"

#include <gmock/gmock.h>
#include <tinyexr.h>

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr Color32 red{255, 0, 0, 255};
constexpr Color32 blue{0, 0, 255, 255};

Image redOverBlue() {
    Image image(16, 32, blue);
    // Skips 16 rows of 16 pixels. Row 0 is the bottom one, so red fills the upper half.
    std::fill(image.pixels.begin() + 16 * 16, image.pixels.end(), red);
    return image;
}

TEST(Images, TheTopRowOfAFileIsTheLastInMemory) {
    // Written by another program: 1x2 RGB, red over blue.
    const Image image = *decodeImage(*decodeBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAACCAIAAAAW4yFwAAAADUlEQVR4nGP4zwAC/wEIAAH/2ZC7NQAAAABJRU5ErkJggg=="));
    EXPECT_THAT(image.pixels, ElementsAre(blue, red));
}

TEST(Images, PngKeepsEveryByteEvenOfClearPixels) {
    Image image = redOverBlue();
    // A pixel with zero alpha is invisible, yet its colour has to survive the round trip.
    image.at(3, 1) = {10, 20, 30, 0};
    image.at(4, 30) = {200, 100, 50, 77};
    EXPECT_EQ(*decodeImage(encodePng(image)), image);
}

TEST(Images, JpegComesBackUpright) {
    const Image image = *decodeImage(encodeJpeg(redOverBlue()));
    ASSERT_EQ(Vec2i(image.width, image.height), Vec2i(16, 32));
    // JPEG is lossy, so the samples lie well away from the seam at row 16 and need only be nearly
    // pure.
    EXPECT_GT(image.at(8, 2).b, 240);
    EXPECT_GT(image.at(8, 29).r, 240);
}

TEST(Images, ExrKeepsFloatsUprightAndInTheirChannels) {
    const std::string bytes = encodeExr(1, 2, std::array{Vec4(1, 2, 3, 4), Vec4(-0.1f, 1e6f, 7, 0.5f)});
    float* values = nullptr;
    Vec2i size;
    ASSERT_EQ(LoadEXRFromMemory(&values, &size.x, &size.y, reinterpret_cast<const unsigned char*>(bytes.data()),
                                bytes.size(), nullptr),
              TINYEXR_SUCCESS);
    // The loader returns the file's top row first, so the second pixel passed to the encoder comes
    // out ahead of the first.
    EXPECT_THAT(std::vector(values, values + size.x * size.y * 4), ElementsAre(-0.1f, 1e6f, 7, 0.5f, 1, 2, 3, 4));
    // The loader allocates the values with `malloc`, and the caller has to free them.
    std::free(values);
}

TEST(Images, ADamagedPngIsAFailureOrStillThePicture) {
    const Image image = redOverBlue();
    const std::string png = encodePng(image);
    // The closing IEND chunk has no data: 4 bytes of length, 4 of type and 4 of checksum. Cuts and
    // flips stop before it, so each one hits something that the picture needs.
    constexpr std::size_t endChunkSize = 12;
    for (std::size_t place = 0; place < png.size() - endChunkSize; ++place) {
        EXPECT_FALSE(decodeImage(png.substr(0, place))) << "cut at " << place;

        std::string flipped = png;
        flipped[place] ^= 0x55;
        const Result<Image> decoded = decodeImage(flipped);
        // A flipped byte may go unnoticed only if the picture is still exact; a changed picture
        // must not pass as success.
        EXPECT_TRUE(!decoded || *decoded == image) << "flipped at " << place;
    }
}

TEST(Images, OversizedAndMisshapenPicturesAreRefused) {
    const Image wide(Image::maxSide + 1, 1);
    EXPECT_THAT(decodeImage(encodePng(wide)).error(), HasSubstr("too large"));
    EXPECT_THAT(decodeImage(encodeJpeg(wide)).error(), HasSubstr("too large"));
    const std::string jpeg = encodeJpeg(redOverBlue());
    EXPECT_FALSE(decodeImage(jpeg.substr(0, jpeg.size() - 10)));

    // A Huffman table that claims 16 x 17 codes, where a table holds 256; the decoder would write past it.
    const std::string overfull =
        std::string("\xff\xd8\xff\xc4\x01\x23\x00", 7) + std::string(16, '\x11') + std::string(272, '\x01');
    EXPECT_THAT(decodeImage(overfull).error(), HasSubstr("Huffman"));

    Image misshapen(4, 4);
    // The header now claims 400 rows over 16 pixels. The joined result is empty only if all three
    // encodings are.
    misshapen.height = 400;
    EXPECT_EQ(encodePng(misshapen) + encodeJpeg(misshapen) + encodePng({}), "");
}

/// Leaves blocks of many sizes filled with `fill` free on the heap, for the next allocations to take.
void leaveOnTheHeap(char fill) {
    // The blocks are held together until the function returns; freeing each at once could let one
    // piece of memory serve many sizes.
    std::vector<std::unique_ptr<char[]>> blocks;
    for (std::size_t size = 1024; size <= 64 * 1024; size += 1024) {
        blocks.push_back(std::make_unique_for_overwrite<char[]>(size));
        std::fill_n(blocks.back().get(), size, fill);
    }
}

/// Every segment of a JPEG file but its Huffman tables.
std::string withoutHuffmanTables(const std::string& jpeg) {
    std::string kept = jpeg.substr(0, 2);
    std::size_t at = 2;
    // Stops at the start of scan (0xda), since the compressed data after it is not divided into
    // segments with lengths.
    while (at + 4 <= jpeg.size() && static_cast<unsigned char>(jpeg[at + 1]) != 0xda) {
        const std::size_t length =
            static_cast<unsigned char>(jpeg[at + 2]) << 8 | static_cast<unsigned char>(jpeg[at + 3]);
        if (static_cast<unsigned char>(jpeg[at + 1]) != 0xc4)
            kept += jpeg.substr(at, 2 + length);
        // A segment's length counts its own two bytes but not the two of the marker, hence the
        // extra 2.
        at += 2 + length;
    }
    return kept + jpeg.substr(at);
}

TEST(Images, AJpegThatNeverDefinesItsHuffmanTablesDecodesTheSameWhateverTheHeapHeld) {
    const std::string jpeg = withoutHuffmanTables(encodeJpeg(redOverBlue()));
    ASSERT_EQ(jpeg.find("\xff\xc4"), std::string::npos);
    std::vector<std::optional<Image>> decoded;
    for (const char fill : {'\x00', '\x5a', '\xff'}) {
        leaveOnTheHeap(fill);
        const Result<Image> image = decodeImage(jpeg);
        decoded.push_back(image ? std::optional(*image) : std::nullopt);
    }
    // Failing is acceptable too, as long as it happens for each fill: two empty optionals compare
    // equal.
    EXPECT_EQ(decoded[1], decoded[0]);
    EXPECT_EQ(decoded[2], decoded[0]);
}

} // namespace
} // namespace engine
