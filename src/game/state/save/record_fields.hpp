/*
 * Ties the saved structs to the JSON keys under which their members are stored. The writer and the
 * reader in record_json.cpp both walk these lists and go into a nested struct through its own
 * list, so the two directions cannot disagree on a key. A member that is not listed is neither
 * written nor read, and has its default after a load. `Fields` has no general definition, so
 * storing a struct without a list fails to compile.
 */
#pragma once

#include "game/state/save/player_progress.hpp"

namespace game {

/// The stored fields of a record, in their order. `forEach(record, visit)` calls `visit(key, value)` for each of them,
/// and serves both the reader and the writer.
template <class Record>
struct Fields;

// The key is the member's name exactly as spelled in the code. Renaming a member therefore renames
// its key: a value saved under the old name is then ignored as unknown, and the member starts from
// its default.
#define FIELD(name) visit(#name, record.name)
// The fields arrive as calls separated by commas, which become one comma expression and so run
// from left to right. That fixes the order of the written keys; the reader finds members by key,
// so reordering a list does not harm existing saves. `auto&` binds to a const record for the
// writer and to a mutable one for the reader.
#define FIELDS_OF(Record, ...)                                                                                         \
    struct Fields<Record> {                                                                                            \
        static void forEach(auto& record, auto visit) { __VA_ARGS__; }                                                 \
    }
// For a plain type. The type's name is a macro argument, so it must not contain a comma outside
// parentheses.
#define RECORD(Record, ...)                                                                                            \
    template <>                                                                                                        \
    FIELDS_OF(Record, __VA_ARGS__)

// Partly specialised, so it brings its own template head in place of the empty one in `RECORD`.
// Both members are stored, which lets a value that is not set stay distinct from one that is set
// to 0.
template <class T>
FIELDS_OF(OptionalSerializableValue<T>, FIELD(_hasValue), FIELD(_value));
RECORD(engine::Color, FIELD(r), FIELD(g), FIELD(b), FIELD(a));

// `cutomShadowsType` is a stored key as it stands, and so is `RecomendedCarID` further down:
// correcting the spelling would drop the value from existing saves.
RECORD(SettingsData, FIELD(customRenderDist), FIELD(customShadowsDist), FIELD(interfaceScale), FIELD(globalVolume),
       FIELD(EPM), FIELD(customPreset), FIELD(graphicPreset), FIELD(customAnisotropic), FIELD(customAliasing),
       FIELD(controlsType), FIELD(cutomShadowsType), FIELD(fps), FIELD(resolutionVariant), FIELD(shakingValue));
// Stored like the rest, but `PlayerProgressService::Initialize` replaces what was loaded with the
// defaults.
RECORD(CarDamageSettingsData, FIELD(DamageMultiplier), FIELD(CanPullWheels));
// The enum is stored as its number, `A` as 0 and `G` as 6. A new enumerator put anywhere but at
// the end would change the meaning of numbers already saved.
RECORD(ScenarioRacesSettingsData, FIELD(ScenarioVariant));
RECORD(ArenaSettingsData, FIELD(Active));
RECORD(FastStartEvironmentData, FIELD(IsFastStartEnabled));
RECORD(CarSpawnSettingsData, FIELD(UnifiedSpawnEnabled), FIELD(DefaultCar));
RECORD(SevenDaysRewardSettingsData, FIELD(Enabled));
RECORD(ScreenResolutionVariantData, FIELD(ResolutionVariant), FIELD(RequireDeviceMb));

RECORD(SlotsConfigData, FIELD(slots), FIELD(credits), FIELD(curCarSlot));
RECORD(CarCustomizationData, FIELD(carSlot), FIELD(rimsN), FIELD(tireN), FIELD(neonRainbow), FIELD(shineOnDrift),
       FIELD(useHolo), FIELD(rimcolor), FIELD(neon), FIELD(glass), FIELD(carcolM), FIELD(carcolS), FIELD(colorPaint0),
       FIELD(colorPaint1), FIELD(colorRim), FIELD(cumberf), FIELD(cumberb), FIELD(distf), FIELD(distb),
       FIELD(secondIntensity), FIELD(secondScale), FIELD(holoval), FIELD(metal), FIELD(gloss), FIELD(shinesIntensity),
       FIELD(shinesVisible), FIELD(plate), FIELD(carpaint));
RECORD(CarCustomizationHolder, FIELD(carIndex), FIELD(CarCustomizations));
RECORD(CarRewardUnlockEntryData, FIELD(carId), FIELD(requiredAdCount));
RECORD(CarRewardUnlockDataHolder, FIELD(unlockEntries));
RECORD(CarUnlockProgressDataEntry, FIELD(CarId), FIELD(WatchedAdCount));
RECORD(CarUnlockProgressDataHolder, FIELD(UnlockEntries));
RECORD(CarAdCooldownDataEntry, FIELD(CarId), FIELD(DeadlineString));
RECORD(CarAdCooldownDataHolder, FIELD(Entries));

RECORD(RaceProgressData, FIELD(RaceName), FIELD(Progress));
RECORD(RaceProgressDataHolder, FIELD(raceProgressDatas));
RECORD(ScenarioCutsceneShowedData, FIELD(Level_number), FIELD(Level_name));
RECORD(ArenaRecord, FIELD(MaxDestroyedInGeneral), FIELD(MaxDestroyedInDeathMatch), FIELD(MaxDamageInDeathMatch),
       FIELD(MaxDestroyedInTimeMatch), FIELD(MaxDamageInTimeMatch));
RECORD(RateUsProgressData, FIELD(ShowsCounter), FIELD(IsRateSubmitted), FIELD(LevelStartTriggerCount),
       FIELD(CarUnlockedTriggerCount));
RECORD(FirstSessionEventsData, FIELD(IsFirstSessionReached));
RECORD(SessionsCounter, FIELD(Count), FIELD(TotalRacesCount));
// The instants are stored as texts, and an empty one stands for never. A fresh record becomes
// {"UnlockedCellsCount":0,"LastClaimUtcString":"","SkipCooldownEndUtcString":""}.
RECORD(SevenDaysRewardProgressData, FIELD(UnlockedCellsCount), FIELD(LastClaimUtcString),
       FIELD(SkipCooldownEndUtcString));
RECORD(TimeLimitedEventsData::EventData, FIELD(EventName), FIELD(DurationString), FIELD(RecomendedCarID),
       FIELD(ScenarioName), FIELD(comingSoon), FIELD(LevelsOrder));
// A saved `Events` list replaces the one that the constructor fills in, so a change to those
// defaults does not by itself show in a save that already has the list.
RECORD(TimeLimitedEventsData, FIELD(IsEnabled), FIELD(Events));

RECORD(InterstitialTimerData, FIELD(FirstTimer), FIELD(NextTimer));
RECORD(InterstitialTriggerEntryData, FIELD(Source), FIELD(CooldownEnabled), FIELD(Frequency));
RECORD(InterstitialTriggersData, FIELD(Triggers));
RECORD(AdsBundleSave::AdsBundle, FIELD(Key), FIELD(Value));
RECORD(AdsBundleSave, FIELD(_bundles));
RECORD(AdsBundleData, FIELD(ads_ad_bundle_1), FIELD(ads_ad_bundle_2), FIELD(ads_ad_bundle_3));

RECORD(BotSettings, FIELD(ScenarioLevel), FIELD(MaxSpeed), FIELD(MotorTorque), FIELD(StartAcceleration),
       FIELD(UseStabilityTorque), FIELD(StabilityTorque), FIELD(UseStuckRotationTorque), FIELD(StuckRotationTorque),
       FIELD(StuckSpeedThreshold), FIELD(StuckTimeRequired), FIELD(UseSteerLimit), FIELD(SteerLimitSpeedThreshold),
       FIELD(HighSpeedSteeAngle));
RECORD(BotSettingsData, FIELD(botSettings));
RECORD(MultipleBotsLevelSettings, FIELD(botSettings));
RECORD(MultipleBotsLevelHolder, FIELD(levelSettings));
RECORD(MultipleBotSettingsData, FIELD(multipleBotsLevelHolder));
RECORD(MultipleBotsFinishDistance, FIELD(Distance));
RECORD(StraightScenarioSettingsData::Settings, FIELD(Name), FIELD(DistanceBetweenTraffic), FIELD(MaxCarsInOneLine),
       FIELD(MaxDistanceFromPlayer), FIELD(BackwardMinDistance), FIELD(LanesSpeed), FIELD(Time), FIELD(Distance));
RECORD(StraightScenarioSettingsData, FIELD(SettingsData));
RECORD(LevelProgressRewardData, FIELD(Type), FIELD(Map), FIELD(Car));
RECORD(LevelProgressStepData, FIELD(Level), FIELD(RequiredFinishPoints), FIELD(Reward));
RECORD(LevelProgressSettingsData, FIELD(FinishPointsPerRace), FIELD(Levels));

// The root of the save. A member added to `PlayerProgress` needs an entry here to outlast a run,
// and its type needs a list above unless it is a number, a text, an enum or a list of such. Saves
// from before the addition lack the key and load with the default.
RECORD(PlayerProgress, FIELD(Version), FIELD(RaceProgressData), FIELD(InterstitialTimerData),
       FIELD(CarDamageSettingsData), FIELD(SettingsData), FIELD(SlotsConfig), FIELD(CarCustomizationHolder),
       FIELD(UnlockedCars), FIELD(ScenarioRacesSettingsData), FIELD(ScenarioCutsceneShowedDatas), FIELD(ArenaRecord),
       FIELD(ArenaSettingsData), FIELD(StraightScenarioSettingsData), FIELD(BotSettingsData),
       FIELD(MultipleBotSettingsData), FIELD(MultipleBotsFinishDistance), FIELD(ScreenResolutionVariantData),
       FIELD(InterstitialTriggersData), FIELD(AdsBundleSave), FIELD(AdsBundleData), FIELD(RateUsProgressData),
       FIELD(RotationStartUtcString), FIELD(TimeLimitedEventsData), FIELD(FirstSessionEventsData),
       FIELD(SessionsCounter), FIELD(FastStartEvironmentData), FIELD(CarSpawnSettingsData),
       FIELD(CarRewardUnlockDataHolder), FIELD(CarUnlockProgressDataHolder), FIELD(CarAdCooldownDataHolder),
       FIELD(SevenDaysRewardSettingsData), FIELD(SevenDaysRewardProgressData), FIELD(LevelProgressSettingsData),
       FIELD(TotalFinishPoints), FIELD(SelectedCar));

#undef RECORD
#undef FIELDS_OF
#undef FIELD

} // namespace game
