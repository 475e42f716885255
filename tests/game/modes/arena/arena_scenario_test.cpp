#include "content/maps/scenarios/arena_scenario.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/time.hpp"
#include "game/damage/bots/health_controller.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/modes/arena/arena_scenario.hpp"
#include "game/modes/arena/bot_manager.hpp"
#include "game/modes/brains/ai_car_controller.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/picture.hpp"
#include "support/scenario_game.hpp"

namespace game {
namespace {

using namespace engine;
using namespace support;

const ScenarioEntry arenaRampage{
    .scenario = "ArenaScenario", .tile = "Arena rampage", .scene = content::arena_scenario::sceneName};

std::vector<BotManager*> botsInPlay() {
    return Object::findAll<BotManager>();
}

/// Destroys one bot in play, as a blow that takes all its hit points would.
void destroyABot() {
    for (BotManager* bot : botsInPlay())
        if (bot->healthController().IsAlive()) {
            bot->healthController().TakeDamage(100000, nullptr);
            return;
        }
}

class ArenaScenario : public testing::Test {
protected:
    void enterFromMenu() {
        ASSERT_NO_FATAL_FAILURE(game.enterFromMenu());
        if (isTextVisible("Skip"))
            click("Skip");
        ASSERT_TRUE(game.runUntil([] { return isTextVisible("km/h"); }, 5s)) << "the HUD is back";
    }

    ScenarioGame game{arenaRampage, 0};
};

TEST_F(ArenaScenario, TenDestroyedBotsWinTheLevelOnceAndTheNextLevelIsHeard) {
    enterFromMenu();
    ASSERT_EQ(game.session().ScenarioArgs->LevelIndex, 0);
    EXPECT_TRUE(isTextVisible("0 / 10"));

    // The first level opens on two pyramids of three parked cars, which count toward the five in play.
    std::vector<BotManager*> bots = botsInPlay();
    EXPECT_EQ(bots.size(), 6u);
    for (BotManager* bot : bots)
        EXPECT_FALSE(bot->object().require<AICarController>().isEnabled()) << "parked until woken";
    game.run(11s);
    for (BotManager* bot : botsInPlay())
        EXPECT_TRUE(bot->object().require<AICarController>().isEnabled()) << "awake after ten seconds";

    for (int i = 0; i < 3; ++i) {
        destroyABot();
        game.run(3.5s); // The wreck smokes, then the death counts.
    }
    EXPECT_TRUE(isTextVisible("3 / 10"));
    EXPECT_EQ(game.savedProgress(), 0);
    for (int i = 3; i < 10; ++i) {
        destroyABot();
        game.run(3.5s);
    }
    EXPECT_EQ(game.savedProgress(), 1) << "the tenth completes the level";
    game.run(1.2s);
    EXPECT_TRUE(isTextVisible("Arena cleared!")) << "the banner swells in after a second";

    // A death after the win changes nothing.
    destroyABot();
    game.run(3.5s);
    EXPECT_EQ(game.savedProgress(), 1);

    ASSERT_TRUE(game.runUntil([] { return isTextVisible("Next level"); }, 15s)) << "the result screen";
    click("Next level");
    ASSERT_TRUE(game.runUntil([&] { return game.session().ScenarioArgs->LevelIndex == 1; }, 10s));
    ASSERT_TRUE(game.runUntil([] { return isTextVisible("km/h"); }, 15s));
    game.run(1s);
    EXPECT_FALSE(Audio::isSuspended()) << "the second level is not silent";
    shootIfAsked("arena_scenario_lava", {-14, 5, -16}, {-22, 0, -8});
    EXPECT_TRUE(isTextVisible("0 / 10"));
    EXPECT_EQ(botsInPlay().size(), 6u) << "the pyramids of the record's level, which is always the first";
}

} // namespace
} // namespace game
