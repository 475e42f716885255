/*
 * Keeps a graphic's mesh and tells its canvas when to draw anew. Setters go through `change`,
 * which marks the mesh stale and raises the flag shared with the sheet; the mesh itself is rebuilt
 * when `mesh` is next called. Tint and transform changes raise the flag alone and leave the mesh
 * as it is. Enabling and disabling graphics or masks reports a changed tree to the canvas system.
 */
#include "engine/ui/graphics/graphic.hpp"

#include "engine/ui/canvas_system.hpp"
#include "engine/ui/layout/layout.hpp"

namespace engine {

void GraphicMesh::begin(const OverlayStyle& style) {
    if (runs.empty() || runs.back().style != style)
        runs.push_back({style});
}

void GraphicMesh::addQuad(const Rect& area, const Rect& uv, Color color) {
    addPolygon(
        std::array{Vertex{area.min, uv.min, color}, Vertex{{area.min.x, area.max.y}, {uv.min.x, uv.max.y}, color},
                   Vertex{area.max, uv.max, color}, Vertex{{area.max.x, area.min.y}, {uv.max.x, uv.min.y}, color}});
}

void GraphicMesh::addPolygon(std::span<const Vertex> corners) {
    // Needs an earlier `begin`, as an empty list has no last run.
    Run& run = runs.back();
    const int first = static_cast<int>(run.vertices.size());
    run.vertices.insert(run.vertices.end(), corners.begin(), corners.end());
    // A fan about the first corner: with 4 vertices already there, a quad adds 4, 5, 6 and 4, 6,
    // 7.
    for (int i = 2; i < std::ssize(corners); ++i)
        run.indices.insert(run.indices.end(), {first, first + i - 1, first + i});
}

void Graphic::setGreyed(bool greyed) {
    change(surface_.shading, greyed ? OverlayStyle::Shading::Grey : OverlayStyle::Shading::Plain);
}

void Graphic::setMaterial(std::shared_ptr<Material> material) {
    change(material_, material);
    surface_.material = std::move(material);
}

void Graphic::fadeTint(Color tint, float seconds) {
    // An older fade would go on overwriting the new tint.
    tintFade_.kill();
    if (seconds > 0 && isRunning() && tint != tint_)
        tintFade_ = Tween::property(*this, &Graphic::tint, &Graphic::setTint, tint, seconds).unscaled();
    else
        setTint(tint);
}

void Graphic::setTint(Color tint) {
    if (std::exchange(tint_, tint) != tint)
        redraw();
}

const GraphicMesh& Graphic::mesh() {
    if (std::exchange(meshIsStale_, false)) {
        mesh_.runs.clear();
        buildMesh(mesh_);
        if (gradient_)
            applyGradient();
    }
    return mesh_;
}

void Graphic::applyGradient() {
    const auto [from, to, axis] = *gradient_;
    const auto [min, max] = rect().bounds();
    // Bounds of 0 to 200 give a vertex at 50 a quarter of the way from `from` to `to`.
    for (GraphicMesh::Run& run : mesh_.runs)
        for (GraphicMesh::Vertex& vertex : run.vertices)
            vertex.color = vertex.color * lerp(from, to, inverseLerp(min[axis], max[axis], vertex.position[axis]));
}

OverlayStyle Graphic::surfaceWith(std::shared_ptr<const Texture> texture) const {
    OverlayStyle style = surface_;
    style.texture = std::move(texture);
    return style;
}

void Graphic::onEnable() {
    watchTransform();
    Layout::invalidate(rect());
    engineSystem<CanvasSystem>().noteTreeChanged();
}

void Graphic::onDisable() {
    // With the object still active, just this component went off, and the layout has to do without
    // it.
    if (object().isActiveInHierarchy())
        Layout::invalidate(rect());
    engineSystem<CanvasSystem>().noteTreeChanged();
}

void Graphic::invalidateMesh() {
    meshIsStale_ = true;
    redraw();
}

void Graphic::redraw() const {
    // Null until a sheet has listed this graphic.
    if (sheetIsStale_)
        *sheetIsStale_ = true;
}

void Mask::onEnable() {
    rect();
    watchTransform();
    engineSystem<CanvasSystem>().noteTreeChanged();
}

void Mask::onDisable() {
    engineSystem<CanvasSystem>().noteTreeChanged();
}

void Mask::onResized() {
    engineSystem<CanvasSystem>().noteAllLooksChanged();
}

} // namespace engine
