/*
 * Translates vectors and poses between the engine's math types and Bullet's, component by
 * component, with no scale in either direction.
 */
#pragma once

#include "engine/math/rotation.hpp"

#include <LinearMath/btTransform.h>

namespace engine {

inline btVector3 toBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}

inline btTransform toBullet(const Pose& pose) {
    const Quat& q = pose.rotation;
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), toBullet(pose.position));
}

inline Vec3 fromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

} // namespace engine
