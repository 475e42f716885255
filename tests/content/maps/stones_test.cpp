#include "content/maps/stones/stones.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/modes/challenges/fall_rocks.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "support/game.hpp"

namespace {

using namespace engine;
using namespace content;

TEST(Stones, EveryRespawnHurlsTheRocksDownTheSlopeAtTheRoad) {
    support::Game game({.scene = stones::sceneName});
    game.run(2s);
    const auto* fall = Object::findAll<game::fallRocksScenario>().front();
    ASSERT_EQ(fall->rocks.size(), fall->initPos.size());

    for (int round = 0; round < 2; ++round) {
        game::resetButton::instance->reset(game::InterstitialSource::respawn_click, false);
        game.run(0.1s);
        for (std::size_t i = 0; i < fall->rocks.size(); ++i) {
            const Transform& rock = fall->rocks[i]->object().transform();
            const Vec3 scale = rock.localScale();
            EXPECT_THAT(scale.x, testing::AllOf(testing::Ge(fall->minSize), testing::Le(fall->maxSize)));
            EXPECT_FLOAT_EQ(scale.z, 3 * scale.x);
            EXPECT_LT(distance(rock.position(), fall->initPos[i]), 5) << "thrown from where it began";
            EXPECT_LT(fall->rocks[i]->velocity().x, -5) << "thrown towards the road";
        }
        game.run(8s);
        int reached = 0;
        for (const auto& rock : fall->rocks)
            reached += rock->object().transform().position().x < stones::roadX + stones::slopeFoot + 15;
        EXPECT_GE(reached, static_cast<int>(fall->rocks.size()) / 2) << round;
    }
}

} // namespace
