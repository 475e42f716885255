/*
 * Fixes the JSON form of the saved player record and the rules for reading it. One function spells
 * out the text that a record with default values must produce, and the first test reads a minimal
 * input and compares what is written back with that text. The next tests cover missing, unknown,
 * wrong and extreme values, including lists that replace built-in ones. The last test needs no
 * JSON: it checks that the default tuning tables agree with each other.
 */
#include "game/state/save/record_json.hpp"

#include "game/state/save/player_progress.hpp"

#include <gmock/gmock.h>

namespace game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// The stored form of a record that has its defaults and one entry in each list. Saves in the field depend on it.
std::string storedForm() {
    // The three texts below recur in the record, so the pattern writes them as one character each:
    // # for an unset number, % for an unset colour and @ for the settings of one bot.
    const std::string number = R"({"_hasValue":false,"_value":0})";
    const std::string color = R"({"_hasValue":false,"_value":{"r":0,"g":0,"b":0,"a":0}})";
    const std::string bot = R"({"ScenarioLevel":0,"MaxSpeed":200,"MotorTorque":2000,"StartAcceleration":10,
        "UseStabilityTorque":false,"StabilityTorque":5000,"UseStuckRotationTorque":false,"StuckRotationTorque":3000,
        "StuckSpeedThreshold":1.5,"StuckTimeRequired":0.5,"UseSteerLimit":false,"SteerLimitSpeedThreshold":150,
        "HighSpeedSteeAngle":10})";
    // The order of the keys counts, because the finished text is compared as a whole. The bundle
    // values are floats widened to double: 0.1f written with the digits of a double is
    // 0.10000000149011612. A new field in the record must be added here at the place where it is
    // written.
    const std::string pattern = R"({"Version":0,
        "RaceProgressData":{"raceProgressDatas":[{"RaceName":"","Progress":0}]},
        "InterstitialTimerData":{"FirstTimer":120,"NextTimer":60},
        "CarDamageSettingsData":{"DamageMultiplier":1,"CanPullWheels":true},
        "SettingsData":{"customRenderDist":1,"customShadowsDist":0.2,"interfaceScale":1,"globalVolume":1,
            "EPM":{"_hasValue":true,"_value":1},"customPreset":#,"graphicPreset":{"_hasValue":true,"_value":1},
            "customAnisotropic":0,"customAliasing":0,"controlsType":0,"cutomShadowsType":0,"fps":60,
            "resolutionVariant":2,"shakingValue":1},
        "SlotsConfig":{"slots":[0],"credits":1000000,"curCarSlot":0},
        "CarCustomizationHolder":[{"carIndex":0,"CarCustomizations":[{"carSlot":0,"rimsN":#,"tireN":#,"neonRainbow":#,
            "shineOnDrift":#,"useHolo":false,"rimcolor":%,"neon":%,"glass":%,"carcolM":%,"carcolS":%,"colorPaint0":%,
            "colorPaint1":%,"colorRim":%,"cumberf":#,"cumberb":#,"distf":#,"distb":#,"secondIntensity":#,
            "secondScale":#,"holoval":#,"metal":#,"gloss":#,"shinesIntensity":#,"shinesVisible":#,"plate":"VELMO",
            "carpaint":""}]}],
        "UnlockedCars":[0],
        "ScenarioRacesSettingsData":{"ScenarioVariant":6},
        "ScenarioCutsceneShowedDatas":[{"Level_number":-1,"Level_name":""}],
        "ArenaRecord":{"MaxDestroyedInGeneral":0,"MaxDestroyedInDeathMatch":0,"MaxDamageInDeathMatch":0,
            "MaxDestroyedInTimeMatch":0,"MaxDamageInTimeMatch":0},
        "ArenaSettingsData":{"Active":false},
        "StraightScenarioSettingsData":{"SettingsData":[{"Name":"","DistanceBetweenTraffic":15,"MaxCarsInOneLine":2,
            "MaxDistanceFromPlayer":100,"BackwardMinDistance":30,"LanesSpeed":[10,12,15],"Time":[10,10,10,10,10],
            "Distance":[300,500,700,900,-1]}]},
        "BotSettingsData":{"botSettings":[@]},
        "MultipleBotSettingsData":{"multipleBotsLevelHolder":{"levelSettings":[{"botSettings":[@]}]}},
        "MultipleBotsFinishDistance":{"Distance":[0]},
        "ScreenResolutionVariantData":{"ResolutionVariant":1,"RequireDeviceMb":5000},
        "InterstitialTriggersData":{"Triggers":[{"Source":"","CooldownEnabled":false,"Frequency":0}]},
        "AdsBundleSave":{"_bundles":[{"Key":"","Value":0}]},
        "AdsBundleData":{"ads_ad_bundle_1":0.10000000149011612,"ads_ad_bundle_2":0.20000000298023224,
            "ads_ad_bundle_3":0.30000001192092896},
        "RateUsProgressData":{"ShowsCounter":0,"IsRateSubmitted":false,"LevelStartTriggerCount":0,
            "CarUnlockedTriggerCount":0},
        "RotationStartUtcString":"",
        "TimeLimitedEventsData":{"IsEnabled":true,"Events":[{"EventName":"","DurationString":"","RecomendedCarID":0,
            "ScenarioName":"","comingSoon":false,"LevelsOrder":[0,1,2,3,4,5,6,7,8,9]}]},
        "FirstSessionEventsData":{"IsFirstSessionReached":false},
        "SessionsCounter":{"Count":-1,"TotalRacesCount":0},
        "FastStartEvironmentData":{"IsFastStartEnabled":false},
        "CarSpawnSettingsData":{"UnifiedSpawnEnabled":false,"DefaultCar":24},
        "CarRewardUnlockDataHolder":{"unlockEntries":[{"carId":0,"requiredAdCount":0}]},
        "CarUnlockProgressDataHolder":{"UnlockEntries":[{"CarId":0,"WatchedAdCount":0}]},
        "CarAdCooldownDataHolder":{"Entries":[{"CarId":0,"DeadlineString":""}]},
        "SevenDaysRewardSettingsData":{"Enabled":false},
        "SevenDaysRewardProgressData":{"UnlockedCellsCount":0,"LastClaimUtcString":"","SkipCooldownEndUtcString":""},
        "LevelProgressSettingsData":{"FinishPointsPerRace":1,
            "Levels":[{"Level":0,"RequiredFinishPoints":1,"Reward":{"Type":0,"Map":"","Car":-1}}]},
        "TotalFinishPoints":0,
        "SelectedCar":0})";

    const std::map<char, std::string> shorthand{{'#', number}, {'%', color}, {'@', bot}};
    std::string text;
    // Replaces the shorthand characters and copies the rest in a single pass. Replacements are not
    // searched again, so they cannot contain shorthand themselves, and a default text with #, % or
    // @ in it could not stand in the pattern.
    for (const char letter : pattern)
        text += shorthand.contains(letter) ? shorthand.at(letter) : std::string(1, letter);
    // The written form has no white space, so the line breaks and indentation of the pattern go.
    // This would also remove a space inside a value, so no default text here may contain one.
    std::erase_if(text, [](char letter) { return letter == ' ' || letter == '\n'; });
    return text;
}

TEST(RecordJson, HasExactlyTheKeysAndDefaultsOfTheStoredForm) {
    // Lists that are given replace the default ones, so a single {} or 0 leaves one entry with its
    // own defaults. BotIndex is not a key of a bot; it is ignored and does not come back in the
    // output.
    const auto record = fromJson<PlayerProgress>(R"({
        "RaceProgressData": {"raceProgressDatas": [{}]}, "SlotsConfig": {"slots": [0]},
        "CarCustomizationHolder": [{"CarCustomizations": [{}]}], "UnlockedCars": [0],
        "ScenarioCutsceneShowedDatas": [{}], "StraightScenarioSettingsData": {"SettingsData": [{}]},
        "BotSettingsData": {"botSettings": [{"BotIndex": 3}]},
        "MultipleBotSettingsData": {"multipleBotsLevelHolder": {"levelSettings": [{"botSettings": [{}]}]}},
        "MultipleBotsFinishDistance": {"Distance": [0]}, "InterstitialTriggersData": {"Triggers": [{}]},
        "AdsBundleSave": {"_bundles": [{}]}, "TimeLimitedEventsData": {"Events": [{}]},
        "CarRewardUnlockDataHolder": {"unlockEntries": [{}]}, "CarUnlockProgressDataHolder": {"UnlockEntries": [{}]},
        "CarAdCooldownDataHolder": {"Entries": [{}]}, "LevelProgressSettingsData": {"Levels": [{}]}})");
    EXPECT_EQ(toJson(*record), storedForm());
}

TEST(RecordJson, MissingKeysTakeDefaultsAndUnknownOnesAreIgnored) {
    // A value nested 100,000 levels deep under an unknown key has to be skipped without exhausting
    // the stack.
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    const auto record = fromJson<PlayerProgress>(
        R"({"TotalFinishPoints":5.0,"selectedcar":3,"SettingsData":{"Gone":true},"Later":)" + deep + "}");
    // 5.0 is accepted for a whole number because it has no fraction. Keys are case-sensitive, so
    // "selectedcar" counts as unknown and SelectedCar keeps its default.
    EXPECT_EQ(toJson(*record), toJson(PlayerProgress{.TotalFinishPoints = 5}));
}

TEST(RecordJson, ARemoteTableReplacesTheDefaultOneWhole) {
    // An empty list in the input really empties the table, while a missing key keeps the eight
    // default triggers.
    EXPECT_TRUE(fromJson<InterstitialTriggersData>(R"({"Triggers":[]})")->Triggers.empty());
    EXPECT_EQ(fromJson<InterstitialTriggersData>("{}")->Triggers.size(), 8u);

    // The one level given replaces the whole default list and is not merged into it. Keys it lacks
    // take the defaults of a single entry.
    const auto levels = fromJson<LevelProgressSettingsData>(R"({"Levels":[{"Level":7,"Reward":{"Type":1}}]})");
    ASSERT_EQ(levels->Levels.size(), 1u);
    EXPECT_EQ(levels->Levels[0].Reward.Type, RewardType::Map);

    // A value of the wrong kind fails the whole read. The error gives the path of the key, without
    // the index of the list entry.
    EXPECT_EQ(fromJson<BotSettingsData>(R"({"botSettings":[{"MaxSpeed":"fast"}]})").error(),
              "botSettings.MaxSpeed is not a number");
}

TEST(RecordJson, WhateverIsWrittenCanBeReadAgain) {
    PlayerProgress record;
    // JSON has no notation for NaN or infinity, so the writer must put something readable in their
    // place; NaN comes back as 0. The largest float has to survive exactly.
    record.ArenaRecord.MaxDamageInDeathMatch = std::numeric_limits<float>::quiet_NaN();
    record.ArenaRecord.MaxDamageInTimeMatch = std::numeric_limits<float>::max();
    // The byte 0xD0 opens a two-byte UTF-8 character that never ends, as when a text is cut in the
    // middle of a letter. The readable part before it must be kept.
    record.AdsBundleSave.SetValue("cut \xd0", std::numeric_limits<double>::infinity());
    const PlayerProgress read = *fromJson<PlayerProgress>(toJson(record));
    EXPECT_EQ(read.ArenaRecord.MaxDamageInDeathMatch, 0);
    EXPECT_EQ(read.ArenaRecord.MaxDamageInTimeMatch, std::numeric_limits<float>::max());
    EXPECT_THAT(read.AdsBundleSave._bundles.at(0).Key, HasSubstr("cut "));
}

TEST(TuningTables, EveryRaceLevelHasItsBotsAndItsFinish) {
    const PlayerProgress record;
    std::vector<std::size_t> botCounts;
    for (const auto& level : record.MultipleBotSettingsData.multipleBotsLevelHolder.levelSettings)
        botCounts.push_back(level.botSettings.size());
    // One count for each of the 25 race levels, in level order. The table of finish distances must
    // have just as many entries.
    EXPECT_THAT(botCounts, ElementsAre(2, 3, 2, 2, 2, 4, 3, 3, 5, 4, 3, 2, 4, 5, 5, 2, 3, 4, 3, 5, 4, 4, 5, 4, 5));
    EXPECT_EQ(record.MultipleBotsFinishDistance.Distance.size(), botCounts.size());

    // The size is asserted first, because the loop below indexes ten entries. Each entry's
    // position has to equal its level number.
    ASSERT_EQ(record.BotSettingsData.botSettings.size(), 10u);
    for (int level = 0; level < 10; ++level)
        EXPECT_EQ(record.BotSettingsData.botSettings[level].ScenarioLevel, level);
}

} // namespace
} // namespace game
