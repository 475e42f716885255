#pragma once

#include "game/state/catalogue/car_data.hpp"

namespace game {

/// The flags that the garage shows.
struct CarCountrySpriteData {
    static constexpr const char* path = "Data/CarCountrySpriteData";

    struct Entry {
        game::CarCountry CarCountry = game::CarCountry::None;
        std::shared_ptr<engine::Sprite> Sprite;
    };

    std::vector<Entry> _countrySpriteData;

    /// Throws for a country without an entry.
    std::shared_ptr<engine::Sprite> GetCountrySprite(CarCountry country) const;
};

/// The names of the values of `CarData::aspirationType`.
struct CarTransmissionNameData {
    static constexpr const char* path = "Data/CarTransmissionNameData";

    struct Entry {
        int Transmission = 0;
        std::string Name;
    };

    std::vector<Entry> _transmissionNameData;

    /// Throws for a number without an entry.
    std::string GetTransmissionName(int transmission) const;
};

class GameDataProvider {
public:
    static std::shared_ptr<const CarCountrySpriteData> GetCarCountrySpriteData();
    static std::shared_ptr<const CarTransmissionNameData> GetCarTransmissionNameData();
};

} // namespace game
