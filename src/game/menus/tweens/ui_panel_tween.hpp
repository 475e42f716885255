#pragma once

#include "engine/animation/tween.hpp"
#include "engine/ui/rect_transform.hpp"

namespace game {

/// Slides or scales the panel on its object between a hidden and a shown state.
class UiPanelTween : public engine::Component {
public:
    enum class AnimationType { Move, Scale };

    AnimationType _animationType = AnimationType::Move;
    float _duration = 0.3f; ///< Seconds.
    engine::Ease _ease = engine::Ease::OutCubic;
    bool _ignoreTimeScale = true;
    engine::Vec2 _shownPosition{0}; ///< Anchored positions, for `Move`.
    engine::Vec2 _hiddenPosition{0};
    engine::Vec3 _shownScale{1}; ///< Local scales, for `Scale`.
    engine::Vec3 _hiddenScale{0};

    /// Showing starts from the hidden state, hiding from wherever the panel is. A tween that is cut short by another
    /// never completes.
    void Play(bool isShow, engine::Delegate<> onComplete = {});
    void Show(engine::Delegate<> onComplete = {}) { Play(true, std::move(onComplete)); }
    void Hide(engine::Delegate<> onComplete = {}) { Play(false, std::move(onComplete)); }
    void HideImmediate();
    void KillTween() { std::exchange(_tween, {}).kill(); }

    // For placing the two states.
    void SetHidePosition() { _hiddenPosition = rect().anchoredPosition(); }
    void SetShowPosition() { _shownPosition = rect().anchoredPosition(); }
    void MoveToShowPosition() { rect().setAnchoredPosition(_shownPosition); }
    void MoveToHidePosition() { rect().setAnchoredPosition(_hiddenPosition); }
    void MoveToShowState() { transform().setLocalScale(_shownScale); }
    void MoveToHideState() { transform().setLocalScale(_hiddenScale); }

private:
    engine::RectTransform& rect() const { return object().require<engine::RectTransform>(); }

    engine::Tween _tween;
};

} // namespace game
