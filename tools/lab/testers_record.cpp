#include "lab/testers_record.hpp"

#include "content/cars/car_record.hpp"
#include "game/progress/seven_day_reward.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <numeric>

namespace lab {

using namespace engine;
using namespace game;

namespace {

/// Moves the start of the rotation so that the event's present turn began an hour ago.
void startTurnOf(PlayerProgress& record, std::string_view name, Instant now) {
    using namespace std::chrono_literals;
    const TimeLimitedEventsData& events = record.TimeLimitedEventsData;
    const auto event = std::ranges::find(events.Events, name, &TimeLimitedEventsData::EventData::EventName);
    if (event == events.Events.end() || event->comingSoon || event->Duration() <= Duration())
        throw std::invalid_argument(
            fmt::format("No event \"{}\" takes turns; these do: {}", name, fmt::join(eventsTakingTurns(), ", ")));
    // From a rotation that starts now, the wait for the event's first turn is its place in the rotation.
    TimeLimitedEventsData::SetRotationStartUtc(record, now);
    const Duration wait = events.GetEventTimingInfo(&*event, now, true, record).TimeToStart;
    TimeLimitedEventsData::SetRotationStartUtc(record, now - wait - 1h);
}

} // namespace

PlayerProgress testersRecord(Instant now, std::string_view liveEvent) {
    PlayerProgress record;
    record.SevenDaysRewardSettingsData.Enabled = true;
    record.ArenaSettingsData.Active = true;
    record.TimeLimitedEventsData.IsEnabled = true;
    startTurnOf(record, liveEvent, now);
    const auto& levels = record.LevelProgressSettingsData.Levels;
    record.TotalFinishPoints = std::accumulate(levels.begin(), levels.end(), 0, [](int sum, const auto& step) {
        return sum + std::max(step.RequiredFinishPoints, 0);
    });
    // Car 78 stays out of the list: it is the seven-day reward's, which would then be over.
    for (const int id : content::carIds())
        if (content::carRecord(id)->unlock == CarUnlockType::RewardedAd && id != SevenDayRewardService::TANK_CAR_ID)
            record.UnlockedCars.push_back(id);
    return record;
}

std::vector<std::string> eventsTakingTurns() {
    std::vector<std::string> names;
    for (const auto& event : TimeLimitedEventsData().Events)
        if (!event.comingSoon && event.Duration() > Duration())
            names.push_back(event.EventName);
    return names;
}

} // namespace lab
