/*
 * Finds a country's flag and an aspiration type's name in two tables that GameDataProvider loads
 * as resources. Both lookups walk their entries in order through findEntry, so of two entries with
 * the same key the first wins, and a key without an entry throws std::out_of_range.
 */
#include "game/state/catalogue/game_data_provider.hpp"

#include "engine/core/resources.hpp"
#include "game/state/entry_lookup.hpp"

namespace game {

using namespace engine;

std::shared_ptr<Sprite> CarCountrySpriteData::GetCountrySprite(CarCountry country) const {
    const Entry* entry = findEntry(_countrySpriteData, &Entry::CarCountry, country);
    // Just a missing entry throws; one whose sprite was left unset comes back as a null pointer.
    if (!entry)
        throw std::out_of_range("There is no flag of the country " + nameOf(country));
    return entry->Sprite;
}

std::string CarTransmissionNameData::GetTransmissionName(int transmission) const {
    const Entry* entry = findEntry(_transmissionNameData, &Entry::Transmission, transmission);
    if (!entry)
        throw std::out_of_range("There is no name of the aspiration type " + std::to_string(transmission));
    return entry->Name;
}

std::shared_ptr<const CarCountrySpriteData> GameDataProvider::GetCarCountrySpriteData() {
    return Resources::load<CarCountrySpriteData>(CarCountrySpriteData::path);
}

std::shared_ptr<const CarTransmissionNameData> GameDataProvider::GetCarTransmissionNameData() {
    return Resources::load<CarTransmissionNameData>(CarTransmissionNameData::path);
}

} // namespace game
