#include "content/maps/scenarios/arena_scenario.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/time.hpp"
#include "game/damage/bots/health_controller.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/modes/arena/arena_scenario.hpp"
#include "game/modes/arena/bot_manager.hpp"
#include "game/modes/arena/level_gadgets.hpp"
#include "game/modes/brains/ai_car_controller.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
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

QVL_CarControllerV3& playerCar() {
    return *gameplayManager::instance->car;
}

TEST(ArenaScenarioGadgets, ARamPickUpFixesARamToTheCarForSixteenSecondsAndComesBack) {
    ScenarioGame game(arenaRampage, 0);
    game.enterFromMenu();
    auto& pickup = *Object::findAny<ArenaBonusActivator>();
    const Vec3 at = pickup.transform().position();
    playerCar().placeAtRest({at + Vec3(0, 0.5f, -6), {1, 0, 0, 0}});
    InputFeed::key(Key::W, true);
    ASSERT_TRUE(game.runUntil([&] { return pickup.SpawnedBonus() != nullptr; }, 5s)) << "driven through";
    InputFeed::key(Key::W, false);
    Object& ram = *pickup.SpawnedBonus();
    EXPECT_EQ(ram.transform().parent(), playerCar().COM.get()) << "on the car's centre of mass";
    game.run(0.6s);
    EXPECT_EQ(pickup.transform().localScale(), Vec3(0)) << "the pick-up has shrunk away";
    const Transform& car = playerCar().transform();
    shootIfAsked("arena_scenario_ram", car.position() + car.forward() * 7.f + Vec3(2, 1.5f, 0), car.position());
    game.run(15s);
    EXPECT_TRUE(pickup.SpawnedBonus());
    game.run(1.5s);
    EXPECT_FALSE(pickup.SpawnedBonus()) << "the ram is gone after sixteen seconds";
    EXPECT_FALSE(pickup.IsCooldown()) << "and the pick-up is back";
    EXPECT_EQ(pickup.transform().localScale(), Vec3(1));
}

TEST(ArenaScenarioGadgets, TheSecondLevelsCrashCartsChargeThePlayerOnlyWithinReach) {
    ScenarioGame game(arenaRampage, 1);
    game.enterFromMenu();
    std::vector<CarCrashAI*> carts = Object::findAll<CarCrashAI>();
    ASSERT_EQ(carts.size(), 2u);
    CarCrashAI& cart = *carts[0];
    const Vec3 from = cart.transform().position();
    game.run(2s);
    EXPECT_LT(distance(cart.transform().position(), from), 0.5f) << "the player is far away: it rests";
    const Vec3 toward = glm::normalize(Vec3(-from.x, 0, -from.z));
    playerCar().placeAtRest({from + toward * 14.f + Vec3(0, 0.5f, 0), {1, 0, 0, 0}});
    const float before = distance(cart.transform().position(), playerCar().transform().position());
    game.run(1.5s);
    EXPECT_LT(distance(cart.transform().position(), playerCar().transform().position()), before - 4) << "it charges";
}

} // namespace
} // namespace game
