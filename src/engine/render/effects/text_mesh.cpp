/*
 * Lays text out in enlarged units and turns the glyphs into quads in metres, in the object's own
 * space. Text and colour are baked into the mesh, so changing either lays everything out again,
 * while moving the object only changes the matrix handed over with the mesh.
 */
#include "engine/render/effects/text_mesh.hpp"

#include "engine/core/transform.hpp"

namespace engine {
namespace {

/// Layout thinks in units of about a pixel.
constexpr float unitsPerMetre = 1000;

} // namespace

TextMesh::TextMesh(std::string text, const TextStyle& style, Color color, Vec2 boxSize)
    : text_(std::move(text)), style_(style), color_(color), boxSize_(boxSize) {
    castsShadows = false;
    rebuild();
}

void TextMesh::setText(std::string_view text) {
    if (std::exchange(text_, text) != text_)
        rebuild();
}

void TextMesh::setColor(Color color) {
    if (std::exchange(color_, color) != color)
        rebuild();
}

TextLayout TextMesh::layOut() const {
    TextStyle style = style_;
    for (float* length : {&style.size, &style.minSize, &style.maxSize})
        *length *= unitsPerMetre;
    if (boxSize_.x <= 0)
        style.wraps = style.bestFit = false;
    // Half the box in layout units, so the text is laid out around the object's origin: a box 2
    // metres wide spans -1000 to 1000.
    const Vec2 corner = boxSize_ * (unitsPerMetre / 2);
    return layOutText(text_, style, {-corner, corner});
}

void TextMesh::rebuild() {
    mesh_.clear();
    std::vector<std::shared_ptr<Material>> runs;
    for (const PlacedGlyph& placed : layOut().glyphs) {
        const GlyphPicture picture = placed.glyph ? Fonts::picture(*placed.glyph) : GlyphPicture();
        if (!picture.texture)
            continue;
        // Neighbouring glyphs share a sub-mesh while their texture stays the same. Each change
        // ends the sub-mesh and adds a material, which keeps materials and sub-meshes in the same
        // order.
        if (runs.empty() || runs.back()->mainTexture() != picture.texture) {
            if (!runs.empty())
                mesh_.endSubMesh();
            runs.push_back(Material::create("glyph"));
            runs.back()->setMainTexture(picture.texture).state.depthBias = 1;
        }
        const Rect area = placed.place(picture.bounds);
        const Vec2 half = area.size() / (2 * unitsPerMetre);
        // A glyph with its own colour still follows the text's alpha: 0.5 of its own under a text
        // at 0.5 gives 0.25.
        mesh_.addQuad(quadAround(Vec3(area.center() / unitsPerMetre, 0), Axis::right * half.x, Axis::up * half.y),
                      placed.color ? placed.color->withAlpha(placed.color->a * color_.a) : color_, picture.uv);
    }
    setMaterials(std::move(runs));
}

Bounds TextMesh::bounds() const {
    return mesh_.mesh().bounds().transformed(transform().drawnMatrix());
}

Renderer::Geometry TextMesh::geometry(const View&) {
    return {mesh_.finish(), transform().drawnMatrix()};
}

} // namespace engine
