/*
 * Helpers for multiplying vectors and for centring a pivot.
 */
#pragma once

#include "engine/ui/rect_transform.hpp"

namespace qtx::RectTransformUtils {

/// Component by component.
engine::Vec2 MultiplyV2(std::same_as<engine::Vec2> auto... vectors) {
    return (engine::Vec2(1) * ... * vectors);
}

/// The rectangle stays where it is.
inline void CenterPivot(engine::RectTransform& rt) {
    const engine::Vec2 center(0.5f);
    const engine::Vec2 scale(rt.transform().localScale());
    // Needs the old pivot, so it comes before setPivot. From pivot (0, 0), a size of (100, 40) at
    // scale 1 moves the position by (50, 20).
    const engine::Vec2 position = rt.anchoredPosition() + MultiplyV2(center - rt.pivot(), rt.sizeOffset(), scale);
    rt.setPivot(center);
    rt.setAnchoredPosition(position);
}

} // namespace qtx::RectTransformUtils
