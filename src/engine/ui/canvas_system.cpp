/*
 * Turns the registered canvases into sorted sheets of triangles and hands them to whatever shows
 * them. Adding or removing a canvas only sets a flag, and the next call to sheets() rebuilds the
 * list. Layout runs ahead of submit(), so that stale sheets are redrawn from settled rectangles.
 */
#include "engine/ui/canvas_system.hpp"

#include "engine/render/graphics.hpp"
#include "engine/ui/layout/layout.hpp"
#include "engine/ui/pointers.hpp"
#include "engine/ui/world_canvas_renderer.hpp"

namespace engine {

void CanvasSystem::add(Canvas& canvas) {
    Pointers::start();
    // Keeps the vector sorted by instance id, which the stable sort in rebuildSheets() relies on
    // for ties.
    canvases_.insert(std::ranges::upper_bound(canvases_, canvas.instanceId(), {}, &Canvas::instanceId), &canvas);
    noteTreeChanged();
}

void CanvasSystem::remove(Canvas& canvas) {
    std::erase(canvases_, &canvas);
    noteTreeChanged();
}

void CanvasSystem::noteAllLooksChanged() {
    for (CanvasSheet& sheet : sheets_)
        sheet.markStale();
}

void CanvasSystem::refresh() {
    for (std::size_t i = 0; i < canvases_.size(); ++i)
        if (Canvas& canvas = *canvases_[i]; !canvas.isInWorld() && canvas.isRoot())
            canvas.fitScreen();
    Layout::flush();
}

const std::vector<CanvasSheet>& CanvasSystem::sheets() {
    if (std::exchange(treeChanged_, false))
        rebuildSheets();
    return sheets_;
}

void CanvasSystem::rebuildSheets() {
    sheets_.clear();
    for (Canvas* canvas : canvases_)
        if (canvas->isRoot())
            CanvasSheet::collect(*canvas, sheets_);
    // False sorts before true, so world sheets come first. Overlay orders 5, 0, 5 become 0, 5, 5,
    // with the earlier 5 still ahead.
    std::ranges::stable_sort(sheets_, {}, [](const CanvasSheet& sheet) {
        return std::pair(!sheet.root().isInWorld(), sheet.canvas().sortOrder());
    });
}

void CanvasSystem::prepareOutput() {
    refresh();
    if (Graphics::current())
        submit();
}

void CanvasSystem::submit() {
    sheets();
    Overlay& overlay = engineSystem<Overlay>();
    for (CanvasSheet& sheet : sheets_) {
        const bool changed = sheet.isStale();
        if (changed)
            sheet.redraw();
        if (!sheet.root().isInWorld()) {
            // The overlay is given its batches on every call, changed or not.
            for (const CanvasSheet::Batch& batch : sheet.batches())
                overlay.add(batch.style, batch.vertices, batch.indices);
        } else if (changed) {
            sheet.root().object().require<WorldCanvasRenderer>().show(sheet);
        }
    }
}

} // namespace engine
