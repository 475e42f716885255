#pragma once

#include "engine/math/vector.hpp"

#include <glm/gtc/quaternion.hpp>

namespace engine {

/// `a * b` turns by `b` first; `rotation * vector` turns the vector; `inverse` is glm's.
using Quat = glm::quat;

/// Degrees, applied about z, then x, then y.
Quat fromEuler(Vec3 degrees);
Quat fromEuler(float x, float y, float z);
/// Each angle in 0..360.
Vec3 toEuler(Quat rotation);

/// Clockwise seen from the tip of `axis`; no turn for a zero axis.
Quat rotationAbout(Vec3 axis, float degrees);
/// Points z along `forward` and y as near to `up` as it can; no turn for a zero `forward`.
Quat lookRotation(Vec3 forward, Vec3 up = Axis::up);
/// The shortest turn from one direction to another.
Quat rotationBetween(Vec3 from, Vec3 to);

/// Degrees, 0..180.
float angleBetween(Quat a, Quat b);

// Blends clamp `t` to 0..1 and take the short way round.
Quat lerpRotation(Quat from, Quat to, float t);
Quat slerpRotation(Quat from, Quat to, float t);
Quat rotateTowards(Quat from, Quat to, float maxDegrees);
/// Swings the direction and blends the length.
Vec3 slerpDirection(Vec3 from, Vec3 to, float t);

/// A place and a facing, without scale.
struct Pose {
    Vec3 position;
    Quat rotation;

    Vec3 toWorld(Vec3 point) const { return position + rotation * point; }
    Vec3 toLocal(Vec3 point) const { return conjugate(rotation) * (point - position); }
    Pose inverse() const { return {conjugate(rotation) * -position, conjugate(rotation)}; }
    Mat4 matrix(Vec3 scale = Vec3(1)) const;

    /// `inner`, given in this pose's frame, as seen from outside.
    Pose operator*(const Pose& inner) const { return {toWorld(inner.position), rotation * inner.rotation}; }
    bool operator==(const Pose&) const = default;
};

} // namespace engine
