#pragma once

#include "engine/ui/canvas_sheet.hpp"

namespace engine {

/// Keeps the running canvases laid out, sorted and drawn. Work is done only for what has been reported as changed.
class CanvasSystem final : public System {
public:
    void add(Canvas& canvas);
    void remove(Canvas& canvas);

    /// Something has come, gone or changed places.
    void noteTreeChanged() { treeChanged_ = true; }
    void noteAllLooksChanged();

    /// Fits the canvases to the screen and runs pending layout.
    void refresh();
    /// From the bottom up: canvases in the world, then overlays by their order.
    const std::vector<CanvasSheet>& sheets();
    /// Hands the triangles to the overlay and the world renderers. Each frame does this while `Graphics` runs.
    void submit();

private:
    void prepareOutput() override;
    void rebuildSheets();

    std::vector<Canvas*> canvases_; ///< Oldest first, which is how equal orders are drawn.
    std::vector<CanvasSheet> sheets_;
    bool treeChanged_ = false;
};

} // namespace engine
