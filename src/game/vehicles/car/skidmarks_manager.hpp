#pragma once

#include "engine/core/component.hpp"
#include "engine/math/vector.hpp"

namespace engine {
class SkidStrips;
}

namespace game {

/// A scene's tyre marks: one set for each entry of the ground table.
class QVL_SkidmarksManager : public engine::Component {
public:
    int marksPerGround = 2048;  ///< Beyond so many, the oldest make way.
    float opacityPerSlip = 3.5; ///< How quickly marks darken as a tyre slips more.

    /// Carries on the strip that ends at the mark `lastIndex`, or begins one for -1. Returns the mark to go on from.
    /// `intensity` is the slip beyond the ground's threshold, and `width` is in metres.
    int AddSkidMark(engine::Vec3 point, engine::Vec3 normal, float intensity, float width, int lastIndex,
                    int groundIndex);

private:
    void onCreate() override;

    std::vector<engine::Ref<engine::SkidStrips>> strips_;
};

} // namespace game
