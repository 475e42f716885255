/*
 * Holds the data that ties each kind of bot car to its prefab, along with a table of names that
 * lets the kinds be written and read as text.
 */
#pragma once

#include "engine/core/prefab.hpp"
#include "engine/text/enum_names.hpp"

#include <array>
#include <vector>

namespace game {

/// The kinds of bot car in the arena.
enum class CarType { None, Mustang, Gelik, PickUp, Lamborgini, Smart, Truck, Police, HARRIS_DULLAHAN_65 };

// The parameter has no name because only its type matters: it selects the overload for CarType. A
// new kind needs a row here as well, since nothing ties the length of the table to the
// enumeration.
constexpr auto enumNames(CarType) {
    using enum CarType;
    return std::to_array<engine::EnumName<CarType>>({{None, "None"},
                                                     {Mustang, "Mustang"},
                                                     {Gelik, "Gelik"},
                                                     {PickUp, "PickUp"},
                                                     {Lamborgini, "Lamborgini"},
                                                     {Smart, "Smart"},
                                                     {Truck, "Truck"},
                                                     {Police, "Police"},
                                                     {HARRIS_DULLAHAN_65, "HARRIS_DULLAHAN_65"}});
}

// An entry that is left unset has the kind None and an empty prefab.
struct BotTypesHolder {
    CarType carType = CarType::None;
    engine::Prefab prefab; ///< The bot car.
};

/// Which bot car each kind is. Lookups take the first match.
class BotTypesHolderSO {
public:
    static constexpr const char* resourcePath = "Arena/BotTypes";

    std::vector<BotTypesHolder> _botTypesHolders;

    const std::vector<BotTypesHolder>& botTypesHolders() const { return _botTypesHolders; }
};

} // namespace game
