/*
 * Works out which event runs now and when each one starts and ends. The turns are laid end to end
 * into a cycle that repeats from one start instant, and that instant, kept in the save record, is
 * the only state: everything else is computed anew from the clock on each query. `GetCurrentEvent`
 * and `GetEventTimingInfo` store a start themselves if none is there, but only in memory, so
 * writing it to disk is left to the caller.
 */
#include "game/state/save/time_limited_events_data.hpp"

#include "game/state/save/duration_text.hpp"
#include "game/state/save/player_progress.hpp"

#include <span>

namespace game {
namespace {

using namespace engine;
using EventData = TimeLimitedEventsData::EventData;

constexpr Duration zero{};

/// Zero for an event that takes no turn.
Duration turnLength(const EventData& event) {
    // A negative duration counts as no turn, so that it cannot pull later events forward.
    return event.comingSoon ? zero : std::max(event.Duration(), zero);
}

// Capped after each addition, so the total does not grow past `longestDuration` however many
// events there are.
Duration totalLength(std::span<const EventData> events) {
    Duration total{};
    for (const EventData& event : events)
        total = std::min(total + turnLength(event), longestDuration);
    return total;
}

} // namespace

Duration EventData::Duration() const {
    return parseDuration(DurationString).value_or(zero);
}

void EventData::SetDuration(engine::Duration duration) {
    DurationString = formatDuration(duration);
}

// The default cycle lasts 6 days: three turns of 2 days each, and none for the last event, which
// is marked as coming soon.
TimeLimitedEventsData::TimeLimitedEventsData() {
    Events.push_back(
        {.EventName = "SURVIVAL RUN",
         .DurationString = "2.00:00:00",
         .RecomendedCarID = 37,
         .ScenarioName = "EndlesRace2Bots",
         .LevelsOrder = {0, 1, 3, 4, 15, 2, 7, 11, 6, 10, 5, 16, 12, 17, 9, 18, 23, 20, 19, 14, 13, 21, 22, 8, 24}});
    Events.push_back({.EventName = "OFF-ROAD",
                      .DurationString = "2.00:00:00",
                      .RecomendedCarID = 57,
                      .ScenarioName = "Michigan_OffRoad",
                      .LevelsOrder = {0, 8, 3, 5, 2, 6, 1, 7, 4, 9}});
    Events.push_back({.EventName = "CRAZY DRIVER",
                      .DurationString = "2.00:00:00",
                      .RecomendedCarID = 66,
                      .ScenarioName = "Accident Scenario_Crazy Driver"});
    Events.push_back({.EventName = "HEAVY DELIVERY",
                      .DurationString = "1.00:00:00",
                      .RecomendedCarID = 37,
                      .ScenarioName = "Test2",
                      .comingSoon = true});
}

// A start that can be parsed is never moved, so repeated calls do no harm. A text that cannot be
// parsed counts as no start and is replaced.
bool TimeLimitedEventsData::EnsureRotationStarted(Instant nowUtc, bool isEnabled,
                                                  PlayerProgress& playerProgress) const {
    if (!isEnabled || TryGetRotationStartUtc(playerProgress.RotationStartUtcString))
        return false;
    SetRotationStartUtc(playerProgress, nowUtc);
    return true;
}

std::optional<Instant> TimeLimitedEventsData::TryGetRotationStartUtc(std::string_view text) {
    return Instant::parse(text);
}

Instant TimeLimitedEventsData::GetRotationStartUtc(const PlayerProgress& playerProgress) {
    return TryGetRotationStartUtc(playerProgress.RotationStartUtcString).value_or(Instant());
}

void TimeLimitedEventsData::SetRotationStartUtc(PlayerProgress& playerProgress, Instant instant) {
    playerProgress.RotationStartUtcString = instant.toIso();
}

Duration TimeLimitedEventsData::GetCycleDuration() const {
    return totalLength(Events);
}

// With a cycle of 6 days, 9 days give 3. A remainder has the sign of `elapsed`, so -1 day stays -1
// and is lifted to 5.
Duration TimeLimitedEventsData::GetElapsedInCycle(Duration elapsed, Duration cycle) {
    if (cycle == zero)
        return elapsed;
    const Duration rest = elapsed % cycle;
    return rest < zero ? rest + cycle : rest;
}

const EventData* TimeLimitedEventsData::GetFirstAvailableEvent() const {
    const auto found = std::ranges::find_if(Events, [](const EventData& event) { return turnLength(event) > zero; });
    return found == Events.end() ? nullptr : &*found;
}

const EventData* TimeLimitedEventsData::GetCurrentEvent(Instant nowUtc, bool isEnabled,
                                                        PlayerProgress& playerProgress) const {
    if (!isEnabled || Events.empty())
        return nullptr;
    EnsureRotationStarted(nowUtc, isEnabled, playerProgress);
    // A clock behind the stored start counts as standing at the start, which gives the first event
    // that takes a turn.
    const Duration elapsed = std::max(nowUtc - GetRotationStartUtc(playerProgress), zero);
    Duration position = GetElapsedInCycle(elapsed, GetCycleDuration());
    for (const EventData& event : Events) {
        // Nine days into the default cycle the position is 3 days: the first turn leaves 1, the
        // second -1, so OFF-ROAD is running. An event without a turn takes nothing off, and is
        // passed over because the position is not negative when it is reached.
        position -= turnLength(event);
        if (position < zero)
            return &event;
    }
    // Reached when no event takes a turn: the position then never falls below zero.
    return nullptr;
}

TimeLimitedEventsData::EventTimingInfo TimeLimitedEventsData::GetEventTimingInfo(const EventData* event, Instant nowUtc,
                                                                                 bool isEnabled,
                                                                                 PlayerProgress& playerProgress) const {
    if (!event || !isEnabled || Events.empty())
        return {};
    if (event->comingSoon)
        return {.IsClosed = true};
    EnsureRotationStarted(nowUtc, isEnabled, playerProgress);
    // Matched by address and not by content, so a copy is not found and gives the empty result.
    const auto place = std::ranges::find(Events, event, [](const EventData& entry) { return &entry; });
    const Duration cycle = GetCycleDuration();
    if (place == Events.end() || cycle == zero)
        return {};

    // A clock that is behind the stored start gives a negative time, and so sees the first cycle still ahead.
    const Duration elapsed = nowUtc - GetRotationStartUtc(playerProgress);
    const std::int64_t cycles = std::max(elapsed, zero) / cycle;
    const Duration length = event->Duration();
    // Nine days in, one cycle is complete and 3 days of the next have passed. OFF-ROAD begins at
    // day 2, so this gives -1: it is active with 1 day left. SURVIVAL RUN gives -3 and is over, so
    // the step below adds 6: it starts in 3 days and ends in 5. A turn that ends at this very
    // instant counts as over, in line with `GetCurrentEvent`.
    Duration untilStart = totalLength({Events.begin(), place}) - (elapsed - cycles * cycle);
    if (elapsed >= zero && untilStart <= zero && untilStart + length <= zero)
        untilStart += cycle;

    const bool active = untilStart <= zero && untilStart + length > zero;
    return {.IsActive = active,
            .IsClosed = !active,
            .TimeToStart = std::max(untilStart, zero),
            .TimeToEnd = std::max(untilStart + length, zero),
            .completedCycles = static_cast<int>(std::min<std::int64_t>(cycles, std::numeric_limits<int>::max()))};
}

bool TimeLimitedEventsData::DebugSkipCurrentEvent(Instant nowUtc, bool isEnabled,
                                                  PlayerProgress& playerProgress) const {
    const EventData* current = GetCurrentEvent(nowUtc, isEnabled, playerProgress);
    const EventTimingInfo timing = GetEventTimingInfo(current, nowUtc, isEnabled, playerProgress);
    // Also false when the clock is behind the start: `GetCurrentEvent` then still names an event,
    // but its timing is not active.
    if (!timing.IsActive)
        return false;
    // With 1 day of OFF-ROAD left at day 9, the start moves back 1 day, so now becomes day 10 and
    // CRAZY DRIVER begins.
    SetRotationStartUtc(playerProgress, GetRotationStartUtc(playerProgress) - timing.TimeToEnd);
    return true;
}

} // namespace game
