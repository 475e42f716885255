#pragma once

#include "engine/ui/graphics/graphic.hpp"
#include "engine/ui/graphics/sprite.hpp"
#include "engine/ui/layout/layout.hpp"
#include "engine/ui/text/text_layout.hpp"

namespace engine {

class Text : public Graphic, public SizeSource {
public:
    explicit Text(std::string text = {}, const TextStyle& style = {}, Color color = Color::white)
        : Graphic(color), text_(std::move(text)), style_(style) {}

    const std::string& text() const { return text_; }
    void setText(std::string_view text);
    /// What the player reads: the text without its tags.
    std::string plainText();

    const TextStyle& style() const { return style_; }
    void setStyle(const TextStyle& style);
    void setTypeface(Typeface typeface) { restyle(&TextStyle::typeface, typeface); }
    void setFontSize(float size) { restyle(&TextStyle::size, size); }
    void setAlignment(Anchor alignment) { restyle(&TextStyle::alignment, alignment); }
    void setWraps(bool wraps) { restyle(&TextStyle::wraps, wraps); }
    void setRichText(bool rich) { restyle(&TextStyle::richText, rich); }
    void setBestFit(bool fit, float minSize = 10, float maxSize = 40);

    /// `width` is in canvas units, and is held to a tenth of the font size.
    void setOutline(Color color, float width);
    /// What `<sprite=N>` shows.
    void setSprites(std::vector<std::shared_ptr<Sprite>> sprites) { change(sprites_, std::move(sprites)); }

    /// The text as set in the rectangle.
    const TextLayout& layout();
    /// The width of the text unwrapped, and its height at the present width.
    Vec2 preferredSize() { return {requestedSize(0).preferred, requestedSize(1).preferred}; }
    /// The id of the `<link="id">` at a pixel.
    std::optional<std::string> linkAt(Vec2 screenPoint);

    SizeRequest requestedSize(int axis) override;

private:
    void buildMesh(GraphicMesh& mesh) override;
    void onResized() override;

    template <class Value>
    void restyle(Value TextStyle::*field, Value value) {
        TextStyle style = style_;
        style.*field = value;
        setStyle(style);
    }
    void reset();
    void addSprite(GraphicMesh& mesh, const PlacedGlyph& placed) const;

    std::string text_;
    TextStyle style_;
    Color outlineColor_ = Color::black;
    float outlineWidth_ = 0;
    std::vector<std::shared_ptr<Sprite>> sprites_;

    std::optional<TextLayout> layout_;
    std::array<std::optional<float>, 2> preferred_;
    float measuredWidth_ = 0; ///< The width at which the preferred height was found.
};

} // namespace engine
