/*
 * Fills numbered places in a text and writes numbers by short patterns. The text is scanned from
 * left to right; a place that can be read picks an argument by index, and the argument's stored
 * type decides between copying a string and writing a number. A number with a pattern takes two
 * steps: the pattern becomes digit counts and flags, then the value becomes decimal digits that
 * are rounded and laid out by them.
 */
#include "engine/text/format.hpp"

#include "engine/text/strings.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

struct NumberPattern {
    std::size_t wholeDigits = 1;
    std::size_t minDecimals = 0;
    std::size_t maxDecimals = 0;
    bool grouped = false;
    bool percent = false;
};

// `text` must not be empty, since its first character is read at once; write() deals with the
// empty pattern before calling this.
NumberPattern readPattern(std::string_view text) {
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
    const std::size_t count = std::clamp(parseInt(text.substr(1)).value_or(kind == 'D' ? 1 : 2), 0, 30);
    if (kind == 'D')
        return {.wholeDigits = std::max<std::size_t>(count, 1)};
    if (kind == 'F' || kind == 'N' || kind == 'P')
        return {.minDecimals = count, .maxDecimals = count, .grouped = kind != 'F', .percent = kind == 'P'};

    const std::string_view whole = text.substr(0, text.find('.'));
    // Without a point, whole.size() + 1 would lie past the end and substr would throw, hence the
    // min. "0.0#" gives one whole digit, at least one decimal and at most two.
    const std::string_view decimals = text.substr(std::min(whole.size() + 1, text.size()));
    return {.wholeDigits = static_cast<std::size_t>(std::ranges::count(whole, '0')),
            .minDecimals = static_cast<std::size_t>(std::ranges::count(decimals, '0')),
            .maxDecimals = decimals.size(),
            .grouped = contains(whole, ",")};
}

/// A number as its shortest decimal digits. Rounding these, not the binary value, makes 0.285 a true half.
class Decimal {
public:
    template <class Number>
    explicit Decimal(Number value) : negative_(value < 0) {
        char buffer[400];
        char* end = nullptr;
        if constexpr (std::floating_point<Number>)
            end = std::to_chars(buffer, std::end(buffer), std::abs(value), std::chars_format::fixed).ptr;
        else
            end = std::to_chars(buffer, std::end(buffer), value).ptr;
        // Integers keep their sign until here, because the absolute value of the smallest long
        // long does not fit the type.
        digits_.assign(buffer + (buffer[0] == '-'), end);
        point_ = std::min(digits_.find('.'), digits_.size());
        digits_.erase(point_, 1);
    }

    std::string write(const NumberPattern& pattern) {
        // The shift comes before rounding: "P1" takes 0.125, held as "0125" with the point after
        // one digit, to 012.5.
        point_ += pattern.percent ? 2 : 0;
        roundTo(pattern.maxDecimals);

        std::string whole = digits_.substr(0, point_), decimals = digits_.substr(point_);
        whole.erase(0, whole.find_first_not_of('0'));
        whole.insert(0, pattern.wholeDigits - std::min(whole.size(), pattern.wholeDigits), '0');
        for (int at = static_cast<int>(whole.size()) - 3; pattern.grouped && at > 0; at -= 3)
            whole.insert(at, ",");
        decimals.resize(std::max(pattern.minDecimals, decimals.find_last_not_of('0') + 1));

        // Tested after rounding, so that -0.004 written with "F2" is "0.00" without a sign.
        const bool zero = digits_.find_first_not_of('0') == digits_.npos;
        return fmt::format("{}{}{}{}{}", negative_ && !zero ? "-" : "", whole, decimals.empty() ? "" : ".", decimals,
                           pattern.percent ? " %" : "");
    }

private:
    // Leaves exactly `decimals` digits after the point, so that write() can split there. For 9.99
    // to one decimal, "999" is cut to "99", the carry turns both into 0, and a new 1 in front
    // makes "100" with the point after two digits: 10.0.
    void roundTo(std::size_t decimals) {
        const std::size_t kept = point_ + decimals;
        bool carry = kept < digits_.size() && digits_[kept] >= '5';
        digits_.resize(kept, '0');
        for (auto digit = digits_.rbegin(); carry && digit != digits_.rend(); ++digit) {
            carry = *digit == '9';
            *digit = carry ? '0' : static_cast<char>(*digit + 1);
        }
        if (carry) {
            digits_.insert(digits_.begin(), '1');
            ++point_;
        }
    }

    bool negative_;
    std::string digits_;
    std::size_t point_ = 0; ///< How many of the digits stand before the decimal point.
};

std::string write(const std::string& text, std::string_view) {
    return text;
}

template <class Number>
std::string write(Number value, std::string_view pattern) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    if (pattern.empty())
        return value == 0 ? "0" : fmt::format("{}", value);
    return Decimal(value).write(readPattern(pattern));
}

/// `place` is what stands between the braces.
std::optional<std::string> fillPlace(std::string_view place, std::span<const TextArgument> arguments) {
    const std::size_t colon = std::min(place.find(':'), place.size());
    const std::optional<int> index = parseInt(place.substr(0, colon));
    if (!index || *index < 0 || *index >= std::ssize(arguments))
        return std::nullopt;
    return arguments[*index].format(place.substr(std::min(colon + 1, place.size())));
}

} // namespace

std::string TextArgument::format(std::string_view pattern) const {
    return std::visit([pattern](const auto& value) { return write(value, pattern); }, value_);
}

std::string formatTextWith(std::string_view text, std::span<const TextArgument> arguments) {
    std::string result;
    while (!text.empty()) {
        const bool doubledBrace = text.starts_with("{{") || text.starts_with("}}");
        const std::size_t close = text.front() == '{' && !doubledBrace ? text.find('}') : text.npos;
        // A place that cannot be filled gives up only its "{", so "{a{0}" still fills the inner
        // place. What was filled in is not scanned again, so braces in an argument stay as they
        // are.
        const auto filled = close != text.npos ? fillPlace(text.substr(1, close - 1), arguments) : std::nullopt;
        if (filled) {
            result += *filled;
            text.remove_prefix(close + 1);
        } else {
            result += text.front();
            text.remove_prefix(doubledBrace ? 2 : 1);
        }
    }
    return result;
}

} // namespace engine
