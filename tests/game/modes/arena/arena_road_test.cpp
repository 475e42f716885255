/*
 * Goes the whole way through the arena as a player would, from a bare map's pause menu into the
 * settings window, the match, its result, a second match and the main menu. Clicks and visible
 * text drive the steps, and the helpers reach into the running arena to count bots and to wreck
 * them. Each step relies on the one before, so the order can't be changed, and the waits are upper
 * limits that end as soon as their condition holds.
 */
#include "content/maps/arena/arena.hpp"
#include "content/maps/gameplay_scene.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "game/damage/bots/health_controller.hpp"
#include "game/modes/arena/arena_controller.hpp"
#include "game/modes/arena/bot_manager.hpp"
#include "game/modes/timer_playtime.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "support/analytics_watch.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/picture.hpp"

#include <gmock/gmock.h>

namespace game {
namespace {

using namespace engine;
using namespace support;
using testing::Contains;
using testing::HasSubstr;

// The session must still hold this car after entering from a map, whereas entering from the main
// menu puts another in its place.
constexpr int startCar = 10;

void buildYard() {
    // The box is 2 high and centred at -1, so the ground's surface lies at y 0.
    Object::create("Floor").add<BoxCollider>(Vec3(400, 2, 400), Vec3(0, -1, 0));
    content::addGameplay();
}

ArenaController& arena() {
    return *Object::findAny<ArenaController>();
}

int activeBots() {
    return static_cast<int>(std::ranges::count_if(
        arena().BotManagersPool(), [](const Ref<BotManager>& bot) { return bot && bot->object().isActive(); }));
}

// Names the player's car as the cause of each death. Bots that are switched off are passed over,
// so it is of use just while a match is on.
void wreckEveryBot() {
    Transform& player = gameplayManager::instance->car->transform();
    for (const Ref<BotManager>& bot : arena().BotManagersPool())
        if (bot && bot->object().isActive())
            bot->healthController().Die(&player);
}

/// From the pause menu of a map into a death match against three bots, which the player wrecks; then the result, the
/// same match again, and back to the main menu.
TEST(ArenaRoad, FromThePauseMenuThroughACountdownToTheResultAndAgain) {
    Game game({.scene = "Yard", .build = &buildYard, .car = startCar});
    AnalyticsWatch analytics;
    game.run(1s);
    click("Minimap");
    game.runFrames(2);
    click("Arena");
    game.runFrames(2);
    ASSERT_TRUE(isTextVisible("Endless")) << "the session's choice at first";
    EXPECT_TRUE(isTextVisible("10"));
    // One step down from Endless is Deathmatch; the rule text must change along with the name.
    click("Mode down");
    game.runFrames(1);
    ASSERT_TRUE(isTextVisible("Deathmatch"));
    EXPECT_TRUE(isTextVisible("Every rival has one life. Wreck them all to win."));
    // The count goes from 10 past its maximum to 1, and the two clicks further down bring it to 3.
    click("Bot count up");
    game.runFrames(1);
    EXPECT_TRUE(isTextVisible("1")) << "past the most it wraps to the least";
    click("Bot count up");
    click("Bot count up");
    // Takes the first kind out of the choice, which leaves 2 to 8 in the session below.
    click("Bullhorn");
    game.runFrames(1);
    shootIfAsked("arena_modes");
    click("Fight");
    ASSERT_TRUE(game.reachScene("Arena", 20s));

    const ArenaGameSettings& chosen = game.session().ArenaGameSettings;
    EXPECT_EQ(chosen.BotsCount, 3);
    EXPECT_EQ(chosen.MatchMode, MatchMode::DeathMatch);
    EXPECT_EQ(chosen.SelectedBots, (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(game.session().CurCar, startCar) << "from a map, not the main menu";

    ASSERT_TRUE(game.runUntil([] { return isTextVisible("GO"); }, 6s));
    shootIfAsked("arena_go");
    ASSERT_TRUE(game.runUntil([] { return arena().CountdownFinished(); }, 3s));
    EXPECT_EQ(activeBots(), 3);
    EXPECT_TRUE(isTextVisible("Destroyed - 0/3"));

    wreckEveryBot();
    // The wrecks are handled about three seconds after the deaths, so the result needs this wait.
    ASSERT_TRUE(game.runUntil([] { return isTextVisible("Most destroyed"); }, 5s));
    shootIfAsked("arena_result");
    EXPECT_TRUE(arena().MatchEnded());
    EXPECT_EQ(activeBots(), 0);
    EXPECT_EQ(game.progress().ArenaRecord.MaxDestroyedInDeathMatch, 3);
    EXPECT_EQ(game.progress().ArenaRecord.MaxDestroyedInGeneral, 3);
    EXPECT_THAT(analytics.take(), Contains(HasSubstr("Arena_Finish Location=\"death_match\" Action=\"death\"")));

    click("Play again");
    // The scene's name is Arena before and after, so it can't tell that the match has been
    // reloaded. A recent load together with a match that hasn't ended can: the old match had
    // already ended. The time is tested first, so the controller is looked up just after a load.
    ASSERT_TRUE(game.runUntil([] { return Scene::timeSinceLoad() < 1 && !arena().MatchEnded(); }, 20s));
    ASSERT_TRUE(game.runUntil([] { return arena().CountdownFinished(); }, 10s));
    EXPECT_EQ(activeBots(), 3) << "the same match again";
    EXPECT_TRUE(isTextVisible("Destroyed - 0/3"));

    wreckEveryBot();
    ASSERT_TRUE(game.runUntil([] { return isTextVisible("Continue"); }, 5s));
    // This record adds up over matches: 3 from the first and 3 from the second.
    EXPECT_EQ(game.progress().ArenaRecord.MaxDestroyedInGeneral, 6);
    click("Continue");
    ASSERT_TRUE(game.reachScene("MainMenu", 20s));
    // Reads the stored progress and not the one in memory, so the total must have been saved by
    // now.
    EXPECT_EQ(game.storedProgress().ArenaRecord.MaxDestroyedInGeneral, 6);
}

} // namespace
} // namespace game
