#pragma once

#include "engine/core/object.hpp"

namespace engine {
class Material;
class Mesh;
} // namespace engine

namespace game {

class bodyMesh;

// Tools for preparing a set of car templates, each child of the tool's object being one car. Nothing in the game
// calls them.

/// Gives each car's fuel tank its materials, a backing, and its slosh.
class addObjectToCar final : public engine::Component {
public:
    std::shared_ptr<engine::Material> mat1; ///< Of the tank.
    std::shared_ptr<engine::Material> mat2; ///< Of the backing "gsBkg".

    void addAll();
};

/// Puts each car's brand logo in the last material slot of every mesh that has one slot too few.
class assignBrandLogos final : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> cars;
    std::vector<int> brandIds; ///< Into `brandMats`, one for each of `cars`.
    std::vector<std::shared_ptr<engine::Material>> brandMats;

    void replaceBrandMats();
};

/// Sets the height of each car's four first wheels.
class wheelsHeightChange final : public engine::Component {
public:
    std::vector<float> height; ///< Local y, one for each car; 0 leaves a car as it is.

    void change();
};

/// Gives each car a deforming windscreen in place of its rigid one, which it keeps, hidden, for showcases.
class glassReplacer final : public engine::Component {
public:
    std::vector<engine::Ref<bodyMesh>> bodyMeshes;
    std::vector<std::shared_ptr<engine::Mesh>> deformedMeshes; ///< One for each car.

    void setup();
};

/// Gathers the fuel tank and what hangs from it under a new "interiorHolder", which becomes the car's x-ray interior.
class interiorReplacer final : public engine::Component {
public:
    void Replace();
};

/// Makes every glass of the car that shares `glassMat`'s name use `glassMat` itself.
class MaterialController final : public engine::Component {
public:
    std::shared_ptr<engine::Material> glassMat;

    void checkBodyGlassSetup();
};

} // namespace game
