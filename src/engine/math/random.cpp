/*
 * Draws numbers from one 64-bit state, which `next()` advances, and shapes them into floats,
 * integers, points and turns. The number and order of draws therefore decide what comes later from
 * the same generator. `noise` stands apart: it depends on its arguments alone.
 */
#include "engine/math/random.hpp"

#include <stb_perlin.h>

#include <bit>

namespace engine {

Random& Random::global() {
    static Random generator;
    return generator;
}

void Random::reseed(std::uint64_t seed) {
    // Clearing the state first makes the sequence depend on the seed alone, whatever was drawn
    // before.
    state_ = 0;
    next();
    state_ += seed;
    next();
}

std::uint32_t Random::next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005u + 1442695040888963407u;
    return std::rotr(static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27), static_cast<int>(old >> 59));
}

float Random::value() {
    return static_cast<float>(next() >> 8) / 0xffffff;
}

int Random::range(int low, int high) {
    if (high <= low)
        return low;
    // Widened to 64 bits, as `high - low` can overflow an int.
    const auto count = static_cast<std::uint64_t>(std::int64_t{high} - low);
    return static_cast<int>(low + static_cast<std::int64_t>(next() * count >> 32));
}

Vec2 Random::insideUnitCircle() {
    const float angle = range(0.f, 2 * pi);
    // The root spreads points evenly by area: a quarter of the draws land within radius 0.5, which
    // encloses a quarter of the disc.
    return Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(value());
}

Vec3 Random::insideUnitSphere() {
    const Vec3 direction = onUnitSphere();
    return direction * std::cbrt(value());
}

Vec3 Random::onUnitSphere() {
    const float height = range(-1.f, 1.f);
    const float angle = range(0.f, 2 * pi);
    const float ring = std::sqrt(1 - square(height));
    return {ring * std::cos(angle), height, ring * std::sin(angle)};
}

Quat Random::rotation() {
    const Quat facing = lookRotation(onUnitSphere());
    return facing * rotationAbout(Axis::forward, range(0.f, 360.f));
}

float noise(float x, float y, int period) {
    return clamp01(0.5f + 0.5f * stb_perlin_noise3(x, y, 0, period, period, 0));
}

} // namespace engine
