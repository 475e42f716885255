/*
 * Looks cars up by id, swaps the texture of the shared glow, and decides whether a car is
 * unlocked. That decision rests on the caller's list for ad cars and on the reward service for
 * level cars.
 */
#include "game/state/catalogue/cars_data.hpp"

#include "engine/render/material.hpp"
#include "game/progress/reward_unlock_service.hpp"
#include "game/state/entry_lookup.hpp"
#include "game/state/game_context.hpp"

#include <fmt/format.h>

namespace game {

CarData* carsData::findCarData(int carID) const {
    const auto* found = findEntry(_carsData, &CarData::ID, carID);
    // The catalogue keeps ownership; the caller gets a plain pointer to the shared entry, so
    // changes to it are seen by all.
    return found ? found->get() : nullptr;
}

CarData& carsData::GetCarData(int carID) const {
    CarData* found = findCarData(carID);
    if (!found)
        throw std::out_of_range(fmt::format("The catalogue has no car {}", carID));
    return *found;
}

void carsData::onBloomBacklights() {
    bloomMat->setMainTexture(bloomTexture);
}

void carsData::offBloomBacklights() {
    bloomMat->setMainTexture(clearTexture);
}

bool CarUnlockResolver::IsCarUnlocked(const CarData& carData, const std::vector<int>& unlockedCars) {
    switch (carData.UnlockType) {
    case CarUnlockType::RewardedAd:
        return std::ranges::find(unlockedCars, carData.ID) != unlockedCars.end();
    case CarUnlockType::LevelUnlock:
        // The list is ignored here, and the context and its reward service must already exist.
        return GameContext::Instance->RewardUnlockService->IsCarUnlocked(carData.ID);
    default:
        return true;
    }
}

} // namespace game
