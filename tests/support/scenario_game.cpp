/*
 * Takes the game from the main menu into a scenario's level and drives it there. The saved
 * progress both chooses the level at the start and tells when it is won: driveToFinish notes the
 * count, holds the throttle and waits for the count to rise. Call enterFromMenu before driving.
 */
#include "support/scenario_game.hpp"

#include "engine/input/input.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "support/interface.hpp"
#include "support/picture.hpp"

#include <fmt/format.h>

namespace support {

using namespace engine;

GameOptions atLevel(std::string_view scenario, int level) {
    // The lambda owns a copy of the name, since the view may be gone when the save is filled in.
    return {.scene = "MainMenu", .save = [scenario = std::string(scenario), level](game::PlayerProgress& record) {
                record.TotalFinishPoints = 100000;
                record.RaceProgressData.GetRaceProgress(scenario).Progress = level;
            }};
}

int savedProgress(const Game& game, std::string_view scenario) {
    return game.progress().RaceProgressData.GetRaceProgress(scenario).Progress;
}

void clickTile(World& world, std::string_view tile) {
    for (int swipe = 0; swipe < 12; ++swipe) {
        // Visible text may still be partly off the screen, where the click throws; that only means
        // another swipe.
        if (isTextVisible(tile))
            try {
                click(tile);
                return;
            } catch (const std::exception&) {
                // Partly off the screen: a little further.
            }
        drag("Maps", {-250, 0});
        world.run(0.4s);
    }
    // After twelve swipes the click is tried once more outside the try, so its exception reaches
    // the test.
    click(tile);
}

ScenarioGame::ScenarioGame(ScenarioEntry entry, int level)
    : Game(atLevel(entry.scenario, level)), entry_(std::move(entry)) {}

void ScenarioGame::enterFromMenu(const std::function<void()>& whileFlying) {
    startGraphicsForShots();
    run(1s);
    clickTile(*this, entry_.tile);
    runFrames(2);
    click("Drive");
    // A failed assertion returns from this function only; the calling test runs on unless it
    // checks for fatal failures.
    ASSERT_TRUE(reachScene(entry_.scene));
    if (entry_.flight == Seconds::zero()) {
        run(0.5s);
        return;
    }
    run(0.3s);
    ASSERT_TRUE(isTextVisible("Skip")) << "the level opens with its flight";
    run(entry_.flight);
    // The index counts from zero, so index 0 is saved as flight1.
    shootIfAsked(fmt::format("{}_flight{}", entry_.shots, session().ScenarioArgs->LevelIndex + 1));
    if (whileFlying)
        whileFlying();
    click("Skip");
    ASSERT_TRUE(runUntil([] { return isTextVisible("km/h"); }, 5s)) << "the HUD is back";
}

bool ScenarioGame::runUntilProgressAbove(int progress, Seconds limit) {
    return runUntil([&] { return savedProgress() > progress; }, limit);
}

bool ScenarioGame::driveToFinish(Seconds limit) {
    const int before = savedProgress();
    InputFeed::key(Key::W, true);
    const bool won = runUntilProgressAbove(before, limit);
    // Released on a timeout too, so the throttle does not stay down for what the test does next.
    InputFeed::key(Key::W, false);
    return won;
}

} // namespace support
