#pragma once

#include "engine/core/component.hpp"

#include <array>

namespace engine {
class Slider;
}

namespace game {

/// A gameplay scene's slow motion and stopped time.
class forceTime : public engine::Component {
public:
    static inline engine::Ref<forceTime> instance;

    engine::Ref<engine::Slider> currentrSlider;           ///< The HUD's choice of how slow, 0..1.
    std::array<engine::Ref<engine::Object>, 2> onoffText; ///< Shown while time is stopped, and after it restarts.
    float tim = 0;                                        ///< The time scale of slow motion.
    bool force = false;                                   ///< Slow motion is on.
    bool stopedTime = false;                              ///< Time is stopped.
    float timeOnStoped = 0;                               ///< The time scale when it was.

    /// Turns slow motion on or off.
    void onTime();
    /// Stops time, or starts it again.
    void stopTime();
    void calculateSlowTime();

private:
    void onCreate() override { instance = this; }
    void onUpdate() override;
};

} // namespace game
