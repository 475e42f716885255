/*
 * Moves a camera along a spline: the cart advances a normalised position, the path turns that into
 * a world point, and the virtual camera copies the position it follows and turns towards its
 * target or its direction of travel.
 */
#include "game/cameras/cutscene/dolly.hpp"

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"

namespace game {

using namespace engine;

namespace {

/// Through `p1` at t 0 and `p2` at t 1, with the tangents of its neighbours.
Vec3 catmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * (2.f * p1 + (p2 - p0) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                   (3.f * p1 - p0 - 3.f * p2 + p3) * t3);
}

} // namespace

Vec3 DollyPath::evaluate(float position) const {
    const int count = waypointCount();
    if (count == 0)
        return transform().position();
    if (count == 1)
        return transform().pointToWorld(waypoints[0]);
    const float along = std::clamp(position, 0.f, 1.f) * static_cast<float>(count - 1);
    // The cap keeps the path's end in the last span: with 4 waypoints, position 1 gives along 3,
    // span 2 and t 1.
    const int span = std::min(static_cast<int>(along), count - 2);
    // The end spans lack an outer neighbour, so the end waypoint itself stands in for it.
    const auto at = [&](int index) { return waypoints[std::clamp(index, 0, count - 1)]; };
    const Vec3 local = catmullRom(at(span - 1), at(span), at(span + 1), at(span + 2), along - static_cast<float>(span));
    return transform().pointToWorld(local);
}

void DollyCart::onUpdate() {
    position = std::min(1.f, position + speed * Time::delta());
    place();
}

void DollyCart::place() {
    if (path)
        transform().setPosition(path->evaluate(position));
}

void VirtualCamera::onLateUpdate() {
    if (follow)
        transform().setPosition(follow->position());
    const Vec3 here = transform().position();
    const Vec3 sight = lookAt ? lookAt->position() - here : here - lastPosition;
    // Too short a line gives no dependable direction, so the rotation stays as it was, as when the
    // cart has stopped.
    if (length(sight) > 0.01f)
        transform().lookAt(here + sight);
    lastPosition = here;
}

} // namespace game
