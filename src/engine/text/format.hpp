#pragma once

#include "engine/text/enum_names.hpp"

#include <array>
#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// A value on its way into a text that the player reads.
class TextArgument {
public:
    TextArgument(bool value) : value_(std::string(value ? "True" : "False")) {}
    TextArgument(std::integral auto value) : value_(static_cast<long long>(value)) {}
    TextArgument(float value) : value_(value) {}
    TextArgument(double value) : value_(value) {}
    TextArgument(NamedEnum auto value) : value_(nameOf(value)) {}
    TextArgument(const char* text) : value_(std::string(text)) {}
    TextArgument(std::string_view text) : value_(std::string(text)) {}
    TextArgument(std::string text) : value_(std::move(text)) {}

    std::string format(std::string_view pattern) const;

private:
    std::variant<long long, float, double, std::string> value_;
};

/// Writes a number by a pattern, rounding halves away from zero and never writing "-0":
///
///     ""                  the shortest form that reads back the same
///     "0", "00", "0.0#"   `0` is a digit that is always written, `#` one that is written if it matters
///     "F2", "D3"          so many decimals; so many digits
///     "N0", "P1"          with commas between thousands; the same as a percentage, "12.5 %"
inline std::string toText(const TextArgument& value, std::string_view pattern = {}) {
    return value.format(pattern);
}

std::string formatTextWith(std::string_view text, std::span<const TextArgument> arguments);

/// Fills places such as "{0}" and "{1:00}"; "{{" and "}}" are braces. The text may come from a language table, so a
/// place that is malformed or has no argument is left as it stands.
template <class... Arguments>
std::string formatText(std::string_view text, const Arguments&... arguments) {
    return formatTextWith(text, std::array<TextArgument, sizeof...(Arguments)>{TextArgument(arguments)...});
}

} // namespace engine
