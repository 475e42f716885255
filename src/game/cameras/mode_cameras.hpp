#pragma once

#include "engine/core/object.hpp"

// The mounts that the chase rig is put on in its wheel, fixed and cinematic modes.

namespace game {

/// Marks a place on the car, beside a wheel.
class QVL_WheelCamera : public engine::Component {};

/// Watches the car from the roadside, zooming in as it goes away, and jumps ahead of it when it is too far.
class QVL_FixedCamera : public engine::Component {
public:
    float maxDistance = 50;   ///< Metres.
    float minimumFOV = 20;    ///< Degrees, with the car far away.
    float maximumFOV = 60;    ///< Degrees, with it near.
    bool canTrackNow = false; ///< The rig is on it.

    /// Finds a new place ahead of the car, on this side of whatever is in the way.
    void ChangePosition();

private:
    void onLateUpdate() override;
};

/// Circles slowly round the car.
class QVL_CinematicCamera : public engine::Component {
public:
    engine::Ref<engine::Object> pivot; ///< A child that faces this object from a distance; it carries the rig.
    float targetFOV = 30;              ///< Degrees.
    float turnRate = 12;               ///< Degrees per second.

private:
    void onLateUpdate() override;
};

} // namespace game
