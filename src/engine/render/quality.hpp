#pragma once

#include <array>
#include <string_view>

namespace engine {

/// What drawing may cost. Any field may be changed at any time; choosing a level overwrites them all.
struct Quality {
    enum class Shadows { Off, Hard, Soft };
    enum class Anisotropy { Off, On, Forced };

    static constexpr std::array<std::string_view, 3> levelNames{"Low", "Medium", "High"};
    static constexpr int defaultLevel = 2;
    static constexpr int maxPixelLights = 6;

    /// Point and spot lights on one surface. 0 chooses the simple, much cheaper form of every shader, which takes only
    /// the strongest lamp.
    int pixelLights = 5;
    Shadows shadows = Shadows::Soft;
    float shadowDistance = 80; ///< Metres.
    int shadowMapSize = 2048;  ///< Texels across each of the two cascades.
    int samples = 4;           ///< Multisampling, as far as the device goes; 0 or 1 for none.
    Anisotropy anisotropy = Anisotropy::On;
    float renderScale = 1; ///< Of the cameras' resolution, 0.25..2; the overlay is always sharp.
    float detailReach = 1; ///< Scales the distances of levels of detail.
    /// Metres. With `shadows` off, cars and props this near the camera keep a coarse one, or they would seem to float.
    float contactShadowDistance = 0;
    /// Renderers made as coarse shadow casters cast in the place of the finer things that they stand for.
    bool coarseCasters = false;
    /// Of the particles of a system that thins, 0..1, that are drawn.
    float particleShare = 1;

    bool isSimple() const { return pixelLights <= 0; }

    static Quality& current();
    static int level();
    /// Clamps the level.
    static void setLevel(int level);
};

} // namespace engine
