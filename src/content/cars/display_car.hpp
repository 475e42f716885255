#pragma once

#include "content/cars/car_materials.hpp"
#include "engine/core/object.hpp"

#include <optional>

namespace engine {
class Renderer;
class TextMesh;
} // namespace engine

namespace game {
struct CarCustomizationData;
}

namespace content {

/// Metres, before the quality's reach, beyond which a car in traffic is drawn from its distant model.
inline constexpr float distantReach = 50;

/// Which of `rimStyles` and `tyreStyles` a car's wheels wear.
struct WheelStyle {
    int rim = 0;
    int tyre = 0;
};

/// Adds a car to look at, without physics or scripts: a child for each part under its name, "plate text" with the
/// model's name, and "Wheel Models" with a child for each wheel, on the factory's wheels unless `wheels` says others.
/// With `afar`, the car's distant model, each part beyond `distantReach` is drawn from the same part of that, a child
/// "From afar", which also casts the part's shadow where the quality asks for coarse casters.
void addDisplayCar(engine::Object& root, const CarModel& model, const CarMaterials& materials,
                   const CarModel* afar = nullptr, std::optional<WheelStyle> wheels = {});
void addDisplayCar(engine::Object& root, const CarModel& model);
/// The same, as the player last saved the car's first look: its plate, rims and tyres, and its paint, decals and rim
/// colour when a picture of its decals was saved.
void addPlayersCar(engine::Object& root, const CarModel& model);

/// What the player last saved of the car's first look, or null.
const game::CarCustomizationData* savedLook(int id);

/// A new child with the part's name, mesh and materials, at the part's pose. `parent` stands for the car's space.
engine::Object& addCarPart(engine::Object& parent, const CarPart& part, const CarMaterials& materials);

/// The same part of a car's distant model, named "From afar", for a child of the near part: its mesh is moved into the
/// near part's frame, so that whatever bends the near one after nodes in its frame can bend it too.
CarPart inFrameOf(const CarPart& near, const CarPart& afar);
/// Draws the near renderers within `distantReach` of the object, and the far ones beyond.
void addDistantLevels(engine::Object& object, const std::vector<engine::Renderer*>& near,
                      const std::vector<engine::Renderer*>& far);

/// A new child "plate text" with the lettering of the plate. `parent` stands for the car's space.
engine::TextMesh& addPlateText(engine::Object& parent, const CarModel& model, std::string text);

/// A new child "Tire", scaled to the car and turned to face outwards, for the wheel with that number. Its children are
/// the tyre, the caliper, the disc and the rim; on traffic it has none and is one mesh itself.
engine::Object& addWheelModel(engine::Object& parent, const CarModel& model, const CarMaterials& materials, int wheel);
engine::Object& addWheelModel(engine::Object& parent, const CarModel& model, const CarMaterials& materials, int wheel,
                              WheelStyle style);

} // namespace content
