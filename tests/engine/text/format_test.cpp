/*
 * Checks how values become text by pattern, how places in a text are filled, and how UTF-8 and
 * number parsing cope with bad input.
 */
#include "engine/text/format.hpp"
#include "engine/text/strings.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

enum class Gear { Low, High };

// Gives `toText` the names to print. A value without one, such as 42, prints as its number.
constexpr auto enumNames(Gear) {
    return std::to_array<EnumName<Gear>>({{Gear::Low, "Low"}, {Gear::High, "High"}});
}

TEST(Formatting, NumbersFollowTheirPattern) {
    // Halves round away from zero, and as written in decimal: 0.285f is stored slightly below
    // 0.285 and still gives 0.29. A result of zero loses its minus sign.
    const std::tuple<TextArgument, const char*, const char*> cases[] = {
        {2.5f, "0", "3"},          {-2.5f, "0", "-3"},       {-0.04f, "0.0", "0.0"}, {7, "00", "07"},
        {0.285f, "F2", "0.29"},    {99.96, "0.0", "100.0"},  {1.5f, "0.##", "1.5"},  {-1234567, "N0", "-1,234,567"},
        {0.1255f, "P1", "12.6 %"}, {5, "D3", "005"},         {0.1f, "", "0.1"},      {-0.f, "", "0"},
        {true, "", "True"},        {Gear::High, "", "High"}, {Gear{42}, "", "42"}};
    for (const auto& [value, pattern, text] : cases)
        EXPECT_EQ(toText(value, pattern), text);
}

TEST(Formatting, PlacesAreFilledAndBrokenOnesLeftAlone) {
    EXPECT_EQ(formatText("{1:00}:{0:00} {{{2}}}", 5.f, 1, "x"), "01:05 {x}");
    EXPECT_EQ(formatText("{3} {x} {-1} {0", 1), "{3} {x} {-1} {0");
}

TEST(Strings, CountCharactersNotBytesAndSurviveBadOnes) {
    EXPECT_EQ(firstCharacters("Привет", 3), "При");
    EXPECT_EQ(toUpper("ёж é1"), "ЁЖ É1");
    // A lead byte cut short and an overlong pair become one replacement character each, and the
    // `z` survives.
    EXPECT_EQ(decodeUtf8("a\xd0z\xc0\x80\xf0\x9f\x9a\x97"), U"a\ufffdz\ufffd\U0001f697");
    EXPECT_EQ(parseInt(" +12 "), 12);
    EXPECT_FALSE(parseInt("12x") || parseInt("99999999999") || parseFloat(""));
}

} // namespace
} // namespace engine
