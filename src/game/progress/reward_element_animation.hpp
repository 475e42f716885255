#pragma once

#include "engine/animation/tween.hpp"
#include "engine/core/object.hpp"
#include "framework/utils/state_machine.hpp"
#include "game/progress/reward_element_context.hpp"

namespace engine {
class RectTransform;
class SpriteImage;
} // namespace engine

namespace game {

class RewardElement;
struct LevelProgressStepData;

/// Objects that one look of a reward element shows: entering activates them all, leaving deactivates them.
template <class T>
struct ObjectsState : qtx::IState<T> {
    std::vector<engine::Ref<engine::Object>> _activeObjects;
    T identifier{};

    ObjectsState() = default;
    ObjectsState(T identifier, std::vector<engine::Ref<engine::Object>> objects)
        : _activeObjects(std::move(objects)), identifier(identifier) {}

    T Identifier() const override { return identifier; }
    void Enter() override { setActive(true); }
    void Exit() override { setActive(false); }

private:
    void setActive(bool active) {
        for (const engine::Ref<engine::Object>& object : _activeObjects)
            if (object)
                object->setActive(active);
    }
};

using RewardElementLockedUnlockedState = ObjectsState<RewardUnlockState>;
using RewardConnectorState = ObjectsState<RewardConnectorVariant>;

/// The locked or unlocked look of a reward element.
class RewardElementLockedStateMachine : public engine::Component {
public:
    std::vector<std::shared_ptr<RewardElementLockedUnlockedState>> _states;

    void EnterState(RewardUnlockState state);
    RewardUnlockState state() const { return _state; }

private:
    void onCreate() override;

    RewardUnlockState _state = RewardUnlockState::Locked;
    qtx::StateMachine<RewardUnlockState> _stateMachine;
};

/// The pieces that join a reward element to the ones above and below.
class RewardElementConnectionViewStateMachine : public engine::Component {
public:
    std::vector<std::shared_ptr<RewardConnectorState>> _topConnectors;
    std::vector<std::shared_ptr<RewardConnectorState>> _bottomConnectors;

    void ResolveAndEnterState(const RewardElementContext& context);
    RewardConnectorVariant topConnector() const { return _topConnector; }
    RewardConnectorVariant bottomConnector() const { return _bottomConnector; }

private:
    void onCreate() override;

    RewardConnectorVariant _topConnector = RewardConnectorVariant::None;
    RewardConnectorVariant _bottomConnector = RewardConnectorVariant::None;
    qtx::StateMachine<RewardConnectorVariant> _topConnectorStateMachine;
    qtx::StateMachine<RewardConnectorVariant> _bottomConnectorStateMachine;
};

/// The unlock animation of one reward element, on real time: its connectors fill, its gift turns green, its race
/// button pulses.
class RewardConnectorFillAnimator : public engine::Component {
public:
    engine::Ref<engine::SpriteImage> _bottomUnlocked;
    engine::Ref<engine::SpriteImage> _topThisUnlocked;
    engine::Ref<engine::SpriteImage> _topFirstUnlocked;
    engine::Ref<engine::SpriteImage> _bottomLastUnlocked;
    float _fillDuration = 0.35f; ///< Seconds.
    engine::Ease _ease = engine::Ease::Linear;
    engine::Ref<engine::Object> _presentGrey;
    engine::Ref<engine::Object> _presentGreen;
    float _presentShrinkDuration = 0.15f; ///< Seconds.
    float _presentGrowDuration = 0.25f;   ///< Seconds.
    float _swapScale = 0.8f;
    engine::Ease _presentShrinkEase = engine::Ease::InBack;
    engine::Ease _presentGrowEase = engine::Ease::OutBack;
    engine::Ref<engine::RectTransform> _raceButton;
    float _raceButtonPulseScale = 1.2f;
    float _raceButtonPulseDuration = 0.15f; ///< Seconds each way.
    engine::Ease _raceButtonPulseEase = engine::Ease::InOutSine;

    // Each gives an empty tween if its pieces are missing.
    engine::Tween AnimateBottomUnlocked() { return fill(_bottomUnlocked, _fillDuration); }
    engine::Tween AnimateTopThisUnlocked() { return fill(_topThisUnlocked, _fillDuration); }
    engine::Tween AnimateBottomLastUnlocked() { return fill(_bottomLastUnlocked, _fillDuration); }
    engine::Tween AnimateTopFirstUnlocked() { return fill(_topFirstUnlocked, 2 * _fillDuration); }
    engine::Tween AnimatePresentUnlock();
    void KillActive();

private:
    void onDisable() override { KillActive(); }
    void onDestroy() override { KillActive(); }

    engine::Tween fill(const engine::Ref<engine::SpriteImage>& image, float duration);

    engine::Sequence _presentUnlockSequence;
};

/// Plays the unlocks of the reward list one element after another, from the level last shown to the new one.
class RewardListLevelTransitionPlayer : public engine::Component {
public:
    void Play(const std::vector<engine::Ref<RewardElement>>& elements, const std::vector<LevelProgressStepData>& levels,
              int fromLevel, int toLevel, std::function<void(int)> onComplete);
    /// Never completes the transition.
    void Kill() { std::exchange(_sequence, {}).kill(); }
    bool IsPlaying() const { return _sequence.isActive(); }

private:
    void onDisable() override { Kill(); }
    void onDestroy() override { Kill(); }

    void appendStep(const std::vector<engine::Ref<RewardElement>>& elements, int to);
    void appendSwap(RewardElement& element, RewardConnectorFillAnimator& animator);

    engine::Sequence _sequence;
};

} // namespace game
