/*
 * Adds each frame's time to the running count until the target is reached, then ends the run
 * through StopTimer.
 */
#include "game/modes/scenario/timer_playtime.hpp"

#include "engine/core/time.hpp"

namespace game {

void TimerPlaytime::StartTimer() {
    _timer = 0;
    _active = true;
    _pause = false;
    OnTimerStart.raise();
}

void TimerPlaytime::StartTimer(float time) {
    // The target is set before the start, so listeners to OnTimerStart already read the new one.
    _timeSec = time;
    StartTimer();
}

void TimerPlaytime::StopTimer() {
    _active = false;
    if (_timer > _timeSec) {
        _timer = 0;
        OnTimerUp.raise();
    }
}

void TimerPlaytime::AddTime(float sec) {
    if (sec >= 0)
        _timeSec += sec;
}

void TimerPlaytime::onUpdate() {
    if (!_active || _pause)
        return;
    if (_timeSec < 0 || _timer < _timeSec)
        _timer += engine::Time::delta();
    else
        StopTimer();
}

} // namespace game
