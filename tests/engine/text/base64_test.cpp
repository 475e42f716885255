/*
 * Checks that Base64 text is written and read back exactly, and that reading gives no value at all
 * for malformed text.
 */
#include "engine/text/base64.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace std::string_literals;

TEST(Base64, CodesTheStandardExamplesBothWays) {
    const std::pair<std::string, std::string> examples[] = {
        {"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff\xbf\0"s, "+/+/AA=="},
    };
    for (const auto& [bytes, text] : examples) {
        EXPECT_EQ(encodeBase64(bytes), text);
        EXPECT_EQ(decodeBase64(text), bytes);
    }
    // Spaces and line breaks are skipped, even between the two padding signs.
    EXPECT_EQ(decodeBase64(" Zm9v\r\nYg= =\n"), "foob");
}

TEST(Base64, RefusesMalformedText) {
    // Wrong lengths or padding, text after the padding, and characters outside the alphabet, a
    // zero byte among them.
    for (const std::string& text : {"Z"s, "Zg"s, "Zg="s, "Zm8"s, "Zm8=="s, "Z==="s, "Zm9v="s, "===="s, "Zg==Zg=="s,
                                    "Zm-v"s, "Zm\xffv"s, "Zm\0v"s})
        EXPECT_EQ(decodeBase64(text), std::nullopt) << text;
}

} // namespace
} // namespace engine
