#pragma once

#include "engine/ui/canvas.hpp"
#include "engine/ui/graphics/graphic.hpp"

namespace engine {

/// The graphics that are sorted as one: a root canvas, or a nested one with an order of its own, flattened into
/// drawing order. It points straight at components, so it is thrown away whenever a tree changes.
class CanvasSheet {
public:
    struct Batch {
        OverlayStyle style;
        std::vector<OverlayVertex> vertices;
        std::vector<int> indices;
    };

    /// Adds the sheet of a root canvas, and then those of the canvases that sort themselves inside it.
    static void collect(Canvas& root, std::vector<CanvasSheet>& sheets);

    Canvas& canvas() const { return *canvas_; }
    Canvas& root() const { return *root_; }

    bool isStale() const { return *stale_; }
    void markStale() { *stale_ = true; }
    /// Works the triangles out again: in screen pixels, or in the space of a world canvas.
    void redraw();
    std::span<const Batch> batches() const { return {batches_.data(), batchCount_}; }

    /// Calls `visit` for each graphic that takes a pointer at the pixel, from the top down, until it returns true.
    bool hit(Vec2 screenPoint, FunctionRef<bool(Graphic&)> visit) const;
    /// Calls `visit` for each graphic that is not wholly transparent, scaled away or masked, from the bottom up.
    void visitShown(FunctionRef<void(Graphic&)> visit) const;

private:
    /// What a graphic inherits from above.
    struct Scope {
        std::vector<const Canvas*> canvases;
        std::vector<const CanvasGroup*> groups;
        std::vector<const Mask*> masks;
        int stencilDepth = 0;

        float alpha() const;
        std::optional<Rect> clip() const;
        bool admits(const Ray& ray) const;
    };
    struct Item {
        Graphic* graphic = nullptr;
        int scope = 0;
        OverlayStyle::MaskStep step = OverlayStyle::MaskStep::None;
        bool hidden = false; ///< A mask's graphic that takes pointers and is not drawn.
    };

    CanvasSheet(Canvas& canvas, Canvas& root) : canvas_(&canvas), root_(&root) {}

    static void collect(Canvas& canvas, Canvas& root, Scope scope, std::vector<CanvasSheet>& sheets);
    void addTree(const Object& object, int scope, std::vector<CanvasSheet>& nested);
    void addContents(const Object& object, int scope, std::vector<CanvasSheet>& nested);
    int addScope(int outer, FunctionRef<void(Scope&)> change);
    void draw(const Item& item, float alpha, const std::optional<Rect>& clip);
    Mat4 placementOf(const Graphic& graphic, const GraphicMesh& mesh) const;
    Batch& batchFor(OverlayStyle style);

    Canvas* canvas_;
    Canvas* root_;
    std::vector<Scope> scopes_;
    std::vector<Item> items_;
    std::vector<Batch> batches_; ///< The first `batchCount_` are in use; the rest keep their memory.
    std::size_t batchCount_ = 0;
    std::shared_ptr<bool> stale_ = std::make_shared<bool>(true);
};

} // namespace engine
