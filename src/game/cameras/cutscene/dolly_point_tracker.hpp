#pragma once

#include "engine/core/component.hpp"

#include <vector>

namespace game {

class DollyCart;
class DollyPath;

/// Tells of each waypoint that a cart passes on its path, and of the end of the path.
class DollyPointTracker : public engine::Component {
public:
    engine::Event<int> OnChangeWaypoint; ///< The index of the waypoint just passed.
    engine::Event<> OnCompletePath;

    engine::Ref<DollyCart> dollyCart;
    engine::Ref<DollyPath> path;
    std::vector<float> waypointNormalizedPositions;
    int lastPassedIndex = -1;

    /// Waypoint i of n lies at i / (n - 1).
    void CalculateNormalizedWaypointPositions();

private:
    void onUpdate() override;
};

} // namespace game
