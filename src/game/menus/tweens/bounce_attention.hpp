#pragma once

#include "engine/animation/tween.hpp"
#include "engine/core/component.hpp"

namespace game {

/// Draws the eye to a button with a double bounce now and then, also while the game is paused.
class BounceAttention : public engine::Component {
public:
    float _stepTime = 0.2f; ///< Seconds to swell, and as many to shrink.
    float _interval = 2;    ///< Seconds of rest after the second bounce.
    float _scaleA = 1.2f;   ///< Of the first bounce.
    float _scaleB = 1.1f;   ///< Of the second.

private:
    void onEnable() override;
    void onDisable() override;

    engine::Vec3 _originalScale{1};
    engine::Sequence _bounceSequence;
};

} // namespace game
