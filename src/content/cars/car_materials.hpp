#pragma once

#include "content/cars/car_model.hpp"

namespace engine {
class Material;
}

namespace content {

using MaterialPtr = std::shared_ptr<engine::Material>;

/// The materials of one car. Those that do not depend on its record are shared by all cars: copy one to change it.
class CarMaterials {
public:
    MaterialPtr rim;
    MaterialPtr caliper;

    explicit CarMaterials(const CarModel& model);

    MaterialPtr& operator[](Surface surface) { return surfaces_[static_cast<int>(surface)]; }
    const MaterialPtr& operator[](Surface surface) const { return surfaces_[static_cast<int>(surface)]; }
    /// One for each of the part's sub-meshes.
    std::vector<MaterialPtr> of(const CarPart& part) const;

private:
    std::array<MaterialPtr, static_cast<int>(Surface::Count)> surfaces_;
};

/// Named "bloom". It glows while its main texture is white or missing, and is dark with a clear one.
MaterialPtr brakeLightMaterial();
/// A style that does not exist throws.
MaterialPtr tyreMaterial(int style);
MaterialPtr brakeDiscMaterial();

} // namespace content
