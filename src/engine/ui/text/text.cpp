/*
 * Shows a string as a graphic and reports its wanted size, doing the costly work only on demand. A
 * new text or style drops the placed glyphs, the mesh and the preferred sizes, while a resize
 * drops just the glyphs and the mesh. The next caller that needs placed glyphs, be it the mesh, a
 * link lookup or the plain text, has them set again and cached.
 */
#include "engine/ui/text/text.hpp"

#include "engine/render/texture.hpp"
#include "engine/text/strings.hpp"

namespace engine {
namespace {

constexpr float widestOutline = 0.1f;                      // Ems; the rest of the field's reach smooths its edge.
constexpr Rect spriteBox{{0.05f, -0.19f}, {1.15f, 0.91f}}; // Ems from the pen.

} // namespace

void Text::setText(std::string_view text) {
    if (text == text_)
        return;
    text_ = text;
    reset();
}

std::string Text::plainText() {
    std::u32string characters;
    for (const PlacedGlyph& placed : layout().glyphs)
        if (placed.glyph)
            characters += placed.character;
    return encodeUtf8(characters);
}

void Text::setStyle(const TextStyle& style) {
    // The exchange stores the new style and yields the old one to compare, so setting an equal
    // style costs no new layout.
    if (std::exchange(style_, style) != style)
        reset();
}

void Text::setBestFit(bool fit, float minSize, float maxSize) {
    TextStyle style = style_;
    style.bestFit = fit;
    style.minSize = minSize;
    style.maxSize = maxSize;
    setStyle(style);
}

void Text::setOutline(Color color, float width) {
    change(outlineColor_, color);
    change(outlineWidth_, width);
}

void Text::reset() {
    preferred_ = {};
    // Called by hand, because a new text need not change the rectangle's size.
    onResized();
    Layout::invalidate(rect());
}

void Text::onResized() {
    layout_.reset();
    invalidateMesh();
}

const TextLayout& Text::layout() {
    if (!layout_)
        layout_ = layOutText(text_, style_, rect().bounds());
    return *layout_;
}

SizeRequest Text::requestedSize(int axis) {
    const float width = rect().size().x;
    // Wrapping ties the height to the width, so a new width makes the cached height stale. The
    // preferred width is measured unwrapped and stays good.
    if (axis == 1 && std::exchange(measuredWidth_, width) != width)
        preferred_[1].reset();
    if (!preferred_[axis]) {
        TextStyle style = style_;
        style.wraps &= axis == 1;
        // Best fit must be off while measuring: in this box of zero height nothing fits, and the
        // search would end at the smallest size. The largest size is measured instead.
        style.size = std::exchange(style.bestFit, false) ? style.maxSize : style.size;
        preferred_[axis] = layOutText(text_, style, {{}, {width, 0}}).size[axis];
    }
    return {0, *preferred_[axis]};
}

std::optional<std::string> Text::linkAt(Vec2 screenPoint) {
    if (const std::optional<Vec2> point = rect().screenToLocal(screenPoint))
        for (const PlacedGlyph& placed : layout().glyphs)
            if (placed.link >= 0 && placed.cell().contains(*point))
                return layout().links[placed.link];
    return std::nullopt;
}

void Text::buildMesh(GraphicMesh& mesh) {
    const TextLayout& set = layout();
    if (set.glyphs.empty())
        return;
    mesh.baseline = set.glyphs.front().pen.y;
    OverlayStyle style = surface_;
    style.shading = OverlayStyle::Shading::Glyph;
    if (outlineWidth_ > 0) {
        style.outlineColor = outlineColor_;
        // The width becomes ems before it is capped: 1 unit at font size 20 is 0.05, while 4 units
        // would be 0.2 and are held to 0.1. The divisions then express it as a share of twice the
        // field's reach.
        style.outlineWidth = std::min(outlineWidth_ / set.fontSize, widestOutline) / GlyphPicture::reach / 2;
    }
    for (const PlacedGlyph& placed : set.glyphs) {
        if (!placed.glyph) {
            addSprite(mesh, placed);
        } else if (const GlyphPicture& picture = Fonts::picture(*placed.glyph); picture.texture) {
            if (style.texture != picture.texture)
                style.texture = picture.texture;
            mesh.begin(style);
            // A tag's colour replaces the graphic's, so the graphic's alpha is multiplied in here
            // to let tagged text fade with the rest.
            const Color ink = placed.color ? placed.color->withAlpha(placed.color->a * alpha()) : color();
            mesh.addQuad(placed.place(picture.bounds), picture.uv, ink);
        }
    }
}

void Text::addSprite(GraphicMesh& mesh, const PlacedGlyph& placed) const {
    // The number comes from the text and may be out of range, or its slot empty. Nothing is drawn
    // then, but the gap in the line remains.
    if (placed.sprite < 0 || placed.sprite >= std::ssize(sprites_) || !sprites_[placed.sprite])
        return;
    const Sprite& sprite = *sprites_[placed.sprite];
    // The longer side fills the box and the other keeps the proportion: a 64 by 32 sprite becomes
    // 1.1 by 0.55 ems.
    const Vec2 size = spriteBox.size() * sprite.size / std::max(sprite.size.x, sprite.size.y);
    mesh.begin(surfaceWith(sprite.texture));
    mesh.addQuad(placed.place(Rect::fromSize(spriteBox.center() - size / 2.f, size)), sprite.uv,
                 Color::white.withAlpha(alpha()));
}

} // namespace engine
