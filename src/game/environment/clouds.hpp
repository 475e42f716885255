#pragma once

#include "engine/core/component.hpp"

namespace game {

/// The weather of a scene.
class clouds final : public engine::Component {
public:
    static inline engine::Ref<clouds> instance;

    static inline engine::Event<> OnChangeWeather;
    static inline engine::Event<> OnChangeCarWet;

    float wet = 0;           ///< How hard it rains, 0..1.
    float currentCarWet = 0; ///< How much of that reaches the car.

    /// Also brings the car's wetness up to date.
    float GetWet() { return currentCarWet = wet; }
    float GetCarWet() const { return currentCarWet; }

private:
    void onCreate() override { instance = this; }
};

} // namespace game
