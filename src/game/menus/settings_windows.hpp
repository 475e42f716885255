#pragma once

#include "engine/core/component.hpp"

namespace engine {
class Slider;
class Text;
class Toggle;
} // namespace engine

namespace game {

/// How hard the player's car dents, and whether its wheels come off. Kept in the save record for the run.
class CarDamageSettingsWindow : public engine::Component {
public:
    engine::Ref<engine::Slider> _carDamageSlider;
    engine::Ref<engine::Text> _carDamageText;
    engine::Ref<engine::Toggle> _wheelsDamageToggle;

    void DamageMultiplierChanged(float value);
    void DamageWheelsChanged(bool value);

private:
    void onStart() override;
    void showMultiplier(float value);
};

/// A factor on the bots' damage, kept for the process.
class DamageSettigs : public engine::Component {
public:
    static constexpr const char* DeformationStrength = "DeformationStrength";
    static constexpr const char* NameText = "Bot Damage Multiplier: ";
    static constexpr float _defaultValue = 0.2f;

    engine::Ref<engine::Slider> _slider;
    engine::Ref<engine::Text> _carDamageText;

    void ChangeValue(float value);

private:
    void onEnable() override;
    void onDisable() override;
    void show(float value);
};

/// When the arena's bots back off, and for how long. A change reaches bots made afterwards.
class BotsAISettingsWindow : public engine::Component {
public:
    engine::Ref<engine::Slider> _retreadDistanceSlider, _cooldownForRetreatSlider, _retreatDurationSlider;
    engine::Ref<engine::Text> _retreadDistanceText, _cooldownForRetreatText, _retreatDurationText;

private:
    void onCreate() override;
};

} // namespace game
