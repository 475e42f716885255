/*
 * Converts between Euler angles, directions and quaternions, measures and blends rotations, and
 * turns a pose into a matrix. Angles go in and come out in degrees; radians stay inside.
 * `lookRotation` falls back on `rotationBetween`, and that on `rotationAbout`, when directions are
 * parallel or opposite. `rotateTowards` and `slerpDirection` both blend through `slerpRotation`.
 */
#include "engine/math/rotation.hpp"

namespace engine {
namespace {

float wrapDegrees(float radians) {
    const float degrees = radians * radToDeg;
    // Rounding error just below zero must not read as a full turn.
    return degrees < -1e-4f ? degrees + 360 : std::max(degrees, 0.f);
}

} // namespace

Quat fromEuler(Vec3 degrees) {
    return rotationAbout(Axis::up, degrees.y) * rotationAbout(Axis::right, degrees.x) *
           rotationAbout(Axis::forward, degrees.z);
}

Quat fromEuler(float x, float y, float z) {
    return fromEuler(Vec3(x, y, z));
}

Vec3 toEuler(Quat rotation) {
    const Mat3 basis = mat3_cast(normalize(rotation));
    const Vec3 right = basis[0], up = basis[1], forward = basis[2];
    const float level = std::hypot(forward.x, forward.z);
    // `level` is never negative, so pitch stays within 90 degrees of the horizon, and looking up
    // by 10 degrees reads as 350.
    const float pitch = wrapDegrees(std::atan2(-forward.y, level));
    if (level < 1e-4f) // Straight up or down, yaw and roll are the same turn.
        return {pitch, wrapDegrees(std::atan2(-right.z, right.x)), 0};
    return {pitch, wrapDegrees(std::atan2(forward.x, forward.z)), wrapDegrees(std::atan2(right.y, up.y))};
}

Quat rotationAbout(Vec3 axis, float degrees) {
    const Vec3 unit = normalized(axis);
    return unit == Vec3(0) ? Quat() : glm::angleAxis(degrees * degToRad, unit);
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = normalized(forward);
    if (z == Vec3(0))
        return {};
    const Vec3 x = normalized(cross(up, z));
    if (x == Vec3(0))
        return rotationBetween(Axis::forward, z);
    return normalize(quat_cast(Mat3(x, cross(z, x), z)));
}

Quat rotationBetween(Vec3 from, Vec3 to) {
    const Vec3 a = normalized(from), b = normalized(to);
    // Opposite directions have no cross product to turn about, so any axis at right angles serves
    // for the half turn.
    if (dot(a, b) < -0.999999f)
        return rotationAbout(perpendicularTo(a), 180);
    // Adding 1 to the dot product halves the angle: at 90 degrees, w and the vector part both have
    // length 1, which normalises to the cosine and sine of 45. A zero direction gives no turn.
    return normalize(Quat(1 + dot(a, b), cross(a, b)));
}

float angleBetween(Quat a, Quat b) {
    const Quat turn = conjugate(a) * b;
    // A quaternion and its negative are the same rotation, so the sign of w is dropped to measure
    // the short way. Unlike an arccosine, `atan2` stays accurate for tiny angles.
    return 2 * std::atan2(length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)) * radToDeg;
}

Quat lerpRotation(Quat from, Quat to, float t) {
    t = clamp01(t);
    return normalize(from * (1 - t) + to * (t * signOf(dot(from, to))));
}

Quat slerpRotation(Quat from, Quat to, float t) {
    return normalize(glm::slerp(from, to, clamp01(t)));
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
    const float gap = angleBetween(from, to);
    return gap <= maxDegrees || gap == 0 ? to : slerpRotation(from, to, maxDegrees / gap);
}

Vec3 slerpDirection(Vec3 from, Vec3 to, float t) {
    if (normalized(from) == Vec3(0) || normalized(to) == Vec3(0))
        return lerp(from, to, t);
    return slerpRotation({}, rotationBetween(from, to), t) * normalized(from) * lerp(length(from), length(to), t);
}

Mat4 Pose::matrix(Vec3 scale) const {
    const Mat3 basis = mat3_cast(rotation);
    return {Vec4(basis[0] * scale.x, 0), Vec4(basis[1] * scale.y, 0), Vec4(basis[2] * scale.z, 0), Vec4(position, 1)};
}

} // namespace engine
