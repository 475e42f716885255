#pragma once

#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

inline constexpr float pi = std::numbers::pi_v<float>;
inline constexpr float degToRad = pi / 180;
inline constexpr float radToDeg = 180 / pi;
inline constexpr float infinity = std::numeric_limits<float>::infinity();

/// Tests the lower bound first, so `low` may exceed `high`.
constexpr float clamp(float value, float low, float high) {
    return value < low ? low : value > high ? high : value;
}

constexpr int clampInt(int value, int low, int high) {
    return value < low ? low : value > high ? high : value;
}

constexpr float clamp01(float value) {
    return clamp(value, 0, 1);
}

constexpr float square(float value) {
    return value * value;
}

/// 1 for zero and above, else -1.
constexpr float signOf(float value) {
    return value >= 0 ? 1.f : -1.f;
}

constexpr float lerpUnclamped(float from, float to, float t) {
    return from + (to - from) * t;
}

/// Clamps `t` to 0..1.
constexpr float lerp(float from, float to, float t) {
    return lerpUnclamped(from, to, clamp01(t));
}

/// Where `value` lies between the two, 0..1; 0 when they are equal.
constexpr float inverseLerp(float from, float to, float value) {
    return from == to ? 0 : clamp01((value - from) / (to - from));
}

/// Like `lerp`, easing in and out.
constexpr float smoothStep(float from, float to, float t) {
    t = clamp01(t);
    return lerpUnclamped(from, to, t * t * (3 - 2 * t));
}

/// Lands exactly on `target`.
float moveTowards(float current, float target, float maxDelta);

/// Wraps into 0..length, negative values too.
float repeat(float value, float length);
/// Runs up to `length` and back down as `value` grows.
float pingPong(float value, float length);

/// The shortest turn between two angles in degrees, -180..180.
float deltaAngle(float from, float to);
float lerpAngle(float from, float to, float t);
float moveTowardsAngle(float current, float target, float maxDelta);

/// Follows `target` like a critically damped spring that never overshoots. The caller keeps `velocity` between calls.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed = infinity);
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt,
                      float maxSpeed = infinity);

/// Equal but for rounding error.
bool approximately(float a, float b);

// Conversions to int saturate, and turn NaN into 0.
int roundToInt(float value); ///< Halves go to the even neighbour.
int floorToInt(float value);
int ceilToInt(float value);
int truncateToInt(float value);

} // namespace engine
