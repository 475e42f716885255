/*
 * Runs one tween at a time on the panel's position or scale, and can snap it to hidden.
 */
#include "game/menus/tweens/ui_panel_tween.hpp"

#include "engine/ui/tweens.hpp"

namespace game {

using namespace engine;

void UiPanelTween::Play(bool isShow, Delegate<> onComplete) {
    // Both branches stop the old tween before _tween is replaced.
    if (isShow)
        HideImmediate();
    else
        KillTween();
    _tween = _animationType == AnimationType::Move
                 ? tweenAnchoredPosition(rect(), isShow ? _shownPosition : _hiddenPosition, _duration)
                 : Tween::scale(transform(), isShow ? _shownScale : _hiddenScale, _duration);
    _tween.target(*this).ease(_ease).unscaled(_ignoreTimeScale).onComplete(std::move(onComplete));
}

void UiPanelTween::HideImmediate() {
    // A tween still running would move the panel away again.
    KillTween();
    if (_animationType == AnimationType::Move)
        MoveToHidePosition();
    else
        MoveToHideState();
}

} // namespace game
