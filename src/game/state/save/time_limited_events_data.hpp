#pragma once

#include "engine/platform/wall_clock.hpp"

#include <vector>

namespace game {

struct PlayerProgress;

/// The time-limited events. They take turns, in their order and for ever, from the player's first start.
///
/// A query takes the present instant, `IsEnabled` and the save record, in which it starts the rotation if need be.
struct TimeLimitedEventsData {
    struct EventData {
        std::string EventName;
        std::string DurationString; ///< The length of its turn, as "[-][d.]hh:mm:ss[.fffffff]".
        int RecomendedCarID = 0;
        std::string ScenarioName;                                   ///< Whose levels it plays.
        bool comingSoon = false;                                    ///< Listed, but takes no turn.
        std::vector<int> LevelsOrder{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}; ///< The scenario's levels as the event plays them.

        /// Zero if the text is not a duration.
        engine::Duration Duration() const;
        void SetDuration(engine::Duration duration);
    };

    struct EventTimingInfo {
        bool IsActive = false;
        bool IsClosed = false;
        engine::Duration TimeToStart{}; ///< Of its next turn; zero during a turn.
        engine::Duration TimeToEnd{};   ///< Of the present turn, or else of the next.
        int completedCycles = 0;        ///< Of the whole rotation.
    };

    bool IsEnabled = true;
    std::vector<EventData> Events;

    TimeLimitedEventsData();

    /// True if it has just stored `nowUtc` as the start.
    bool EnsureRotationStarted(engine::Instant nowUtc, bool isEnabled, PlayerProgress& playerProgress) const;
    static std::optional<engine::Instant> TryGetRotationStartUtc(std::string_view text);
    /// The earliest of all instants if none is stored.
    static engine::Instant GetRotationStartUtc(const PlayerProgress& playerProgress);
    static void SetRotationStartUtc(PlayerProgress& playerProgress, engine::Instant instant);

    engine::Duration GetCycleDuration() const;
    /// Never negative, unless `cycle` is zero: that leaves `elapsed` as it is.
    static engine::Duration GetElapsedInCycle(engine::Duration elapsed, engine::Duration cycle);

    /// Null if no event takes a turn.
    const EventData* GetFirstAvailableEvent() const;
    const EventData* GetCurrentEvent(engine::Instant nowUtc, bool isEnabled, PlayerProgress& playerProgress) const;
    /// `event` is an element of `Events`, not a copy of one.
    EventTimingInfo GetEventTimingInfo(const EventData* event, engine::Instant nowUtc, bool isEnabled,
                                       PlayerProgress& playerProgress) const;
    /// Moves the start back so that the present turn ends now. False if no event is running.
    bool DebugSkipCurrentEvent(engine::Instant nowUtc, bool isEnabled, PlayerProgress& playerProgress) const;
};

} // namespace game
