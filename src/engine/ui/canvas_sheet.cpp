/*
 * Flattens a canvas tree into a list of items in drawing order, then turns that list into batches
 * of triangles. Collecting walks the tree once and gives each item an index into a list of scopes,
 * which hold the canvases, groups and masks above it. Redrawing, hit testing and visiting shown
 * graphics all read those two lists, with hit testing going backwards from the top. Graphics share
 * the sheet's stale flag, and batches are empty until the first redraw.
 */
#include "engine/ui/canvas_sheet.hpp"

namespace engine {
namespace {

using MaskStep = OverlayStyle::MaskStep;

// Half of one step of an 8-bit alpha channel.
constexpr float faintestAlpha = 0.5f / 255;

template <class T>
T* running(const Object& object) {
    T* component = object.get<T>();
    return component && component->isRunning() ? component : nullptr;
}

bool covers(const RectTransform& rect, const Ray& ray) {
    const std::optional<Vec2> point = rect.crossingWith(ray);
    return point && rect.bounds().contains(*point);
}

// Rectangles that only touch count as overlapping.
bool overlap(const Rect& a, const Rect& b) {
    return all(lessThanEqual(a.min, b.max)) && all(greaterThanEqual(a.max, b.min));
}

} // namespace

float CanvasSheet::Scope::alpha() const {
    float alpha = 1;
    for (const CanvasGroup* group : groups)
        alpha *= group->alpha();
    return alpha;
}

std::optional<Rect> CanvasSheet::Scope::clip() const {
    std::optional<Rect> clip;
    for (const Mask* mask : masks) {
        const Rect bounds = mask->rect().boundsIn(nullptr);
        const Vec2 min = clip ? glm::max(clip->min, bounds.min) : bounds.min;
        // Masks that do not meet give an empty rectangle, not an inverted one: 0 to 10 and 20 to
        // 30 give 20 to 20.
        clip = Rect{min, glm::max(min, clip ? glm::min(clip->max, bounds.max) : bounds.max)};
    }
    return clip;
}

// One refusal from above is enough. Masks are tested by their rectangle, even those shaped by a
// graphic.
bool CanvasSheet::Scope::admits(const Ray& ray) const {
    return std::ranges::all_of(canvases, &Canvas::takesPointers) &&
           std::ranges::all_of(groups, &CanvasGroup::blocksPointers) &&
           std::ranges::all_of(masks, [&](const Mask* mask) { return covers(mask->rect(), ray); });
}

void CanvasSheet::collect(Canvas& root, std::vector<CanvasSheet>& sheets) {
    collect(root, root, {}, sheets);
}

void CanvasSheet::collect(Canvas& canvas, Canvas& root, Scope scope, std::vector<CanvasSheet>& sheets) {
    CanvasSheet sheet(canvas, root);
    scope.canvases.push_back(&canvas);
    sheet.scopes_.push_back(std::move(scope));
    std::vector<CanvasSheet> nested;
    // Starts with the contents, not addTree(), which would find this same canvas again and, if it
    // has an order, collect it without end. Nested sheets wait in their own list so that they
    // follow this one.
    sheet.addContents(canvas.object(), 0, nested);
    sheets.push_back(std::move(sheet));
    std::ranges::move(nested, std::back_inserter(sheets));
}

void CanvasSheet::addTree(const Object& object, int scope, std::vector<CanvasSheet>& nested) {
    Canvas* canvas = object.get<Canvas>();
    if (!canvas) {
        addContents(object, scope, nested);
    } else if (canvas->isRunning() && canvas->hasSortOrder() && !root_->isInWorld()) {
        // Only canvases and groups are handed on. Masks and stencil depth start afresh, which is
        // how a canvas with its own order leaves the masks above it.
        collect(*canvas, *root_, {scopes_[scope].canvases, scopes_[scope].groups}, nested);
    } else if (canvas->isRunning()) {
        addContents(object, addScope(scope, [&](Scope& inner) { inner.canvases.push_back(canvas); }), nested);
    }
}

// The group's scope is made first, so it also covers the graphic on the same object, while the
// mask's scope applies to the children alone. A graphic M that masks a child C gives M, push M, C,
// pop M, with C one stencil level deeper.
void CanvasSheet::addContents(const Object& object, int scope, std::vector<CanvasSheet>& nested) {
    if (const CanvasGroup* group = running<CanvasGroup>(object))
        scope = addScope(scope, [&](Scope& inner) { inner.groups.push_back(group); });
    Graphic* graphic = running<Graphic>(object);
    const Mask* mask = root_->isInWorld() ? nullptr : running<Mask>(object);
    const bool stencilled = graphic && mask && mask->shape == Mask::Shape::Graphic;

    if (graphic) {
        graphic->sheetIsStale_ = stale_;
        items_.push_back({graphic, scope, MaskStep::None, mask && !mask->showsGraphic});
    }
    if (stencilled)
        items_.push_back({graphic, scope, MaskStep::Push});
    const auto addMask = [&](Scope& inner) {
        inner.masks.push_back(mask);
        inner.stencilDepth += stencilled;
    };
    const int innerScope = mask ? addScope(scope, addMask) : scope;
    for (const Transform* child : object.transform().children())
        if (child->object().isActive())
            addTree(child->object(), innerScope, nested);
    if (stencilled)
        items_.push_back({graphic, scope, MaskStep::Pop});
}

// Works on a copy, because push_back may move the scopes; items hold indices for the same reason.
int CanvasSheet::addScope(int outer, FunctionRef<void(Scope&)> change) {
    Scope inner = scopes_[outer];
    change(inner);
    scopes_.push_back(std::move(inner));
    return static_cast<int>(scopes_.size()) - 1;
}

void CanvasSheet::redraw() {
    *stale_ = false;
    batchCount_ = 0;
    // No item has scope -1, so the first one works out its alpha and clip. Neighbours in the same
    // scope reuse them.
    int scope = -1;
    float alpha = 1;
    std::optional<Rect> clip;
    for (const Item& item : items_) {
        if (std::exchange(scope, item.scope) != item.scope) {
            alpha = scopes_[scope].alpha();
            clip = scopes_[scope].clip();
        }
        // Reading the pose is also what makes a transform report its next move.
        item.graphic->transform().version();
        const bool faint = alpha * item.graphic->tint().a * item.graphic->alpha() < faintestAlpha;
        // Mask steps are drawn even when the graphic is hidden or faint, since the children
        // between push and pop depend on them.
        if (item.step != MaskStep::None || !(item.hidden || faint))
            draw(item, alpha, clip);
    }
}

Mat4 CanvasSheet::placementOf(const Graphic& graphic, const GraphicMesh& mesh) const {
    Mat4 matrix = graphic.transform().localToWorld();
    if (root_->isInWorld())
        return root_->transform().worldToLocal() * matrix;
    // Moves an unturned text so that its baseline falls on a whole pixel: a baseline at 104.7
    // shifts everything up by 0.3.
    if (const bool upright = matrix[0].y == 0; upright && mesh.baseline) {
        const float y = matrix[1].y * *mesh.baseline + matrix[3].y;
        matrix[3].y += std::round(y) - y;
    }
    return matrix;
}

void CanvasSheet::draw(const Item& item, float alpha, const std::optional<Rect>& clip) {
    Graphic& graphic = *item.graphic;
    const GraphicMesh& mesh = graphic.mesh();
    const Mat4 matrix = placementOf(graphic, mesh);
    const Vec2 across = matrix[0];
    const Vec2 upward = matrix[1];
    const Vec2 origin = matrix[3];
    const Color tint = graphic.tint().withAlpha(graphic.tint().a * alpha);

    for (const GraphicMesh::Run& run : mesh.runs) {
        const auto place = [&](const GraphicMesh::Vertex& vertex) {
            return origin + across * vertex.position.x + upward * vertex.position.y;
        };
        if (clip) {
            // A run wholly outside the clip adds nothing. The push and pop of a mask share scope
            // and mesh, so they pass or fail this test together.
            Rect bounds{Vec2(infinity), Vec2(-infinity)};
            for (const GraphicMesh::Vertex& vertex : run.vertices)
                bounds = {glm::min(bounds.min, place(vertex)), glm::max(bounds.max, place(vertex))};
            if (!overlap(bounds, *clip))
                continue;
        }
        OverlayStyle style = run.style;
        style.clip = clip;
        style.maskStep = item.step;
        style.maskDepth = scopes_[item.scope].stencilDepth;
        Batch& batch = batchFor(std::move(style));
        // Must come before the vertices are added, as their count is the offset: with 4 already in
        // the batch, indices 0, 1, 2 become 4, 5, 6.
        for (const int index : run.indices)
            batch.indices.push_back(index + static_cast<int>(batch.vertices.size()));
        for (const GraphicMesh::Vertex& vertex : run.vertices) {
            // A mask step ignores tint and fading, so a faded mask keeps its full shape.
            const Color color = item.step == MaskStep::None ? vertex.color * tint : Color::white;
            batch.vertices.push_back({place(vertex), vertex.uv, Color32::from(color)});
        }
    }
}

// Only the latest batch can be extended; joining an earlier one would change the drawing order.
// The reference holds until the next call, which may move the batches.
CanvasSheet::Batch& CanvasSheet::batchFor(OverlayStyle style) {
    if (batchCount_ > 0 && batches_[batchCount_ - 1].style == style)
        return batches_[batchCount_ - 1];
    Batch& batch = batchCount_ < batches_.size() ? batches_[batchCount_] : batches_.emplace_back();
    ++batchCount_;
    batch.style = std::move(style);
    batch.vertices.clear();
    batch.indices.clear();
    return batch;
}

bool CanvasSheet::hit(Vec2 screenPoint, FunctionRef<bool(Graphic&)> visit) const {
    const std::optional<Ray> ray = root_->rayThrough(screenPoint);
    // A canvas in the world whose position lies behind the start of the ray cannot be hit.
    if (!ray || (root_->isInWorld() && dot(root_->transform().position() - ray->origin, ray->direction) < 0))
        return false;
    return std::any_of(items_.rbegin(), items_.rend(), [&](const Item& item) {
        // Push and pop repeat a graphic that already has an item, so they are passed over. Hidden
        // and transparent graphics still take pointers. `visit` comes last, so it sees only
        // graphics that passed every other test.
        return item.step == MaskStep::None && item.graphic->takesPointers && covers(item.graphic->rect(), *ray) &&
               scopes_[item.scope].admits(*ray) && visit(*item.graphic);
    });
}

void CanvasSheet::visitShown(FunctionRef<void(Graphic&)> visit) const {
    for (const Item& item : items_) {
        Graphic& graphic = *item.graphic;
        const Scope& scope = scopes_[item.scope];
        const Vec3 scale = graphic.transform().scale();
        // Alpha and clip are worked out from the components as they are now, so the answer does
        // not wait for redraw().
        const std::optional<Rect> clip = scope.clip();
        if (item.step == MaskStep::None && !item.hidden && scale.x * scale.y != 0 &&
            scope.alpha() * graphic.tint().a * graphic.alpha() >= faintestAlpha &&
            (!clip || overlap(*clip, graphic.rect().boundsIn(nullptr))))
            visit(graphic);
    }
}

} // namespace engine
