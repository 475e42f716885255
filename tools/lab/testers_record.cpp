#include "lab/testers_record.hpp"

#include "content/cars/car_record.hpp"

#include <numeric>

namespace lab {

using namespace game;

PlayerProgress testersRecord() {
    PlayerProgress record;
    record.SevenDaysRewardSettingsData.Enabled = true;
    record.ArenaSettingsData.Active = true;
    record.TimeLimitedEventsData.IsEnabled = true;
    const auto& levels = record.LevelProgressSettingsData.Levels;
    record.TotalFinishPoints = std::accumulate(levels.begin(), levels.end(), 0, [](int sum, const auto& step) {
        return sum + std::max(step.RequiredFinishPoints, 0);
    });
    // Car 78 stays out of the list: it is the seven-day reward's, which would then be over.
    for (const int id : content::carIds())
        if (content::carRecord(id)->unlock == CarUnlockType::RewardedAd)
            record.UnlockedCars.push_back(id);
    return record;
}

} // namespace lab
