#pragma once

#include "engine/core/component.hpp"

namespace game {

class QVL_Camera;

/// A zone that widens the chase camera's view while the car passes through it, and then narrows it again.
class CameraFOVChanger : public engine::Component {
public:
    enum class FOVChangeMode { Timer, StayInCollider };
    enum class FOVState { Idle, TransitionToTarget, WaitingAtTarget, TransitionToOriginal };

    float _minTargetFOV = 120; ///< Degrees.
    float _maxTargetFOV = 150;
    float _duration = 5;        ///< Seconds at the wide view, in the timer mode.
    float _transitionSpeed = 2; ///< Of each easing, a second; also the seconds after the last sign of the car inside.
    FOVChangeMode _mode = FOVChangeMode::Timer;
    engine::Ref<QVL_Camera> _qvlCamera; ///< Found on the first frame if not set.

    FOVState state() const { return _currentState; }

private:
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;

    void ease(float from, float to, float fromMax, float toMax);
    void leave();
    void onCameraButton();

    FOVState _currentState = FOVState::Idle;
    float _timer = 0;
    float _transitionTimer = 0;
    float _stayCheckTimer = 0;
    float _originalMinFOV = 0;
    float _originalMaxFOV = 0;
};

} // namespace game
