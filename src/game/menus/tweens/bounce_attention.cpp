/*
 * Loops a tween of the object's scale while the component is enabled.
 */
#include "game/menus/tweens/bounce_attention.hpp"

#include "engine/core/transform.hpp"

namespace game {

using namespace engine;

void BounceAttention::onEnable() {
    _originalScale = transform().localScale();
    _bounceSequence = Sequence::create();
    for (const float scale : {_scaleA, 1.f, _scaleB, 1.f})
        _bounceSequence.append(Tween::scale(transform(), _originalScale * scale, _stepTime));
    // With the defaults one loop lasts 4 * 0.2 + 2 = 2.8 seconds.
    _bounceSequence.appendInterval(_interval).loops(Tween::endless).unscaled();
}

void BounceAttention::onDisable() {
    _bounceSequence.kill();
    // Otherwise the next onEnable() could record a half-swollen size as the original.
    transform().setLocalScale(_originalScale);
}

} // namespace game
