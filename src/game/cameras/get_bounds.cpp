/*
 * Merges the world boxes of the renderers under an object and reduces them to one half-length.
 */
#include "game/cameras/get_bounds.hpp"

#include "engine/core/object.hpp"
#include "engine/render/effects/particle_system.hpp"

namespace game {

using namespace engine;

float QVL_GetBounds::MaxBoundsExtent(const Transform& root) {
    // Stays empty until the first renderer, so that the world origin is not drawn into the box.
    std::optional<Bounds> whole;
    for (const Renderer* renderer : root.object().getAllInChildren<Renderer>()) {
        if (dynamic_cast<const ParticleSystem*>(renderer))
            continue;
        if (whole)
            whole->include(renderer->bounds());
        else
            whole = renderer->bounds();
    }
    return whole ? maxComponent(whole->extents()) : 0;
}

} // namespace game
