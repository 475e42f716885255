#pragma once

#include "engine/core/component.hpp"
#include "engine/math/vector.hpp"

#include <vector>

namespace game {

/// A smooth path through waypoints, for a camera to travel along. Positions along it are normalised: 0 at the first
/// waypoint, 1 at the last, and each span between two waypoints is an equal share.
class DollyPath : public engine::Component {
public:
    std::vector<engine::Vec3> waypoints; ///< Relative to the path's object.

    int waypointCount() const { return static_cast<int>(waypoints.size()); }
    /// The world position at a normalised place, which is clamped. The origin for a path without waypoints.
    engine::Vec3 evaluate(float position) const;
};

/// Travels along a path at a steady pace of path units a second, in game time, and stops at its end.
class DollyCart : public engine::Component {
public:
    engine::Ref<DollyPath> path;
    float position = 0; ///< Normalised, 0..1.
    float speed = 0;    ///< Normalised units a second.

private:
    void onUpdate() override;
    void onLateUpdate() override { place(); }
    void place();
};

/// Keeps its object at a cart and, when it has one, turned towards a target: the eye of a flight.
class VirtualCamera : public engine::Component {
public:
    engine::Ref<engine::Transform> follow;
    engine::Ref<engine::Transform> lookAt; ///< Without one, it looks along its way.

private:
    void onLateUpdate() override;

    engine::Vec3 lastPosition{0};
};

} // namespace game
