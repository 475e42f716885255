#pragma once

#include "engine/math/vector.hpp"

namespace content {

// All of these repeat with a period of 1 in both directions, so a texture made from them tiles.

/// Clouds, in 0..1 and around 0.5. Unequal numbers of cells give streaks.
struct FractalNoise {
    engine::Vec2i cells{4, 4}; ///< Across the tile, in the coarsest octave.
    int octaves = 4;
    float roughness = 0.5f; ///< Strength of each octave against the one before.
    unsigned seed = 0;

    float operator()(engine::Vec2 uv) const;
};

/// Irregular cells, for stones, flakes and cracks.
struct CellNoise {
    struct Sample {
        float toCenter = 0; ///< In cell widths.
        float toEdge = 0;   ///< In cell widths, roughly; 0 where two cells meet.
        float shade = 0;    ///< 0..1, the same all over one cell.
    };

    int cells = 8; ///< Across the tile.
    unsigned seed = 0;

    Sample operator()(engine::Vec2 uv) const;
};

/// A number in 0..1 that depends only on its arguments.
float whiteNoise(engine::Vec2i cell, unsigned seed = 0);

} // namespace content
