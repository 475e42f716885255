/*
 * A press copies a system and sets it playing; the physics step then works out the pose for the
 * moment, and the late update writes it to the transform. The two share `_latePos` and `_lateRot`,
 * so whatever physics did to the part in between is overwritten. When a step ends, advance moves
 * on to the next step or loop, or goes idle.
 */
#include "game/vehicles/parts/steps/move_toggle.hpp"

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"

namespace game {

using namespace engine;

void MoveToggle::onCreate() {
    _holder = transform().parent();
    _initLocalPos = _latePos = transform().localPosition();
    _initLocalRot = _lateRot = transform().localRotation();
    _latePosSet = true;
}

// Looked up again whenever the reference is empty. PlaySystem calls it first, so that `_rb` is
// filled before holdStill uses it.
Rigidbody* MoveToggle::body() {
    if (!_rb)
        _rb = object().get<Rigidbody>();
    return _rb.get();
}

void MoveToggle::PlaySystem(int systemIndex) {
    if (!body() || systemIndex < 0 || systemIndex >= GetSystemCount() || _activeSequence[systemIndex].Steps.empty())
        return;
    // While a system is under way, a valid index only pauses or resumes it, whichever system it
    // names; the timers keep their values, so it goes on from where it was.
    switch (_state) {
    case MoveState::Paused:
        _state = MoveState::Playing;
        return;
    case MoveState::Playing:
        _state = MoveState::Paused;
        return;
    case MoveState::Idle:
        break;
    }
    _currentSystem = _activeSequence[systemIndex];
    _currentStepIndex = _currentLoopCount = 0;
    if (currentStep().Delay > 0) {
        // With a delay, beginMove waits until the delay is over and so starts from where the part
        // is by then.
        _delayTimer = 0;
    } else {
        _delayTimer = -1;
        beginMove();
    }
    // The late update holds the part to this pose from now on; without a fresh one it would jump
    // back to an earlier pose during the delay.
    _latePos = transform().localPosition();
    _lateRot = transform().localRotation();
    _state = MoveState::Playing;
}

void MoveToggle::Pause() {
    if (_state == MoveState::Playing)
        _state = MoveState::Paused;
}

Vec3 MoveToggle::targetFrom(Vec3 origin) const {
    const MoveStep& step = currentStep();
    // From x = 0.2 with a target of 0.5, a relative step ends at 0.7 and an absolute one at 0.5.
    return step.IsRelative ? origin + step.TargetPosition : step.TargetPosition;
}

void MoveToggle::beginMove() {
    _moveOriginLocal = transform().localPosition();
    _moveTargetLocal = targetFrom(_moveOriginLocal);
    _moveTimer = 0;
}

void MoveToggle::onPhysicsStep() {
    if (_state != MoveState::Playing)
        return;
    if (!_currentSystem) {
        _state = MoveState::Idle;
        return;
    }
    const MoveStep& step = currentStep();
    if (_delayTimer >= 0) {
        _delayTimer += Time::delta();
        if (_delayTimer < step.Delay)
            return;
        _delayTimer = -1;
        beginMove();
    }

    _moveTimer += Time::delta();
    // A step without a duration is done at once. Otherwise 0.5 s into 2 s gives t = 0.25, which on
    // a straight curve from 0 to 0.4 puts the part at 0.1.
    const float t = step.Duration > 0 ? std::clamp(_moveTimer / step.Duration, 0.f, 1.f) : 1;
    _latePos = _moveOriginLocal + (_moveTargetLocal - _moveOriginLocal) * step.Curve.evaluate(t);
    _lateRot = transform().localRotation();
    holdStill();
    if (t >= 1)
        advance();
}

// Still is still on what carries it: a part brought to a halt in the world while its car drives on would be dragged
// along by its hinge, and would brake the car as hard as its own mass allows.
void MoveToggle::holdStill() {
    // The search begins at the parent, so that the part's own body is not taken for its carrier.
    const Rigidbody* carrier =
        transform().parent() ? transform().parent()->object().getInParents<Rigidbody>() : nullptr;
    _rb->setVelocity(carrier ? carrier->velocityAt(_rb->worldCenterOfMass()) : Vec3(0));
    _rb->setAngularVelocity(carrier ? carrier->angularVelocity() : Vec3(0));
}

void MoveToggle::advance() {
    // The part ends exactly on its target, whatever the curve gives at 1.
    _latePos = _moveTargetLocal;
    if (++_currentStepIndex >= std::ssize(_currentSystem->Steps)) {
        _currentStepIndex = 0;
        // The count goes up first, then the limit is tested. With `_loops` at 2 the second pass
        // ends it; 0 and 1 both give a single pass.
        if (++_currentLoopCount, _loops >= 0 && _currentLoopCount >= _loops) {
            _state = MoveState::Idle;
            // The late update leaves an idle part alone, so the last pose has to be written here.
            transform().setLocalPosition(_latePos);
            transform().setLocalRotation(_lateRot);
            return;
        }
    }
    // Starting from the old target makes relative steps add up: three of 0.1 from 0 end at 0.3.
    _moveOriginLocal = _moveTargetLocal;
    _moveTargetLocal = targetFrom(_moveOriginLocal);
    if (currentStep().Delay > 0)
        _delayTimer = 0;
    else
        _moveTimer = 0;
}

void MoveToggle::onLateUpdate() {
    if (!_latePosSet) {
        _latePos = transform().localPosition();
        _lateRot = transform().localRotation();
        _latePosSet = true;
    }
    // Once the part has come off what it was made on, its pose in that space means nothing: held to it, a torn-off
    // part would be pinned where those numbers lie in its new space.
    if (_state == MoveState::Idle || transform().parent() != _holder.get())
        return;
    transform().setLocalPosition(_latePos);
    transform().setLocalRotation(_lateRot);
}

void MoveToggle::ResetPosition() {
    _state = MoveState::Idle;
    _latePos = _initLocalPos;
    _lateRot = _initLocalRot;
    transform().setLocalPosition(_initLocalPos);
    transform().setLocalRotation(_initLocalRot);
    // The pose is reset even without a body; only the velocities need one.
    if (body()) {
        _rb->setVelocity(Vec3(0));
        _rb->setAngularVelocity(Vec3(0));
    }
}

float MoveToggle::GetDuration() const {
    float longest = 0;
    // The steps are compared, not added: 1 s + 2 s and 0.5 s + 1 s give 3. Without steps the
    // result is 0.
    for (const MoveSystem& system : _activeSequence)
        for (const MoveStep& step : system.Steps)
            longest = std::max(longest, step.Delay + step.Duration);
    return longest;
}

} // namespace game
