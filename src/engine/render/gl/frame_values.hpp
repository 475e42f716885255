#pragma once

#include "engine/math/vector.hpp"

#include <array>

namespace engine::gl {

inline constexpr int cascadeCount = 2;

/// What all draws of a pass share, laid out as the block `Frame` of include/frame.glsl. Colours are linear. The
/// defaults suit flat drawing: no projection, and plain white light.
struct FrameValues {
    Mat4 worldToClip;
    Mat4 clipToRay;        ///< Turns (x, y, 1) on the screen into a direction in the world.
    Vec4 eye{0, 0, -1, 1}; ///< A point with w = 1, or a direction with w = 0.
    Vec4 toSun{0, 1, 0, 0};
    Vec4 sunColor{0};
    Vec4 ambientAbove{1};
    Vec4 ambientAround{1};
    Vec4 ambientBelow{1};
    Vec4 fogColor{0};
    Vec4 hazeColor{0}; ///< Added to the fog and the sky towards the sun.
    Vec4 viewpoint{0}; ///< Where the camera is.

    Mat4 worldToLight;                       ///< To metres across the sun's rays, and to shadow depth along them.
    std::array<Vec4, cascadeCount> cascades; ///< The centre in those metres, 1 / radius, and metres per texel.

    float fogStart = 0;
    float fogRate = 0; ///< Per metre.
    float exposure = 1;
    float reflectionIntensity = 0;
    float shadowStrength = 0;
    float shadowDistance = 0;
    float shadowMapSize = 1;
    float time = 0; ///< Game seconds.
};

} // namespace engine::gl
