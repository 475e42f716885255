/*
 * Draws a canvas as scene geometry by turning each batch of its sheet into one submesh with one
 * material. The mesh is refilled on every call to show, while materials are made again only when
 * the batch styles change.
 */
#include "engine/ui/world_canvas_renderer.hpp"

#include "engine/render/texture.hpp"
#include "engine/ui/canvas_sheet.hpp"

namespace engine {
namespace {

std::shared_ptr<Material> materialFor(const OverlayStyle& style) {
    const bool glyphs = style.shading == OverlayStyle::Shading::Glyph;
    std::shared_ptr<Material> material = Material::create(glyphs ? "glyph" : "unlit_alpha");
    // Lets the canvas be seen from behind as well.
    material->state.twoSided = true;
    material->setMainTexture(std::const_pointer_cast<Texture>(style.texture));
    if (glyphs)
        material->setColor("_OutlineColor", style.outlineColor).setFloat("_OutlineWidth", style.outlineWidth);
    return material;
}

} // namespace

void WorldCanvasRenderer::show(const CanvasSheet& sheet) {
    const std::span<const CanvasSheet::Batch> batches = sheet.batches();
    mesh_.clear();
    for (int subMesh = 0; const CanvasSheet::Batch& batch : batches) {
        std::vector<int> indices = batch.indices;
        // Batch indices count from the batch's own first vertex, so they are shifted by the
        // vertices already in the mesh, before this batch adds its own. After a first batch of 4
        // vertices, index 0 becomes 4.
        for (int& index : indices)
            index += mesh_.vertexCount();
        for (const OverlayVertex& vertex : batch.vertices) {
            mesh_.editVertices().emplace_back(vertex.position, 0);
            mesh_.editUvs().push_back(vertex.uv);
            mesh_.editColors().push_back(vertex.color);
        }
        mesh_.setTriangles(indices, subMesh++);
    }

    // The comparison covers order and number too, since materials match submeshes by position.
    if (std::ranges::equal(styles_, batches, {}, {}, &CanvasSheet::Batch::style))
        return;
    styles_.clear();
    std::vector<std::shared_ptr<Material>> materials;
    for (const CanvasSheet::Batch& batch : batches)
        materials.push_back(materialFor(styles_.emplace_back(batch.style)));
    setMaterials(std::move(materials));
}

Bounds WorldCanvasRenderer::bounds() const {
    return mesh_.bounds().transformed(transform().drawnMatrix());
}

Renderer::Geometry WorldCanvasRenderer::geometry(const View&) {
    return {&mesh_, transform().drawnMatrix()};
}

} // namespace engine
