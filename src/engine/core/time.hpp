#pragma once

#include <cstdint>

namespace engine {

namespace detail {
struct Clocks {
    double game = 0;
    double unscaled = 0;
    double real = 0;
    double physics = 0;
    float delta = 0;
    float unscaledDelta = 1 / 60.f;
    float scale = 1;
    float stepLength = 0.02f;
    float runningStep = 0; ///< The length of the physics step under way; 0 outside one.
    std::int64_t frame = 0;
};
} // namespace detail

/// The engine's clocks, in seconds since it started. None of them moves within a frame or a physics step.
class Time {
public:
    static constexpr float maxFrameTime = 0.1f; ///< A longer frame slows the game down; only real time counts it all.

    /// Game time; inside a physics step, that step's time.
    static double now() { return inPhysicsStep() ? clocks.physics : clocks.game; }
    static double unscaled() { return clocks.unscaled; }
    static double real() { return clocks.real; }
    /// The time of the latest physics step: less than one step behind game time.
    static double physics() { return clocks.physics; }

    /// Game time since the last frame; inside a physics step, the step's length.
    static float delta() { return inPhysicsStep() ? clocks.runningStep : clocks.delta; }
    /// Never 0.
    static float unscaledDelta() { return clocks.unscaledDelta; }
    static std::int64_t frameCount() { return clocks.frame; }
    static bool inPhysicsStep() { return clocks.runningStep > 0; }

    /// Game seconds per unscaled second, from the next frame on. At 0 physics stops and updates go on.
    static float scale() { return clocks.scale; }
    static void setScale(float scale);

    /// The length of the next physics step; meant to be 0.002 to 0.02 s.
    static float stepLength() { return clocks.stepLength; }
    static void setStepLength(float seconds);

private:
    friend class Runtime;

    static void beginFrame(float realSeconds);
    /// Enters the next physics step, if the frame has time for one.
    static bool beginStep();
    static void endStep() { clocks.runningStep = 0; }

    static inline detail::Clocks clocks;
};

/// What two times may differ by, through rounding, and still count as the same moment.
inline constexpr double timeTolerance = 1e-6;

} // namespace engine
