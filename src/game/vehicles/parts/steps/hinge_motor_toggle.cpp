/*
 * A press runs the hinge's motor through a routine, and a further press pauses it. The routine
 * looks at the shared state in each frame, so a change of state ends its wait. A quick press of
 * another system cancels that routine and starts a second one, which drives the hinge back to its
 * first angle with presses locked. The hinge can vanish while a routine waits, so both routines
 * test it again after waiting.
 */
#include "game/vehicles/parts/steps/hinge_motor_toggle.hpp"

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/joint.hpp"
#include "game/vehicles/parts/door_joint.hpp"

namespace game {

using namespace engine;

void HingeMotorToggle::onStart() {
    _dj = object().get<doorJoint>();
    if (_dj && _dj->hinge) {
        _hinge = _dj->hinge;
        // Both the travel limit and the way back are measured from this angle.
        _startAngle = _hinge->angle();
    }
}

void HingeMotorToggle::onDisable() {
    stopAllRoutines();
    stopMotor();
}

void HingeMotorToggle::PlaySystem(int systemIndex) {
    // A part whose hinge broke has a new one once it is repaired; without it the part would never move again.
    if (!_hinge && _dj)
        _hinge = _dj->hinge;
    if (_buttonsLocked || !_hinge || systemIndex < 0 || systemIndex >= GetSystemCount() ||
        _activeSequence[systemIndex].Steps.empty() || _state == MotorState::Resetting)
        return;
    const ToggleSystem& system = _activeSequence[systemIndex];
    // System 0 pressed at 5.00 s and system 1 at 5.10 s are 0.10 s apart, so the part goes back.
    // The same index twice merely starts and pauses.
    if (Time::now() - _lastPressTime < doublePress && systemIndex != _lastSystemIndex) {
        startReset();
        return;
    }
    _lastPressTime = Time::now();
    _lastSystemIndex = systemIndex;
    if (_state == MotorState::Moving)
        Pause();
    else
        startMoving(system, system.Steps.front().Direction);
}

void HingeMotorToggle::Pause() {
    if (_state != MotorState::Moving)
        return;
    _state = MotorState::Paused;
    stopMotor();
}

void HingeMotorToggle::runMotor(float force, float speed) {
    _hinge->motor = {.speed = speed, .maxTorque = force};
    _hinge->useMotor = true;
}

void HingeMotorToggle::stopMotor() {
    if (_hinge)
        _hinge->useMotor = _hinge->useSpring = false;
}

void HingeMotorToggle::startMoving(const ToggleSystem& system, float direction) {
    _currentDirection = direction;
    _state = MotorState::Moving;
    _activeCoroutine.stop();
    _activeCoroutine = startRoutine(drive(system));
}

// The system is taken by value because the routine outlives the call that started it, and a
// reference could dangle if the list changed meanwhile.
Routine HingeMotorToggle::drive(ToggleSystem system) {
    for (const ToggleStep& step : system.Steps) {
        if (step.Delay > 0)
            co_await seconds(step.Delay);
        if (!_hinge)
            co_return;
        runMotor(step.MotorForce, _currentDirection * step.MotorSpeed);
        while (_state == MotorState::Moving) {
            if (!_hinge)
                co_return;
            // The limit holds in both directions: from a start at 10 degrees the motor stops above
            // 180 or below -160.
            if (std::abs(_hinge->angle() - _startAngle) > travelLimit) {
                stopMotor();
                co_return;
            }
            co_await nextFrame();
        }
    }
}

void HingeMotorToggle::startReset() {
    // The old routine must end first, or it could set the motor again while goBack drives it.
    _activeCoroutine.stop();
    _state = MotorState::Resetting;
    _buttonsLocked = true;
    stopMotor();
    _activeCoroutine = startRoutine(goBack());
}

Routine HingeMotorToggle::goBack() {
    const float target = _startAngle;
    // The sign leads towards the start: with the start at 0 and the hinge at 40, the speed is
    // -100.
    runMotor(_resetForce, target > _hinge->angle() ? _resetSpeed : -_resetSpeed);
    const double start = Time::now();
    // The time-out ends the wait for a part that is blocked and cannot arrive.
    while (_hinge && std::abs(_hinge->angle() - target) > arrival && Time::now() - start < resetTimeOut)
        co_await nextFrame();
    stopMotor();
    _state = MotorState::Idle;
    _buttonsLocked = false;
}

} // namespace game
