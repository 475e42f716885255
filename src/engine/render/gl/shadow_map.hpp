#pragma once

#include "engine/render/gl/draw_queue.hpp"
#include "engine/render/quality.hpp"
#include "engine/render/view.hpp"

namespace engine {
class Camera;
class Light;
} // namespace engine

namespace engine::gl {

/// The sun's view of what is near a camera: a fine cascade and a coarse one, side by side in one depth texture.
/// A cascade's size does not depend on where the camera looks and it moves by whole texels, so edges do not crawl.
class ShadowMap {
public:
    ShadowMap();

    /// Places the cascades, and tells `frame` of them. Gives the kind of shadows to draw, which may be none.
    Quality::Shadows aim(const Camera& camera, const View& view, const Light& sun, FrameValues& frame);
    /// Whether a shadow could fall on any of it: the shaders fade shadows out at the reach of the coarse cascade.
    bool mayShadow(const Bounds& bounds, Vec3 viewpoint) const;
    /// One bit for each cascade that a thing may cast a shadow into.
    unsigned cascadesOf(const Bounds& bounds) const;
    void addCaster(unsigned cascades, const DrawQueue::Kind& surface, const Instance& instance);
    /// Draws the casters and leaves the map ready to be read. It changes the bound surface and frame.
    DrawCount draw(Device& device);

private:
    /// What the quality asks for.
    struct Plan {
        Quality::Shadows kind = Quality::Shadows::Off;
        int size = 0;                              ///< Texels across a cascade.
        std::array<float, cascadeCount> reaches{}; ///< Metres from the camera, the nearest first.
        float largestCaster = infinity;            ///< Metres.
    };

    struct Cascade {
        Mat4 worldToClip;
        Frustum frustum;
        float texelSize = 0; ///< Metres.
        DrawQueue casters;
    };

    static Plan planFor(const Quality& quality, float farClip);
    void placeCascades(const Camera& camera, const View& view, const Light& sun, FrameValues& frame);
    void allocate();

    std::array<Cascade, cascadeCount> cascades_;
    Material solid_{"shadow"};
    Material cutOut_{"shadow"};
    Plan plan_;
    int allocatedSize_ = 0;
    TextureName depth_;
    Framebuffer framebuffer_;
};

} // namespace engine::gl
