/*
 * Breaks parsed glyphs into lines and places them in a box. Each line is aligned sideways as soon
 * as its width is known; the lines run down from y = 0 and are moved together at the end, when the
 * total height is known. Best fit repeats all of this, parsing included, for each size it tries.
 */
#include "engine/ui/text/text_layout.hpp"

namespace engine {
namespace {

// In ems, and the same for every typeface, so that capitals sit in the middle of a line and fallbacks never move it.
constexpr float ascent = 0.96f;
constexpr float descent = 0.24f;

constexpr float fitTolerance = 0.01f; // A box made from a text's own width must not wrap it.

using Line = std::span<PlacedGlyph>;

bool isBlank(const PlacedGlyph& glyph) {
    return glyph.character <= ' ';
}

float kerningBetween(const PlacedGlyph& left, const PlacedGlyph& right) {
    return left.glyph && right.glyph ? Fonts::kerning(*left.glyph, *right.glyph) * left.size : 0;
}

/// Sets the pens of as many glyphs as make one line, from x = 0, and tells how many that is.
std::size_t takeLine(Line rest, float width, bool& splitsWords) {
    // Counts the glyphs up to the last allowed break; 0 means that this line has none yet.
    std::size_t lastBreak = 0;
    float x = 0;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        PlacedGlyph& glyph = rest[i];
        glyph.pen.x = glyph.tab.value_or(i > 0 ? x + kerningBetween(rest[i - 1], glyph) : 0);
        x = glyph.pen.x + glyph.advance;
        if (glyph.character == '\n')
            return i + 1;
        // Each line takes at least one glyph, or the caller's loop would never end in a box of no
        // width. Blanks may hang over the edge.
        if (i > 0 && !isBlank(glyph) && x > width + fitTolerance) {
            splitsWords |= lastBreak == 0;
            // With a width of 30 and glyphs of 10, "ab cde" overflows at 'c' and breaks after the
            // blank, returning 3. "abcd" has no break, so it is cut after 3 glyphs and marked as
            // split.
            return lastBreak > 0 ? lastBreak : i;
        }
        // A hyphen allows a break behind it only when it follows a non-blank: "well-known" may
        // part there, but the sign in " -5" stays with its number.
        if (isBlank(glyph) || (glyph.character == '-' && i > 0 && !isBlank(rest[i - 1])))
            lastBreak = i + 1;
    }
    return rest.size();
}

float widthOf(Line line) {
    // Blanks at the end do not count, or they would push centred and right-aligned lines to the
    // left.
    const auto last = std::find_if_not(line.rbegin(), line.rend(), isBlank);
    return last == line.rend() ? 0 : last->pen.x + last->advance;
}

TextLayout layOutAtSize(std::string_view text, const TextStyle& style, const Rect& box, float size) {
    TextLayout layout = parseText(text, style, size);
    const Vec2 alignment = toShare(style.alignment);
    float top = 0;
    for (Line rest = layout.glyphs; !rest.empty();) {
        const Line line = rest.first(takeLine(rest, style.wraps ? box.width() : infinity, layout.splitsWords));
        rest = rest.subspan(line.size());
        const float width = widthOf(line);
        const float em = std::ranges::max(line, {}, &PlacedGlyph::size).size;
        for (PlacedGlyph& glyph : line)
            glyph.pen = {box.min.x + (box.width() - width) * alignment.x + glyph.pen.x, -top - ascent * em};
        // Line spacing goes between lines and not below the last. Two lines of size 10 at spacing
        // 1.5 take 18 + 12 = 30.
        layout.size = {std::max(layout.size.x, width), top + (ascent + descent) * em};
        top += (ascent + descent) * em * style.lineSpacing;
    }
    for (PlacedGlyph& glyph : layout.glyphs)
        glyph.pen.y += box.max.y - (box.height() - layout.size.y) * (1 - alignment.y);
    return layout;
}

bool fits(const TextLayout& layout, const Rect& box) {
    // A size that cuts a word in two is refused even if the pieces fit.
    return !layout.splitsWords && all(lessThanEqual(layout.size, box.size() + fitTolerance));
}

} // namespace

Rect PlacedGlyph::cell() const {
    return {pen - Vec2(0, descent * size), pen + Vec2(advance, ascent * size)};
}

TextLayout layOutText(std::string_view text, const TextStyle& style, const Rect& box) {
    TextLayout layout = layOutAtSize(text, style, box, style.bestFit ? style.maxSize : style.size);
    if (!style.bestFit || fits(layout, box))
        return layout;

    constexpr float precision = 0.25f;
    // The smallest size is taken to fit without a test, so it is the result even when it
    // overflows. From 10 to 40 the search tries 25 first and ends after seven halvings, at a gap
    // of about 0.23.
    float fitting = style.minSize;
    for (float tooLarge = style.maxSize; tooLarge - fitting > precision;) {
        const float size = (fitting + tooLarge) / 2;
        (fits(layOutAtSize(text, style, box, size), box) ? fitting : tooLarge) = size;
    }
    return layOutAtSize(text, style, box, fitting);
}

} // namespace engine
