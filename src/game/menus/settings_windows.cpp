/*
 * Ties sliders and a toggle to stored values: the player's damage to the save record, the bots'
 * damage to SessionDataManager, and the bots' retreat values to statics. The stored values are
 * shown silently, so that filling a widget does not write back; a slider's move stores the new
 * value and redraws its label.
 */
#include "game/menus/settings_windows.hpp"

#include "engine/core/object.hpp"
#include "engine/text/format.hpp"
#include "engine/ui/controls/slider.hpp"
#include "engine/ui/controls/toggle.hpp"
#include "engine/ui/text/text.hpp"
#include "game/state/game_context.hpp"
#include "game/state/session_data_manager.hpp"
#include "game/vehicles/bots/bot_ai_settings_context.hpp"

namespace game {

using namespace engine;

namespace {

// Looked up on each call, so a write goes to the progress that GameContext holds at that moment.
CarDamageSettingsData& damageSettings() {
    return GameContext::Instance->PlayerProgress().CarDamageSettingsData;
}

void setText(const Ref<Text>& text, const std::string& value) {
    if (text)
        text->setText(value);
}

/// A slider that edits a static value and redraws its label.
void bindRetreat(Slider& slider, const Ref<Text>& label, float& value, const char* format) {
    slider.setValueSilently(value);
    setText(label, formatText(format, value));
    // The value is captured by reference and must outlive the slider, which holds for the statics
    // passed in; label and format are copied.
    slider.changed.add([&value, label, format](float now) {
        value = now;
        setText(label, formatText(format, now));
    });
}

} // namespace

void CarDamageSettingsWindow::onStart() {
    const CarDamageSettingsData& data = damageSettings();
    // The range comes before the value, so that the value is not held to an older range.
    _carDamageSlider->setRange(0, 1);
    _carDamageSlider->setWholeNumbers(false);
    _carDamageSlider->setValueSilently(data.DamageMultiplier);
    _wheelsDamageToggle->setOnSilently(data.CanPullWheels);
    showMultiplier(data.DamageMultiplier);
    _carDamageSlider->changed.add(this, &CarDamageSettingsWindow::DamageMultiplierChanged);
    _wheelsDamageToggle->changed.add(this, &CarDamageSettingsWindow::DamageWheelsChanged);
}

void CarDamageSettingsWindow::DamageMultiplierChanged(float value) {
    damageSettings().DamageMultiplier = value;
    showMultiplier(value);
}

void CarDamageSettingsWindow::DamageWheelsChanged(bool value) {
    damageSettings().CanPullWheels = value;
}

void CarDamageSettingsWindow::showMultiplier(float value) {
    setText(_carDamageText, formatText("Damage Multiplier: {0:F2}", value));
}

// Enabling again reads the stored value afresh, or takes _defaultValue if there is none.
void DamageSettigs::onEnable() {
    _slider->changed.add(this, &DamageSettigs::ChangeValue);
    _slider->setRange(0, 1);
    _slider->setWholeNumbers(false);
    const float value = SessionDataManager::GetFloat(DeformationStrength, _defaultValue);
    _slider->setValueSilently(value);
    show(value);
}

void DamageSettigs::onDisable() {
    // Pairs with the add in onEnable(); without it each reopening would add another listener.
    _slider->changed.remove(this, &DamageSettigs::ChangeValue);
}

void DamageSettigs::ChangeValue(float value) {
    SessionDataManager::SetFloat(DeformationStrength, value);
    show(value);
}

void DamageSettigs::show(float value) {
    setText(_carDamageText, formatText("{0} {1:F2}", NameText, value));
}

void BotsAISettingsWindow::onCreate() {
    bindRetreat(*_retreadDistanceSlider, _retreadDistanceText, BotAISettingsContext::RetreatDistanceToTarget,
                "Retreat Distance: {0:F2}");
    bindRetreat(*_cooldownForRetreatSlider, _cooldownForRetreatText, BotAISettingsContext::CooldownForRetreat,
                "Cooldown for Retreat: {0:F2}");
    bindRetreat(*_retreatDurationSlider, _retreatDurationText, BotAISettingsContext::RetreatDuration,
                "Retreat Duration: {0:F2}");
}

} // namespace game
