/*
 * Checks lookup by ID in the car catalogue, the rules that decide whether a car is unlocked, and
 * that the shipped cars have the texts and sprites the garage shows.
 */
#include "game/progress/level_progress_service.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/catalogue/game_data_provider.hpp"
#include "support/game.hpp"

namespace game {
namespace {

TEST(Catalogue, FindsACarByItsIdAndNotItsPlace) {
    const support::World world;
    auto& catalogue = support::spawn<carsData>();
    // Both cars share ID 77, and the lookup returns the one pushed first, hence "Z" and not
    // "Twin".
    for (const char* name : {"Z", "Twin"})
        catalogue._carsData.push_back(std::make_shared<CarData>(
            CarData{.ID = 77, .name = name, .CarBrand = CarBrandNames::NAGATA, .year = "02"}));
    EXPECT_EQ(catalogue.GetCarData(77).GetCarFullName(), "NAGATA Z '02");
    EXPECT_EQ(catalogue.findCarData(1), nullptr);
    EXPECT_THROW(catalogue.GetDefaultRimIndex(1), std::out_of_range);
}

TEST(Catalogue, EachKindOfUnlockAsksOnlyItsOwnQuestion) {
    const support::Game game;
    const auto isUnlocked = [](CarUnlockType type, const std::vector<int>& wonCars) {
        return CarUnlockResolver::IsCarUnlocked({.ID = 8, .UnlockType = type}, wonCars);
    };
    EXPECT_TRUE(isUnlocked(CarUnlockType::Free, {}));
    // A type value of 3 counts as unlocked even with no cars won.
    EXPECT_TRUE(isUnlocked(CarUnlockType{3}, {}));
    // RewardedAd looks for ID 8 in the list of won cars, while LevelUnlock ignores that list.
    EXPECT_TRUE(isUnlocked(CarUnlockType::RewardedAd, {1, 8}));
    EXPECT_FALSE(isUnlocked(CarUnlockType::LevelUnlock, {8}));

    // Two finish points unlock car 8 by level but do not add it to UnlockedCars, so the RewardedAd
    // check still fails.
    game.context().LevelProgressService->AddFinishPoints(2);
    EXPECT_TRUE(isUnlocked(CarUnlockType::LevelUnlock, {}));
    EXPECT_FALSE(isUnlocked(CarUnlockType::RewardedAd, game.progress().UnlockedCars));
}

TEST(Catalogue, TheGarageCanShowEveryCarAndTheFirstIsFree) {
    const support::Game game;
    const carsData& catalogue = *game.context().CarsData;
    EXPECT_EQ(catalogue.GetCarData(0).UnlockType, CarUnlockType::Free);
    for (const auto& car : catalogue._carsData) {
        EXPECT_TRUE(GameDataProvider::GetCarCountrySpriteData()->GetCountrySprite(car->CarCountry)) << car->ID;
        EXPECT_NE(GameDataProvider::GetCarTransmissionNameData()->GetTransmissionName(car->aspirationType), "");
    }
}

} // namespace
} // namespace game
