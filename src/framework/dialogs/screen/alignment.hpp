#pragma once

#include "engine/core/component.hpp"
#include "framework/dialogs/screen/get_screen.hpp"

namespace qtx {

/// Puts its object at an edge or the centre of an orthographic camera's picture.
class Alignment : public engine::Component {
public:
    // With `centerRelative` an offset is a share of the way from the centre to the edge; otherwise it is in metres.
    enum class hAlignment { none, left, center, right, centerRelative };
    enum class vAlignment { none, top, center, bottom, centerRelative };

    bool awakeApply = true; ///< False waits for the first frame.
    bool relative = false;  ///< Treats both alignments as `centerRelative`.
    hAlignment hAlign = hAlignment::none;
    vAlignment vAlign = vAlignment::none;
    float xOffset = 0;
    float yOffset = 0;

    void SetAlignment();
    /// Switches to `centerRelative`, with the offsets that keep the object where it is.
    void GetRelativePosition();

    static engine::Vec3 CalculatePosition(const engine::Camera& cam, hAlignment horizontal, vAlignment vertical,
                                          engine::Vec3 position, float xOffset, float yOffset);
    static engine::Vec2 CalculateOffsetForPosition(const engine::Camera& cam, hAlignment horizontal,
                                                   vAlignment vertical, engine::Vec3 position);

private:
    void onCreate() override;
    void onStart() override;
};

} // namespace qtx
