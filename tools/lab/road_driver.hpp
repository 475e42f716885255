#pragma once

#include "engine/input/key.hpp"

#include <vector>

namespace game {
class QVL_CarControllerV3;
}

namespace lab {

/// Drives the straight road as a player would, by the keys: at a speed, in a lane of the scene's traffic, and into
/// another lane, or onto the brakes, for traffic, barriers and bots ahead.
class RoadDriver {
public:
    float kmh = 160;

    /// Takes the lanes from the scene's traffic, or the road's three if it has none, and starts in the middle one.
    RoadDriver();
    /// The keys to hold for the next frame.
    std::vector<engine::Key> keys(const game::QVL_CarControllerV3& car);
    float laneX() const { return lanes_[lane_]; }

private:
    /// Metres ahead of the car to the nearest thing in the lane, or a very long way.
    float clearAhead(const game::QVL_CarControllerV3& car, float x, float behind) const;
    /// Metres ahead of the car to the nearest thing in the lane, near or far.
    float roomAhead(const game::QVL_CarControllerV3& car, float x) const;

    std::vector<float> lanes_;
    std::size_t lane_ = 0;
};

} // namespace lab
