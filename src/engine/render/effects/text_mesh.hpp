#pragma once

#include "engine/render/effects/effect_mesh.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/text/text_layout.hpp"

namespace engine {

/// Text in the world, which reads right for someone who looks along its object's z axis. It makes its own materials.
class TextMesh final : public Renderer {
public:
    /// The style's lengths are metres. The text is set in a box of `boxSize` round the object; with none, the style's
    /// alignment says which point of the text lies on the object.
    explicit TextMesh(std::string text = {}, const TextStyle& style = {.size = 1, .alignment = Anchor::Center},
                      Color color = Color::white, Vec2 boxSize = {});

    const std::string& text() const { return text_; }
    void setText(std::string_view text);
    Color color() const { return color_; }
    void setColor(Color color);

    Bounds bounds() const override;
    Geometry geometry(const View&) override;

private:
    TextLayout layOut() const;
    void rebuild();

    std::string text_;
    TextStyle style_;
    Color color_;
    Vec2 boxSize_;
    EffectMesh mesh_;
};

} // namespace engine
