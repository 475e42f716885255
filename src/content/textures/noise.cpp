/*
 * Builds tiling patterns from one integer hash, scramble, so that equal arguments give equal
 * results and no state is kept. Both noises lay a grid over the tile and hash the wrapped cell,
 * which makes opposite edges meet. FractalNoise sums ever finer layers of gradientNoise, while
 * CellNoise looks for the nearest of the points scattered over the cells.
 */
#include "content/textures/noise.hpp"

namespace content {

using namespace engine;

namespace {

std::uint32_t scramble(Vec2i cell, unsigned seed) {
    std::uint32_t bits = cell.x * 0x8da6b343u ^ cell.y * 0xd8163841u ^ (seed + 1) * 0xcb1ab31fu;
    bits = (bits ^ bits >> 16) * 0x7feb352du;
    bits = (bits ^ bits >> 15) * 0x846ca68bu;
    return bits ^ bits >> 16;
}

/// Both parts in 0..1.
Vec2 randomPoint(Vec2i cell, unsigned seed) {
    const std::uint32_t bits = scramble(cell, seed);
    return Vec2(bits & 0xffff, bits >> 16) / 65535.f;
}

// The remainder keeps the sign of the cell, hence the second one: with a period of 4, -1 stays -1,
// becomes 3 and remains 3.
Vec2i wrapped(Vec2i cell, Vec2i period) {
    return (cell % period + period) % period;
}

/// About -0.5..0.5.
float gradientNoise(Vec2 uv, Vec2i cells, unsigned seed) {
    const Vec2 point = uv * Vec2(cells);
    const Vec2 inside = point - floor(point);
    const Vec2i low = wrapped(Vec2i(floor(point)), cells);
    const Vec2i high = (low + 1) % cells;
    const auto slope = [&](int x, int y) {
        return dot(randomPoint({x ? high.x : low.x, y ? high.y : low.y}, seed) * 2.f - 1.f, inside - Vec2(x, y));
    };
    const Vec2 ease = inside * inside * inside * (inside * (inside * 6.f - 15.f) + 10.f);
    return lerp(lerp(slope(0, 0), slope(1, 0), ease.x), lerp(slope(0, 1), slope(1, 1), ease.x), ease.y);
}

} // namespace

float FractalNoise::operator()(Vec2 uv) const {
    float sum = 0;
    float power = 0;
    float strength = 1;
    for (int octave = 0; octave < octaves; ++octave, strength *= roughness) {
        // Doubling whole numbers of cells keeps every octave tiling, and the changed seed keeps
        // the octaves from repeating one pattern.
        sum += strength * gradientNoise(uv, cells << octave, seed * 31 + octave);
        power += square(strength);
    }
    return clamp01(0.5f + 0.75f * sum / std::sqrt(std::max(power, 1.f)));
}

CellNoise::Sample CellNoise::operator()(Vec2 uv) const {
    const Vec2 point = uv * static_cast<float>(cells);
    float nearest = infinity;
    float second = infinity;
    Vec2i owner;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x) {
            const Vec2i cell = Vec2i(floor(point)) + Vec2i(x, y);
            const Vec2i tiled = wrapped(cell, Vec2i(cells));
            // The distance uses the unwrapped cell, so that a neighbour across the seam stays
            // near, but the hash uses the wrapped one.
            const float gap = lengthSquared(Vec2(cell) + randomPoint(tiled, seed) - point);
            // This must precede the update of nearest: with 0.2 and 0.5 so far, a gap of 0.1 first
            // moves 0.2 into second.
            second = std::min(second, std::max(nearest, gap));
            if (gap < nearest) {
                nearest = gap;
                owner = tiled;
            }
        }
    return {std::sqrt(nearest), (std::sqrt(second) - std::sqrt(nearest)) / 2, whiteNoise(owner, ~seed)};
}

float whiteNoise(Vec2i cell, unsigned seed) {
    return static_cast<float>(scramble(cell, seed) >> 8) / 0xffffff;
}

} // namespace content
