#pragma once

#include "engine/core/component.hpp"

namespace game {

/// The weather of a scene: how hard it rains, and how much of that reaches the player's car.
class clouds final : public engine::Component {
public:
    static inline engine::Ref<clouds> instance;

    static inline engine::Event<> OnChangeWeather;
    static inline engine::Event<> OnChangeCarWet;

    static inline float wet = 0; ///< How hard it rains, 0..1; a weather that is enabled starts dry.

    bool inTunnel = false;        ///< The car is under a roof, where the rain does not reach it.
    bool smoothWetChange = false; ///< The car's wetness is fading on its own, in or out of a tunnel.
    float currentCarWet = 0;      ///< How wet the car is, 0..1.

    /// Also brings the car's wetness up to date, unless it is fading.
    static float GetWet() {
        if (instance && !instance->smoothWetChange)
            instance->currentCarWet = instance->inTunnel ? 0 : wet;
        return wet;
    }
    /// 0 in a scene without weather.
    static float GetCarWet() { return instance ? instance->currentCarWet : 0; }
    static void SetWet(float value) { wet = value; }

private:
    void onCreate() override { instance = this; }
    void onEnable() override { wet = 0; }
};

} // namespace game
