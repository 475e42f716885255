#pragma once

#include "engine/core/component.hpp"

namespace game {

/// A countdown or stopwatch in game time, so that a pause stops it too.
class TimerPlaytime : public engine::Component {
public:
    engine::Event<> OnTimerStart;
    engine::Event<> OnTimerUp; ///< The frame after the elapsed time has passed the target.

    float _timeSec = 60; ///< The target in seconds; a negative one counts up without end.

    float TargetTime() const { return _timeSec; }
    float CurrentTime() const { return _timer; }
    float CurrentTimeRevert() const { return _timeSec - _timer; } ///< Seconds left.
    bool Active() const { return _active; }
    bool Pause() const { return _pause; }

    /// Begins a new run from 0.
    void StartTimer();
    void StartTimer(float time);
    /// Raises `OnTimerUp` only if the elapsed time is past the target.
    void StopTimer();
    void ResetTimer() { _timer = 0; }
    void PauseTimer() { _pause = true; }
    void UnpauseTimer() { _pause = false; }
    /// Ignores a negative amount.
    void AddTime(float sec);

private:
    void onUpdate() override;

    float _timer = 0;
    bool _active = false;
    bool _pause = false;
};

} // namespace game
