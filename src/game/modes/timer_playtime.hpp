#pragma once

#include "engine/core/object.hpp"

namespace game {

/// A countdown or stopwatch on game time, which a pause halts. Its up event comes in the frame after the elapsed time
/// has passed the target; a timer stopped before that raises nothing.
class TimerPlaytime : public engine::Component {
public:
    engine::Event<> OnTimerStart;
    engine::Event<> OnTimerUp;

    float _timeSec = 60; ///< Target seconds; below 0 it counts up for ever.

    float TargetTime() const { return _timeSec; }
    float CurrentTime() const { return _timer; }
    /// Seconds left to the target.
    float CurrentTimeRevert() const { return _timeSec - _timer; }
    bool Active() const { return _active; }
    bool Pause() const { return _pause; }

    /// A new run from 0.
    void StartTimer();
    void StartTimer(float time);
    void StopTimer();
    /// Back to 0, running on.
    void ResetTimer() { _timer = 0; }
    void PauseTimer() { _pause = true; }
    void UnpauseTimer() { _pause = false; }
    /// A negative amount is ignored.
    void AddTime(float sec);

private:
    void onUpdate() override;

    float _timer = 0;
    bool _active = false;
    bool _pause = false;
};

} // namespace game
