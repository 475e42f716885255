#pragma once

#include "engine/render/gl/device.hpp"
#include "engine/render/overlay.hpp"

namespace engine::gl {

/// Draws the overlay list over a finished picture.
class OverlayPass {
public:
    explicit OverlayPass(Device& device);

    /// The surface's stencil must be clear, and it must not be multisampled.
    DrawCount draw(const Overlay& overlay, const Surface& surface);

private:
    void fillMesh(const Overlay& overlay);
    /// Keeps the corners of a mask that `batch` adds.
    void noteMask(const Overlay& overlay, const Overlay::Batch& batch);
    void beginFlatDrawing(const Surface& surface);
    void drawBatch(const Overlay::Batch& batch);
    const Material& materialOf(const OverlayStyle& style);
    void blurBackdrop(const Surface& surface, float radius);

    Device& device_;
    Mesh mesh_;
    std::vector<const Overlay::Batch*> inOrder_;
    /// Round each mask that is in place, the outermost first, within those round it; empty for none.
    std::vector<std::optional<Rect>> maskBounds_;
    Material plain_{"unlit_alpha"};
    Material mask_{"unlit_alpha"};
    Material glyph_{"glyph"};
    Material grey_{"overlay_grey"};
    Material backdrop_{"overlay_backdrop"};
    Material blur_{"blur"};
    std::shared_ptr<RenderTexture> blurred_;
    std::shared_ptr<RenderTexture> halfBlurred_;
};

} // namespace engine::gl
