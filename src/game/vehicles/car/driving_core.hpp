#pragma once

#include "engine/core/object.hpp"
#include "engine/math/geometry.hpp"

namespace game {

class QVL_CarControllerV3;

/// What the components of the driving core share.
class QVL_Core : public engine::Component {
public:
    /// Gives the car the switches of the selected driving behaviour, if there is one, and keeps its tuning within
    /// that behaviour's ranges.
    static void SetBehavior(QVL_CarControllerV3& car);
    /// For authoring: a new child "Wheel Colliders" with a plain wheel for each wheel model, of its size and in its
    /// place.
    static void CreateWheelColliders(QVL_CarControllerV3& car);

protected:
    /// Round all the meshes of `model`, in the space of `frame`.
    static engine::Bounds boundsIn(const engine::Transform& frame, const engine::Object& model);
};

/// A point of a route for a computer driver.
class QVL_Waypoint : public engine::Component {
public:
    float targetSpeed = 100; ///< km/h.
};

/// Where a computer driver should slow down.
class QVL_AIBrakeZone : public engine::Component {
public:
    float targetSpeed = 50; ///< km/h.
};

/// Marks an object as made for this driving core.
class QVL_Version : public engine::Component {};

} // namespace game
