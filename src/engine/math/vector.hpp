#pragma once

#include "engine/math/scalar.hpp"

#include <glm/glm.hpp>

namespace engine {

// `dot`, `cross`, `length` and `distance` are glm's, and are found without a prefix.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Vec2i = glm::ivec2;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

/// The world is left-handed.
struct Axis {
    static constexpr Vec3 right{1, 0, 0};
    static constexpr Vec3 up{0, 1, 0};
    static constexpr Vec3 forward{0, 0, 1};
};

template <int N>
float lengthSquared(glm::vec<N, float> v) {
    return dot(v, v);
}

/// The unit vector, or zero for a vector too short to have a direction.
template <int N>
glm::vec<N, float> normalized(glm::vec<N, float> v) {
    const float size = length(v);
    return size > 1e-5f ? v / size : glm::vec<N, float>(0);
}

template <int N>
glm::vec<N, float> clampLength(glm::vec<N, float> v, float maxLength) {
    return lengthSquared(v) > square(maxLength) ? v * (maxLength / length(v)) : v;
}

template <int N>
glm::vec<N, float> lerpUnclamped(glm::vec<N, float> from, glm::vec<N, float> to, float t) {
    return from + (to - from) * t;
}

/// Clamps `t` to 0..1.
template <int N>
glm::vec<N, float> lerp(glm::vec<N, float> from, glm::vec<N, float> to, float t) {
    return lerpUnclamped(from, to, clamp01(t));
}

/// Lands exactly on `target`.
template <int N>
glm::vec<N, float> moveTowards(glm::vec<N, float> current, glm::vec<N, float> target, float maxDistance) {
    const float gap = distance(current, target);
    return gap == 0 || gap <= maxDistance ? target : current + (target - current) * (maxDistance / gap);
}

inline float maxComponent(Vec3 v) {
    return glm::max(v.x, glm::max(v.y, v.z));
}

bool isFinite(Vec3 v);
/// Less than 0.01 mm apart.
bool approximately(Vec3 a, Vec3 b);

Vec3 project(Vec3 v, Vec3 onto);
Vec3 projectOnPlane(Vec3 v, Vec3 normal);
/// Some unit vector at right angles to `v`.
Vec3 perpendicularTo(Vec3 v);

/// Degrees, 0..180; 0 when either vector is zero.
float angleBetween(Vec3 a, Vec3 b);
/// Degrees, positive when the turn is clockwise seen from the tip of `axis`.
float signedAngle(Vec3 from, Vec3 to, Vec3 axis);
/// Degrees, positive when the turn is anticlockwise on the screen.
float signedAngle(Vec2 from, Vec2 to);

/// Follows `target` like a critically damped spring that never overshoots. The caller keeps `velocity` between calls.
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt, float maxSpeed = infinity);

} // namespace engine
