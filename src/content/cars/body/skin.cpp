/*
 * Answers questions about a finished skin without changing it. Width and height queries
 * interpolate along the grid's columns, first between two stations and then between two columns,
 * while `raycast` tests the cells as triangles. `locate` turns a flat view point into a ray and
 * falls back on the nodes; `project` goes the other way, and both share `viewAxis` for the front
 * and rear.
 */
#include "content/cars/body/skin.hpp"

namespace content {

using namespace engine;

namespace {

constexpr float viewRadius = 0.9f; ///< Metres; of the drum that the front and rear views are wrapped round.
constexpr float outside = 10;      ///< Metres from which a ray starts clear of any car.

/// How far along the ray it meets the front of the triangle.
std::optional<float> meetTriangle(const Ray& ray, Vec3 a, Vec3 b, Vec3 c) {
    constexpr float slack = 1e-3f; // Keeps a ray along an edge from slipping between two triangles.
    const Vec3 across = cross(ray.direction, c - a);
    const float facing = dot(b - a, across);
    // Zero means that the ray runs parallel to the triangle, and below zero it meets the back.
    // Leaving here also keeps the divisions below from a zero.
    if (facing <= 0)
        return std::nullopt;
    const float u = dot(ray.origin - a, across) / facing;
    if (u < -slack || u > 1 + slack)
        return std::nullopt;
    const Vec3 lifted = cross(ray.origin - a, b - a);
    const float v = dot(ray.direction, lifted) / facing;
    const float along = dot(c - a, lifted) / facing;
    return v < -slack || u + v > 1 + slack || along < 0 ? std::nullopt : std::optional(along);
}

} // namespace

Vec3 BodySkin::onColumn(int column, float z) const {
    int station = 1;
    // Relies on z falling from nose to tail. With stations at z 2.0, 1.5 and 1.0, a z of 1.2 stops
    // at the third, and the result lies 0.6 of the way from 1.5 to 1.0.
    while (station + 1 < stationCount_ && at(station, column).z > z)
        ++station;
    const Vec3 ahead = at(station - 1, column);
    const Vec3 behind = at(station, column);
    return lerp(ahead, behind, inverseLerp(ahead.z, behind.z, z));
}

Vec3 BodySkin::top(float x, float z) const {
    Vec3 inner = onColumn(lines_.center, z);
    for (int column = lines_.center - 1; column >= lines_.belt; --column) {
        const Vec3 outer = onColumn(column, z);
        // When no column reaches that far out, the loop ends with the point on the belt, so the
        // returned x can be smaller than the one asked for.
        const bool reached = outer.x >= std::abs(x);
        inner = reached ? lerp(inner, outer, inverseLerp(inner.x, outer.x, std::abs(x))) : outer;
        if (reached)
            break;
    }
    return {std::copysign(inner.x, x), inner.y, inner.z};
}

float BodySkin::halfWidth(float y, float z) const {
    Vec3 below = sill(z);
    for (int column = 1; column <= lines_.center; ++column) {
        const Vec3 above = onColumn(column, z);
        if (above.y >= y)
            return lerp(below.x, above.x, inverseLerp(below.y, above.y, y));
        below = above;
    }
    return 0;
}

Outline BodySkin::section(float z) const {
    Outline line;
    for (int column = 0; column <= lines_.center; ++column)
        line.emplace_back(onColumn(column, z));
    return line;
}

std::optional<BodySkin::Node> BodySkin::raycast(const Ray& ray) const {
    std::optional<Node> hit;
    float nearest = infinity;
    // The cells cover the right half only, so the second pass mirrors the ray instead of the
    // triangles. Distances are the same in both, which lets `nearest` choose between the halves;
    // the hit is taken on the original ray and its normal mirrored back.
    for (const Vec3 side : {Vec3(1), Vec3(-1, 1, 1)}) {
        const Ray mirrored{ray.origin * side, ray.direction * side};
        for (const Cell& cell : cells_)
            for (const int half : {1, 2}) {
                const Node& a = nodes_[cell.corners[0]];
                const Node& b = nodes_[cell.corners[half]];
                const Node& c = nodes_[cell.corners[half + 1]];
                const std::optional<float> along = meetTriangle(mirrored, a.position, b.position, c.position);
                if (!along || *along >= nearest)
                    continue;
                nearest = *along;
                const Vec3 share = barycentric(mirrored.pointAt(nearest), a.position, b.position, c.position);
                hit = {ray.pointAt(nearest), normalized(Mat3(a.normal, b.normal, c.normal) * share) * side};
            }
    }
    return hit;
}

BodySkin::Node BodySkin::locate(BodyView view, Vec2 point) const {
    Ray ray{{outside, point.y, point.x}, -Axis::right};
    if (view == BodyView::Top)
        ray = {{point.x, outside, point.y}, -Axis::up};
    if (view == BodyView::Front || view == BodyView::Rear) {
        const Ray axis = viewAxis(view);
        const Vec3 outwards =
            Axis::right * std::sin(point.x / viewRadius) + axis.direction * std::cos(point.x / viewRadius);
        ray = {axis.origin + Axis::up * point.y + outwards * outside, -outwards};
    }
    if (const std::optional<Node> hit = raycast(ray))
        return *hit;
    // Nodes that do not show count as infinitely far, so a hidden one cannot win over one that
    // shows.
    return std::ranges::min(nodes_, {}, [&](const Node& node) {
        return shows(view, node) ? distance(project(view, node.position), point) : infinity;
    });
}

Vec2 BodySkin::project(BodyView view, Vec3 position) const {
    if (view == BodyView::Side)
        return {position.z, position.y};
    if (view == BodyView::Top)
        return {position.x, position.z};
    const Ray axis = viewAxis(view);
    return {viewRadius * std::atan2(position.x, dot(position - axis.origin, axis.direction)), position.y};
}

bool BodySkin::shows(BodyView view, const Node& node) const {
    if (view == BodyView::Side)
        return node.normal.x > 0.05f;
    if (view == BodyView::Top)
        return node.normal.y > 0.05f && node.position.y > belt(node.position.z).y - 0.1f;
    const Ray axis = viewAxis(view);
    const Vec3 outwards = (node.position - axis.origin) * Vec3(1, 0, 1);
    // The first test lets the view reach 0.3 m behind its axis. The second leaves out places close
    // to the axis, where a small shift would swing the angle widely.
    return dot(outwards, axis.direction) > -0.3f && length(outwards) > 0.3f && dot(outwards, node.normal) > 0;
}

Ray BodySkin::viewAxis(BodyView view) const {
    // One radius in from the end, so that the drum just touches it: a nose at z 2.2 puts the axis
    // at 1.3.
    return view == BodyView::Front ? Ray{{0, 0, bounds_.max.z - viewRadius}, Axis::forward}
                                   : Ray{{0, 0, bounds_.min.z + viewRadius}, -Axis::forward};
}

} // namespace content
