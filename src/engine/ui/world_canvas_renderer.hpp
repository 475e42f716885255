#pragma once

#include "engine/render/overlay.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

class CanvasSheet;

/// Draws the canvas on its object as a mesh in the scene. The canvas adds it.
class WorldCanvasRenderer final : public Renderer {
public:
    WorldCanvasRenderer() { castsShadows = false; }

    void show(const CanvasSheet& sheet);

    Bounds bounds() const override;
    Geometry geometry(const View& view) override;

private:
    Mesh mesh_;
    std::vector<OverlayStyle> styles_; ///< What the materials were made from.
};

} // namespace engine
