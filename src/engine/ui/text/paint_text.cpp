/*
 * Sets text with the same layout code as the interface, then rasterizes each glyph straight into
 * an image's pixels.
 */
#include "engine/ui/text/paint_text.hpp"

namespace engine {
void paintText(Image& image, std::string_view text, const TextStyle& style, const Rect& box, Color color) {
    const Rect canvas{{}, {image.width, image.height}};
    for (const PlacedGlyph& placed : layOutText(text, style, box).glyphs) {
        if (!placed.glyph)
            continue;
        const Color ink = placed.color.value_or(color);
        Fonts::rasterize(*placed.glyph, placed.size, placed.pen, [&](Vec2i at, float coverage) {
            // Text that overflows its box, or a box partly outside the picture, yields pixels
            // beyond the edge. They are dropped before the image is indexed.
            if (canvas.contains(at))
                image.at(at.x, at.y) = paintedOver(image.at(at.x, at.y), ink.withAlpha(ink.a * coverage));
        });
    }
}

Image textImage(std::string_view text, TextStyle style, Color color, int margin) {
    // The measuring box is empty, so wrapping would break at every chance and best fit would fall
    // to the smallest size.
    style.wraps = style.bestFit = false;
    const Vec2 size = ceil(layOutText(text, style).size);
    // Clear pixels take the ink's colour, so that filtering leaves no dark fringe.
    Image image(static_cast<int>(size.x) + 2 * margin, static_cast<int>(size.y) + 2 * margin,
                Color32::from(color.withAlpha(0)));
    paintText(image, text, style, Rect::fromSize(Vec2(margin), size), color);
    return image;
}

} // namespace engine
