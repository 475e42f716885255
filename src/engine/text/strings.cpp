/*
 * Works on UTF-8 text by decoding it into code points, changing or counting those, and encoding
 * the result. Case changes, comparison and cutting by characters all take that path, so a
 * malformed byte that passes through comes out as U+FFFD. Trimming, splitting, replacing and
 * number parsing work on the bytes directly. Trimming gives back a view into the caller's text,
 * which must outlive it.
 */
#include "engine/text/strings.hpp"

#include <algorithm>
#include <bit>
#include <charconv>

namespace engine {
namespace {

constexpr char32_t replacementCharacter = 0xfffd;

/// Takes one character off the front of `text`, which is not empty.
char32_t takeCharacter(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    // The count of leading one bits is the length of the sequence: 0 for ASCII, 3 for 0xE2 (1110
    // 0010). A count of 1 is a continuation byte with no lead before it.
    const int length = std::countl_one(lead);
    if (length == 0)
        return lead;
    if (length == 1 || length > 4)
        return replacementCharacter;

    char32_t character = lead & (0x7f >> length);
    for (int i = 1; i < length; ++i) {
        // The byte that does not fit is left in `text` and starts the next character, so 0xC3
        // followed by "A" reads as U+FFFD and then "A".
        if (text.empty() || (text.front() & 0xc0) != 0x80)
            return replacementCharacter;
        character = character << 6 | (text.front() & 0x3f);
        text.remove_prefix(1);
    }
    // A value that would fit a shorter sequence is refused: 0xC0 0x80 decodes to 0, which is below
    // 0x80.
    constexpr char32_t smallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = character >= 0xd800 && character <= 0xdfff;
    return character < smallestOfLength[length] || character > 0x10ffff || surrogate ? replacementCharacter : character;
}

struct CaseRange {
    char32_t firstUpper;
    char32_t firstLower;
    char32_t count;
};

// The Latin-1 letters are two ranges because the multiplication and division signs stand between
// them. Letters without a partner here, such as U'ß', stay unchanged.
constexpr CaseRange caseRanges[] = {
    {U'A', U'a', 26}, {U'À', U'à', 23}, {U'Ø', U'ø', 7}, {U'Ѐ', U'ѐ', 16}, {U'А', U'а', 32}};

std::string changeCase(std::string_view text, char32_t CaseRange::*from, char32_t CaseRange::*to) {
    std::u32string characters = decodeUtf8(text);
    for (char32_t& character : characters)
        for (const CaseRange& range : caseRanges)
            if (character >= range.*from && character < range.*from + range.count)
                character = character - range.*from + range.*to;
    return encodeUtf8(characters);
}

template <class Number>
std::optional<Number> parseNumber(std::string_view text) {
    text = trim(text);
    // from_chars accepts a minus sign but no plus. "+-5" keeps its plus and so fails.
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Empty text, a number out of range and leftovers as in "12px" all end here.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string characters;
    while (!text.empty())
        characters += takeCharacter(text);
    return characters;
}

std::string encodeUtf8(std::u32string_view characters) {
    constexpr unsigned leadBits[] = {0, 0xc0, 0xe0, 0xf0};
    std::string text;
    for (const char32_t character : characters) {
        // Each comparison that holds adds one trailing byte. U+00E9 has one: the lead is 0xC0 | 3
        // = 0xC3, and the low six bits give 0x80 | 0x29 = 0xA9.
        int trailing = (character >= 0x80) + (character >= 0x800) + (character >= 0x10000);
        text += static_cast<char>(leadBits[trailing] | character >> 6 * trailing);
        while (trailing-- > 0)
            text += static_cast<char>(0x80 | (character >> 6 * trailing & 0x3f));
    }
    return text;
}

std::size_t characterCount(std::string_view text) {
    return decodeUtf8(text).size();
}

std::string firstCharacters(std::string_view text, std::size_t count) {
    return encodeUtf8(decodeUtf8(text).substr(0, count));
}

std::string toLower(std::string_view text) {
    return changeCase(text, &CaseRange::firstUpper, &CaseRange::firstLower);
}

std::string toUpper(std::string_view text) {
    return changeCase(text, &CaseRange::firstLower, &CaseRange::firstUpper);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return toLower(a) == toLower(b);
}

std::string_view trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\f\v";
    text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
    return text.substr(0, text.find_last_not_of(blanks) + 1);
}

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (std::size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1))
        pieces.emplace_back(text.substr(0, end));
    pieces.emplace_back(text);
    return pieces;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would be found at 0 forever without moving on. Inserted text is not searched
    // again, so `to` may contain `from`.
    for (std::size_t at; !from.empty() && (at = text.find(from)) != text.npos; text.remove_prefix(at + from.size()))
        result.append(text.substr(0, at)).append(to);
    return result.append(text);
}

std::optional<int> parseInt(std::string_view text) {
    return parseNumber<int>(text);
}

std::optional<std::int64_t> parseInt64(std::string_view text) {
    return parseNumber<std::int64_t>(text);
}

std::optional<float> parseFloat(std::string_view text) {
    return parseNumber<float>(text);
}

} // namespace engine
