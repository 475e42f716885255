/*
 * Loads the real arena scene and checks both its layout and the match that starts with it. The
 * tests find the controllers, panels and map by type and read their fields directly, so they
 * depend on what the scene holds as well as on the code. Each lets the game run before it looks,
 * because the bots, the HUD and the timer are ready only after some frames or after the countdown.
 * The timer test alone runs two games in turn over one data folder.
 */
#include "content/maps/arena/arena.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics.hpp"
#include "engine/platform/wall_clock.hpp"
#include "engine/ui/controls/dropdown.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/hud/minimap.hpp"
#include "game/hud/survival_chance.hpp"
#include "game/layers.hpp"
#include "game/modes/arena/arena_controller.hpp"
#include "game/modes/arena/arena_marks.hpp"
#include "game/modes/arena/arena_views.hpp"
#include "game/modes/arena/bot_manager.hpp"
#include "game/modes/arena/spawn_point.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/temporary_folder.hpp"

namespace game {
namespace {

using namespace engine;

TEST(ArenaScene, ItsSpawnPointsLieApartOnOpenFloorThatDoesNotKeepThemBusy) {
    support::Game game({.scene = content::arena::sceneName});
    game.run(1s);
    const ArenaController& arena = *Object::findAny<ArenaController>();
    ASSERT_GE(arena._spawnPoints.size(), 10u);
    for (std::size_t a = 0; a < arena._spawnPoints.size(); ++a) {
        const Transform& point = *arena._spawnPoints[a];
        // Starts after a, so each pair is measured once and no point against itself.
        for (std::size_t b = a + 1; b < arena._spawnPoints.size(); ++b)
            EXPECT_GT(distance(point.position(), arena._spawnPoints[b]->position()), 10);
        // From 1 m above the point the 3 m ray reaches 2 m below it. The bot layer is masked out,
        // since a bot standing there would otherwise be taken for the floor.
        const auto floor = Physics::raycast({point.position() + Vec3(0, 1, 0), -Axis::up}, 3,
                                            layers::solidWorld & ~layerMask(layers::bot));
        ASSERT_TRUE(floor);
        // The floor touches the spot at all times, so unless its layer is ignored the spot would
        // count as occupied for good. Bots must stay out of that mask, or one could be spawned on
        // top of another.
        const auto& spot = point.object().require<arena::SpawnPoint>();
        EXPECT_NE(spot._ignoreLayer & layerMask(floor->collider->object().layer()), 0u) << "the floor is ignored";
        EXPECT_EQ(spot._ignoreLayer & layerMask(layers::bot), 0u) << "a bot occupies it";
    }
    EXPECT_EQ(std::ssize(arena.BotManagers()), 10) << "the default choice";
    // The pool is checked and not just the bots of the match; height is left out of the distance
    // from the middle.
    for (const Ref<BotManager>& bot : arena.BotManagersPool())
        EXPECT_LT(glm::length(Vec2(bot->transform().position().x, bot->transform().position().z)),
                  content::arena::innerRadius);
}

TEST(ArenaScene, TheMinimapShowsTheWholeBowlWithEveryBotMarkedSmallerThanThePlayersArrow) {
    support::Game game({.scene = content::arena::sceneName});
    game.run(4.5s); // The HUD is back after the countdown.
    const miniMapController& map = *Object::findAny<miniMapController>(Inactive::Include);
    const auto size = [](const Transform& shown) { return shown.object().require<RectTransform>().size(); };
    const Vec2 frame = size(map.arrow->parent() ? *map.arrow->parent() : *map.arrow);
    // The difference of two mapped points, so wherever the map puts its own origin cancels out. It
    // stands for the radius and is doubled below: in a frame 200 wide, the bowl must span more
    // than 120 and less than 200.
    const Vec3 across = map.GetMinimapPosition({content::arena::innerRadius, 0, 0}) - map.GetMinimapPosition({});
    EXPECT_GT(2 * glm::length(across), frame.x * 0.6f) << "the bowl fills the frame";
    EXPECT_LT(2 * glm::length(across), frame.x) << "and fits it";
    const auto marks = Object::findAll<EntityView>(Inactive::Include);
    EXPECT_EQ(std::ssize(marks), 10) << "one a bot";
    for (const EntityView* mark : marks)
        EXPECT_LT(size(mark->transform()).x, size(*map.arrow).x / 2);
}

TEST(ArenaScene, ItsStartPanelSetsTheCountOfAMatchToComeAndClosesWithoutStartingOneTwice) {
    support::Game game({.scene = content::arena::sceneName});
    game.run(1s);
    ArenaController& arena = *Object::findAny<ArenaController>();
    ASSERT_TRUE(arena.MatchStarted()) << "as the scene starts";
    auto& panel = *Object::findAny<PlayerArenaPanelView>(Inactive::Include);
    panel._root->setActive(true); // As a control of the scene may show it.
    game.runFrames(2);
    // The value is a zero-based index, one below the count: 9 is ten bots, and the 3 set next is
    // four.
    EXPECT_EQ(panel._dropdown->value(), 9) << "ten bots";
    panel._dropdown->setValue(3);
    EXPECT_EQ(arena.InitialBotCount(), 4);
    // A match is already running, so the button closes the panel and leaves the ten bots alone;
    // the four are for a later match.
    support::click("Start");
    game.runFrames(2);
    EXPECT_FALSE(panel._root->isActive());
    EXPECT_EQ(std::ssize(arena.BotManagers()), 10) << "the match that runs goes on as it was";
}

TEST(ArenaScene, ItsWallClockTimerGoesOnWhileTheGameIsClosed) {
    // Shared by both games and declared before them, so what the first one saves is still there
    // for the second.
    support::TemporaryFolder data;
    const Instant start = Instant::parse("2026-05-01T10:00:00Z").value();
    {
        // The inner scope closes this game before the next opens the same folder. The clock is set
        // in beforeStart so that the scene already starts at the chosen time.
        support::Game game({.scene = content::arena::sceneName,
                            .beforeStart = [&] { WallClock::set(start); },
                            .dataFolder = data.path()});
        game.run(0.5s);
        Object::findAny<arena::Timer>()->StartTimer();
        game.run(0.5s);
    }
    support::Game again({.scene = content::arena::sceneName,
                         .beforeStart = [&] { WallClock::set(start + std::chrono::seconds(30)); },
                         .dataFolder = data.path()});
    arena::Timer& timer = *Object::findAny<arena::Timer>();
    int ups = 0;
    timer.OnTimerUp.add([&ups] { ++ups; });
    again.run(0.5s);
    // A minute less the 30 s away leaves 30; the tolerance takes in the half seconds that the
    // games run.
    EXPECT_NEAR(std::chrono::duration<double>(timer.CurrentTime()).count(), 30, 0.6) << "half its minute is left";
    // Just past the minute. Two frames follow and a single call is expected, so the timer must not
    // report its end again on the second.
    WallClock::set(start + std::chrono::seconds(61));
    again.runFrames(2);
    EXPECT_EQ(ups, 1);
}

TEST(ArenaScene, ThePlayersWreckInAnEndlessMatchIsAnnouncedAndTheMatchGoesOn) {
    support::Game game({.scene = content::arena::sceneName});
    game.run(4.5s);
    ArenaController& arena = *Object::findAny<ArenaController>();
    ASSERT_EQ(arena.matchMode(), MatchMode::Endless);
    int deaths = 0;
    ArenaController::OnPlayerDeath.add([&deaths] { ++deaths; });
    // A survival chance of zero is what makes the player's car a wreck, with no crash needed.
    CollisionManager::instance->chanceSurvival->SetCurrentChance(0);
    game.runFrames(2);
    EXPECT_EQ(deaths, 1);
    // Time enough for a match that wrongly ended on the death to show it.
    game.run(3s);
    EXPECT_TRUE(arena.MatchStarted());
    EXPECT_FALSE(arena.MatchEnded());
    EXPECT_EQ(std::ssize(arena.BotManagers()), 10);
}

} // namespace
} // namespace game
