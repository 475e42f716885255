#pragma once

#include "engine/math/color.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text/font.hpp"

namespace engine {

/// How a text is set. Lengths are in the units of the box that it is set in.
struct TextStyle {
    Typeface typeface = Typeface::Regular;
    float size = 14; ///< The height of an em; a line is 1.2 times that.
    Anchor alignment = Anchor::TopLeft;
    bool wraps = true;
    bool richText = true; ///< Reads the tags `b`, `color`, `size`, `pos`, `sprite` and `link`.
    bool bestFit = false; ///< Uses the largest size from `minSize` to `maxSize` that fits, in place of `size`.
    float minSize = 10;
    float maxSize = 40;
    float lineSpacing = 1;   ///< In lines.
    float letterSpacing = 0; ///< In ems.

    bool operator==(const TextStyle&) const = default;
};

/// One character in its place.
struct PlacedGlyph {
    char32_t character = 0;
    const Glyph* glyph = nullptr; ///< Null for an inline sprite.
    float size = 0;
    std::optional<Color> color; ///< From a tag.
    int sprite = -1;            ///< From a tag.
    int link = -1;              ///< Index into `TextLayout::links`.
    std::optional<float> tab;   ///< From a tag: how far along the line it starts.
    Vec2 pen;                   ///< Its left end, on the baseline.
    float advance = 0;

    /// The room it has in its line.
    Rect cell() const;
    /// Where a picture goes whose bounds are given in ems from the pen.
    Rect place(const Rect& ems) const { return {pen + ems.min * size, pen + ems.max * size}; }
};

/// Text set in a box, y up. To draw it, put each glyph's `picture` at `place(picture.bounds)`.
struct TextLayout {
    std::vector<PlacedGlyph> glyphs; ///< One for each character that is not part of a tag, blanks too.
    std::vector<std::string> links;
    Vec2 size;                ///< Of the lines together.
    float fontSize = 0;       ///< What best fit chose, or the style's size.
    bool splitsWords = false; ///< A word was too long for a line.
};

/// Text that does not fit overflows the box. To set text round a point, give an empty box and no wrapping.
TextLayout layOutText(std::string_view text, const TextStyle& style, const Rect& box = {});

/// The characters with their glyphs and marks, not yet placed. A tag may be left open; an unknown one is text.
TextLayout parseText(std::string_view text, const TextStyle& style, float size);

} // namespace engine
