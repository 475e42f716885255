/*
 * Draws the overlay's batches in layer order as flat, blended triangles, in a space whose unit is
 * one pixel of the surface. `draw` copies the geometry into one mesh, sorts the batches and then
 * sets up material, scissor and stencil for each in turn. Nested masks live in the stencil buffer
 * as a depth count, while `maskBounds_` holds a rectangle round each open mask to narrow the
 * scissor. A blur batch first copies and blurs what has been drawn so far, which takes over the
 * bound surface and frame, so flat drawing must be set up again after it.
 */
#include "engine/render/gl/overlay_pass.hpp"

#include "engine/core/time.hpp"

#include <glm/ext/matrix_clip_space.hpp>

namespace engine::gl {
namespace {

using MaskStep = OverlayStyle::MaskStep;
using Shading = OverlayStyle::Shading;

constexpr int blurShrink = 4; ///< The backdrop is blurred at a fraction of the screen's size.

// No rectangle means no limit, so the other one wins. Rectangles that do not meet give one without
// area, not an inverted one: 0 to 10 and 20 to 30 give 20 to 20.
std::optional<Rect> overlap(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    if (!a || !b)
        return a ? a : b;
    return Rect{glm::max(a->min, b->min), glm::max(glm::min(a->max, b->max), glm::max(a->min, b->min))};
}

void setClip(const std::optional<Rect>& clip) {
    if (!clip)
        return glDisable(GL_SCISSOR_TEST);
    constexpr float limit = 1 << 15; // Keeps an unbounded rectangle within an int.
    const Vec2i low(round(glm::clamp(clip->min, 0.f, limit)));
    // OpenGL rejects a negative width or height and would keep the scissor box of an earlier
    // batch.
    const Vec2i size = max(Vec2i(round(glm::clamp(clip->max, 0.f, limit))) - low, 0);
    glEnable(GL_SCISSOR_TEST);
    glScissor(low.x, low.y, size.x, size.y);
}

// A pixel's stencil value is the number of masks that cover it. A push at depth 0 raises the
// pixels it covers from 0 to 1, a batch at depth 1 paints where the value is 1, and a pop at depth
// 0 takes those pixels from 1 back to 0. Push and pop leave the colours alone.
void setMasking(MaskStep step, int depth) {
    const bool paints = step == MaskStep::None;
    glColorMask(paints, paints, paints, paints);
    if (paints && depth == 0)
        return glDisable(GL_STENCIL_TEST);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, step == MaskStep::Pop ? depth + 1 : depth, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, paints ? GL_KEEP : step == MaskStep::Push ? GL_INCR : GL_DECR);
}

} // namespace

OverlayPass::OverlayPass(Device& device) : device_(device) {
    mask_.setFloat("_Cutoff", 0.002f);
}

DrawCount OverlayPass::draw(const Overlay& overlay, const Surface& surface) {
    if (overlay.batches().empty())
        return {};
    fillMesh(overlay);
    inOrder_.clear();
    maskBounds_.clear();
    for (const Overlay::Batch& batch : overlay.batches())
        inOrder_.push_back(&batch);
    // Must be stable: batches of one layer rely on their given order, both for what covers what
    // and for masks to open before their contents.
    std::ranges::stable_sort(inOrder_, {}, [](const Overlay::Batch* batch) { return batch->style.layer; });

    device_.drawn = {};
    beginFlatDrawing(surface);
    for (const Overlay::Batch* batch : inOrder_) {
        const OverlayStyle& style = batch->style;
        if (style.shading == Shading::Blur && style.maskStep == MaskStep::None && !style.material) {
            blurBackdrop(surface, style.blurRadius);
            beginFlatDrawing(surface);
        }
        if (style.maskStep == MaskStep::Push)
            noteMask(overlay, *batch);
        drawBatch(*batch);
    }
    // Turns colour writes back on, which a closing pop leaves off, and ends the stencil test.
    setMasking(MaskStep::None, 0);
    return device_.drawn;
}

void OverlayPass::fillMesh(const Overlay& overlay) {
    mesh_.clear();
    std::vector<Vec3>& positions = mesh_.editVertices();
    std::vector<Vec2>& uvs = mesh_.editUvs();
    std::vector<Color32>& colors = mesh_.editColors();
    for (const OverlayVertex& vertex : overlay.vertices()) {
        positions.emplace_back(vertex.position, 0);
        uvs.push_back(vertex.uv);
        colors.push_back(vertex.color);
    }
    mesh_.setTriangles(overlay.indices());
}

void OverlayPass::noteMask(const Overlay& overlay, const Overlay::Batch& batch) {
    Vec2 low(infinity), high(-infinity);
    for (const int index : std::span(overlay.indices()).subspan(batch.firstIndex, batch.indexCount)) {
        low = glm::min(low, overlay.vertices()[index].position);
        high = glm::max(high, overlay.vertices()[index].position);
    }
    const int depth = std::max(batch.style.maskDepth, 0);
    const std::optional<Rect> around =
        depth > 0 && depth <= std::ssize(maskBounds_) ? maskBounds_[depth - 1] : std::nullopt;
    // Also drops the rectangles of deeper masks left from an earlier branch, so that index `depth`
    // is the innermost.
    maskBounds_.resize(depth + 1);
    // Rounds outwards, so that pixels the mask covers in part stay inside. A mask without indices
    // ends up with no area.
    maskBounds_[depth] = overlap(Rect{floor(low), glm::max(ceil(high), floor(low))}, around);
}

void OverlayPass::beginFlatDrawing(const Surface& surface) {
    const Vec2 size(surface.size());
    surface.bind();
    device_.setFrame(
        {.worldToClip = glm::ortho(0.f, size.x, 0.f, size.y), .time = static_cast<float>(Time::unscaled())});
    device_.setInstances(std::array{Instance()});
}

void OverlayPass::drawBatch(const Overlay::Batch& batch) {
    const OverlayStyle& style = batch.style;
    const Material& material = materialOf(style);
    if (!device_.setMaterial(material, {}, style.texture.get()))
        return;
    const Blend blend = material.state.blend == Blend::Opaque ? Blend::Alpha : material.state.blend;
    device_.setState({.blend = blend, .twoSided = true, .depthTest = false});
    // Nothing inside a mask shows beyond the mask's corners, so the rest need not be filled and tested.
    const int depth = style.maskDepth;
    // Entry `depth - 1` is the innermost mask round this batch: contents at depth 1 use entry 0. A
    // push or pop is itself limited by the mask outside it.
    setClip(overlap(style.clip, depth > 0 && depth <= std::ssize(maskBounds_) ? maskBounds_[depth - 1] : std::nullopt));
    setMasking(style.maskStep, style.maskDepth);
    device_.draw(mesh_, {batch.firstIndex, batch.indexCount});
}

// A mask step overrides the batch's own material, which in turn overrides its shading. The glyph
// material is shared and rewritten by each call, so the result must be used before the next one.
const Material& OverlayPass::materialOf(const OverlayStyle& style) {
    if (style.maskStep != MaskStep::None)
        return mask_;
    if (style.material)
        return *style.material;
    switch (style.shading) {
    case Shading::Glyph:
        return glyph_.setColor("_OutlineColor", style.outlineColor)
            .setFloat("_OutlineWidth", style.outlineWidth)
            .setFloat("_Weight", style.weight);
    case Shading::Grey:
        return grey_;
    case Shading::Blur:
        return backdrop_;
    case Shading::Plain:
        break;
    }
    return plain_;
}

void OverlayPass::blurBackdrop(const Surface& surface, float radius) {
    const Vec2i size = max(surface.size() / blurShrink, 1);
    if (!blurred_ || blurred_->size() != size) {
        blurred_ = std::make_shared<RenderTexture>(size.x, size.y);
        halfBlurred_ = std::make_shared<RenderTexture>(size.x, size.y);
    }
    // One screen pixel as a share of the picture. The reaches below use it, so the radius counts
    // screen pixels although the textures are smaller: 8 pixels of 1920 are 0.0042 of either
    // width.
    const Vec2 pixel = 1.f / Vec2(surface.size());
    backdrop_.setTexture("_Backdrop", blurred_).setTextureScale("_Backdrop", pixel);

    // The batch before may have been a mask step, which leaves colour writes off and would keep
    // the smears from writing.
    setMasking(MaskStep::None, 0);
    surface.copyTo(device_.textures.surfaceOf(*blurred_));
    device_.setFrame({});
    const auto smear = [this](const RenderTexture& from, const RenderTexture& to, Vec2 reach) {
        device_.textures.surfaceOf(to).bind();
        device_.drawCover(blur_.setVector("_Reach", {reach, 0, 0}), {.depthTest = false}, {}, &from);
    };
    // Blurs sideways and then up and down, which costs far less than one pass over a square. A
    // texture cannot be read while it is drawn to, hence the second one; the result ends in
    // `blurred_`, which the backdrop material already holds.
    smear(*blurred_, *halfBlurred_, {radius * pixel.x, 0});
    smear(*halfBlurred_, *blurred_, {0, radius * pixel.y});
}

} // namespace engine::gl
