#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// All text is UTF-8. A malformed byte reads as U+FFFD.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view characters);
std::size_t characterCount(std::string_view text);
std::string firstCharacters(std::string_view text, std::size_t count);

// Case is known for Latin-1 and Cyrillic letters.
std::string toLower(std::string_view text);
std::string toUpper(std::string_view text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);

inline bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

/// Without the white space at both ends.
std::string_view trim(std::string_view text);
/// Keeps empty pieces.
std::vector<std::string> split(std::string_view text, char separator);
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

// The whole text must be the number, but for white space round it.
std::optional<int> parseInt(std::string_view text);
std::optional<std::int64_t> parseInt64(std::string_view text);
std::optional<float> parseFloat(std::string_view text);

} // namespace engine
