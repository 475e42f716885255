/*
 * Builds a ribbon in two passes. The first brings the points into the world, drops unusable ones
 * and sums the length; the second lays a quad between each point and the one before, with width
 * and colour read at its share of that length.
 */
#include "engine/render/effects/line_renderer.hpp"

#include "engine/core/transform.hpp"
#include "engine/render/effects/effect_materials.hpp"

namespace engine {

void LineRenderer::onCreate() {
    if (materials().empty())
        setMaterial(engineSystem<EffectMaterials>().plain);
}

Mat4 LineRenderer::pointsToWorld() const {
    return worldSpace ? Mat4(1) : transform().drawnMatrix();
}

float LineRenderer::widthAt(float along) const {
    return widthCurve.keys().empty() ? width : width * widthCurve.evaluate(along);
}

Bounds LineRenderer::bounds() const {
    if (points.empty())
        return Bounds::fromCenter(transform().position(), {});
    float widest = width;
    for (const Curve::Key& key : widthCurve.keys())
        widest = std::max(widest, width * key.value);
    return Bounds::around(points).transformed(pointsToWorld()).grown(widest / 2);
}

Renderer::Geometry LineRenderer::geometry(const View& view) {
    const Mat4 toWorld = pointsToWorld();
    float total = 0;
    path_.clear();
    for (const Vec3 point : points) {
        const Vec3 place = toWorld * Vec4(point, 1);
        // A repeated point has no direction to the next. Without repeats, `total` is also above 0
        // as soon as there are two points, so the division below is sound.
        if (!isFinite(place) || (!path_.empty() && approximately(place, path_.back())))
            continue;
        total += path_.empty() ? 0 : distance(place, path_.back());
        path_.push_back(place);
    }

    mesh_.clear();
    float lastAlong = 0;
    Vec3 lastEdge;
    for (std::size_t i = 0; i < path_.size(); ++i) {
        const Vec3 point = path_[i];
        const Vec3 before = path_[i == 0 ? 0 : i - 1];
        const Vec3 after = path_[std::min(i + 1, path_.size() - 1)];
        // Adding unit vectors halves the corner's angle however long the two segments are. At
        // either end one of them has no length, and the other alone decides.
        const Vec3 heading = normalized(point - before) + normalized(after - point);
        // Points at 0, 1 and 4 m give 0, 0.25 and 1.
        const float along = i == 0 ? 0 : lastAlong + distance(before, point) / total;
        Vec3 edge = normalized(cross(heading, towardsEye(view, point))) * (widthAt(along) / 2);
        // Where the line runs at the camera its sides change places, which would twist the ribbon.
        if (dot(edge, lastEdge) < 0)
            edge = -edge;
        // Starting from the previous point's own edge leaves no gap between neighbouring quads.
        if (i > 0)
            mesh_.addQuad({before - lastEdge, before + lastEdge, point + edge, point - edge},
                          gradient.evaluate(lastAlong), gradient.evaluate(along), {{lastAlong, 0}, {along, 1}});
        lastAlong = along;
        lastEdge = edge;
    }
    return {mesh_.finish()};
}

} // namespace engine
