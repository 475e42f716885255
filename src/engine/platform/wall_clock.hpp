#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Duration = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

inline double toSeconds(Duration duration) {
    return std::chrono::duration<double>(duration).count();
}

/// Saturates at ten thousand years either way, so that adding it to an instant cannot overflow.
Duration fromSeconds(double seconds);

/// A moment in UTC.
struct Instant {
    std::int64_t ticks = 0; ///< Counts of 100 ns since the start of year 1.

    static Instant fromDate(int year, int month, int day);
    /// Reads ISO 8601: a date, or a date and time with "Z", an offset, or neither (UTC). Years 1 to 9999.
    static std::optional<Instant> parse(std::string_view text);

    /// "2026-01-31T23:59:59.0000000Z".
    std::string toIso() const;
    /// By a strftime pattern, to the second.
    std::string format(const char* pattern) const;
    Instant startOfDay() const;

    Instant operator+(Duration duration) const { return {ticks + duration.count()}; }
    Instant operator-(Duration duration) const { return {ticks - duration.count()}; }
    Duration operator-(Instant other) const { return Duration(ticks - other.ticks); }
    auto operator<=>(const Instant&) const = default;
};

/// The date and time of day: the device's, until someone sets it.
class WallClock {
public:
    static Instant now();
    /// What to add to an instant to read it as local time; zero once the clock has been set.
    static Duration utcOffset();

    /// From here on the clock runs with the engine's real time, not the device's.
    static void set(Instant instant);
};

} // namespace engine
