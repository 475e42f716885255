#pragma once

#include "game/state/save/ad_records.hpp"
#include "game/state/save/car_records.hpp"
#include "game/state/save/progress_records.hpp"
#include "game/state/save/settings_records.hpp"
#include "game/state/save/time_limited_events_data.hpp"
#include "game/state/save/tuning_tables.hpp"

namespace game {

/// The save record: all that outlives a run. Change it in place; it is stored at the next save.
///
/// The names of its fields, and of its records' fields, are the keys of the stored text and cannot be changed. A new
/// field needs a line in record_fields.hpp.
struct PlayerProgress {
    int Version = 0; ///< Of the format; only stored.
    RaceProgressDataHolder RaceProgressData;
    game::InterstitialTimerData InterstitialTimerData;
    game::CarDamageSettingsData CarDamageSettingsData;
    game::SettingsData SettingsData;
    SlotsConfigData SlotsConfig;
    std::deque<game::CarCustomizationHolder> CarCustomizationHolder;
    std::vector<int> UnlockedCars; ///< The ids won by ads, events and the seven-day reward; never by a level.
    game::ScenarioRacesSettingsData ScenarioRacesSettingsData;
    std::vector<ScenarioCutsceneShowedData> ScenarioCutsceneShowedDatas;
    game::ArenaRecord ArenaRecord;
    game::ArenaSettingsData ArenaSettingsData;
    game::StraightScenarioSettingsData StraightScenarioSettingsData;
    game::BotSettingsData BotSettingsData;
    game::MultipleBotSettingsData MultipleBotSettingsData;
    game::MultipleBotsFinishDistance MultipleBotsFinishDistance;
    game::ScreenResolutionVariantData ScreenResolutionVariantData;
    game::InterstitialTriggersData InterstitialTriggersData;
    game::AdsBundleSave AdsBundleSave;
    game::AdsBundleData AdsBundleData;
    game::RateUsProgressData RateUsProgressData;
    std::string RotationStartUtcString; ///< The instant that the events rotate from; empty until they do.
    game::TimeLimitedEventsData TimeLimitedEventsData;
    game::FirstSessionEventsData FirstSessionEventsData;
    game::SessionsCounter SessionsCounter;
    game::FastStartEvironmentData FastStartEvironmentData;
    game::CarSpawnSettingsData CarSpawnSettingsData;
    game::CarRewardUnlockDataHolder CarRewardUnlockDataHolder;
    game::CarUnlockProgressDataHolder CarUnlockProgressDataHolder;
    game::CarAdCooldownDataHolder CarAdCooldownDataHolder;
    game::SevenDaysRewardSettingsData SevenDaysRewardSettingsData;
    game::SevenDaysRewardProgressData SevenDaysRewardProgressData;
    game::LevelProgressSettingsData LevelProgressSettingsData;
    int TotalFinishPoints = 0; ///< What the player's level comes from; it only grows.
    int SelectedCar = 0;       ///< The id of the car chosen in the garage.
};

} // namespace game
