/*
 * Builds one sequence from a component's phases and steps and ties its life to the component. The
 * base class makes the sequence, sets its loops and owns the handle, while the derived classes
 * append their tweens and word their warnings. Enabling can start the sequence, disabling can kill
 * it, and destruction does so regardless. A separate component copies the camera's rotation.
 */
#include "game/modes/arena/step_tweens.hpp"

#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"

namespace ArenaScenario {

using namespace engine;

void StepTweenBase::onEnable() {
    if (_playOnEnable)
        BuildAndPlay();
}

void StepTweenBase::onDisable() {
    // With the flag off, the sequence is kept through a disable, but a later enable with
    // _playOnEnable still rebuilds it from the first step.
    if (_autoKillOnDisable)
        Stop();
}

void StepTweenBase::Stop() {
    _masterSequence.kill();
    _masterSequence = {};
}

void StepTweenBase::BuildAndPlay() {
    // The old sequence goes first, or two would drive the same transform at once.
    Stop();
    Sequence sequence = Sequence::create();
    sequence.updateIn(_updateType);
    if (startDelay() > 0)
        sequence.appendInterval(startDelay());
    // The handle is stored only after this check, so a failed build leaves GetSequence with an
    // empty one.
    if (!appendSteps(sequence)) {
        sequence.kill();
        warnEmpty();
        return;
    }
    sequence.loops(_loops, _loopType);
    _masterSequence = sequence;
    _masterSequence.play();
}

bool MoveTween::appendSteps(Sequence& sequence) {
    // Only the list of phases is tested: phases without steps add nothing but still return true.
    if (_activeSequence.empty())
        return false;
    for (const MoveSystem& phase : _activeSequence)
        for (const MoveStep& step : phase.Steps) {
            const Tween move = step.IsLocal ? Tween::moveLocal(transform(), step.TargetPosition, step.Duration)
                                            : Tween::move(transform(), step.TargetPosition, step.Duration);
            sequence.append(move.relative(step.IsRelative).ease(step.EaseType).delay(step.Delay));
        }
    return true;
}

void MoveTween::warnEmpty() const {
    Log::warning("<color=cyan>[MoveTween]</color> На объекте <b>{}</b> список систем перемещения пуст!", object().name);
}

bool RotateTween::appendSteps(Sequence& sequence) {
    if (_activeSequence.empty())
        return false;
    for (const RotateSystem& phase : _activeSequence)
        for (const RotateStep& step : phase.Steps) {
            const Tween turn =
                step.IsLocal ? Tween::rotateLocal(transform(), step.TargetRotation, step.Duration, step.RotationMode)
                             : Tween::rotate(transform(), step.TargetRotation, step.Duration, step.RotationMode);
            sequence.append(turn.ease(step.EaseType).delay(step.Delay));
        }
    return true;
}

void RotateTween::warnEmpty() const {
    Log::warning("<color=orange>[RotateTween]</color> На объекте <b>{}</b> список систем пуст!", object().name);
}

bool ScaleTween::appendSteps(Sequence& sequence) {
    if (_activeSequence.empty())
        return false;
    for (const ScalingSystem& phase : _activeSequence)
        for (const ScaleStep& step : phase.Steps)
            sequence.append(
                Tween::scale(transform(), step.TargetScale, step.Duration).ease(step.EaseType).delay(step.Delay));
    return true;
}

void ScaleTween::warnEmpty() const {
    Log::warning("<color=yellow>[ScaleTween]</color> На объекте <b>{}</b> список систем пуст!", object().name);
}

} // namespace ArenaScenario

namespace Missiles {

// Copying the rotation, rather than aiming at the camera's position, keeps the object parallel to
// the screen wherever it stands. Without a main camera it keeps its last rotation.
void FaceCamera::onLateUpdate() {
    if (engine::Camera* camera = engine::Camera::main())
        transform().setRotation(camera->transform().rotation());
}

} // namespace Missiles
