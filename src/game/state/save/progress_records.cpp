/*
 * Looks up progress entries by race name in the holder's own list, through `findOrAddEntry`.
 */
#include "game/state/save/progress_records.hpp"

#include "game/state/entry_lookup.hpp"

namespace game {

RaceProgressData& RaceProgressDataHolder::GetRaceProgress(std::string_view raceName) {
    return findOrAddEntry(raceProgressDatas, &RaceProgressData::RaceName, raceName);
}

} // namespace game
