#pragma once

#include "engine/render/gl/lamps.hpp"
#include "engine/render/gl/shadow_map.hpp"
#include "engine/render/gl/sky_light.hpp"

namespace engine {
class Renderer;
}

namespace engine::gl {

/// Draws what one camera sees: shadows, opaque surfaces, sky, blended surfaces.
class CameraPass {
public:
    CameraPass(Device& device, const SkyLight& skyLight) : device_(device), skyLight_(skyLight) {}

    void draw(const Camera& camera, const Surface& surface, FrameStats& stats);

private:
    FrameValues frameOf(const Camera& camera, const View& view) const;
    void collect(Renderer& renderer, const Camera& camera, const View& view);
    void prepareSurface(const Camera& camera, const Surface& surface);

    Device& device_;
    const SkyLight& skyLight_;
    ShadowMap shadowMap_;
    Lamps lamps_;
    DrawQueue opaque_;
    DrawQueue blended_;
    Features features_;
    bool shadowsSeen_ = false; ///< Something in view receives them.
    bool coarseCasters_ = false;
};

} // namespace engine::gl
