/*
 * Builds the default rows of five tuning tables, each in its table's constructor. Small builders
 * shorten the rows, and a field that a builder leaves out keeps the default from its struct. The
 * line-ups for several bots and the finish distances sit in separate vectors that are matched by
 * level index alone, so the order of the rows carries meaning.
 */
#include "game/state/save/tuning_tables.hpp"

namespace game {
namespace {

// The steering threshold follows the top speed, so duelBot(1, 130, 1000, 15) stores 130 in place
// of the default 150. UseSteerLimit is left at false.
BotSettings duelBot(int level, float maxSpeed, float motorTorque, float startAcceleration) {
    return {.ScenarioLevel = level,
            .MaxSpeed = maxSpeed,
            .MotorTorque = motorTorque,
            .StartAcceleration = startAcceleration,
            .SteerLimitSpeedThreshold = maxSpeed};
}

// Map stays empty and RequiredFinishPoints stays 1.
LevelProgressStepData carStep(int level, int car) {
    return {.Level = level, .Reward = {.Type = RewardType::Car, .Car = car}};
}

// Car stays -1, so the reward names no car.
LevelProgressStepData mapStep(int level, const char* map) {
    return {.Level = level, .Reward = {.Type = RewardType::Map, .Map = map}};
}

} // namespace

// The rows run from level 0 to 9 without a gap, so a row's position equals its ScenarioLevel.
BotSettingsData::BotSettingsData()
    : botSettings{
          duelBot(0, 200, 700, 20), duelBot(1, 130, 1000, 15), duelBot(2, 180, 1000, 15), duelBot(3, 180, 800, 15),
          duelBot(4, 250, 800, 15), duelBot(5, 150, 1000, 20), duelBot(6, 200, 1000, 15), duelBot(7, 180, 1000, 15),
          duelBot(8, 180, 800, 15), duelBot(9, 250, 800, 15),
      } {}

// Order within a line-up matters: the first bots race at each level that uses it, while the fifth
// joins only where the count is 5.
MultipleBotSettingsData::MultipleBotSettingsData() {
    // A level takes the first few bots of one of these line-ups.
    const std::vector a{Create(200, 1000, 20, true, 200, 6), Create(220, 600, 20, true, 180, 4),
                        Create(180, 600, 25, true, 200, 2), Create(200, 700, 20, false, 150, 6),
                        Create(150, 800, 25, true, 150, 8)};
    const std::vector b{Create(160, 800, 20, true, 180, 4), Create(220, 600, 15, true, 180, 4),
                        Create(170, 700, 25, true, 180, 4), Create(150, 900, 27, true, 180, 4),
                        Create(180, 1000, 15, true, 180, 8)};
    // The steering limit is off for this whole line-up; the last two numbers of each bot are
    // stored all the same.
    const std::vector c{Create(200, 800, 15, false, 200, 15), Create(250, 800, 15, false, 130, 10),
                        Create(200, 800, 20, false, 250, 10), Create(200, 800, 17, false, 250, 10),
                        Create(190, 600, 25, false, 250, 10)};
    // Three bots here and two in the next line-up, so a count paired with them may not go higher.
    const std::vector d{Create(130, 1000, 15, true, 130, 6), Create(130, 500, 15, true, 130, 4),
                        Create(130, 1000, 20, true, 130, 6)};
    const std::vector e{Create(160, 800, 20, true, 160, 6), Create(200, 600, 15, true, 180, 4)};

    // The position in this list is the level index. The pairs refer to the line-ups without
    // copying them, and a count must not exceed its line-up's size, or the range below would run
    // past the end. Index 6 is {b, 3}: three bots with top speeds 160, 220 and 170.
    const std::pair<const std::vector<BotSettings>&, int> levels[] = {
        {a, 2}, {a, 3}, {b, 2}, {c, 2}, {d, 2}, {a, 4}, {b, 3}, {d, 3}, {a, 5}, {b, 4}, {c, 3}, {e, 2}, {c, 4},
        {b, 5}, {c, 5}, {e, 2}, {b, 3}, {a, 4}, {c, 3}, {a, 5}, {b, 4}, {c, 4}, {b, 5}, {a, 4}, {c, 5},
    };
    // Copies the chosen bots, so the table owns its rows after the local line-ups are gone.
    for (const auto& [lineUp, count] : levels)
        multipleBotsLevelHolder.levelSettings.push_back({{lineUp.begin(), lineUp.begin() + count}});
}

// ScenarioLevel stays 0 here, because the level comes from the row's position in the holder.
BotSettings MultipleBotSettingsData::Create(float maxSpeed, float motorTorque, float startAcceleration,
                                            bool useSteerLimit, float steerLimitSpeedThreshold,
                                            float highSpeedSteeAngle) {
    return {.MaxSpeed = maxSpeed,
            .MotorTorque = motorTorque,
            .StartAcceleration = startAcceleration,
            .UseSteerLimit = useSteerLimit,
            .SteerLimitSpeedThreshold = steerLimitSpeedThreshold,
            .HighSpeedSteeAngle = highSpeedSteeAngle};
}

// 25 distances for the 25 levels of line-ups above; a level inserted in one list shifts the match
// unless the other gets one at the same index.
MultipleBotsFinishDistance::MultipleBotsFinishDistance()
    : Distance{1000, 1000, 1000, 1000, 1000, 700, 700,  1000, 700, 900,  1000, 1500, 900,
               1000, 900,  700,  1000, 850,  700, 1000, 1500, 800, 1500, 1500, 800} {}

StraightScenarioSettingsData::StraightScenarioSettingsData() {
    // Time and Distance are read by the same level index, so both need the same length: index 2
    // gives 10 seconds and 1700 metres. The -1 leaves the last level without a finish.
    SettingsData.push_back({.Name = "EndlesCity",
                            .DistanceBetweenTraffic = 40,
                            .MaxCarsInOneLine = 1,
                            .MaxDistanceFromPlayer = 300,
                            .BackwardMinDistance = 50,
                            .LanesSpeed = {20, 20, 20},
                            .Time = {10, 10, 10, 10, 10},
                            .Distance = {600, 1000, 1700, 2500, -1}});
    // Here the last level has a finish too, at 2400 metres.
    SettingsData.push_back({.Name = "EndlesRoadNight",
                            .DistanceBetweenTraffic = 80,
                            .MaxCarsInOneLine = 1,
                            .MaxDistanceFromPlayer = 300,
                            .BackwardMinDistance = 50,
                            .LanesSpeed = {20, 20, 20},
                            .Time = {25, 35, 40, 40, 40},
                            .Distance = {1000, 1500, 1800, 2100, 2400}});
}

// The steps climb from level 2 to 21 without a gap, and level 1 has no reward. FinishPointsPerRace
// and RequiredFinishPoints both keep their default of 1.
LevelProgressSettingsData::LevelProgressSettingsData()
    : Levels{
          mapStep(2, "Extreme Track"),
          carStep(3, 8),
          mapStep(4, "Cistern Scenario"),
          carStep(5, 47),
          mapStep(6, "ChaseScenario"),
          carStep(7, 18),
          carStep(8, 58),
          mapStep(9, "Accident Scenario"),
          carStep(10, 53),
          carStep(11, 51),
          carStep(12, 17),
          mapStep(13, "SpeedScenario"),
          carStep(14, 10),
          carStep(15, 37),
          carStep(16, 44),
          carStep(17, 26),
          mapStep(18, "one gridmap"),
          carStep(19, 42),
          carStep(20, 52),
          carStep(21, 16),
      } {}

} // namespace game
