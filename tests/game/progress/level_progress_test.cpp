/*
 * Tests how finish points turn into levels and levels into rewards. A level follows from the saved
 * total and a table of steps, each with a level and the points it costs on top of the ones before;
 * a test sets both through the save its Game starts from. Adding points stores the new total and
 * raises one event if the level changed, and the reward service answers by the level reached.
 */
#include "game/progress/level_progress_service.hpp"
#include "game/progress/reward_unlock_service.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "support/game.hpp"

namespace game {
namespace {

using support::Game;
using testing::ElementsAre;
using Steps = std::vector<LevelProgressStepData>;

TEST(Levels, FollowFromThePointsAndTheTable) {
    constexpr int most = std::numeric_limits<int>::max();
    const Steps usual = LevelProgressSettingsData().Levels;
    // In order of level, this is 3 points for level 2, none for level 3 and 5 for level 4. So 3
    // points go straight to level 3, and 7 points are (7 - 3) / 5 = 0.8 of the way to level 4, due
    // at 8.
    const Steps unsorted{{4, 5}, {2, 3}, {3, 0}};
    // The two costs together pass the largest int, so the sum has to stop at that value instead of
    // wrapping to a negative one.
    const Steps huge{{2, most}, {3, most}};
    const struct {
        Steps table;
        int total;
        int level;
        float progress;
        int nextAt;
        int missing;
    } cases[] = {
        {usual, 0, 1, 0, 1, 1},          {usual, 1, 2, 0, 2, 1},       {usual, 19, 20, 0, 20, 1},
        {usual, 20, 21, 1, 20, 0},       {usual, 500, 21, 1, 500, 0},  {usual, -4, 1, 0, 1, 5},
        {unsorted, 2, 1, 2 / 3.f, 3, 1}, {unsorted, 3, 3, 0, 8, 5},    {unsorted, 7, 3, 0.8f, 8, 1},
        {unsorted, 8, 4, 1, 8, 0},       {{}, 9, 1, 0, 9, 0},          {huge, most, 2, 0, most, most},
        {huge, -most, 1, 0, most, most}, {{{2, -5}}, -9, 1, 0, -5, 4},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << row.table.size() << " steps, " << row.total << " points");
        const Game game({.save = [&](PlayerProgress& record) {
            record.LevelProgressSettingsData.Levels = row.table;
            record.TotalFinishPoints = row.total;
        }});
        const LevelProgressService& levels = *game.context().LevelProgressService;
        EXPECT_EQ(levels.GetCurrentLevel(), row.level);
        EXPECT_FLOAT_EQ(levels.GetLevelProgress().progress, row.progress);
        EXPECT_EQ(levels.GetRequiredFinishPointsForNextLevel(), row.nextAt);
        EXPECT_EQ(levels.GetFinishPointsToNextLevel(), row.missing);
        EXPECT_EQ(levels.LastAnimatedRewardLevelIndex, row.level);
        EXPECT_EQ(levels.LastAnimatedFinishPoints, row.total);
    }
}

TEST(Levels, PointsRaiseOneEventAndAreSaved) {
    const Game game;
    LevelProgressService& levels = *game.context().LevelProgressService;
    std::vector<int> raised;
    levels.OnLevelChanged.add([&](int level) { raised.push_back(level); });

    // Changed in memory only. As the stored record still has 0 afterwards, the two rejected calls
    // did not save.
    game.progress().SelectedCar = 8;
    EXPECT_FALSE(levels.AddFinishPoints(0));
    EXPECT_FALSE(levels.AddFinishPoints(-3));
    EXPECT_EQ(game.storedProgress().SelectedCar, 0);

    EXPECT_TRUE(levels.AddFinishPointsForRace());
    EXPECT_TRUE(levels.AddFinishPoints(19));
    // Level 21 is the table's last, so the level stays and no event is raised, but the point is
    // still stored: 1 + 19 + 1 = 21.
    EXPECT_FALSE(levels.AddFinishPointsForRace());
    EXPECT_THAT(raised, ElementsAre(2, 21));
    EXPECT_EQ(game.storedProgress().TotalFinishPoints, 21);
    EXPECT_EQ(levels.LastAnimatedFinishPoints, 0);
}

TEST(Levels, AMissingRewardCarDoesNotLoseThePoints) {
    const Game game({.save = [](auto& record) { record.LevelProgressSettingsData.Levels = {{2, 1, {.Car = 9999}}}; }});
    game.context().LevelProgressService->OnLevelChanged.add([&](int) { game.context().CarsData->GetCarData(9999); });
    support::expectError("The catalogue has no car 9999");
    EXPECT_TRUE(game.context().LevelProgressService->AddFinishPointsForRace());
    EXPECT_EQ(game.storedProgress().TotalFinishPoints, 1);
}

TEST(Levels, ADuplicateIsReportedAndStillCosts) {
    // Announced before the Game is made, because the table is checked while it starts.
    support::expectError("[LevelProgressService] Duplicate level 2 in LevelProgress config.");
    const Game game({.save = [](auto& record) { record.LevelProgressSettingsData.Levels = {{2}, {3}, {2}}; }});
    // Both steps for level 2 are paid for, so 2 points still give level 2 and level 3 needs a
    // third.
    EXPECT_EQ(game.context().LevelProgressService->GetLevelProgress(2).level, 2);
    EXPECT_EQ(game.context().LevelProgressService->GetLevelProgress(3).level, 3);
}

TEST(Rewards, UnlockAtTheirLevel) {
    // 2 points are level 3; the race's point below brings level 4, and with it Cistern Scenario.
    const Game game({.save = [](auto& record) { record.TotalFinishPoints = 2; }});
    const RewardUnlockService& rewards = *game.context().RewardUnlockService;
    EXPECT_TRUE(rewards.IsMapUnlocked("Extreme Track"));
    EXPECT_TRUE(rewards.IsCarUnlocked(8));
    EXPECT_FALSE(rewards.IsMapUnlocked("Cistern Scenario"));
    game.context().LevelProgressService->AddFinishPointsForRace();
    EXPECT_TRUE(rewards.IsMapUnlocked("Cistern Scenario"));
    EXPECT_FALSE(rewards.IsCarUnlocked(47));

    EXPECT_EQ(rewards.TryGetCarUnlockLevel(16), 21);
    EXPECT_EQ(rewards.TryGetMapUnlockLevel("one gridmap"), 18);
    // Names match by exact case: Extreme Track above is a reward, this spelling is not.
    EXPECT_FALSE(rewards.TryGetMapUnlockLevel("extreme track"));
    EXPECT_FALSE(rewards.TryGetMapUnlockLevel(""));
    EXPECT_FALSE(rewards.IsCarUnlocked(-1));
    EXPECT_FALSE(rewards.IsCarUnlocked(0));
}

} // namespace
} // namespace game
