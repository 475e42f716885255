/*
 * Builds the mesh of a sprite: its drawn bounds are cut into nine slices, and each slice is cut
 * again by the fill before it is added. Straight fills clip a slice to a rectangle, while radial
 * ones clip it to wedges about the centre of the whole. Texture coordinates follow from where a
 * cut point lies within its slice, so a fill uncovers the picture without squeezing it.
 */
#include "engine/ui/graphics/sprite_image.hpp"

namespace engine {
namespace {

Vec2 shareOf(const Rect& rect, Vec2 point) {
    return (point - rect.min) / rect.size();
}

Vec2 pointAt(const Rect& rect, Vec2 share) {
    return rect.min + rect.size() * share;
}

/// The part of a convex polygon on the side of the line through the origin that `normal` points to.
std::vector<Vec2> keepSide(const std::vector<Vec2>& polygon, Vec2 normal) {
    std::vector<Vec2> kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 from = polygon[i];
        const Vec2 to = polygon[(i + 1) % polygon.size()];
        const float fromDepth = dot(from, normal);
        const float toDepth = dot(to, normal);
        if (fromDepth >= 0)
            kept.push_back(from);
        // An edge that crosses the line adds the crossing: depths of 3 and -1 put it 3/4 of the
        // way along.
        if ((fromDepth >= 0) != (toDepth >= 0))
            kept.push_back(lerp(from, to, fromDepth / (fromDepth - toDepth)));
    }
    return kept;
}

/// At right angles to the clock hand at that angle, on its clockwise side.
Vec2 clockwiseOf(float degrees) {
    // At 0 the hand points up and this gives (1, 0), right; at 90 it gives (0, -1), down.
    return {std::cos(degrees * degToRad), -std::sin(degrees * degToRad)};
}

/// The part of `area` between two clock hands at most half a turn apart, which turn about `center`.
void addWedge(GraphicMesh& mesh, const Rect& area, const Rect& uv, Vec2 center, Vec2 degrees, Color color) {
    const Vec2 min = area.min - center;
    const Vec2 max = area.max - center;
    const std::vector<Vec2> corners{min, {min.x, max.y}, max, {max.x, min.y}};
    std::vector<GraphicMesh::Vertex> polygon;
    // Keeps what lies clockwise of the first hand and anticlockwise of the second, which describes
    // the wedge up to half a turn. An empty result adds no triangles.
    for (const Vec2 point : keepSide(keepSide(corners, clockwiseOf(degrees.x)), -clockwiseOf(degrees.y)))
        polygon.push_back({point + center, pointAt(uv, shareOf(area, point + center)), color});
    mesh.addPolygon(polygon);
}

Rect filledShare(FillMethod method, float amount) {
    // `FromRight` at 0.3 yields 0.7 to 1 across and the full height; `None` yields everything.
    return {{method == FillMethod::FromRight ? 1 - amount : 0, method == FillMethod::FromTop ? 1 - amount : 0},
            {method == FillMethod::FromLeft ? amount : 1, method == FillMethod::FromBottom ? amount : 1}};
}

} // namespace

void SpriteImage::setSprite(std::shared_ptr<Sprite> sprite) {
    if (change(sprite_, std::move(sprite)))
        Layout::invalidate(rect());
}

void SpriteImage::setNativeSize() {
    if (!sprite_)
        return;
    rect().setAnchorMax(rect().anchorMin());
    rect().setSizeOffset(sprite_->size);
}

void SpriteImage::setRadialFill(float startDegrees, float sweepDegrees) {
    change(fillMethod_, FillMethod::Radial);
    change(startDegrees_, startDegrees);
    // More than a full turn would draw wedges over each other.
    change(sweepDegrees_, clamp(sweepDegrees, -360, 360));
}

SizeRequest SpriteImage::requestedSize(int axis) {
    if (!sprite_)
        return {};
    const Vec2 borders = sprite_->border.total();
    return {0, borders == Vec2(0) ? sprite_->size[axis] : borders[axis]};
}

Rect SpriteImage::drawnBounds() const {
    const Rect& bounds = rect().bounds();
    if (!keepsAspect_ || !sprite_)
        return bounds;
    const Vec2 ratio = bounds.size() / sprite_->size;
    // A 100 by 50 sprite in 200 by 200 has ratios 2 and 4, and so is drawn at 200 by 100.
    const Vec2 size = sprite_->size * std::min(ratio.x, ratio.y);
    return Rect::fromSize(bounds.center() - size / 2.f, size);
}

void SpriteImage::buildMesh(GraphicMesh& mesh) {
    static const Sprite plain;
    const Sprite& sprite = sprite_ ? *sprite_ : plain;
    const Rect whole = drawnBounds();
    if (!(whole.width() > 0 && whole.height() > 0))
        return;
    mesh.begin(surfaceWith(sprite.texture));

    // Borders that do not fit shrink together, so that round corners stay round.
    const Vec2 fit = whole.size() / glm::max(sprite.border.total(), whole.size());
    // Borders of 40 in a width of 30 give 0.75; 1 means that they fit.
    const float scale = std::min(fit.x, fit.y);
    const std::array<Vec2, 4> edges{whole.min, whole.min + sprite.border.low() * scale,
                                    whole.max - sprite.border.high() * scale, whole.max};
    // Taken from the unscaled borders, so a shrunken corner still shows its whole picture.
    const std::array<Vec2, 4> uvs{sprite.uv.min, pointAt(sprite.uv, sprite.border.low() / sprite.size),
                                  pointAt(sprite.uv, 1.f - sprite.border.high() / sprite.size), sprite.uv.max};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (sprite.hollow && row == 1 && column == 1)
                continue;
            const auto slice = [=](const std::array<Vec2, 4>& at) {
                return Rect{{at[column].x, at[row].y}, {at[column + 1].x, at[row + 1].y}};
            };
            // Drops the slices that missing borders leave empty, whose size shareOf would divide
            // by.
            if (const Rect area = slice(edges); area.width() > 0 && area.height() > 0)
                addFilled(mesh, whole, area, slice(uvs));
        }
    }
}

void SpriteImage::addFilled(GraphicMesh& mesh, const Rect& whole, const Rect& area, const Rect& uv) const {
    if (fillMethod_ == FillMethod::Radial) {
        constexpr float halfTurn = 180;
        const float sweep = sweepDegrees_ * fillAmount_;
        // A sweep of -90 from 0 starts at -90 and runs up to 0.
        const float first = startDegrees_ + std::min(sweep, 0.f);
        // A sweep of 270 becomes wedges of 0 to 180 and 180 to 270, as addWedge takes half a turn
        // at most.
        for (float done = 0; done < std::abs(sweep); done += halfTurn) {
            const Vec2 degrees = first + Vec2(done, std::min(done + halfTurn, std::abs(sweep)));
            addWedge(mesh, area, uv, whole.center(), degrees, color());
        }
        return;
    }
    const Rect share = filledShare(fillMethod_, fillAmount_);
    // Half of a 90 wide whole, filled from the left, ends at 45: a slice from 30 to 60 is cut to
    // 30..45 and shows the left half of its texture part.
    const Rect shown{glm::max(area.min, pointAt(whole, share.min)), glm::min(area.max, pointAt(whole, share.max))};
    if (shown.width() > 0 && shown.height() > 0)
        mesh.addQuad(shown, {pointAt(uv, shareOf(area, shown.min)), pointAt(uv, shareOf(area, shown.max))}, color());
}

void RawImage::buildMesh(GraphicMesh& mesh) {
    mesh.begin(surfaceWith(texture_));
    mesh.addQuad(rect().bounds(), uv_, color());
}

} // namespace engine
