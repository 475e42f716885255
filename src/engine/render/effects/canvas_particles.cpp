/*
 * Turns the particles of the object's ParticleSystem into canvas quads. Enabling raises inCanvas_,
 * which makes the system's own geometry() return nothing, so that the particles are not drawn
 * twice. buildMesh then takes quads and colours from the system and brings the corners from world
 * into local space.
 */
#include "engine/render/effects/canvas_particles.hpp"

#include "engine/core/object.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "engine/render/texture.hpp"

namespace engine {

void CanvasParticles::onEnable() {
    Graphic::onEnable();
    system_ = object().require<ParticleSystem>();
    system_->inCanvas_ = true;
}

void CanvasParticles::onLateUpdate() {
    // showsAny_ tells what the last build drew: a system that has just died gets one more build,
    // which leaves the mesh empty.
    if (showsAny_ || (system_ && system_->isAlive(WithChildren::No)))
        invalidateMesh();
}

void CanvasParticles::buildMesh(GraphicMesh& mesh) {
    showsAny_ = system_ && !system_->particles().empty();
    if (!showsAny_)
        return;
    const std::shared_ptr<Material> look = system_->material();
    mesh.begin(surfaceWith(look ? look->mainTexture() : nullptr));
    const Transform& place = transform();
    const std::array<Vec2, 4> uvs = cornersOf(wholeTexture);
    for (const ParticleSystem::Particle& particle : system_->particles()) {
        const Quad quad = system_->quadOf(particle, place.right(), place.up(), -place.forward());
        const Color shade = system_->colorOf(particle) * color();
        std::array<GraphicMesh::Vertex, 4> corners;
        for (std::size_t i = 0; i < corners.size(); ++i)
            corners[i] = {Vec2(place.pointToLocal(quad[i])), uvs[i], shade};
        mesh.addPolygon(corners);
    }
}

} // namespace engine
