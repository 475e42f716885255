#pragma once

#include "game/state/catalogue/cars_data.hpp"

namespace content {

/// Adds the catalogue of every drivable car.
game::carsData& addCatalogue(engine::Object& object);

} // namespace content
