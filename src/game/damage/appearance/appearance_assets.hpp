#pragma once

#include "engine/math/vector.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Material;
class Mesh;
class Texture;
} // namespace engine

namespace game {

/// One kind of tyre, with every rim design as it fits that tyre.
struct WheelsTypeData {
    static std::string path(int tyreType) { return "wheels/wheel" + std::to_string(tyreType); }

    std::vector<std::shared_ptr<engine::Mesh>> Rubbers;       ///< The first is the tyre.
    std::vector<std::shared_ptr<engine::Mesh>> Rims;          ///< By rim design.
    std::vector<std::shared_ptr<engine::Texture>> AoTextures; ///< Likewise: how much light reaches each place.
    std::shared_ptr<engine::Material> RubberMaterial;
    engine::Vec3 RimsLocalScale{1};
};

/// What a gameplay scene soils and scratches a car with.
struct TextureHolderSO {
    std::shared_ptr<engine::Texture> dirtTexture;
    std::shared_ptr<engine::Texture> scratchesTexture; ///< They run along u.
    std::shared_ptr<engine::Texture> scratchesTextureNormal;
    std::shared_ptr<engine::Texture> scratchesTexture90; ///< They run along v.
    std::shared_ptr<engine::Texture> scratchesTexture90Normal;
    std::shared_ptr<engine::Material> puddles; ///< Follows the weather's wetness; optional.
};

/// The texture that says where on a car dirt settles first.
inline std::string dirtMaskPath(int carId) {
    return "dirtMasks/mask" + std::to_string(carId);
}

/// The texture of one kind of dirt.
inline std::string dirtTexturePath(int kind) {
    return "DirtDecal" + std::to_string(kind);
}

} // namespace game
