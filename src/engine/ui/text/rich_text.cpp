/*
 * Turns marked-up text into a flat list of glyphs that have a size, colour, link and advance but
 * no place yet. One pass walks the characters: a tag changes the parser's current state, and each
 * character added later copies that state. Stacks hold the nested sizes and colours, with the
 * text's own values at the bottom. Relative lengths are resolved here, so layout must parse again
 * for each font size it tries.
 */
#include "engine/text/strings.hpp"
#include "engine/ui/text/text_layout.hpp"

namespace engine {
namespace {

constexpr float spriteAdvance = 1.2f; // Ems.
constexpr float largestSize = 4096;

struct Tag {
    std::string name;
    std::string value;
};

/// Splits `color=red`, `color red` or `link="shop"`.
Tag splitTag(std::string_view inside) {
    // Without a separator the gap is npos: the whole becomes the name, and the value must be set
    // empty by hand, because npos + 1 wraps to 0 and would return the whole tag.
    const std::size_t gap = inside.find_first_of("= ");
    std::string_view value = gap == inside.npos ? "" : trim(inside.substr(gap + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return {toLower(inside.substr(0, gap)), std::string(value)};
}

// Serves one parse: it refers to the caller's style, and its layout is moved out at the end.
class Parser {
public:
    Parser(const TextStyle& style, float size) : style_(style), sizes_{size} { layout_.fontSize = size; }

    TextLayout parse(std::u32string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            // The search also stops at the next '<'. In "a < b <b>" the first '<' meets another
            // '<' before any '>', so it stays text and the real tag is still read.
            const std::size_t end = style_.richText && text[i] == '<' ? text.find_first_of(U"<>", i + 1) : text.npos;
            if (end != text.npos && text[end] == '>' && apply(splitTag(encodeUtf8(text.substr(i + 1, end - i - 1)))))
                i = end;
            else if (text[i] != '\r')
                addCharacter(text[i]);
        }
        return std::move(layout_);
    }

private:
    // False means an unknown name or an unreadable value. The parser then adds the '<' as a
    // character and goes on behind it, so the whole tag shows as text.
    bool apply(const Tag& tag) {
        if (tag.name.starts_with('/'))
            return close(tag.name.substr(1));
        if (tag.name == "b") {
            ++boldDepth_;
        } else if (const auto color = tag.name == "color" ? Color::parse(tag.value) : std::nullopt) {
            colors_.push_back(color);
        } else if (const auto size = tag.name == "size" ? readLength(tag.value) : std::nullopt) {
            const bool relative = tag.value.starts_with('+') || tag.value.starts_with('-');
            // A signed value counts from the text's own size, not from the enclosing tag's. At
            // size 20, "+50%" gives 20 + 10 = 30, also inside another size tag.
            sizes_.push_back(clamp(*size + (relative ? sizes_.front() : 0), 0, largestSize));
        } else if (const auto tab = tag.name == "pos" ? readLength(tag.value) : std::nullopt) {
            tab_ = tab;
        } else if (const auto sprite = tag.name == "sprite" ? parseInt(tag.value) : std::nullopt) {
            // The placeholder character is not blank, so line breaking treats a sprite as part of
            // a word.
            add(U'\uFFFC', nullptr, spriteAdvance).sprite = *sprite;
        } else if (tag.name == "link") {
            link_ = static_cast<int>(layout_.links.size());
            layout_.links.push_back(tag.value);
        } else {
            return false;
        }
        return true;
    }

    bool close(std::string_view name) {
        // The bottom entry always stays, so a surplus closing tag does no harm and front() and
        // back() remain valid.
        const auto pop = [](auto& stack) { stack.resize(std::max<std::size_t>(stack.size() - 1, 1)); };
        if (name == "b")
            boldDepth_ = std::max(boldDepth_ - 1, 0);
        else if (name == "color")
            pop(colors_);
        else if (name == "size")
            pop(sizes_);
        else if (name == "link")
            link_ = -1;
        else
            return name == "pos";
        return true;
    }

    /// "20", "20px", "1.5em" or "80%"; the last two are of the text's own size.
    std::optional<float> readLength(std::string_view text) const {
        const float em = sizes_.front();
        if (text.starts_with('+'))
            text.remove_prefix(1);
        using Unit = std::pair<std::string_view, float>;
        // The empty suffix matches any text and so comes last. At size 20, "1.5em" gives 30 and
        // "80%" gives 16; an infinite or NaN number makes the tag unreadable.
        for (const auto& [suffix, scale] : {Unit("px", 1), Unit("em", em), Unit("%", em / 100), Unit("", 1)})
            if (text.ends_with(suffix))
                if (const auto number = parseFloat(text.substr(0, text.size() - suffix.size())))
                    return std::isfinite(*number) ? std::optional(*number * scale) : std::nullopt;
        return std::nullopt;
    }

    void addCharacter(char32_t character) {
        const Typeface typeface = boldDepth_ > 0 ? boldOf(style_.typeface) : style_.typeface;
        const Glyph& glyph = Fonts::glyph(typeface, character < ' ' ? U' ' : character);
        // A line break borrows the glyph of a space, so it still counts as a character, but it
        // takes no room.
        add(character, &glyph, character == '\n' ? 0 : glyph.advance + style_.letterSpacing);
    }

    // The exchange hands a pending tab to the first character after the tag and to no other.
    PlacedGlyph& add(char32_t character, const Glyph* glyph, float advanceEms) {
        return layout_.glyphs.emplace_back(PlacedGlyph{.character = character,
                                                       .glyph = glyph,
                                                       .size = sizes_.back(),
                                                       .color = colors_.back(),
                                                       .link = link_,
                                                       .tab = std::exchange(tab_, std::nullopt),
                                                       .advance = advanceEms * sizes_.back()});
    }

    const TextStyle& style_;
    TextLayout layout_;
    std::vector<float> sizes_;
    // The empty bottom entry means no tag colour, which leaves the choice to whoever draws the
    // glyph.
    std::vector<std::optional<Color>> colors_{std::nullopt};
    std::optional<float> tab_;
    int boldDepth_ = 0;
    int link_ = -1;
};

} // namespace

TextLayout parseText(std::string_view text, const TextStyle& style, float size) {
    return Parser(style, size).parse(decodeUtf8(text));
}

} // namespace engine
