/*
 * Sets the looks of reward elements and animates the reward list from one level to another. The
 * state machines enter the looks for the lock and for the two connectors, while the fill animator
 * builds the tweens of a single element. The list player finds the elements between the two
 * levels, chains their tweens into one sequence and reports the reached level at its end. The
 * fills, the gift swap and the list's sequence use unscaled time, so they run while game time is
 * stopped.
 */
#include "game/progress/reward_element_animation.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "engine/ui/tweens.hpp"
#include "game/progress/reward_list.hpp"
#include "game/state/save/tuning_tables.hpp"

namespace game {
namespace {

using namespace engine;

template <class T>
qtx::StateMachine<T> machineOver(const std::vector<std::shared_ptr<ObjectsState<T>>>& states) {
    // A vector of derived pointers does not convert to a vector of base pointers, so the range
    // constructor converts them one by one. The states themselves stay shared with the given
    // vector.
    return qtx::StateMachine<T>(std::vector<std::shared_ptr<qtx::IState<T>>>(states.begin(), states.end()));
}

void setScale(const Ref<Object>& object, float scale) {
    if (object)
        object->transform().setLocalScale(Vec3(scale));
}

} // namespace

// The looks.

void RewardElementLockedStateMachine::onCreate() {
    _stateMachine = machineOver(_states);
}

void RewardElementLockedStateMachine::EnterState(RewardUnlockState state) {
    _state = state;
    _stateMachine.Enter(state);
}

void RewardElementConnectionViewStateMachine::onCreate() {
    _topConnectorStateMachine = machineOver(_topConnectors);
    _bottomConnectorStateMachine = machineOver(_bottomConnectors);
}

void RewardElementConnectionViewStateMachine::ResolveAndEnterState(const RewardElementContext& context) {
    _topConnector = RewardConnectorResolver::ResolveTopView(context);
    _bottomConnector = RewardConnectorResolver::ResolveBottomView(context);
    _topConnectorStateMachine.Enter(_topConnector);
    _bottomConnectorStateMachine.Enter(_bottomConnector);
}

// One element's animation.

Tween RewardConnectorFillAnimator::fill(const Ref<SpriteImage>& image, float duration) {
    if (!image)
        return {};
    // A tween still running would write over the reset below. That reset happens when the tween is
    // built, not when its turn comes, so in a transition over several levels the connectors stand
    // empty from the start.
    Tween::killAllOf(*image);
    image->object().setActive(true);
    image->setFillAmount(0);
    return tweenFill(*image, 1, duration).ease(_ease).unscaled().target(*this);
}

Tween RewardConnectorFillAnimator::AnimatePresentUnlock() {
    // Without both gifts there is nothing to swap; `appendSwap` recognises the empty tween and
    // changes the look alone.
    if (!_presentGrey || !_presentGreen)
        return {};
    // Killed before the scales are reset, or the old sequence could change them again.
    std::exchange(_presentUnlockSequence, {}).kill();
    setScale(_presentGrey, 1);
    setScale(_presentGreen, 1);
    if (_raceButton)
        _raceButton->transform().setLocalScale(Vec3(1));

    Transform& grey = _presentGrey->transform();
    Transform& green = _presentGreen->transform();
    Sequence sequence = Sequence::create();
    sequence.unscaled().target(*this);
    // Grey shrinks to `_swapScale`, the objects change places at that size, and green grows back
    // to 1. The change sits in a callback so that it happens at that moment and not while the
    // sequence is being built.
    sequence.append(Tween::scale(grey, Vec3(_swapScale), _presentShrinkDuration).ease(_presentShrinkEase))
        .appendCallback([this] {
            _presentGrey->setActive(false);
            setScale(_presentGrey, 1);
            setScale(_presentGreen, _swapScale);
            _presentGreen->setActive(true);
        })
        .append(Tween::scale(green, Vec3(1), _presentGrowDuration).ease(_presentGrowEase));
    // The button appears after the gift has grown, and its pulse out and back takes twice
    // `_raceButtonPulseDuration`.
    if (_raceButton) {
        Transform& button = _raceButton->transform();
        sequence
            .appendCallback([this] {
                _raceButton->transform().setLocalScale(Vec3(1));
                _raceButton->object().setActive(true);
            })
            .append(
                Tween::scale(button, Vec3(_raceButtonPulseScale), _raceButtonPulseDuration).ease(_raceButtonPulseEase))
            .append(Tween::scale(button, Vec3(1), _raceButtonPulseDuration).ease(_raceButtonPulseEase));
    }
    _presentUnlockSequence = sequence;
    return sequence;
}

void RewardConnectorFillAnimator::KillActive() {
    for (const Ref<SpriteImage>& image : {_bottomUnlocked, _topThisUnlocked, _topFirstUnlocked, _bottomLastUnlocked})
        if (image)
            Tween::killAllOf(*image);
    // A killed tween stops at whatever size it had reached, so the scales are put back to 1. Which
    // gift is active is not changed here.
    if (_presentUnlockSequence.isActive()) {
        std::exchange(_presentUnlockSequence, {}).kill();
        setScale(_presentGrey, 1);
        setScale(_presentGreen, 1);
        if (_raceButton)
            _raceButton->transform().setLocalScale(Vec3(1));
    }
}

// The whole list.

void RewardListLevelTransitionPlayer::Play(const std::vector<Ref<RewardElement>>& elements,
                                           const std::vector<LevelProgressStepData>& levels, int fromLevel, int toLevel,
                                           std::function<void(int)> onComplete) {
    // Elements and levels are matched by position, so the shorter list sets the limit.
    const std::size_t count = std::min(elements.size(), levels.size());
    int fromIndex = -1;
    std::optional<int> toIndex;
    // Relies on levels sorted upwards. With levels 1, 2, 3 and 5, going from 2 to 5 gives indices
    // 1 and 3, so elements 2 and 3 are animated. If no level is at or below `fromLevel`, the index
    // stays -1 and the steps begin at element 0.
    for (std::size_t i = 0; i < count; ++i) {
        if (levels[i].Level <= fromLevel)
            fromIndex = static_cast<int>(i);
        if (levels[i].Level == toLevel && !toIndex)
            toIndex = static_cast<int>(i);
    }
    if (!toIndex) {
        Log::error("[RewardListLevelTransitionPlayer] Reward element for level {} was not spawned.", toLevel);
        return;
    }
    // Nothing to animate, for example when both levels are equal: the callback runs before `Play`
    // returns, and a sequence already running is left alone.
    if (fromIndex >= *toIndex) {
        if (onComplete)
            onComplete(toLevel);
        return;
    }

    Kill();
    _sequence = Sequence::create();
    // Held until the steps and the final callback are in place, so nothing plays from a half-built
    // sequence.
    _sequence.pause();
    _sequence.unscaled().target(*this);
    for (int k = fromIndex + 1; k <= *toIndex; ++k)
        appendStep(elements, k);
    _sequence.appendCallback([onComplete = std::move(onComplete), toLevel] {
        if (onComplete)
            onComplete(toLevel);
    });
    _sequence.play();
}

void RewardListLevelTransitionPlayer::appendStep(const std::vector<Ref<RewardElement>>& elements, int k) {
    const auto animatorOf = [&](int index) {
        return elements[index] ? elements[index]->ConnectorFillAnimator() : nullptr;
    };
    RewardConnectorFillAnimator* animator = animatorOf(k);
    // An element without an animator adds no step, and the rest of the transition still plays.
    if (!animator)
        return;
    // The first element has no neighbour above, so its own top connector starts the path.
    if (k == 0) {
        _sequence.append(animator->AnimateTopFirstUnlocked());
        appendSwap(*elements[k], *animator);
        return;
    }
    // The path runs downwards: for element 2 of three, the bottom of element 1 fills, then the top
    // of element 2, then its gift swaps, and last its own bottom end.
    if (RewardConnectorFillAnimator* above = animatorOf(k - 1))
        _sequence.append(above->AnimateBottomUnlocked());
    _sequence.append(animator->AnimateTopThisUnlocked());
    appendSwap(*elements[k], *animator);
    if (k == static_cast<int>(elements.size()) - 1)
        _sequence.append(animator->AnimateBottomLastUnlocked());
}

void RewardListLevelTransitionPlayer::appendSwap(RewardElement& element, RewardConnectorFillAnimator& animator) {
    // The element takes its unlocked look as its gift turns green, so that its race button never shows beside the
    // level it asks for; the rebinding at the end of the transition keeps that look.
    const auto unlock = [ref = Ref<RewardElement>(element)] {
        if (ref && ref->_lockedStateMachine)
            ref->_lockedStateMachine->EnterState(RewardUnlockState::Unlocked);
    };
    const Tween swap = animator.AnimatePresentUnlock();
    if (!swap.isActive()) {
        _sequence.appendCallback(unlock);
        return;
    }
    // Runs beside the swap and waits out the shrinking: with a shrink of 0.2 seconds, the look
    // changes at 0.2 seconds, just as green replaces grey.
    _sequence.append(swap).join(
        Sequence::create().appendInterval(animator._presentShrinkDuration).appendCallback(unlock));
}

} // namespace game
