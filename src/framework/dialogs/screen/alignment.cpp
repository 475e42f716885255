/*
 * Places an object against the camera's picture, one axis at a time. Each alignment is turned into
 * an origin and a unit, and the offset is measured along that ruler. Reading the ruler backwards
 * gives the offset for a known position, so the two calculations undo each other wherever the unit
 * is not 0.
 */
#include "framework/dialogs/screen/alignment.hpp"

#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"

namespace qtx {

using namespace engine;

namespace {

/// How an offset along one axis becomes a coordinate. A unit of 0 pins it to the origin.
struct Ruler {
    float origin = 0;
    float unit = 1;

    float coordinate(float offset) const { return origin + unit * offset; }
    // A pinned axis has no offset to recover, so it yields 0 in place of a division by zero.
    float offset(float coordinate) const { return unit == 0 ? 0 : (coordinate - origin) / unit; }
};

// `lowEdge` is the enumerator on the side of the smaller coordinates, left or bottom, which lets
// one template serve both enums.
template <class Align>
Ruler rulerFor(const Camera& cam, int axis, Align align, Align lowEdge, float present) {
    const float center = cam.transform().position()[axis];
    const float high = GetScreen::MaxWorld(cam)[axis];
    switch (align) {
    case Align::none:
        return {present, 0};
    case Align::center:
        return {center};
    case Align::centerRelative:
        // With the centre at 2 and the high edge at 10 the unit is 8: an offset of 0.5 gives 6,
        // and -1 gives the low edge at -6.
        return {center, std::abs(high - center)};
    default:
        return {align == lowEdge ? GetScreen::MinWorld(cam)[axis] : high};
    }
}

} // namespace

Vec3 Alignment::CalculatePosition(const Camera& cam, hAlignment horizontal, vAlignment vertical, Vec3 position,
                                  float xOffset, float yOffset) {
    return {rulerFor(cam, 0, horizontal, hAlignment::left, position.x).coordinate(xOffset),
            rulerFor(cam, 1, vertical, vAlignment::bottom, position.y).coordinate(yOffset), position.z};
}

Vec2 Alignment::CalculateOffsetForPosition(const Camera& cam, hAlignment horizontal, vAlignment vertical,
                                           Vec3 position) {
    return {rulerFor(cam, 0, horizontal, hAlignment::left, position.x).offset(position.x),
            rulerFor(cam, 1, vertical, vAlignment::bottom, position.y).offset(position.y)};
}

void Alignment::SetAlignment() {
    // An axis set to `none` keeps its present coordinate and ignores its offset, unless `relative`
    // overrides it.
    transform().setPosition(CalculatePosition(GetScreen::camera(), relative ? hAlignment::centerRelative : hAlign,
                                              relative ? vAlignment::centerRelative : vAlign, transform().position(),
                                              xOffset, yOffset));
}

void Alignment::GetRelativePosition() {
    hAlign = hAlignment::centerRelative;
    vAlign = vAlignment::centerRelative;
    const Vec2 offset = CalculateOffsetForPosition(GetScreen::camera(), hAlign, vAlign, transform().position());
    xOffset = offset.x;
    yOffset = offset.y;
}

void Alignment::onCreate() {
    if (awakeApply)
        SetAlignment();
}

void Alignment::onStart() {
    if (!awakeApply)
        SetAlignment();
}

} // namespace qtx
