#include "engine/core/resources.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/effects/particle_system.hpp"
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
#include "support/world.hpp"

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

/// A flame that lasts a second.
Prefab flame() {
    return {"Flame", [](Object& root) {
                auto& particles = root.add<ParticleSystem>();
                particles.duration = 0.2f;
                particles.loops = false;
                particles.emission = {.perSecond = 0, .bursts = {{0, 1}}};
                particles.start.lifetime = {1, 1};
            }};
}

TEST(LavaLooks, FlamesStayWithinTheirCapsAndEachGoesOnceItHasPlayedEvenAfterItsEntityLeft) {
    support::World world;
    world.frameTime = 1 / 20.f;
    Object& lava = Object::create("Lava");
    lava.add<BoxCollider>(Vec3(20, 2, 20)).setTrigger(true);
    auto& looks = lava.add<LavaDamageVisuals>();
    looks.lavaParticlePrefabs = {flame()};
    looks.minPointsPerCycle = looks.maxPointsPerCycle = 3;
    looks.applyDeformation = false;

    Object& block = Object::create("Block");
    block.transform().setPosition({0, 0.5f, 0});
    block.add<BoxCollider>(Vec3(6, 1, 6));
    block.add<Rigidbody>().setKinematic(true);
    world.run(0.5s);
    EXPECT_GT(looks.ParticlesOn(block.transform()), 3);
    EXPECT_LE(looks.ParticlesOn(block.transform()), 15);
    EXPECT_EQ(looks.GlobalActiveParticleCount(), looks.ParticlesOn(block.transform()));

    block.transform().setPosition({0, 0.5f, 60});
    world.runFrames(3);
    EXPECT_EQ(looks.ParticlesOn(block.transform()), 0) << "its list is dropped as it leaves";
    world.run(2s);
    EXPECT_EQ(looks.GlobalActiveParticleCount(), 0) << "every flame has played out and counted itself off";
    EXPECT_TRUE(Object::findAll<PoolReturner>().empty());
}

} // namespace
} // namespace game
