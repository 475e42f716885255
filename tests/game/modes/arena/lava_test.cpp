#include "engine/core/resources.hpp"
#include "engine/physics/collider.hpp"
#include "game/damage/bots/health_controller.hpp"
#include "game/hud/survival_chance.hpp"
#include "game/layers.hpp"
#include "game/modes/arena/bot_manager.hpp"
#include "game/modes/arena/lava.hpp"
#include "game/modes/brains/ai_car_controller.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "support/crash_yard.hpp"

namespace game {
namespace {

using namespace engine;

/// A pool of lava in the crash yard, about the point given, with a parked bot.
class Lava : public testing::Test {
protected:
    LavaDamage& addLava(Vec3 at, Vec3 size = {8, 3, 8}) {
        Object& pool = Object::create("Lava");
        pool.setLayer(layers::triggers);
        pool.transform().setPosition(at);
        pool.add<BoxCollider>(size).setTrigger(true);
        return pool.add<LavaDamage>();
    }
    Object& addBot(Vec3 at) {
        Object& bot = Resources::prefab("arena/bot1").instantiate({at, {1, 0, 0, 0}});
        bot.require<AICarController>().setEnabled(false);
        bot.require<BotManager>().Init();
        return bot;
    }
    float survival() const { return CollisionManager::instance->chanceSurvival->curChance; }

    support::CrashYard yard;
};

TEST_F(Lava, BurnsABotAndThePlayerTenPointsASecond) {
    Object& bot = addBot({30, 0.3f, 0});
    yard.run(0.5s);
    addLava({30, 0.5f, 0});
    addLava({0, 0.5f, 0});
    auto& health = bot.require<HealthController>();
    const float survivalBefore = survival();
    yard.run(3.5s);
    EXPECT_NEAR(health.CurrentHealth(), 70, 0.01) << "three ticks, each a little over a second apart";
    EXPECT_NEAR(survivalBefore - survival(), 30, 0.01);

    bot.require<BotManager>().SetPosition({30, 0.3f, 40});
    yard.run(2.2s);
    EXPECT_NEAR(health.CurrentHealth(), 70, 0.01) << "out of it, it burns no more";
}

TEST_F(Lava, WithoutTriggersItHurtsNothing) {
    Object& bot = addBot({30, 0.3f, 0});
    yard.run(0.5s);
    addLava({30, 0.5f, 0}).useTrigger = false;
    yard.run(2.5s);
    EXPECT_EQ(bot.require<HealthController>().CurrentHealth(), 100);
}

TEST_F(Lava, ABotThatDiedInItDoesNotBurnWhereItComesBack) {
    Object& bot = addBot({30, 0.3f, 0});
    yard.run(0.5s);
    addLava({30, 0.5f, 0});
    auto& health = bot.require<HealthController>();
    auto& manager = bot.require<BotManager>();
    yard.run(1.5s);
    health.Die(nullptr);
    ASSERT_TRUE(yard.runUntil([&] { return !bot.isActive(); }, 5s)) << "the wreck is taken away";
    yard.run(0.5s); // As the spawner waits before it brings a bot back.
    manager.SetPosition({30, 0.3f, 40});
    manager.Repair(false);
    bot.setActive(true);
    yard.run(3.5s);
    EXPECT_EQ(health.CurrentHealth(), 100);
}

} // namespace
} // namespace game
