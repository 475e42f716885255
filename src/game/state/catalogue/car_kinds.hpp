/*
 * Defines the kinds by which cars are sorted, with a table of names for three of the four enums.
 * The enumNames overloads ignore the value they are given: its type alone picks the table, which
 * is how generic code can ask for the names of an enum. CarCategory has bit operators instead of
 * names.
 */
#pragma once

#include "engine/text/enum_names.hpp"

#include <array>

namespace game {

/// A car with any other value is unlocked.
enum class CarUnlockType { Free = 0, RewardedAd = 1, LevelUnlock = 4 };

constexpr auto enumNames(CarUnlockType) {
    using enum CarUnlockType;
    // Each entry carries its own value, because the values have a gap: LevelUnlock is 4 but stands
    // third, so position could not serve as the key.
    return std::to_array<engine::EnumName<CarUnlockType>>(
        {{Free, "Free"}, {RewardedAd, "RewardedAd"}, {LevelUnlock, "LevelUnlock"}});
}

/// The garage's filters, as bits.
enum class CarCategory { None = 0, All = 1, Popular = 2, MyCars = 4 };

// A scoped enum has no bit operators of its own, hence the trip through int. Popular | MyCars is 2
// | 4 = 6, which has no enumerator but is still a valid value of the type.
constexpr CarCategory operator|(CarCategory a, CarCategory b) {
    return static_cast<CarCategory>(static_cast<int>(a) | static_cast<int>(b));
}

// Compare the result with None, since a scoped enum does not convert to bool. For a mask of 6,
// MyCars gives 6 & 4 = 4, but All gives 6 & 1 = 0: All is a bit of its own and not the sum of the
// others.
constexpr CarCategory operator&(CarCategory a, CarCategory b) {
    return static_cast<CarCategory>(static_cast<int>(a) & static_cast<int>(b));
}

// None is -1 so that the countries proper count from 0, Japan, to 7, World.
enum class CarCountry { None = -1, Japan, Britain, USA, Germany, Italy, Czech, France, World };

constexpr auto enumNames(CarCountry) {
    using enum CarCountry;
    return std::to_array<engine::EnumName<CarCountry>>({{None, "None"},
                                                        {Japan, "Japan"},
                                                        {Britain, "Britain"},
                                                        {USA, "USA"},
                                                        {Germany, "Germany"},
                                                        {Italy, "Italy"},
                                                        {Czech, "Czech"},
                                                        {France, "France"},
                                                        {World, "World"}});
}

/// The names are shown to the player and sent with analytics events.
enum class CarBrandNames {
    // The brands proper run from 0, AUTORINO, to 30, STEEL. Inserting one in the middle renumbers
    // those after it, which matters wherever the number is kept.
    None = -1,
    AUTORINO,
    AERO,
    EDGE,
    FABRIZIO,
    ESPOSITO,
    NAGATA,
    GAMMA,
    HARRIS,
    MATSUDA,
    LABRAIN,
    RIVIERE,
    KANA,
    SETO,
    YUTA,
    NEKOMA,
    TORO,
    PEGASSI,
    FERNAND,
    EVANS,
    MARATHON,
    KITSUNE,
    MOUNTEX,
    FERMI,
    WOLFF,
    MORETTI,
    AXTON,
    KADO,
    LOGICORE,
    WAYFARER,
    BENEVO,
    STEEL
};

constexpr auto enumNames(CarBrandNames) {
    using enum CarBrandNames;
    // The length is taken from the list, so a brand forgotten here still compiles and simply has
    // no entry. The 32 entries are 31 brands and None.
    return std::to_array<engine::EnumName<CarBrandNames>>(
        {{None, "None"},         {AUTORINO, "AUTORINO"}, {AERO, "AERO"},       {EDGE, "EDGE"},
         {FABRIZIO, "FABRIZIO"}, {ESPOSITO, "ESPOSITO"}, {NAGATA, "NAGATA"},   {GAMMA, "GAMMA"},
         {HARRIS, "HARRIS"},     {MATSUDA, "MATSUDA"},   {LABRAIN, "LABRAIN"}, {RIVIERE, "RIVIERE"},
         {KANA, "KANA"},         {SETO, "SETO"},         {YUTA, "YUTA"},       {NEKOMA, "NEKOMA"},
         {TORO, "TORO"},         {PEGASSI, "PEGASSI"},   {FERNAND, "FERNAND"}, {EVANS, "EVANS"},
         {MARATHON, "MARATHON"}, {KITSUNE, "KITSUNE"},   {MOUNTEX, "MOUNTEX"}, {FERMI, "FERMI"},
         {WOLFF, "WOLFF"},       {MORETTI, "MORETTI"},   {AXTON, "AXTON"},     {KADO, "KADO"},
         {LOGICORE, "LOGICORE"}, {WAYFARER, "WAYFARER"}, {BENEVO, "BENEVO"},   {STEEL, "STEEL"}});
}

} // namespace game
