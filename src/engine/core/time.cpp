/*
 * Moves the engine's clocks on once a frame, then grants physics steps until they have caught up
 * with game time. Each step granted by `beginStep` needs an `endStep`, or `Time::delta()` goes on
 * giving the step's length.
 */
#include "engine/core/time.hpp"

#include "engine/core/log.hpp"

namespace engine {

void Time::setScale(float scale) {
    // NaN fails both comparisons, so it is refused too.
    if (scale >= 0 && scale <= 100)
        clocks.scale = scale;
    else
        Log::error("The time scale must be 0 to 100, not {}", scale);
}

void Time::setStepLength(float seconds) {
    if (seconds >= 1e-4f && seconds <= 1)
        clocks.stepLength = seconds;
    else
        Log::error("The physics step must be 0.0001 to 1 s, not {}", seconds);
}

void Time::beginFrame(float realSeconds) {
    realSeconds = std::max(1e-5f, realSeconds);
    clocks.unscaledDelta = std::min(realSeconds, maxFrameTime);
    clocks.delta = clocks.unscaledDelta * clocks.scale;
    clocks.real += realSeconds;
    clocks.unscaled += clocks.unscaledDelta;
    clocks.game += clocks.delta;
    ++clocks.frame;
}

bool Time::beginStep() {
    // With steps of 0.02 and game time going from 0 to 0.05, physics reaches 0.02 and 0.04; 0.06
    // would be too far, so 0.01 s is left for later.
    if (clocks.delta == 0 || clocks.physics + clocks.stepLength > clocks.game + timeTolerance)
        return false;
    clocks.runningStep = clocks.stepLength;
    clocks.physics += clocks.stepLength;
    return true;
}

} // namespace engine
