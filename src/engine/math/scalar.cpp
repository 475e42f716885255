/*
 * Steps, wraps and smooths single numbers, and converts them to int. The angle functions first
 * take the shortest turn from `deltaAngle`, which rests on `repeat`. The scalar `smoothDamp` runs
 * the vector version along x, and the int conversions all end in `truncateToInt`, which deals with
 * NaN and range.
 */
#include "engine/math/scalar.hpp"

#include "engine/math/vector.hpp"

#include <algorithm>

namespace engine {

float moveTowards(float current, float target, float maxDelta) {
    return std::abs(target - current) <= maxDelta ? target : current + signOf(target - current) * maxDelta;
}

float repeat(float value, float length) {
    // For -30 and a length of 360 the floor is -1, which gives 330. The clamp catches rounding
    // that would slip just outside the range.
    return clamp(value - std::floor(value / length) * length, 0, length);
}

float pingPong(float value, float length) {
    return length - std::abs(repeat(value, 2 * length) - length);
}

float deltaAngle(float from, float to) {
    const float turn = repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

float lerpAngle(float from, float to, float t) {
    // The result is not wrapped: halfway from 350 to 10 is 360.
    return from + deltaAngle(from, to) * clamp01(t);
}

float moveTowardsAngle(float current, float target, float maxDelta) {
    const float turn = deltaAngle(current, target);
    return std::abs(turn) <= maxDelta ? target : current + signOf(turn) * maxDelta;
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
    Vec3 along(velocity, 0, 0);
    const float result = smoothDamp(Vec3(current, 0, 0), Vec3(target, 0, 0), along, smoothTime, dt, maxSpeed).x;
    velocity = along.x;
    return result;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
    return smoothDamp(current, current + deltaAngle(current, target), velocity, smoothTime, dt, maxSpeed);
}

bool approximately(float a, float b) {
    // The tolerance is relative, so only zero itself equals zero.
    return std::abs(a - b) <= 1e-6f * std::max(std::abs(a), std::abs(b));
}

int truncateToInt(float value) {
    using Limits = std::numeric_limits<int>;
    // Clamped as double because the largest int has no exact float: it would round up to
    // 2147483648, and the cast would overflow.
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

int roundToInt(float value) {
    return truncateToInt(std::nearbyint(value));
}

int floorToInt(float value) {
    return truncateToInt(std::floor(value));
}

int ceilToInt(float value) {
    return truncateToInt(std::ceil(value));
}

} // namespace engine
