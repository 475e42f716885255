#pragma once

#include "engine/text/enum_names.hpp"

#include <array>
#include <string>
#include <vector>

namespace game {

// A table's constructor fills in the game's own tuning. Tables are saved, so a player keeps the ones they have until
// remote configuration replaces them, and whoever reads one must be ready for any length and any values.

/// How one race bot drives.
struct BotSettings {
    int ScenarioLevel = 0;                ///< The level of the duel that it is for.
    float MaxSpeed = 200;                 ///< km/h.
    float MotorTorque = 2000;             ///< N m.
    float StartAcceleration = 10;         ///< m/s that it leaves the line with.
    bool UseStabilityTorque = false;      ///< Keeps the car upright.
    float StabilityTorque = 5000;         ///< N m.
    bool UseStuckRotationTorque = false;  ///< Turns the car when it is stuck.
    float StuckRotationTorque = 3000;     ///< N m.
    float StuckSpeedThreshold = 1.5f;     ///< The speed below which it may be stuck.
    float StuckTimeRequired = 0.5f;       ///< Seconds at that speed before it is.
    bool UseSteerLimit = false;           ///< Steers less at speed.
    float SteerLimitSpeedThreshold = 150; ///< km/h at which the limit holds in full.
    float HighSpeedSteeAngle = 10;        ///< Degrees of lock that the limit leaves.
};

struct MultipleBotSettings : BotSettings {
    int BotIndex = 0; ///< Never saved.
};

/// The bots of the duels.
struct BotSettingsData {
    std::vector<BotSettings> botSettings;

    BotSettingsData();
};

struct MultipleBotsLevelSettings {
    std::vector<BotSettings> botSettings; ///< One for each bot of the level.
};

struct MultipleBotsLevelHolder {
    std::vector<MultipleBotsLevelSettings> levelSettings; ///< By level index.
};

/// The bots of the races against several.
struct MultipleBotSettingsData {
    MultipleBotsLevelHolder multipleBotsLevelHolder;

    MultipleBotSettingsData();

    static BotSettings Create(float maxSpeed, float motorTorque, float startAcceleration, bool useSteerLimit,
                              float steerLimitSpeedThreshold, float highSpeedSteeAngle);
};

struct MultipleBotsFinishDistance {
    std::vector<float> Distance; ///< Metres, by level index.

    MultipleBotsFinishDistance();
};

/// The timed runs down an endless road.
struct StraightScenarioSettingsData {
    struct Settings {
        std::string Name;                                    ///< The scene that it tunes.
        float DistanceBetweenTraffic = 15;                   ///< Metres between two rows of traffic.
        int MaxCarsInOneLine = 2;                            ///< Cars abreast in a row.
        float MaxDistanceFromPlayer = 100;                   ///< Metres ahead that traffic reaches.
        float BackwardMinDistance = 30;                      ///< Metres behind at which a car is taken away.
        std::vector<float> LanesSpeed{10, 12, 15};           ///< m/s, by lane.
        std::vector<float> Time{10, 10, 10, 10, 10};         ///< Seconds on the clock, by level.
        std::vector<float> Distance{300, 500, 700, 900, -1}; ///< Metres to the finish, by level; -1 for none.
    };

    std::vector<Settings> SettingsData;

    StraightScenarioSettingsData();
};

enum class RewardType { Car, Map };

constexpr auto enumNames(RewardType) {
    return std::to_array<engine::EnumName<RewardType>>({{RewardType::Car, "Car"}, {RewardType::Map, "Map"}});
}

struct LevelProgressRewardData {
    RewardType Type = RewardType::Car;
    std::string Map; ///< The key of a map reward: a scenario's or a scene's name.
    int Car = -1;    ///< The id of a car reward.
};

struct LevelProgressStepData {
    int Level = 0;                ///< The level that this step reaches.
    int RequiredFinishPoints = 1; ///< From the step before.
    LevelProgressRewardData Reward;
};

/// The player's levels and what each one unlocks.
struct LevelProgressSettingsData {
    int FinishPointsPerRace = 1;
    std::vector<LevelProgressStepData> Levels;

    LevelProgressSettingsData();
};

} // namespace game
