#pragma once

#include "content/cars/car_model.hpp"
#include "engine/core/object.hpp"

namespace content {

class CarMaterials;

/// The track belts of a tank and the toothed wheels in their bends, on a holder in the car's space. `hubs` are the
/// road wheels' models, in the model's order of wheels. With `animated` the belts run with the wheels and follow
/// their springs; otherwise they stand still, as in a garage.
engine::Object& addTrackBelts(engine::Object& holder, const CarModel& model, const CarMaterials& materials,
                              const std::vector<engine::Ref<engine::Transform>>& hubs, bool animated);

} // namespace content
