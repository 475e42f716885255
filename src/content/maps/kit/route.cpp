/*
 * Turns a list of points into a line that can be asked for a place at any distance. The
 * constructor sums up the distance to each point; `pointAt` searches those sums, and `at`,
 * `stretch` and `bendAt` build on it. Nothing changes after construction, so the sums and the
 * bounds stay true to the points.
 */
#include "content/maps/kit/route.hpp"

#include <algorithm>

namespace content {

using namespace engine;

namespace {

constexpr float curveSpacing = 5;     // Metres between points.
constexpr float straightSpacing = 25; // Longer triangles make poor colliders.

} // namespace

Route::Route(Path points, Ends ends)
    : points_(std::move(points)), ends_(ends), distances_{0}, bounds_(Bounds::around(points_)) {
    // A closed route has one piece more, back to the first point: a square with sides of 10 m
    // gives 0, 10, 20, 30, 40. An open route needs at least two points.
    const int pieces = std::ssize(points_) - (ends == Ends::Open ? 1 : 0);
    for (int i = 0; i < pieces; ++i)
        distances_.push_back(distances_.back() + glm::distance(corner(i), corner(i + 1)));
}

Route Route::straight(const Place& start, float length) {
    // 60 m gives 3 pieces of 20 m. The length must be above 0, as it is divided by this count.
    const int pieces = ceilToInt(length / straightSpacing);
    Path points;
    for (int i = 0; i <= pieces; ++i)
        points.push_back(start.moved({0, 0, length * i / pieces}).position);
    return Route(std::move(points));
}

Route Route::curve(const Path& through, Ends ends) {
    return Route(spline(through, curveSpacing, ends), ends);
}

Route Route::ring(Vec3 center, float radius) {
    const int pieces = std::max(40, ceilToInt(2 * pi * radius / curveSpacing));
    Path points;
    for (int i = 0; i < pieces; ++i)
        points.push_back(Place{center, 360.f * i / pieces}.moved({0, 0, radius}).position);
    return Route(std::move(points), Ends::Closed);
}

Vec3 Route::pointAt(float distance) const {
    if (ends_ == Ends::Closed)
        distance = repeat(distance, length());
    // The first and last sums are left out of the search, so `next - 1` and `next` are valid for
    // any distance.
    const int next = std::upper_bound(distances_.begin() + 1, distances_.end() - 1, distance) - distances_.begin();
    return lerp(corner(next - 1), corner(next), inverseLerp(distances_[next - 1], distances_[next], distance));
}

Place Route::at(float distance, float offset) const {
    // Looking 2.5 m back and ahead makes the heading swing round a corner instead of jumping.
    const Vec3 ahead = pointAt(distance + curveSpacing / 2) - pointAt(distance - curveSpacing / 2);
    return Place{pointAt(distance), std::atan2(ahead.x, ahead.z) * radToDeg}.moved({offset, 0, 0});
}

Route Route::stretch(float from, float to, float offset) const {
    constexpr float shortestPiece = 0.2f;
    Path points{at(from, offset).position};
    // It keeps the route's own corners, so that what is laid along it lies flat on the road.
    for (float lap = std::floor(from / length()) * length(); lap < to; lap += length())
        for (const float corner : std::span(distances_).subspan(1))
            if (lap + corner > from + shortestPiece && lap + corner < to - shortestPiece)
                points.push_back(at(lap + corner, offset).position);
    points.push_back(at(to, offset).position);
    return Route(std::move(points));
}

float Route::bendAt(float distance) const {
    return deltaAngle(at(distance - curveSpacing).heading, at(distance + curveSpacing).heading) / (2 * curveSpacing);
}

Route::Nearest Route::nearestTo(Vec2 ground) const {
    Nearest nearest{.gap = infinity};
    for (int i = 0; i + 1 < std::ssize(distances_); ++i) {
        const Vec3 from = corner(i);
        const Vec3 to = corner(i + 1);
        const Vec2 along(to.x - from.x, to.z - from.z);
        const Vec2 away = ground - Vec2(from.x, from.z);
        // The clamp keeps the foot of the perpendicular on this piece, so beyond an end the end
        // itself counts.
        const float share = clamp01(dot(away, along) / lengthSquared(along));
        if (const float squared = lengthSquared(away - along * share); squared < square(nearest.gap))
            nearest = {lerp(from, to, share), std::sqrt(squared)};
    }
    return nearest;
}

bool Route::mayPass(Vec2 ground, float margin) const {
    // The box's own lowest height is put in, so that height never rules a point out.
    return bounds_.grown(margin).contains({ground.x, bounds_.min.y, ground.y});
}

} // namespace content
