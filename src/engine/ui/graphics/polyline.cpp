/*
 * Builds a line as quads between neighbouring points, three bands wide: a solid core and a fading
 * strip on either side. Neighbouring segments share the mitred corner at their common point, so no
 * gap opens at a bend.
 */
#include "engine/ui/graphics/polyline.hpp"

namespace engine {
namespace {

constexpr float feather = 1;      // Units over which the edge fades out.
constexpr float longestMitre = 2; // In half thicknesses.

Vec2 leftOf(Vec2 from, Vec2 to) {
    const Vec2 along = normalized(to - from);
    return {-along.y, along.x};
}

/// From a point to the line's left edge, for a line two units thick.
Vec2 mitreAt(const std::vector<Vec2>& points, std::size_t index) {
    const Vec2 before = index > 0 ? leftOf(points[index - 1], points[index]) : Vec2(0);
    const Vec2 after = index + 1 < points.size() ? leftOf(points[index], points[index + 1]) : before;
    const Vec2 middle = normalized(before + after);
    // The mitre lengthens as the bend sharpens: a right angle gives 1 / 0.707 = 1.41 half
    // thicknesses, and 2 is the limit. Opposite normals cancel out, leaving the next stretch's
    // own.
    return middle == Vec2(0) ? after : middle / std::max(dot(middle, after), 1 / longestMitre);
}

} // namespace

void Polyline::buildMesh(GraphicMesh& mesh) {
    std::vector<Vec2> points = points_;
    // Equal neighbours have no direction between them.
    points.erase(std::unique(points.begin(), points.end()), points.end());
    // Thickness 2 gives a core of 0.5 and offsets of -1.5, -0.5, 0.5 and 1.5.
    const float core = std::max(thickness_ - feather, 0.f) / 2;
    const std::array offsets{-core - feather, -core, core, core + feather};
    const std::array colors{color().withAlpha(0), color(), color(), color().withAlpha(0)};

    mesh.begin(surface_);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vec2 startSide = mitreAt(points, i - 1);
        const Vec2 endSide = mitreAt(points, i);
        const auto start = [&](int edge) {
            return GraphicMesh::Vertex{points[i - 1] + startSide * offsets[edge], {}, colors[edge]};
        };
        const auto end = [&](int edge) {
            return GraphicMesh::Vertex{points[i] + endSide * offsets[edge], {}, colors[edge]};
        };
        for (int band = 0; band < 3; ++band)
            mesh.addPolygon(std::array{start(band), start(band + 1), end(band + 1), end(band)});
    }
}

} // namespace engine
