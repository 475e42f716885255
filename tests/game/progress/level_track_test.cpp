/*
 * Plays the whole level track, one finish for each step, and checks after each finish that the
 * step's map or car has opened. A second game on the same data folder then shows that the unlocks
 * were stored. Two sources are set against each other: the unlock services, asked through isOpen,
 * and the locks drawn on the menu and garage tiles, gathered by lockedTiles. The tiles expected
 * come from the track table and the car catalogue through rewardTiles. The first game lives in an
 * inner block, so it is destroyed before the second opens the folder.
 */
#include "engine/core/object.hpp"
#include "game/garage/garage_manager.hpp"
#include "game/menus/main_menu_buttons.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/modes/scenario/scenario_utils.hpp"
#include "game/progress/level_progress_service.hpp"
#include "game/progress/result_screen.hpp"
#include "game/progress/reward_element_animation.hpp"
#include "game/progress/reward_list.hpp"
#include "game/progress/reward_unlock_service.hpp"
#include "game/progress/seven_day_reward.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/time_manager.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"

#include <set>

namespace game {
namespace {

using namespace engine;
using support::Game;

// Taken from a default-constructed settings object, not from a save, so the table is there before
// a game exists.
const std::vector<LevelProgressStepData> track = LevelProgressSettingsData().Levels;

bool isOpen(const Game& game, const LevelProgressStepData& step) {
    const RewardUnlockService& rewards = *game.context().RewardUnlockService;
    if (step.Reward.Type == RewardType::Map)
        return rewards.IsMapUnlocked(step.Reward.Map);
    // A reward of another type than Map is looked up as a car, whose state follows from its
    // catalogue entry together with the player's unlocked cars.
    const CarData& car = game.context().CarsData->GetCarData(step.Reward.Car);
    return CarUnlockResolver::IsCarUnlocked(car, game.progress().UnlockedCars);
}

/// What the menu's map tiles and the garage's car tiles show as locked.
std::set<std::string> lockedTiles(Game& game) {
    // Map tile names and full car names go into one set, in the same form as rewardTiles gives
    // them, so that the two can be compared directly.
    std::set<std::string> locked;
    for (const MainMenuButtonLocker* tile : Object::findAll<MainMenuButtonLocker>())
        if (tile->Lock())
            locked.insert(tile->object().name);
    // The garage is reached through a map tile and closed again at the end, so the caller must be
    // in the main menu and finds itself there afterwards.
    support::click("one utah");
    game.runFrames(2);
    // Either frame counts as a lock: the star or the ads one.
    for (const CarGarageButtonView* tile : Object::findAll<CarGarageButtonView>())
        if (tile->_starFrame->isActive() || tile->_adsFrame->isActive())
            locked.insert(tile->CarData()->GetCarFullName());
    support::click("Close garage");
    game.runFrames(2);
    return locked;
}

/// The names of the tiles of the level track's rewards, and of the cars that only rewarded ads unlock but for the
/// seven-day reward's, whose tile the garage hides while that reward is off.
std::set<std::string> rewardTiles(const Game& game, bool withTrack, bool withAdCars) {
    std::set<std::string> names;
    if (withTrack)
        for (const LevelProgressStepData& step : track)
            names.insert(step.Reward.Type == RewardType::Map
                             ? step.Reward.Map
                             : game.context().CarsData->GetCarData(step.Reward.Car).GetCarFullName());
    if (withAdCars)
        for (const auto& car : game.context().CarsData->_carsData)
            if (car->UnlockType == CarUnlockType::RewardedAd && car->ID != SevenDayRewardService::TANK_CAR_ID)
                names.insert(car->GetCarFullName());
    return names;
}

/// The finish of a level as the finish flow makes it, with the result screen until its track has played.
void finishLevel(Game& game, const std::shared_ptr<const ScenarioData>& scenario) {
    ScenarioUtils::StartScenario(ScenarioArgs::Builder().WithScenarioData(scenario).Build(), true, false);
    ScenarioUtils::CompleteLevel();
    TimeManager::SetTimeScale(0);
    LevelProgressService& levels = *game.context().LevelProgressService;
    // The point has to be there before the screen shows, because the track plays from the last
    // animated level up to the current one.
    levels.AddFinishPointsForRace();
    ResultScreenPresenter& screen = *game.context().ResultScreenPresenter;
    screen.Show();
    EXPECT_TRUE(game.runUntil([&] { return levels.LastAnimatedRewardLevelIndex == levels.GetCurrentLevel(); }, 15s));
    screen.Close();
    TimeManager::SetTimeScale(1);
    game.session().IsScenarioLevelCompleted = false;
}

TEST(LevelTrack, FinishesOpenEveryRewardInTurnAndARestartKeepsThem) {
    support::TemporaryFolder folder;
    // Thirty levels outnumber the finishes, one for each of the 20 steps. Their scene is the menu,
    // whose tiles lockedTiles reads.
    const auto scenario = std::make_shared<const ScenarioData>(
        ScenarioData{.ScenarioName = "Long run", ._scenes = std::vector<std::string>(30, "MainMenu")});
    {
        Game game({.scene = "MainMenu", .dataFolder = folder.path()});
        game.run(1s);
        // The maps that have tiles, and every car that a level or an ad gives.
        const std::set<std::string> before = lockedTiles(game);
        // std::ranges::includes asks whether its first range holds the whole second one and needs
        // both sorted, which a std::set gives.
        EXPECT_TRUE(std::ranges::includes(rewardTiles(game, true, true), before));
        EXPECT_TRUE(std::ranges::includes(before, rewardTiles(game, false, true)));
        EXPECT_TRUE(before.contains("one gridmap"));
        for (const LevelProgressStepData& step : track) {
            SCOPED_TRACE(step.Level);
            EXPECT_FALSE(isOpen(game, step));
            finishLevel(game, scenario);
            // A finish gives one point and a step of this table takes one, so finish and step stay
            // paired; a step that took two points would fail here.
            EXPECT_EQ(game.context().LevelProgressService->GetCurrentLevel(), step.Level);
            EXPECT_TRUE(isOpen(game, step));
        }
        const RewardListPresenter& list = *game.context().ResultScreenPresenter->_rewardListPresenter;
        ASSERT_EQ(list.elements().size(), track.size());
        for (const auto& element : list.elements())
            EXPECT_EQ(element->_lockedStateMachine->state(), RewardUnlockState::Unlocked);
        // Only the cars that rewarded ads unlock are left.
        EXPECT_EQ(lockedTiles(game), rewardTiles(game, false, true));
    }
    Game again({.scene = "MainMenu", .dataFolder = folder.path()});
    again.run(1s);
    EXPECT_EQ(again.context().LevelProgressService->GetCurrentLevel(), track.back().Level);
    for (const LevelProgressStepData& step : track)
        EXPECT_TRUE(isOpen(again, step)) << step.Level;
    EXPECT_EQ(lockedTiles(again), rewardTiles(again, false, true));
}

} // namespace
} // namespace game
