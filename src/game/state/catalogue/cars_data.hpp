#pragma once

#include "engine/core/prefab.hpp"
#include "game/state/catalogue/car_data.hpp"

namespace engine {
class Material;
class Texture;
struct AudioClip;
struct PhysicsMaterial;
} // namespace engine

namespace game {

/// The catalogue of drivable cars, and the few assets that they all share.
class carsData : public engine::Component {
public:
    std::vector<std::shared_ptr<CarData>> _carsData; ///< In the garage's order; an id is not an index.

    std::shared_ptr<engine::Material> suspensionMat; ///< Of the interior in the x-ray view.
    std::shared_ptr<engine::Material> lineMat;       ///< Of the beams in the node view.
    std::shared_ptr<engine::Material> nodeMat;       ///< Of the nodes in the node view.
    std::shared_ptr<engine::Material> bloomMat;      ///< Of the glow round every car's tail lamps.
    std::shared_ptr<engine::Texture> bloomTexture;   ///< That glow, lit.
    std::shared_ptr<engine::Texture> clearTexture;   ///< That glow, dark.
    engine::LayerMask floorMask = 0;                 ///< What counts as the ground.
    engine::LayerMask wheelMask = 0;                 ///< What a wheel's ray can hit.
    std::shared_ptr<const engine::AudioClip> crashSfx;
    std::vector<engine::Prefab> openableBoxes; ///< What is tapped to open a part: 0 and 1 a door each way, 2 a hood.
    std::shared_ptr<engine::PhysicsMaterial> hardFrictionMaterial; ///< Of the body's own collider.

    int CarsCount() const { return static_cast<int>(_carsData.size()); }
    /// Null for an unknown id. Use it for an id that comes from the save record or from remote configuration.
    CarData* findCarData(int carID) const;

    // These throw for an unknown id.
    CarData& GetCarData(int carID) const;
    int GetDefaultTireIndex(int carID) const { return GetCarData(carID).DefaultTireIndex; }
    int GetDefaultRimIndex(int carID) const { return GetCarData(carID).DefaultRimIndex; }
    engine::Color GetDefaultRimColor(int carID) const { return GetCarData(carID).DefaultRimColor; }

    void onBloomBacklights();
    void offBloomBacklights();
};

class CarUnlockResolver {
public:
    /// `unlockedCars` is the save record's list, which counts only for cars that rewarded ads unlock.
    static bool IsCarUnlocked(const CarData& carData, const std::vector<int>& unlockedCars);
};

} // namespace game
