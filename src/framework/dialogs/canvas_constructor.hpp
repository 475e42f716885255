#pragma once

#include "engine/ui/canvas.hpp"

namespace qtx {

/// Builds canvases and controls from code.
class CanvasConstructor {
public:
    /// A new root object with a canvas that scales with the screen.
    static engine::RectTransform& CreateCanvas(std::string nameObj, engine::Canvas::Space renderMode, int sortingOrder);
};

} // namespace qtx
