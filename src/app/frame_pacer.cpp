/*
 * Works out when the next frame is due under a frame rate limit, and how many seconds passed
 * between frame starts.
 */
#include "app/frame_pacer.hpp"

#include <algorithm>
#include <utility>

namespace app {

FramePacer::Clock::time_point FramePacer::nextFrameDue(Clock::time_point now, int framesPerSecond) {
    constexpr Clock::duration second = std::chrono::seconds(1);
    // At 50 frames a second, due times lie 20 ms apart. A late frame is due now, so lost time is
    // not caught up; a rate of 0 or less means no limit.
    due_ = framesPerSecond > 0 ? std::max(due_ + second / framesPerSecond, now) : now;
    return due_;
}

float FramePacer::beginFrame(Clock::time_point now) {
    return std::chrono::duration<float>(now - std::exchange(lastFrame_, now)).count();
}

} // namespace app
