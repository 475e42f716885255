#pragma once

#include "engine/core/object.hpp"
#include "engine/math/color.hpp"

namespace engine {
class Text;
}

namespace game {

/// The driver's chance of survival in per cent. Impacts and lava lower it, and the game modes act on it.
class survivalChance final : public engine::Component {
public:
    /// With each new `curChance`, which may lie outside 0..100.
    static inline engine::StaticEvent<float> OnChangeSurvavialChance;

    engine::Ref<engine::Text> text;
    std::array<engine::Color, 3> colors; ///< For a low, a middling and a high chance.
    float dampChance = 0.2f;             ///< Seconds by which the label lags.
    bool enableOnStart = true;           ///< Off: hidden until the features panel shows it.
    float curChance = 0;                 ///< Set through `SetCurrentChance`.

    void SetCurrentChance(float val);
    void repair();

private:
    void onCreate() override;
    void onStart() override;
    void onEnable() override;
    void onUpdate() override;
    void showLabel();

    float chanceF = 0; ///< What the label shows, before rounding.
    float refChance = 0;
    int chance = -1;
};

} // namespace game
