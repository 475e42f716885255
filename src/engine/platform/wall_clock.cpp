/*
 * Converts between instants, counted in 100 ns from year 1, and the date library's time counted
 * from 1970, so that the library does the parsing, printing and calendar sums. The clock follows
 * the device until `set` stores an origin; after that `now` adds the engine's real time to it.
 */
#include "engine/platform/wall_clock.hpp"

#include "engine/core/system.hpp"
#include "engine/core/time.hpp"

#include <date/date.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <sstream>

namespace engine {
namespace {

using SystemTime = date::sys_time<Duration>;

constexpr SystemTime yearOne = date::sys_days(date::year(1) / 1 / 1);
constexpr SystemTime yearTenThousand = date::sys_days(date::year(10000) / 1 / 1);

Instant toInstant(SystemTime time) {
    return {(time - yearOne).count()};
}

SystemTime toSystemTime(Instant instant) {
    return yearOne + Duration(instant.ticks);
}

struct ClockSetting : System {
    // Empty while the device's clock is in use.
    std::optional<Instant> atRealTimeZero;
};

} // namespace

Duration fromSeconds(double seconds) {
    const double limit = toSeconds(yearTenThousand - yearOne);
    const std::chrono::duration<double> limited(std::isnan(seconds) ? 0 : std::clamp(seconds, -limit, limit));
    return std::chrono::round<Duration>(limited);
}

Instant Instant::fromDate(int year, int month, int day) {
    return toInstant(date::sys_days(date::year(year) / month / day));
}

std::optional<Instant> Instant::parse(std::string_view text) {
    // The date reader negates an offset that it has not read yet when a sign has no digit after it.
    const std::size_t time = text.find('T');
    // Starts at the T, so that the hyphens of the date do not count as signs.
    const std::string_view clock = text.substr(std::min(time, text.size()));
    bool signsHaveDigits = true;
    for (std::size_t sign = clock.find_first_of("+-"); sign != std::string_view::npos;
         sign = clock.find_first_of("+-", sign + 1))
        signsHaveDigits =
            signsHaveDigits && sign + 1 < clock.size() && std::isdigit(static_cast<unsigned char>(clock[sign + 1]));

    for (const char* pattern : {"%FT%TZ", "%FT%T%Ez", "%FT%T", "%F"}) {
        if (!signsHaveDigits && std::string_view(pattern) == "%FT%T%Ez")
            continue;
        std::istringstream stream{std::string(text)};
        SystemTime time;
        date::from_stream(stream, pattern, time);
        // The pattern must use up the whole text: "%F" reads the date of "2026-01-31Tnoon", but
        // the rest is left over and the text is refused.
        if (stream && stream.peek() == EOF && time >= yearOne && time < yearTenThousand)
            return toInstant(time);
    }
    return std::nullopt;
}

std::string Instant::toIso() const {
    return date::format("%FT%TZ", toSystemTime(*this));
}

std::string Instant::format(const char* pattern) const {
    // Without the floor the library would print the fraction along with the seconds.
    return date::format(pattern, std::chrono::floor<std::chrono::seconds>(toSystemTime(*this)));
}

Instant Instant::startOfDay() const {
    // Floor goes back in time even before 1970, where the counts are negative and truncation would
    // give the next day.
    return toInstant(std::chrono::floor<date::days>(toSystemTime(*this)));
}

Instant WallClock::now() {
    if (const auto& origin = engineSystem<ClockSetting>().atRealTimeZero)
        return *origin + fromSeconds(Time::real());
    return toInstant(std::chrono::floor<Duration>(std::chrono::system_clock::now()));
}

Duration WallClock::utcOffset() {
    if (engineSystem<ClockSetting>().atRealTimeZero)
        return {};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::chrono::seconds(local.tm_gmtoff);
}

void WallClock::set(Instant instant) {
    // Set to 12:00:00 when real time is 30 s, this stores 11:59:30; at 45 s `now` gives 12:00:15.
    engineSystem<ClockSetting>().atRealTimeZero = instant - fromSeconds(Time::real());
}

} // namespace engine
