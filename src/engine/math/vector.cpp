/*
 * Compares, projects and measures vectors, and moves one towards a target like a damped spring.
 * Lengths near zero are caught before they can spoil a direction or a division. The only state
 * between calls is the velocity that the caller passes to `smoothDamp`.
 */
#include "engine/math/vector.hpp"

#include <algorithm>

namespace engine {

bool isFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool approximately(Vec3 a, Vec3 b) {
    return lengthSquared(a - b) < square(1e-5f);
}

Vec3 project(Vec3 v, Vec3 onto) {
    const float scale = lengthSquared(onto);
    return scale > 1e-20f ? onto * (dot(v, onto) / scale) : Vec3(0);
}

Vec3 projectOnPlane(Vec3 v, Vec3 normal) {
    return v - project(v, normal);
}

Vec3 perpendicularTo(Vec3 v) {
    const Vec3 unit = normalized(v);
    // Switching axis at 0.9 keeps `other` well away from parallel to `unit`, so their cross
    // product cannot vanish.
    const Vec3 other = std::abs(unit.y) < 0.9f ? Axis::up : Axis::forward;
    return unit == Vec3(0) ? Axis::right : normalized(cross(other, unit));
}

float angleBetween(Vec3 a, Vec3 b) {
    if (lengthSquared(a) * lengthSquared(b) < 1e-30f)
        return 0;
    return std::atan2(length(cross(a, b)), dot(a, b)) * radToDeg;
}

float signedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    return angleBetween(from, to) * signOf(dot(axis, cross(from, to)));
}

float signedAngle(Vec2 from, Vec2 to) {
    return signedAngle(Vec3(from, 0), Vec3(to, 0), Axis::forward);
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt, float maxSpeed) {
    if (dt <= 0)
        return current;
    smoothTime = std::max(smoothTime, 1e-4f);
    const float frequency = 2 / smoothTime;
    const float decay = std::exp(-frequency * dt);
    // Shortening the gap limits the speed: the spring then pulls towards `current - offset`, a
    // nearer point on the way to the target.
    const Vec3 offset = clampLength(current - target, maxSpeed * smoothTime);
    // This is the exact solution of the spring over `dt`, not an Euler step, so long steps stay
    // stable.
    const Vec3 drift = (velocity + frequency * offset) * dt;
    const Vec3 result = current - offset + (offset + drift) * decay;
    velocity = (velocity - frequency * drift) * decay;

    // Positive once the result lies beyond the target: from 0 towards 10, a result of 11 gives 10
    // * 1.
    const bool overshot = dot(target - current, result - target) > 0;
    if (overshot)
        velocity = Vec3(0);
    return overshot ? target : result;
}

} // namespace engine
