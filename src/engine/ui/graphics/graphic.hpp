#pragma once

#include "engine/animation/tween.hpp"
#include "engine/render/overlay.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

/// A graphic's triangles in its own space, in runs that each have one style.
struct GraphicMesh {
    struct Vertex {
        Vec2 position;
        Vec2 uv;
        Color color;
    };
    struct Run {
        OverlayStyle style;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };

    std::vector<Run> runs;
    std::optional<float> baseline; ///< A height that should land on the edge of a pixel, as small text needs.

    /// What is added from now on has this style.
    void begin(const OverlayStyle& style);
    void addQuad(const Rect& area, const Rect& uv, Color color);
    /// A convex one.
    void addPolygon(std::span<const Vertex> corners);
};

/// Something that a canvas draws, and that pointers hit anywhere in its rectangle. One to an object.
class Graphic : public UiElement {
public:
    bool takesPointers = true; ///< False lets touches through to what is behind.

    Color color() const { return color_; }
    void setColor(Color color) { change(color_, color); }
    float alpha() const { return color_.a; }
    void setAlpha(float alpha) { setColor(color_.withAlpha(alpha)); }
    /// Multiplies the colour by a blend from the bottom edge to the top, or along axis 0 from left to right.
    void setGradient(Color from, Color to, int axis = 1) { change(gradient_, std::optional(Blend{from, to, axis})); }
    /// Draws pictures without saturation.
    void setGreyed(bool greyed);

    /// A shader of its own; null for the usual one.
    const std::shared_ptr<Material>& material() const { return material_; }
    void setMaterial(std::shared_ptr<Material> material);

    /// A second colour that multiplies the first. It belongs to the control that shows its state with this graphic.
    Color tint() const { return tint_; }
    /// On unscaled time; at once while the graphic is not running.
    void fadeTint(Color tint, float seconds);

    const GraphicMesh& mesh();

protected:
    explicit Graphic(Color color = Color::white) : color_(color) {}

    void onEnable() override;
    void onDisable() override;
    void onResized() override { invalidateMesh(); }

    void invalidateMesh();
    /// Sets a field that the mesh depends on, and tells whether it differed.
    template <class T>
    bool change(T& field, T value) {
        if (field == value)
            return false;
        field = std::move(value);
        invalidateMesh();
        return true;
    }
    OverlayStyle surfaceWith(std::shared_ptr<const Texture> texture) const;

    OverlayStyle surface_;

private:
    friend class CanvasSheet;

    struct Blend {
        Color from;
        Color to;
        int axis = 1;

        bool operator==(const Blend&) const = default;
    };

    virtual void buildMesh(GraphicMesh& mesh) = 0;
    void onTransformChanged() noexcept override { redraw(); }
    void redraw() const;
    void setTint(Color tint);
    void applyGradient();

    Color color_;
    Color tint_ = Color::white;
    std::optional<Blend> gradient_;
    std::shared_ptr<Material> material_;
    Tween tintFade_;
    GraphicMesh mesh_;
    bool meshIsStale_ = true;
    std::shared_ptr<bool> sheetIsStale_; ///< The flag of the sheet that last listed it.
};

/// Hides, and keeps pointers from, whatever is below its object and outside its rectangle.
class Mask final : public UiElement {
public:
    enum class Shape {
        Rectangle, ///< Upright on the screen; the cheaper kind.
        Graphic    ///< Wherever the graphic on its object is not transparent.
    };

    const Shape shape;
    const bool showsGraphic; ///< Whether the graphic on its object is drawn too.

    explicit Mask(Shape shape = Shape::Rectangle, bool showsGraphic = true)
        : shape(shape), showsGraphic(showsGraphic) {}

private:
    void onEnable() override;
    void onDisable() override;
    void onResized() override;
    void onTransformChanged() noexcept override { onResized(); }
};

} // namespace engine
