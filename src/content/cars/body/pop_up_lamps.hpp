#pragma once

#include "content/cars/car_model.hpp"

namespace content {

/// The car's pop-up headlamps, left then right, lying in its hood: none unless its record has them.
std::vector<PopUpLamp> popUpLamps(const CarRecord& car, const BodySkin& skin, const CarPart& hood);

} // namespace content
