/*
 * Finds the per-car records by car id, and keeps the ad cooldown deadlines as text.
 */
#include "game/state/save/car_records.hpp"

#include "game/state/entry_lookup.hpp"

namespace game {

void SlotsConfigData::EnsureSlotsCapacity(int requiredLength) {
    // The slots are indexed by car id, so id 70 needs a length of 71. Growing from 62 adds zeros
    // for ids 62 to 70 and keeps the rest.
    if (std::ssize(slots) < requiredLength)
        slots.resize(requiredLength);
}

const CarRewardUnlockEntryData* CarRewardUnlockDataHolder::GetRewardUnlockData(int carId) const {
    return findEntry(unlockEntries, &CarRewardUnlockEntryData::carId, carId);
}

CarUnlockProgressDataEntry* CarUnlockProgressDataHolder::GetUnlockProgressData(int carId) {
    return findEntry(UnlockEntries, &CarUnlockProgressDataEntry::CarId, carId);
}

std::optional<engine::Instant> CarAdCooldownDataHolder::TryGetCooldownDeadline(int carId) const {
    const auto* entry = findEntry(Entries, &CarAdCooldownDataEntry::CarId, carId);
    // A missing entry and an unreadable deadline look the same to the caller.
    return entry ? TryParseDeadline(entry->DeadlineString) : std::nullopt;
}

void CarAdCooldownDataHolder::SetCooldownDeadline(int carId, engine::Instant deadline) {
    findOrAddEntry(Entries, &CarAdCooldownDataEntry::CarId, carId).DeadlineString = FormatDeadline(deadline);
}

} // namespace game
