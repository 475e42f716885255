#pragma once

#include "engine/core/component.hpp"

#include <vector>

namespace engine {
class Renderer;
} // namespace engine

namespace game {

struct MeshRendererReflectionProbes {
    engine::Ref<engine::Renderer> MeshRenderer;
    bool ReflectionProbeUsageDefault = true; ///< Whether it mirrors its surroundings when seen from outside.
};

/// Keeps the sky from being mirrored in a car's cabin while the player sits in it.
class MeshesReflectionProbeActivator : public engine::Component {
public:
    std::vector<MeshRendererReflectionProbes> _meshRendererReflectionProbes;

    void SetDisabled();
    void SetDefaults();
};

} // namespace game
