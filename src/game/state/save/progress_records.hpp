#pragma once

#include "engine/platform/wall_clock.hpp"

#include <algorithm>
#include <deque>
#include <limits>

namespace game {

/// Adds to a saved counter, which may hold any number, without wrapping round.
inline void addToCounter(int& counter, int amount = 1) {
    using Limits = std::numeric_limits<int>;
    counter = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{counter} + amount, Limits::min(), Limits::max()));
}

struct RaceProgressData {
    std::string RaceName; ///< The scenario's name.
    int Progress = 0;     ///< How many of its levels are completed.
};

struct RaceProgressDataHolder {
    std::deque<RaceProgressData> raceProgressDatas;

    /// Adds the entry if it is missing. The reference stays good as others are added.
    RaceProgressData& GetRaceProgress(std::string_view raceName);
};

/// A level whose intro flight has been shown.
struct ScenarioCutsceneShowedData {
    int Level_number = -1;
    std::string Level_name; ///< The scenario's name.
};

/// The player's bests against the arena's bots.
struct ArenaRecord {
    int MaxDestroyedInGeneral = 0;
    int MaxDestroyedInDeathMatch = 0;
    float MaxDamageInDeathMatch = 0;
    int MaxDestroyedInTimeMatch = 0;
    float MaxDamageInTimeMatch = 0;
};

struct RateUsProgressData {
    int ShowsCounter = 0; ///< How often the prompt has been shown.
    bool IsRateSubmitted = false;
    int LevelStartTriggerCount = 0;  ///< Levels started since it was last shown.
    int CarUnlockedTriggerCount = 0; ///< Cars unlocked since it was last shown.

    void ClearTriggerProgress() { LevelStartTriggerCount = CarUnlockedTriggerCount = 0; }
};

struct FirstSessionEventsData {
    bool IsFirstSessionReached = false; ///< A gameplay scene has been started.
};

struct SessionsCounter {
    int Count = -1;          ///< 0 during the first session.
    int TotalRacesCount = 0; ///< Levels started.
};

struct SevenDaysRewardProgressData {
    int UnlockedCellsCount = 0;           ///< 0..7.
    std::string LastClaimUtcString;       ///< An instant; empty for never.
    std::string SkipCooldownEndUtcString; ///< An instant; empty for never.

    static std::optional<engine::Instant> TryParseUtc(std::string_view text) { return engine::Instant::parse(text); }

    std::optional<engine::Instant> TryGetLastClaimUtc() const { return TryParseUtc(LastClaimUtcString); }
    std::optional<engine::Instant> TryGetSkipCooldownEndUtc() const { return TryParseUtc(SkipCooldownEndUtcString); }
    void SetLastClaimUtc(engine::Instant instant) { LastClaimUtcString = instant.toIso(); }
    void SetSkipCooldownEndUtc(engine::Instant instant) { SkipCooldownEndUtcString = instant.toIso(); }
    void ClearSkipCooldown() { SkipCooldownEndUtcString.clear(); }
};

} // namespace game
