/*
 * Turns durations into text and back. The reader takes off the sign, cuts the rest at its marks
 * and adds up the days, hours, minutes, seconds and fraction. One bad part makes the whole text
 * invalid.
 */
#include "game/state/save/duration_text.hpp"

#include <fmt/format.h>

namespace game {
namespace {

using namespace std::chrono;
using engine::Duration;

// One tick of the duration is the seventh decimal of a second, so a fraction of seven digits is a
// count of ticks.
constexpr std::size_t fractionDigits = 7;

/// Takes everything from the first `mark` on off `text`, and gives what followed the mark.
std::optional<std::string_view> cutAt(std::string_view& text, char mark) {
    const std::size_t at = text.find(mark);
    if (at == text.npos)
        return std::nullopt;
    const std::string_view rest = text.substr(at + 1);
    text = text.substr(0, at);
    return rest;
}

/// So many of `unit`, if `digits` is a number and they come to less than `limit`.
std::optional<Duration> amount(std::string_view digits, Duration unit, Duration limit) {
    // Only digits pass, so a second sign is refused. The limit of seven keeps std::stoi in range,
    // and even 9,999,999 days, about 8.64e18 ticks, would fit a signed 64-bit count.
    if (digits.empty() || digits.size() > fractionDigits || digits.find_first_not_of("0123456789") != digits.npos)
        return std::nullopt;
    const Duration value = std::stoi(std::string(digits)) * unit;
    return value < limit ? std::optional(value) : std::nullopt;
}

std::optional<Duration> parseUnsigned(std::string_view text) {
    std::optional<std::string_view> minutesText = cutAt(text, ':');
    if (!minutesText)
        return amount(text, days(1), longestDuration);
    // The colon was cut first, so a dot still in the text ends the days. "2.03:04:05.5" leaves
    // "2.03" here, which splits into 2 days and 3 hours.
    const std::optional<std::string_view> hoursAfterDays = cutAt(text, '.');
    std::string_view secondsText = cutAt(*minutesText, ':').value_or("0");
    // Zeros are added on the right: "5" becomes "5000000", half a second. A longer fraction is not
    // shortened, and amount refuses it.
    const std::string fraction = fmt::format("{:0<{}}", cutAt(secondsText, '.').value_or(""), fractionDigits);

    Duration sum{};
    // Each part must stay below the next larger unit, so "24:00:00" is refused and "1.00:00:00" is
    // read.
    for (const std::optional<Duration>& part :
         {amount(hoursAfterDays ? text : "0", days(1), longestDuration),
          amount(hoursAfterDays.value_or(text), 1h, days(1)), amount(*minutesText, 1min, 1h),
          amount(secondsText, 1s, 1min), amount(fraction, Duration(1), 1s)}) {
        if (!part)
            return std::nullopt;
        sum += *part;
    }
    return sum;
}

} // namespace

std::string formatDuration(Duration duration) {
    const Duration length = abs(duration);
    std::string text = duration < Duration::zero() ? "-" : "";
    if (length >= days(1))
        text += fmt::format("{}.", length / days(1));
    // Each unit is the remainder within the next larger one: 26 hours give "1.02:00:00", and minus
    // 90 minutes "-01:30:00".
    text += fmt::format("{:02}:{:02}:{:02}", length / 1h % 24, length / 1min % 60, length / 1s % 60);
    if (const Duration fraction = length % 1s; fraction != Duration::zero())
        text += fmt::format(".{:07}", fraction.count());
    return text;
}

std::optional<Duration> parseDuration(std::string_view text) {
    if (!text.starts_with('-'))
        return parseUnsigned(text);
    const std::optional<Duration> length = parseUnsigned(text.substr(1));
    return length ? std::optional(-*length) : std::nullopt;
}

} // namespace game
