#pragma once

#include "engine/render/environment.hpp"
#include "engine/render/gl/device.hpp"

namespace engine::gl {

/// Turns the current environment and sun into a sky, ambient light, fog and a cube of reflections.
class SkyLight {
public:
    /// `Eventually` lets the reflections lag a little, so that changing weather does not redraw them every frame.
    enum class Refresh { Now, Eventually };

    explicit SkyLight(Device& device);

    /// Call before the cameras are drawn. It changes the bound surface and frame.
    void update(Refresh refresh);
    /// The light and fog for a camera that sees so far.
    FrameValues frameFor(float farClip) const;
    /// Fills whatever the opaque surfaces have left open.
    void drawSky() const;

private:
    /// All that the reflections depend on.
    struct Look {
        Sky sky;
        Vec4 fogColor;
        Vec4 toSun;
        Vec4 sunColor;
        std::shared_ptr<Texture> panorama;

        bool operator==(const Look&) const = default;
    };

    void workOutLight(const Environment& environment);
    void setUpSky(const Sky& sky);
    void drawReflections(const Look& look);

    Device& device_;
    FrameValues light_;
    Material sky_{"sky"};
    Texture noise_;
    TextureName cube_;
    Framebuffer framebuffer_;
    std::optional<Look> reflected_;
    double reflectedAt_ = 0; ///< Real time.
};

} // namespace engine::gl
