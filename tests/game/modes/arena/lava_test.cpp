/*
 * Checks lava's damage, its burning look on cars and the tint it gives the underwater view. The
 * damage tests set pools and parked bots in a crash yard where the player's car stands near the
 * origin, then compare health after a timed run, so the moment a pool is added starts the count.
 * The looks and overlay tests build small worlds of their own at a fixed frame time, which makes
 * their counts and offsets predictable. Colours are read from a rendered picture, so that test
 * starts the graphics first.
 */
#include "engine/core/resources.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "game/damage/bots/health_controller.hpp"
#include "game/hud/survival_chance.hpp"
#include "game/hud/views/panel_views.hpp"
#include "game/layers.hpp"
#include "game/modes/arena/bot_manager.hpp"
#include "game/modes/arena/lava.hpp"
#include "game/modes/brains/ai_car_controller.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "support/crash_yard.hpp"
#include "support/log_watch.hpp"
#include "support/picture.hpp"
#include "support/world.hpp"

namespace game {
namespace {

using namespace engine;

/// A pool of lava in the crash yard, about the point given, with a parked bot.
class Lava : public testing::Test {
protected:
    // The point is the middle of the box. It must be a trigger: cars have to sink into it and be
    // noticed, where a solid box would carry them.
    LavaDamage& addLava(Vec3 at, Vec3 size = {8, 3, 8}) {
        Object& pool = Object::create("Lava");
        pool.setLayer(layers::triggers);
        pool.transform().setPosition(at);
        pool.add<BoxCollider>(size).setTrigger(true);
        return pool.add<LavaDamage>();
    }
    // The driver is switched off so that the bot stays where it is put; the tests count ticks by
    // its being in the pool or out of it.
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
    // Thirty metres from the player, so the two pools, each 8 m wide, burn one car apiece: x from
    // 26 to 34 here and from -4 to 4 at the origin.
    Object& bot = addBot({30, 0.3f, 0});
    yard.run(0.5s);
    addLava({30, 0.5f, 0});
    addLava({0, 0.5f, 0});
    auto& health = bot.require<HealthController>();
    const float survivalBefore = survival();
    yard.run(3.5s);
    EXPECT_NEAR(health.CurrentHealth(), 70, 0.01) << "three ticks, each a little over a second apart";
    EXPECT_NEAR(survivalBefore - survival(), 30, 0.01);

    // The pool ends at z = 4, so this is well clear of it. In 2.2 s two more ticks would have
    // brought the health to 50.
    bot.require<BotManager>().SetPosition({30, 0.3f, 40});
    yard.run(2.2s);
    EXPECT_NEAR(health.CurrentHealth(), 70, 0.01) << "out of it, it burns no more";
}

TEST_F(Lava, WithoutTriggersItHurtsNothing) {
    Object& bot = addBot({30, 0.3f, 0});
    yard.run(0.5s);
    // Switched off before the first frame with the pool. Left on, it would cost the bot two ticks
    // in the time that follows.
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
    // Dies while still inside, so it leaves by being deactivated and not by driving out; the pool
    // must forget it all the same.
    health.Die(nullptr);
    ASSERT_TRUE(yard.runUntil([&] { return !bot.isActive(); }, 5s)) << "the wreck is taken away";
    yard.run(0.5s); // As the spawner waits before it brings a bot back.
    // Moved and repaired while inactive, and shown last. Activated first, it would appear in the
    // pool again and could burn there.
    manager.SetPosition({30, 0.3f, 40});
    manager.Repair(false);
    bot.setActive(true);
    yard.run(3.5s);
    EXPECT_EQ(health.CurrentHealth(), 100);
}

/// The burn on a car's paint, which lava raises while the car stands in it.
float burnOn(Object& car) {
    // The first material named "paint" in the car's hierarchy decides.
    for (MeshRenderer* renderer : car.getAllInChildren<MeshRenderer>())
        for (const std::shared_ptr<Material>& material : renderer->materials())
            if (material && material->name == "paint")
                return material->getFloat("_BurnAmount");
    // Below any burn the tests accept, so a car without paint fails both the near and the
    // greater-than check.
    return -1;
}

/// The colour of the player's blue car's boot, where the chasing camera shows it, as (red, green, blue) 0..255.
Vec3 bootColor() {
    // The mean of six samples, three across by two high, so that a single highlight or seam does
    // not decide the colour. The places are fractions of the picture and hold only while the
    // camera sits behind the car.
    const Image picture = support::takePicture();
    Vec3 sum(0);
    for (const float x : {0.45f, 0.5f, 0.55f})
        for (const float y : {0.4f, 0.43f}) {
            const Color32 pixel = support::colorAt(picture, x, y);
            sum += Vec3(pixel.r, pixel.g, pixel.b);
        }
    return sum / 6.f;
}

TEST_F(Lava, ChartsTheCarsThatStandInIt) {
    // Beside the player's car but within the 20 m square of lava added later, which reaches 10 m
    // each way.
    Object& bot = addBot({3.5f, 0.3f, 7});
    support::startGraphics();
    yard.run(0.5s);
    support::shootIfAsked("lava_unburnt", {-5, 2.5f, -6}, {1.5f, 0.6f, 2});
    const Vec3 before = bootColor();
    // Makes sure that the samples hit blue paint at all; without this the later comparison could
    // pass on some other surface.
    ASSERT_GT(before.b, before.r * 1.5f) << "blue paint";
    Object& lava = Object::create("Lava");
    lava.transform().setPosition({0, 0.3f, 0});
    lava.add<BoxCollider>(Vec3(20, 1, 20)).setTrigger(true);
    // The bodies keep their shape, so what changes between the two pictures is the paint.
    lava.add<LavaDamageVisuals>().applyDeformation = false;
    yard.run(3s);
    support::shootIfAsked("lava_burning");
    yard.run(3s);
    // Six seconds in two halves at 0.1 a second make 0.6; the tolerance is worth half a second.
    EXPECT_NEAR(burnOn(bot), 0.6f, 0.05f) << "a tenth a second";
    // Each of its colliders in the lava burns it again.
    EXPECT_GT(burnOn(gameplayManager::instance->car->object()), 0.6f);
    support::shootIfAsked("lava_burnt", {-5, 2.5f, -6}, {1.5f, 0.6f, 2});
    const Vec3 after = bootColor();
    EXPECT_LT(after.b, after.r) << "charred brown";
    EXPECT_LT(after.b, before.b * 0.5f) << "and darker";
}

/// A flame that lasts a second.
Prefab flame() {
    // One burst and no steady stream. Emission ends after 0.2 s but the particle lives for one, so
    // the effect is over only when the particle is, not when emission stops.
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
    // With both ends of the range equal, each cycle tries the same three points and leaves the
    // number to no chance.
    looks.minPointsPerCycle = looks.maxPointsPerCycle = 3;
    looks.applyDeformation = false;

    Object& block = Object::create("Block");
    block.transform().setPosition({0, 0.5f, 0});
    block.add<BoxCollider>(Vec3(6, 1, 6));
    // Kinematic, so the block neither falls nor drifts and leaves the lava only when the test
    // moves it.
    block.add<Rigidbody>().setKinematic(true);
    world.run(0.5s);
    // More than three shows that a second cycle has added to the first; fifteen is the cap for one
    // entity.
    EXPECT_GT(looks.ParticlesOn(block.transform()), 3);
    EXPECT_LE(looks.ParticlesOn(block.transform()), 15);
    // The block is the one thing in the lava, so the global count and its own must agree.
    EXPECT_EQ(looks.GlobalActiveParticleCount(), looks.ParticlesOn(block.transform()));

    block.transform().setPosition({0, 0.5f, 60});
    world.runFrames(3);
    EXPECT_EQ(looks.ParticlesOn(block.transform()), 0) << "its list is dropped as it leaves";
    // Longer than a flame's one second. The flames outlive the block's list, so each must lower
    // the global count by itself when it ends.
    world.run(2s);
    EXPECT_EQ(looks.GlobalActiveParticleCount(), 0) << "every flame has played out and counted itself off";
    EXPECT_TRUE(Object::findAll<PoolReturner>().empty());
}

TEST(LavaOverlay, TintsAndTilesTheUnderwaterViewAndScrollsItWithTheCamera) {
    support::World world;
    world.frameTime = 1 / 20.f;
    Object& eye = Object::create("Camera");
    eye.tag = Camera::mainTag;
    eye.add<Camera>();
    Object& canvas = Object::create("Canvas");
    canvas.add<Canvas>();
    Object& overlay = canvas.addChild("Underwater");
    overlay.add<RectTransform>().setSizeOffset({400, 200});
    auto& image = overlay.add<SpriteImage>();
    overlay.add<game::UnderwaterView>();
    overlay.setActive(false); // Found all the same.

    auto& styler = Object::create("Lava overlay").add<LavaUnderwaterColorChange>();
    styler.underwaterColor = Color::hex(0xFF7A30, 0.8f);
    styler.underwaterSprite = std::make_shared<Sprite>(Sprite{.size = {100, 50}});
    styler.pixelsPerUnitMultiplier = 0.5f;
    // 0.9 s and then 0.2 s more lie on either side of the default delay of one second.
    world.run(0.9s);
    EXPECT_EQ(image.color(), Color::white) << "it waits its second";
    world.run(0.2s);
    EXPECT_EQ(image.color(), Color::hex(0xFF7A30, 0.8f));
    EXPECT_EQ(image.sprite(), styler.underwaterSprite);
    ASSERT_TRUE(image.material());
    EXPECT_TRUE(support::wasLogged("Настроен Tiled Image"));

    overlay.setActive(true);
    world.runFrames();
    // The 100 x 50 sprite at a multiplier of 0.5 gives tiles of 200 x 100, and the 400 x 200
    // overlay holds 400 / 200 = 2 across and 200 / 100 = 2 up.
    EXPECT_EQ(image.material()->getTextureScale("_MainTex"), Vec2(2, 2)) << "tiles of 200 x 100 units";
    // The offset has a drift of its own, so only the change over the next frame is measured.
    const Vec2 before = styler.CurrentTotalOffset();
    eye.transform().setPosition({0, 1, 0});
    world.runFrames();
    const Vec2 moved = styler.CurrentTotalOffset() - before;
    EXPECT_NEAR(moved.x, 0, 1e-5f);
    // One frame is 1/20 s, so the drift adds 0.05 / 20 = 0.0025 to the -0.1 of the climb: -0.0975
    // in all.
    EXPECT_NEAR(moved.y, -0.1f + 0.05f / 20, 1e-5f) << "up 1 m is -0.1, and it drifts 0.05 a second";
    EXPECT_EQ(image.material()->getTextureOffset("_MainTex"), styler.CurrentTotalOffset());
}

TEST(LavaOverlay, WarnsWithoutAnOverlayOrAnImageInIt) {
    support::World world;
    // Without a delay the search falls within the two frames that are run.
    Object::create("Lava overlay").add<LavaUnderwaterColorChange>().delay = 0;
    world.runFrames(2);
    EXPECT_TRUE(support::wasLogged("Компонент UnderwaterView не найден на сцене."));

    Object& overlay = Object::create("Bare overlay");
    overlay.add<game::UnderwaterView>();
    // A second one is made because the first has already searched and warned. This time the view
    // is found but has no image, and the message names its object.
    Object::create("Lava overlay").add<LavaUnderwaterColorChange>().delay = 0;
    world.runFrames(2);
    EXPECT_TRUE(support::wasLogged("UI Image не найден на объекте UnderwaterView (Bare overlay)."));
}

} // namespace
} // namespace game
