#pragma once

#include "engine/math/rotation.hpp"

#include <cstdint>

namespace engine {

/// A small generator (PCG32) that gives the same numbers on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed = 0) { reseed(seed); }

    /// The game's shared generator. Main thread only; content and visual effects keep generators of their own, so
    /// that drawing never changes a run.
    static Random& global();

    void reseed(std::uint64_t seed);
    std::uint32_t next();

    /// 0..1, both ends included.
    float value();
    /// Both ends included.
    float range(float low, float high) { return lerp(low, high, value()); }
    /// `high` is excluded; an empty range gives `low`.
    int range(int low, int high);

    Vec2 insideUnitCircle();
    Vec3 insideUnitSphere();
    Vec3 onUnitSphere();
    Quat rotation();

private:
    std::uint64_t state_ = 0;
};

/// Smooth noise in 0..1 that is 0.5 at whole coordinates and repeats every `period` (a power of two, at most 256).
float noise(float x, float y, int period = 256);

} // namespace engine
