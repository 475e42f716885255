/*
 * Compares the cart's position each frame with a list of waypoint positions and raises an event
 * for each newly reached one, in order. The list must be calculated first; while it is empty,
 * nothing is raised.
 */
#include "game/cameras/cutscene/dolly_point_tracker.hpp"

#include "engine/core/log.hpp"
#include "game/cameras/cutscene/dolly.hpp"

namespace game {

using namespace engine;

void DollyPointTracker::CalculateNormalizedWaypointPositions() {
    waypointNormalizedPositions.clear();
    const int count = path ? path->waypointCount() : 0;
    // A path of one waypoint gets 0 / 0, which no place on it reaches.
    for (int i = 0; i < count; ++i)
        waypointNormalizedPositions.push_back(static_cast<float>(i) / static_cast<float>(count - 1));
}

void DollyPointTracker::onUpdate() {
    if (!dollyCart)
        return;
    const float position = dollyCart->position;
    const int count = static_cast<int>(waypointNormalizedPositions.size());
    // Several waypoints passed in one frame are each announced in turn.
    for (int i = lastPassedIndex + 1; i < count; ++i) {
        // Negated so that a NaN entry stops the loop too, as >= with NaN is false.
        if (!(position >= waypointNormalizedPositions[i]))
            break;
        lastPassedIndex = i;
        Log::info("Waypoint {} passed at {}", i, waypointNormalizedPositions[i]);
        OnChangeWaypoint.raise(i);
        if (path && i + 1 == path->waypointCount()) {
            Log::info("Waypoint {} of {} ends the path", i, count - 1);
            OnCompletePath.raise();
        }
    }
}

} // namespace game
