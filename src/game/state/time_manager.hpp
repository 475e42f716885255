#pragma once

#include "engine/core/runtime_scoped.hpp"

namespace game {

/// The gate through which gameplay sets the time scale.
class TimeManager {
public:
    static constexpr float CAR_IN_MISSION_TRIGGER_TIME_SCALE = 0.6f;

    /// A factor that slow motion multiplies in; a replay changes it.
    static inline engine::PerRun<float> GlobalTimeScale{1};

    /// Ignored, not put off, while the pause is held.
    static void SetTimeScale(float timeScale);
    static float GetTimeScale();

    /// Stops time until `ReleasePause`.
    static void HoldPause();
    /// Does nothing unless the pause is held.
    static void ReleasePause(float timeScale);

private:
    static inline engine::PerRun<bool> _pauseLocked{false};
};

} // namespace game
