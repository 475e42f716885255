#pragma once

#include "content/cars/car_materials.hpp"
#include "engine/core/object.hpp"

namespace engine {
class TextMesh;
}

namespace content {

/// Adds a car to look at, without physics or scripts: a child for each part under its name, "plate text" with the
/// model's name, and "Wheel Models" with a child for each wheel.
void addDisplayCar(engine::Object& root, const CarModel& model, const CarMaterials& materials);
void addDisplayCar(engine::Object& root, const CarModel& model);

/// A new child with the part's name, mesh and materials, at the part's pose. `parent` stands for the car's space.
engine::Object& addCarPart(engine::Object& parent, const CarPart& part, const CarMaterials& materials);

/// A new child "plate text" with the lettering of the plate. `parent` stands for the car's space.
engine::TextMesh& addPlateText(engine::Object& parent, const CarModel& model, std::string text);

/// A new child "Tire", scaled to the car and turned to face outwards, for the wheel with that number. Its children are
/// the tyre, the caliper, the disc and the rim; on traffic it has none and is one mesh itself.
engine::Object& addWheelModel(engine::Object& parent, const CarModel& model, const CarMaterials& materials, int wheel);

} // namespace content
