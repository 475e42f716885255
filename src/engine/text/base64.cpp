/*
 * Converts between bytes and Base64 text. Both directions push their input into the low end of
 * `bits` and take output from the top of the `bitCount` bits still pending; older bits may stay
 * above those, as each output is cut to its width.
 */
#include "engine/text/base64.hpp"

#include <array>
#include <cstdint>

namespace engine {
namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view whiteSpace = " \t\r\n";
constexpr char padding = '=';
constexpr int digitBits = 6;
constexpr int byteBits = 8;

/// By character; -1 for one outside the alphabet.
constexpr auto digitValues = [] {
    std::array<std::int8_t, 256> values{};
    values.fill(-1);
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        values[alphabet[i]] = static_cast<std::int8_t>(i);
    return values;
}();

} // namespace

std::string encodeBase64(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::uint32_t bits = 0;
    int bitCount = 0;
    // Unsigned, so that bytes above 127 do not set the higher bits.
    for (const unsigned char byte : bytes) {
        bits = bits << byteBits | byte;
        for (bitCount += byteBits; bitCount >= digitBits; bitCount -= digitBits)
            text += alphabet[(bits >> (bitCount - digitBits)) % alphabet.size()];
    }
    // Two or four bits may remain and are filled up with zeros: the byte 77 gives T, then Q from
    // its last two bits, and padding makes it "TQ==".
    if (bitCount > 0)
        text += alphabet[(bits << (digitBits - bitCount)) % alphabet.size()];
    while (text.size() % 4 != 0)
        text += padding;
    return text;
}

std::optional<std::string> decodeBase64(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    int bitCount = 0;
    std::size_t paddingCount = 0;
    for (const unsigned char character : text) {
        // A digit after padding fails this test and is refused below.
        if (const int digit = digitValues[character]; digit >= 0 && paddingCount == 0) {
            bits = bits << digitBits | digit;
            bitCount += digitBits;
            if (bitCount >= byteBits) {
                bitCount -= byteBits;
                bytes += static_cast<char>(bits >> bitCount);
            }
        } else if (character == padding) {
            ++paddingCount;
        } else if (whiteSpace.find(static_cast<char>(character)) == whiteSpace.npos) {
            return std::nullopt;
        }
    }
    // Each padding character accounts for two bits that are left over.
    if (paddingCount > 2 || paddingCount * 2 != static_cast<std::size_t>(bitCount))
        return std::nullopt;
    return bytes;
}

} // namespace engine
