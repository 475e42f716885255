#include "content/maps/arena/arena.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics.hpp"
#include "game/layers.hpp"
#include "game/modes/arena/arena_controller.hpp"
#include "game/modes/arena/bot_manager.hpp"
#include "game/modes/arena/spawn_point.hpp"
#include "support/game.hpp"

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
        for (std::size_t b = a + 1; b < arena._spawnPoints.size(); ++b)
            EXPECT_GT(distance(point.position(), arena._spawnPoints[b]->position()), 10);
        const auto floor = Physics::raycast({point.position() + Vec3(0, 1, 0), -Axis::up}, 3,
                                            layers::solidWorld & ~layerMask(layers::bot));
        ASSERT_TRUE(floor);
        const auto& spot = point.object().require<arena::SpawnPoint>();
        EXPECT_NE(spot._ignoreLayer & layerMask(floor->collider->object().layer()), 0u) << "the floor is ignored";
        EXPECT_EQ(spot._ignoreLayer & layerMask(layers::bot), 0u) << "a bot occupies it";
    }
    EXPECT_EQ(std::ssize(arena.BotManagers()), 10) << "the default choice";
    for (const Ref<BotManager>& bot : arena.BotManagersPool())
        EXPECT_LT(glm::length(Vec2(bot->transform().position().x, bot->transform().position().z)),
                  content::arena::innerRadius);
}

} // namespace
} // namespace game
