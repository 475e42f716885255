/*
 * Builds a floor, an optional scenario hub and the gameplay objects, then reads the collision
 * manager after a second of play. Without a hub the collision force is dynamic; with one, the
 * hub's setting decides.
 */
#include "content/maps/gameplay_scene.hpp"
#include "engine/physics/collider.hpp"
#include "game/modes/challenges/scenario_manager.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "support/game.hpp"

namespace {

using namespace engine;

enum class Hub { None, FixedForce, DynamicForce };

class ScenarioHub : public testing::TestWithParam<std::pair<Hub, bool>> {};

TEST_P(ScenarioHub, DecidesWhetherTheCollisionForceFollowsTheSpeed) {
    // Static, so that the build function can read it without a capture; it is set again for each
    // parameter, before the game is built.
    static Hub hub;
    hub = GetParam().first;
    support::Game game({.build = [] {
        Object::create("Floor").add<BoxCollider>(Vec3(400, 2, 400), Vec3(0, -1, 0));
        if (hub != Hub::None)
            Object::create("Scenario hub").add<game::scenarioManager>().useDynamicCollision = hub == Hub::DynamicForce;
        content::addGameplay({});
    }});
    game.run(1s);
    EXPECT_EQ(game::CollisionManager::instance->dynamicCollisionForce, GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(, ScenarioHub,
                         testing::Values(std::pair{Hub::None, true}, std::pair{Hub::FixedForce, false},
                                         std::pair{Hub::DynamicForce, true}));

} // namespace
