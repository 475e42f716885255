/*
 * Paints stamps into a body's texture, keeping lasting paint apart from stamps that are still
 * being moved. During update each stamp being placed hands in its projection; the late update then
 * copies the lasting pixels back over the old previews and draws the new ones on top. Printing
 * goes into the lasting image first and reaches the texture in the next late update. Only the
 * touched rectangles are redone, and once started, a frame without new paint or changed previews
 * leaves the texture alone.
 */
#include "game/paint/paint_stamps.hpp"

#include "engine/core/object.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/text/paint_text.hpp"
#include "engine/ui/text/text.hpp"

namespace game {
namespace {

using namespace engine;
using Region = Texture::Region;

bool isEmpty(const Region& region) {
    // The upper corner is exclusive, so equal bounds already hold no pixel.
    return region.min.x >= region.max.x || region.min.y >= region.max.y;
}

Region joined(const Region& a, const Region& b) {
    // An empty region must not take part in the union: corners of (0,0) joined with
    // (10,10)-(20,20) would stretch it to (0,0)-(20,20).
    if (isEmpty(a))
        return b;
    if (isEmpty(b))
        return a;
    return {min(a.min, b.min), max(a.max, b.max)};
}

bool same(const ProjectedDecal& a, const ProjectedDecal& b) {
    // Pictures are compared by address, not by pixels. A changed picture is noticed because
    // `StampText` builds a new texture for it.
    return a.pose == b.pose && a.halfSize == b.halfSize && a.halfDepth == b.halfDepth && a.picture == b.picture &&
           a.tint == b.tint && a.leastFacing == b.leastFacing && a.smoothEdges == b.smoothEdges;
}

bool same(const std::map<const void*, ProjectedDecal>& a, const std::map<const void*, ProjectedDecal>& b) {
    return std::ranges::equal(
        a, b, [](const auto& x, const auto& y) { return x.first == y.first && same(x.second, y.second); });
}

/// The picture stretched over `size`.
Image resampled(const Texture* picture, Vec2i size) {
    if (!picture)
        return Image(size.x, size.y);
    Image source = picture->read();
    if (source.width == size.x && source.height == size.y)
        return source;
    Image result(size.x, size.y);
    if (source.empty())
        return result;
    // Each target pixel takes one source pixel by whole-number division: from 4 wide to 8 wide, x
    // = 5 reads column 5 * 4 / 8 = 2. The result stays below the source size, as x stays below the
    // target size.
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            result.at(x, y) = source.at(x * source.width / size.x, y * source.height / size.y);
    return result;
}

} // namespace

void PaintableTexture::ensureStarted() {
    // An empty lasting image means not started yet. `paint` asks too, so that a stamp printed
    // before the first late update lands on the starting picture and is not wiped by it.
    if (lasting_.empty() && texture)
        Clear();
}

void PaintableTexture::Clear() {
    if (!texture)
        return;
    lasting_ = resampled(startMaterial ? startMaterial->mainTexture().get() : nullptr, texture->size());
    texture->setImage(lasting_);
    // Forgetting what is on show makes the waiting previews count as changed, so they are drawn
    // again on the fresh picture.
    shownPreviews_.clear();
    previewArea_ = {};
    painted_ = {};
}

void PaintableTexture::preview(const void* owner, const ProjectedDecal& decal) {
    ProjectedDecal quick = decal;
    quick.smoothEdges = false; // It is painted again whenever it moves; the lasting paint is smooth.
    // One entry per owner: a second call in the same frame replaces the first.
    previews_[owner] = quick;
}

const Mesh* PaintableTexture::surfaceMesh() const {
    return surface ? surface->mesh().get() : nullptr;
}

void PaintableTexture::paint(const ProjectedDecal& decal) {
    ensureStarted();
    if (const Mesh* mesh = surfaceMesh(); texture && mesh)
        painted_ = joined(painted_, paintProjectedDecal(lasting_, *mesh, decal));
}

void PaintableTexture::restore(Region region) {
    Image& shown = texture->editImage(region);
    for (int y = region.min.y; y < region.max.y; ++y)
        std::copy_n(&lasting_.at(region.min.x, y), region.max.x - region.min.x, &shown.at(region.min.x, y));
}

void PaintableTexture::onLateUpdate() {
    ensureStarted();
    const Mesh* mesh = surfaceMesh();
    // A preview that has stopped makes the two maps differ, so its pixels still get restored.
    // Requests are dropped on this path as well, since each holds for one frame.
    if (!texture || !mesh || (isEmpty(painted_) && same(previews_, shownPreviews_))) {
        previews_.clear();
        return;
    }
    // One restore does two jobs: it removes the old previews and brings newly printed paint from
    // the lasting image onto the texture.
    const Region stale = joined(previewArea_, painted_);
    if (!isEmpty(stale))
        restore(stale);
    Region fresh;
    // The painted area is known only after the loop, so the image is fetched with an empty region
    // and the call after the loop names the real one.
    Image& shown = texture->editImage({});
    for (const auto& [owner, decal] : previews_)
        fresh = joined(fresh, paintProjectedDecal(shown, *mesh, decal));
    texture->editImage(fresh);
    previewArea_ = fresh;
    shownPreviews_ = std::move(previews_);
    // A moved-from map is valid but its content is unspecified, so it is emptied explicitly.
    previews_.clear();
    painted_ = {};
}

ProjectedDecal StampDecal::projection() const {
    ProjectedDecal decal;
    decal.pose = {transform().position(), transform().rotation() * fromEuler(0, 0, angle)};
    Vec2 shape(1);
    if (texture && texture->width() > 0 && texture->height() > 0) {
        // The longer side gets the full radius: a 200 by 100 picture has aspect 2 and shape (1,
        // 0.5), so a radius of 0.3 gives half sizes of 0.3 and 0.15.
        const float aspect = static_cast<float>(texture->width()) / static_cast<float>(texture->height());
        shape = aspect >= 1 ? Vec2(1, 1 / aspect) : Vec2(aspect, 1);
    }
    decal.halfSize = radius * shape * Vec2(scale);
    // The floor of 1 keeps a shrunken stamp as deep as an unscaled one: 0.3 * 0.6 = 0.18, and 0.36
    // at scale 2. Absolute values keep mirroring out of the depth.
    decal.halfDepth = radius * depthShare * std::max({std::abs(scale.x), std::abs(scale.y), 1.f});
    decal.picture = texture ? &texture->image() : nullptr;
    decal.tint = color;
    return decal;
}

ProjectedDecal StampHit::pressed() const {
    ProjectedDecal stamp = decal->projection();
    stamp.tint.a *= pressure;
    return stamp;
}

void StampHit::onUpdate() {
    if (preview && paintable && decal)
        paintable->preview(this, pressed());
}

void StampHit::PrintOnce() {
    // Cleared first, so later updates do not lay a preview over the printed stamp; `StampText`
    // also stops redrawing from then on.
    preview = false;
    if (paintable && decal)
        paintable->paint(pressed());
}

void StampText::onUpdate() {
    auto* hit = object().get<StampHit>();
    auto* decal = object().get<StampDecal>();
    if (!source || !decal || (hit && !hit->preview))
        return;
    const std::string& text = source->text();
    const int typeface = static_cast<int>(source->style().typeface);
    // The picture is drawn again only when the words or the typeface change, not every frame.
    if (decal->texture && text == drawnText_ && typeface == drawnTypeface_)
        return;
    drawnText_ = text;
    drawnTypeface_ = typeface;
    const TextStyle style{.typeface = source->style().typeface, .size = letterSize, .wraps = false, .richText = false};
    // Empty text is drawn as a single space.
    Image picture = textImage(text.empty() ? " " : text, style, Color::white, 4);
    auto texture = std::make_shared<Texture>(std::move(picture));
    texture->mipmaps = false;
    texture->wrap = Texture::Wrap::Clamp;
    decal->texture = std::move(texture);
}

} // namespace game
