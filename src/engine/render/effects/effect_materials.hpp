#pragma once

#include "engine/core/system.hpp"
#include "engine/render/material.hpp"

namespace engine {

/// What effects are drawn with when they are given no material. Shared: copy one before changing it.
class EffectMaterials final : public System {
public:
    std::shared_ptr<Material> plain;   ///< The vertex colours, blended.
    std::shared_ptr<Material> softDot; ///< A round blur, blended.
    std::shared_ptr<Material> glare;   ///< A bright core, a halo and faint rays, added.
    std::shared_ptr<Material> rubber;  ///< A dark band with grooves along u, lying on the ground.

    EffectMaterials();
};

} // namespace engine
