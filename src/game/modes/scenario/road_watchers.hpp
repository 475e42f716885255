#pragma once

#include "engine/animation/tween.hpp"
#include "engine/core/component.hpp"

namespace game {

class HighSpeedIndicatorView;
class QVL_CarControllerV3;
class ReverseMovementDetectorView;
class TimerPlaytime;

/// Warns the player who drives back towards the start, and respawns the car if that goes on too long.
class ReverseMovementDetector : public engine::Component {
public:
    static constexpr float movingSpeed = 0.15f; ///< m/s; slower is standing still.
    static constexpr float watchedSpeed = 0.1f; ///< m/s; slower, and the warning is left as it is, its countdown held.

    engine::Ref<engine::Object> _start;
    engine::Ref<TimerPlaytime> _timerPlaytime;     ///< The time the player may drive the wrong way.
    engine::Ref<TimerPlaytime> _timerInitCouldown; ///< The grace before watching begins.
    engine::Ref<ReverseMovementDetectorView> _view;
    bool _active = false;
    engine::Ref<QVL_CarControllerV3> _car;

    /// Stops watching, hides the warning and begins the grace again; a countdown that is running stops too.
    void Reload();
    /// True while the car moves towards the start.
    bool IsMovingAwayFromStart() const;

private:
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onUpdate() override;
    void onCarChanged(QVL_CarControllerV3& car);
    void onGraceOver() { _active = true; }
    void onWrongWayTooLong();
    void onCrossFinish() { _active = false; }

    engine::Tween pulse;
};

/// Times how long the car stays above a high speed.
class HighSpeedIndicator : public engine::Component {
public:
    engine::Ref<TimerPlaytime> _timer;
    float _highSpeed = 180; ///< km/h.
    engine::Ref<HighSpeedIndicatorView> _highSpeedIndicatorView;
    engine::Ref<QVL_CarControllerV3> _car;

private:
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onUpdate() override;
    void onCarChanged(QVL_CarControllerV3& car);
};

/// Sends the car off at speed at the start and after every respawn.
class HotStart : public engine::Component {
public:
    engine::Ref<QVL_CarControllerV3> _car;
    float _startForce = 1000; ///< m/s along the world's forward; a scene sets a sensible one.

private:
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onCarChanged(QVL_CarControllerV3& car);
    void launch();
    engine::Routine launchAtEndOfFrame();
};

/// The highest speed reached while a speed check runs.
class MaxSpeedDetector : public engine::Component {
public:
    engine::Ref<QVL_CarControllerV3> _car;
    bool _enableSpeedCheck = false;
    float _maxSpeed = 0; ///< km/h; never reset.

    float MaxSpeed() const { return _maxSpeed; }
    void Initialize(QVL_CarControllerV3& car);

private:
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void onCheckSpeed(bool enable) { _enableSpeedCheck = enable; }
    void onCarChanged(QVL_CarControllerV3& car);
    void onCarLoaded(QVL_CarControllerV3& car);
};

} // namespace game
