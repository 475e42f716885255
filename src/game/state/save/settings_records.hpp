#pragma once

#include "game/state/save/optional_serializable_value.hpp"

namespace game {

/// What the player sets on the settings screen.
struct SettingsData {
    float customRenderDist = 1;                       ///< The custom preset's view distance, as its slider's value.
    float customShadowsDist = 0.2f;                   ///< The custom preset's shadow distance, likewise.
    float interfaceScale = 1;                         ///< A factor on the size of the driving controls.
    float globalVolume = 1;                           ///< 0..1.
    OptionalSerializableValue<int> EPM = 1;           ///< 1 lets the physics step lengthen when the car is slow.
    OptionalSerializableValue<int> customPreset;      ///< Set once the player has made a graphics preset.
    OptionalSerializableValue<int> graphicPreset = 1; ///< The chosen graphics preset.
    int customAnisotropic = 0;                        ///< The custom preset's choice of texture filtering.
    int customAliasing = 0;                           ///< The custom preset's choice of edge smoothing.
    int controlsType = 0;                             ///< The chosen way of steering.
    int cutomShadowsType = 0;                         ///< The custom preset's choice of shadows.
    int fps = 60;                                     ///< Only stored.
    int resolutionVariant = 2;                        ///< Only stored.
    float shakingValue = 1;                           ///< A factor on camera shake.
};

/// Lasts one run: every start puts the defaults back.
struct CarDamageSettingsData {
    float DamageMultiplier = 1; ///< A factor on how far the body gives.
    bool CanPullWheels = true;  ///< Wheels may come off.
};

// Switches that no screen offers: they change only with the stored text.

struct ScenarioRacesSettingsData {
    enum class ScenarioVariantEnum { A, B, C, D, E, F, G };

    ScenarioVariantEnum ScenarioVariant = ScenarioVariantEnum::G; ///< `G` plays a marker's alternative scenario.
};

struct ArenaSettingsData {
    bool Active = false; ///< The main menu shows the way into the arena.
};

struct FastStartEvironmentData {
    bool IsFastStartEnabled = false; ///< A map's button starts it without asking for a spawn point.
};

struct CarSpawnSettingsData {
    bool UnifiedSpawnEnabled = false; ///< Runs that are started from the menu all take `DefaultCar`.
    int DefaultCar = 24;              ///< A car id.
};

struct SevenDaysRewardSettingsData {
    bool Enabled = false;
};

/// How coarsely a device that is short of memory draws.
struct ScreenResolutionVariantData {
    int ResolutionVariant = 1;  ///< 0 for the full resolution, 1 for three quarters, 2 for half.
    int RequireDeviceMb = 5000; ///< Megabytes from which a device keeps its full resolution.
};

} // namespace game
