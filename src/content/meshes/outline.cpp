/*
 * Shapes plane figures held as bare lists of points, and draws smooth lines through points in
 * space. Which way three points bend gives the area of a figure, and the triangulation uses it to
 * find corners that can be cut off. Bands and grown figures share one mitre that moves a corner to
 * the right of the line, so growing first asks the signed area which side is outside.
 */
#include "content/meshes/outline.hpp"

#include <numeric>

namespace content {

using namespace engine;

namespace {

/// A sharp corner that is grown reaches no further than this many margins.
constexpr float mitreLimit = 2.5f;

// Twice the area of the triangle a, b, c: positive where the way through them bends left at b,
// zero where they are in line.
float turn(Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

/// What moves both sides that meet at `corner` one unit to their right.
Vec2 mitre(Vec2 before, Vec2 corner, Vec2 after) {
    const Vec2 in = normalized(corner - before);
    const Vec2 out = normalized(after - corner);
    // The division gives the diagonal its length: for in (1, 0) and out (0, 1) the result is (1,
    // -1), one unit to the right of both. The floor avoids a division by zero where the line
    // doubles back.
    const Vec2 along = (in + out) / std::max(1 + dot(in, out), 1e-3f);
    return clampLength(Vec2(along.y, -along.x), mitreLimit);
}

/// A Catmull-Rom piece from `b` to `c` whose slopes allow for unevenly spaced points.
Vec3 splinePoint(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float t) {
    const float span = distance(b, c);
    // Both slopes are scaled to the span from b to c, because t covers just that piece. With even
    // spacing this one is half of c - a.
    const Vec3 leaving = (c - a) * (span / std::max(distance(a, b) + span, 1e-6f));
    const Vec3 arriving = (d - b) * (span / std::max(distance(c, d) + span, 1e-6f));
    const float s = 1 - t;
    return b * (s * s * (1 + 2 * t)) + c * (t * t * (1 + 2 * s)) + leaving * (t * s * s) - arriving * (t * t * s);
}

} // namespace

Outline circle(float radius, int sides, Vec2 center) {
    Outline figure;
    for (int i = 0; i < sides; ++i) {
        const float angle = 2 * pi * i / sides;
        figure.push_back(center + radius * Vec2(std::cos(angle), std::sin(angle)));
    }
    return figure;
}

Outline rectangle(Vec2 size, Vec2 center) {
    const Vec2 low = center - size / 2.f;
    const Vec2 high = center + size / 2.f;
    return {low, {high.x, low.y}, high, {low.x, high.y}};
}

Outline band(const Outline& line, float width) {
    const std::size_t count = line.size();
    Outline figure(2 * count);
    for (std::size_t i = 0; i < count; ++i) {
        // The right side fills the front of the list and the left side the back, in reverse, so
        // that the two join into one ring. Three points give entries 0, 1, 2 on the right and 5,
        // 4, 3 on the left.
        const Vec2 side = mitre(line[i > 0 ? i - 1 : i], line[i], line[std::min(i + 1, count - 1)]) * (width / 2);
        figure[i] = line[i] + side;
        figure[2 * count - 1 - i] = line[i] - side;
    }
    return figure;
}

Outline rounded(const Outline& figure, float reach, int steps, Ends ends) {
    // A little short of half a side, so that two arcs never share a point.
    constexpr float shareOfSide = 0.45f;
    const std::size_t count = figure.size();
    Outline result;
    for (std::size_t i = 0; i < count; ++i) {
        const Vec2 corner = figure[i];
        const Vec2 back = figure[(i + count - 1) % count] - corner;
        const Vec2 ahead = figure[(i + 1) % count] - corner;
        // With 3 steps a right angle gets 3 pieces and so 4 points. A bend of 10 degrees comes to
        // 0.33, rounds to none and stays a plain corner, which also keeps the division by pieces
        // below from meeting zero.
        const int pieces = roundToInt(steps * std::abs(signedAngle(-back, ahead)) / 90);
        if (reach <= 0 || pieces < 1 || (ends == Ends::Open && (i == 0 || i + 1 == count))) {
            result.push_back(corner);
            continue;
        }
        const Vec2 from = corner + clampLength(back * shareOfSide, reach);
        const Vec2 to = corner + clampLength(ahead * shareOfSide, reach);
        for (int step = 0; step <= pieces; ++step) {
            const float t = static_cast<float>(step) / pieces;
            result.push_back(lerp(lerp(from, corner, t), lerp(corner, to, t), t));
        }
    }
    return result;
}

Outline grown(const Outline& figure, float margin) {
    const std::size_t count = figure.size();
    // Outside is on the right of an anticlockwise figure and on the left of a clockwise one, hence
    // the sign.
    const float outwards = margin * signOf(signedArea(figure));
    Outline result(count);
    for (std::size_t i = 0; i < count; ++i)
        result[i] = figure[i] + outwards * mitre(figure[(i + count - 1) % count], figure[i], figure[(i + 1) % count]);
    return result;
}

float signedArea(const Outline& figure) {
    float twice = 0;
    for (std::size_t i = 2; i < figure.size(); ++i)
        twice += turn(figure[0], figure[i - 1], figure[i]);
    return twice / 2;
}

bool contains(const Outline& figure, Vec2 point) {
    bool inside = false;
    for (std::size_t i = 0, last = figure.size() - 1; i < figure.size(); last = i++) {
        const Vec2 a = figure[last];
        const Vec2 b = figure[i];
        // Counts the sides crossed on the way from the point towards larger x; an odd count means
        // inside. Testing y with > on both ends counts a shared corner once and skips level sides,
        // whose b.y - a.y would be zero.
        if ((a.y > point.y) != (b.y > point.y) && point.x < a.x + (point.y - a.y) / (b.y - a.y) * (b.x - a.x))
            inside = !inside;
    }
    return inside;
}

Rect boundsOf(const Outline& outline) {
    Rect bounds = outline.empty() ? Rect{} : Rect{outline[0], outline[0]};
    for (const Vec2 point : outline)
        bounds = {min(bounds.min, point), max(bounds.max, point)};
    return bounds;
}

std::vector<std::array<int, 3>> triangulate(const Outline& figure) {
    std::vector<int> left(figure.size());
    std::iota(left.begin(), left.end(), 0);
    if (signedArea(figure) < 0)
        std::ranges::reverse(left);

    const auto cornerAt = [&](std::size_t i) {
        return std::array{left[(i + left.size() - 1) % left.size()], left[i], left[(i + 1) % left.size()]};
    };
    const auto isEar = [&](std::array<int, 3> corner) {
        const Vec2 a = figure[corner[0]], b = figure[corner[1]], c = figure[corner[2]];
        // An ear bends left and holds no other remaining point. Points are compared by place, not
        // index, so a duplicate of one of its corners does not block it.
        return turn(a, b, c) > 0 && std::ranges::none_of(left, [&](int other) {
                   const Vec2 p = figure[other];
                   return p != a && p != b && p != c && turn(a, b, p) >= 0 && turn(b, c, p) >= 0 && turn(c, a, p) >= 0;
               });
    };

    std::vector<std::array<int, 3>> triangles;
    // A whole round without an ear ends the loop, so a figure that cannot be cut further returns
    // what was found. After a cut the step passes over the next corner, which spreads the cuts: a
    // regular hexagon gives (5, 0, 1), (1, 2, 3), (3, 4, 5) and (5, 1, 3).
    for (std::size_t i = 0, misses = 0; left.size() >= 3 && misses < left.size(); i = (i + 1) % left.size()) {
        if (!isEar(cornerAt(i))) {
            ++misses;
            continue;
        }
        triangles.push_back(cornerAt(i));
        left.erase(left.begin() + i);
        misses = 0;
    }
    return triangles;
}

Path spline(const Path& points, float spacing, Ends ends) {
    const int count = static_cast<int>(points.size());
    if (count < 2)
        return points;
    const bool closed = ends == Ends::Closed;
    const auto at = [&](int i) { return points[closed ? (i + count) % count : clampInt(i, 0, count - 1)]; };

    Path path;
    for (int i = 0; i < (closed ? count : count - 1); ++i) {
        // Each piece leaves out its end, which the next piece begins with; an open line gets its
        // last point after the loop. Points that coincide still give one step.
        const int steps = std::max(1, roundToInt(distance(at(i), at(i + 1)) / spacing));
        for (int step = 0; step < steps; ++step)
            path.push_back(splinePoint(at(i - 1), at(i), at(i + 1), at(i + 2), static_cast<float>(step) / steps));
    }
    if (!closed)
        path.push_back(points.back());
    return path;
}

} // namespace content
