#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace lab {

/// The time-limited event that a tester's save has running unless told otherwise.
inline constexpr std::string_view offRoadEvent = "OFF-ROAD";

/// What every command takes.
struct Options {
    int car = 0;
    int epm = 1;                 ///< The player's performance setting.
    int preset = 1;              ///< The player's graphics preset.
    int fps = 60;                ///< Frames to each second of the game's time.
    std::uint64_t seed = 1;      ///< Of the game's random generator.
    std::filesystem::path shots; ///< Where pictures go; empty for none.
    bool testersSave = false;    ///< Starts from a tester's save, with everything open, rather than a fresh one.
    std::string liveEvent{offRoadEvent}; ///< The time-limited event that has just begun its turn in a tester's save.
};

} // namespace lab
