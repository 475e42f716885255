#pragma once

#include "engine/core/prefab.hpp"

namespace engine {
class Material;
struct PhysicsMaterial;
} // namespace engine

namespace game {

/// How one kind of ground treats a tyre.
struct GroundMaterialFrictions {
    std::shared_ptr<const engine::PhysicsMaterial> groundMaterial; ///< A collider that has it is this ground.
    float forwardStiffness = 1;                                    ///< A factor on a plain wheel's grip.
    float sidewaysStiffness = 1;                                   ///< Likewise.
    float slip = 0.25f;                                            ///< Above it, a tyre is skidding.
    float damp = 0.25f;                                            ///< N m per rad/s of a plain wheel's spin.
    engine::Prefab groundParticles;                                ///< What a skidding tyre throws up.
    std::shared_ptr<engine::Material> skidmark;                    ///< Of the marks it leaves; null for rubber.
};

/// The ground table.
struct QVL_GroundMaterials {
    static constexpr const char* path = "QVL Assets/QVL_GroundMaterials";
    static constexpr int defaultGround = 0; ///< Also any collider whose material is not listed.
    static constexpr int dirtGround = 2;    ///< Skidding on it soils the car.

    std::vector<GroundMaterialFrictions> frictions;

    /// The one of the run; null if the resource is missing.
    static std::shared_ptr<QVL_GroundMaterials> Instance();
};

} // namespace game
