/*
 * The part is turned by the hinge's limits alone: each physics step sets them closely around the
 * angle that the curve gives, and the solver brings the part there. Steps count in the part's
 * Euler angle while limits count in the hinge's own, so an offset taken at the start of play
 * converts between them. Playing takes the hinge over from the door, and release gives it back.
 */
#include "game/vehicles/parts/steps/rotate_toggle.hpp"

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/vehicles/parts/door_joint.hpp"

namespace game {

using namespace engine;

void RotateToggle::refresh() {
    _hinge = object().get<HingeJoint>();
    _doorJoint = object().get<doorJoint>();
    _rb = object().get<Rigidbody>();
    if (!_hinge)
        return;
    const Vec3 axis = glm::abs(_hinge->axis());
    // The sign is dropped, so an axis of (0, -1, 0) still gives 1, for y. On a tie the earlier
    // axis wins.
    _hingeAxisIndex = axis.x >= axis.y && axis.x >= axis.z ? 0 : axis.y >= axis.z ? 1 : 2;
}

float RotateToggle::angleReading() const {
    if (!_hinge)
        return 0;
    const float angle = transform().localEuler()[_hingeAxisIndex];
    // 350 reads as -10, while 180 stays as it is.
    return angle > 180 ? angle - 360 : angle;
}

void RotateToggle::takeHinge() {
    if (_doorJoint)
        _doorJoint->disableTransformControl = true;
    // A motor or spring left on would push against the window.
    _hinge->useMotor = _hinge->useSpring = false;
    _hinge->useLimits = true;
}

void RotateToggle::release() {
    if (_doorJoint)
        _doorJoint->disableTransformControl = false;
    if (_hinge)
        _hinge->useMotor = _hinge->useSpring = false;
    _state = State::Idle;
}

void RotateToggle::lockAt(float angle) {
    _hinge->limits = {angle - window, angle + window};
}

float RotateToggle::targetFrom(float origin) const {
    const RotateStep& step = currentStep();
    return step.IsRelative ? origin + step.TargetAngle : step.TargetAngle;
}

void RotateToggle::PlaySystem(int systemIndex) {
    // A repaired part may have a new hinge, so the references are renewed at each press.
    refresh();
    if (!_hinge || !_rb || systemIndex < 0 || systemIndex >= GetSystemCount() ||
        _activeSequence[systemIndex].Steps.empty())
        return;
    switch (_state) {
    case State::Paused:
        _state = State::Playing;
        return;
    case State::Playing:
        _state = State::Paused;
        return;
    case State::Idle:
        break;
    }
    takeHinge();
    _currentSystem = _activeSequence[systemIndex];
    _currentStepIndex = 0;
    // If the part reads 25 degrees while the hinge says 5, the offset is 20, and a target of 60
    // becomes 40 for the hinge.
    _hingeOffset = angleReading() - _hinge->angle();
    _originAngle = angleReading();
    _elapsedTime = 0;
    _targetAngle = targetFrom(_originAngle);
    _state = State::Playing;
}

void RotateToggle::Pause() {
    if (_state == State::Playing)
        _state = State::Paused;
}

void RotateToggle::onPhysicsStep() {
    if (_state != State::Playing || !_hinge || !_currentSystem)
        return;
    const RotateStep& step = currentStep();
    _elapsedTime += Time::delta();
    // The delay runs on the same timer: with a delay of 1 s and a duration of 2 s, 2 s elapsed
    // gives t = 0.5.
    const float moving = std::max(0.f, _elapsedTime - step.Delay);
    const float t = step.Duration > 0 ? std::clamp(moving / step.Duration, 0.f, 1.f) : 1;
    lockAt(_originAngle + (_targetAngle - _originAngle) * step.Curve.evaluate(t) - _hingeOffset);
    followConnectedBody();
    if (t < 1)
        return;

    const float reached = _targetAngle - _hingeOffset;
    // This replaces the narrower window set above, until the next playing step narrows it again.
    _hinge->limits = {reached - endWindow, reached + endWindow};
    // After the last step comes the first. A lone relative step of 90 therefore goes from 0 to 90,
    // then on to 180.
    _currentStepIndex = (_currentStepIndex + 1) % static_cast<int>(_currentSystem->Steps.size());
    _originAngle = _targetAngle;
    _targetAngle = targetFrom(_originAngle);
    _elapsedTime = 0;
}

void RotateToggle::followConnectedBody() {
    if (!_rb)
        return;
    if (const Rigidbody* carrier = _hinge ? _hinge->connectedBody() : nullptr) {
        _rb->setVelocity(carrier->velocityAt(_rb->worldCenterOfMass()));
        _rb->setAngularVelocity(carrier->angularVelocity());
    } else {
        _rb->setVelocity(Vec3(0));
        _rb->setAngularVelocity(Vec3(0));
    }
}

void RotateToggle::ResetRotation() {
    refresh();
    _state = State::Idle;
    if (!_hinge)
        return;
    // The limits are set before takeHinge turns them on, so that old ones do not come into force.
    lockAt(_hinge->angle());
    followConnectedBody();
    takeHinge();
    _pendingResetFrames = settlingFrames;
}

void RotateToggle::onUpdate() {
    // The count stands still at 0; from 5, the fifth update gets past this line and locks once. If
    // a system has started meanwhile, the lock is left out so as not to disturb it.
    if (_pendingResetFrames <= 0 || --_pendingResetFrames > 0)
        return;
    if (_hinge && _state == State::Idle)
        lockAt(_hinge->angle());
}

} // namespace game
