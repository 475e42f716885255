/*
 * Switches reflections off for a list of renderers, or sets each to the default stored in its
 * entry, whatever it had before; entries without a renderer are passed over.
 */
#include "game/cameras/reflection_probe_activator.hpp"

#include "engine/render/renderer.hpp"

namespace game {

void MeshesReflectionProbeActivator::SetDisabled() {
    for (const auto& entry : _meshRendererReflectionProbes)
        if (entry.MeshRenderer)
            entry.MeshRenderer->usesReflections = false;
}

void MeshesReflectionProbeActivator::SetDefaults() {
    for (const auto& entry : _meshRendererReflectionProbes)
        if (entry.MeshRenderer)
            entry.MeshRenderer->usesReflections = entry.ReflectionProbeUsageDefault;
}

} // namespace game
