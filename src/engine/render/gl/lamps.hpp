#pragma once

#include "engine/core/object.hpp"
#include "engine/render/gl/program.hpp"
#include "engine/render/view.hpp"

namespace engine::gl {

/// The point and spot lights that matter to one view. A set of them is a mask with one bit each.
class Lamps {
public:
    /// Keeps those that the view can see the light of, the strongest first.
    void gather(const View& view);
    /// As many of those that reach a thing as the quality allows.
    std::uint32_t shiningOn(const Bounds& bounds, int layer) const;
    /// The `Features::lamps` for a set. There are few steps, because each is another variant to compile.
    static std::uint8_t roomFor(std::uint32_t set);
    void send(std::uint32_t set, const Program& program) const;

private:
    /// As include/lighting.glsl reads it.
    struct Values {
        Vec4 position; ///< w is 1 / range squared.
        Vec4 color;    ///< The cone's brightness is dot(heading, outwards) + color.w.
        Vec4 heading;
    };

    struct Lamp {
        Values values;
        Bounds reach;
        LayerMask layers = allLayers;
        float strength = 0; ///< As seen from the camera.
    };

    std::vector<Lamp> lamps_;
    int limit_ = 0; ///< On one surface.
};

} // namespace engine::gl
