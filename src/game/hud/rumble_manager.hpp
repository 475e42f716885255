#pragma once

#include "engine/core/component.hpp"

namespace game {

/// Keeps the strength of the scene's gamepad rumble. It drives no motor.
class rumbleManager : public engine::Component {
public:
    static inline engine::Ref<rumbleManager> instance;

    float hiSound = 0;            ///< The present strength, 0..1.
    engine::RoutineHandle stoper; ///< Ends the latest pulse.

    /// `duration` is in game seconds. Of several pulses, the first to end ends them all.
    void pulse(float low, float high, float duration);

private:
    void onCreate() override { instance = this; }
    engine::Routine stopAfter(float duration);
};

} // namespace game
