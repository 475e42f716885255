#pragma once

#include <chrono>

namespace app {

/// Says when each frame is due. The caller brings the time and does the waiting.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(Clock::time_point now) : due_(now), lastFrame_(now) {}

    /// Frames keep to a fixed beat, so that oversleeping does not lower the rate; but time lost to a slow frame is not
    /// made up for with a burst of quick ones. A rate of 0 or less means at once.
    Clock::time_point nextFrameDue(Clock::time_point now, int framesPerSecond);
    /// Returns the seconds since the last frame began.
    float beginFrame(Clock::time_point now);

private:
    Clock::time_point due_;
    Clock::time_point lastFrame_;
};

} // namespace app
