#pragma once

#include "engine/ui/graphics/graphic.hpp"

namespace engine {

class ParticleSystem;

/// Draws the particle system on its object as part of a canvas, in place of the cameras. The system's lengths are then
/// canvas units, and its particles flat quads with its material's texture.
class CanvasParticles final : public Graphic {
public:
    CanvasParticles() { takesPointers = false; }

private:
    void onEnable() override;
    void onLateUpdate() override;
    void buildMesh(GraphicMesh& mesh) override;

    Ref<ParticleSystem> system_;
    bool showsAny_ = false;
};

} // namespace engine
