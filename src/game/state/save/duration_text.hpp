#pragma once

#include "engine/platform/wall_clock.hpp"

namespace game {

/// No stored duration is longer, which keeps sums of them and of instants far from overflow.
inline constexpr engine::Duration longestDuration = std::chrono::days(365'000);

/// "[-][d.]hh:mm:ss[.fffffff]": two days are "2.00:00:00".
std::string formatDuration(engine::Duration duration);
/// Reads that form, also without the seconds, or a number of days alone.
std::optional<engine::Duration> parseDuration(std::string_view text);

} // namespace game
