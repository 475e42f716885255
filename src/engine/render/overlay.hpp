#pragma once

#include "engine/core/system.hpp"
#include "engine/math/color.hpp"
#include "engine/math/geometry.hpp"

#include <vector>

namespace engine {

class Material;
class Texture;

struct OverlayVertex {
    Vec2 position; ///< Screen pixels from the bottom left.
    Vec2 uv;
    Color32 color{255, 255, 255, 255};
};

/// How a run of overlay triangles is drawn. Colours are sRGB and blend by alpha.
struct OverlayStyle {
    enum class Shading {
        Plain, ///< Texture times colour.
        Glyph, ///< The texture's alpha is a distance field, 0.5 at the edge and more inside.
        Grey,  ///< Plain, without saturation.
        Blur,  ///< What has been drawn so far, blurred, times colour; the texture's alpha gives the shape.
    };

    /// Masks nest. Triangles show only where exactly `maskDepth` masks overlap.
    enum class MaskStep {
        None,
        Push, ///< Draws nothing, and adds a mask where it is not transparent; `maskDepth` counts the masks round it.
        Pop,  ///< The same triangles and the same `maskDepth` take the mask away again.
    };

    std::shared_ptr<const Texture> texture; ///< Null for white.
    Shading shading = Shading::Plain;
    /// Replaces `shading` with its own shader. `texture`, if any, stands in for its "_MainTex".
    std::shared_ptr<const Material> material;
    std::optional<Rect> clip; ///< Screen pixels.
    MaskStep maskStep = MaskStep::None;
    int maskDepth = 0;
    Color outlineColor = Color::clear; ///< Of glyphs.
    float outlineWidth = 0;            ///< Of glyphs, in units of the distance field: 0..0.5.
    float weight = 0;                  ///< Thickens glyphs, in the same units.
    float blurRadius = 16;             ///< Pixels.
    int layer = 0;                     ///< Higher layers are drawn later, whoever added them first.

    bool operator==(const OverlayStyle&) const = default;
};

/// The flat triangles that are drawn over the cameras, in the order they were added and with either winding. It is
/// emptied as each frame begins: fill `engineSystem<Overlay>()` in `System::prepareOutput`.
class Overlay final : public System {
public:
    struct Batch {
        OverlayStyle style;
        int firstIndex = 0;
        int indexCount = 0;
    };

    /// The indices count from the first of these vertices. Runs of equal style become one draw call.
    void add(const OverlayStyle& style, std::span<const OverlayVertex> vertices, std::span<const int> indices);
    void addRect(const OverlayStyle& style, Rect rect, Color color = Color::white, Rect uv = {{0, 0}, {1, 1}});
    void clear();

    const std::vector<OverlayVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<Batch>& batches() const { return batches_; }

private:
    void pollInput() override { clear(); }

    std::vector<OverlayVertex> vertices_;
    std::vector<int> indices_;
    std::vector<Batch> batches_;
};

} // namespace engine
