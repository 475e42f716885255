/*
 * Checks the particle system on the simulation side, by counts, positions and velocities after the
 * world has run for a set time, and on the drawing side, by the mesh or overlay corners it yields.
 * The fixture's effect is silenced first, so that a test sees just the particles it asks for
 * through `emit` or its own emission settings. Order matters in most tests: settings under `start`
 * apply to particles born later, and a moved emitter is noticed only when frames run.
 */
#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/effects/canvas_particles.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "engine/render/quality.hpp"
#include "engine/ui/canvas.hpp"
#include "support/picture.hpp"
#include "support/world.hpp"

#include <set>

namespace engine {
namespace {

using support::IsNear;
using testing::IsEmpty;
using testing::SizeIs;

class Particles : public testing::Test {
protected:
    // Nothing is born unasked, and what is born stays in place for 10 s, so counts and positions
    // in the tests can be exact.
    Particles() {
        effect.emission.perSecond = 0;
        effect.start.lifetime = 10;
        effect.start.speed = 0;
        effect.shape.angle = 0;
    }

    // Spawns a new camera for every call, in its default pose, so the view doesn't depend on
    // earlier calls.
    const Mesh* drawn() { return effect.geometry(support::spawn<Camera>().view()).mesh; }

    support::World world;
    ParticleSystem& effect = support::spawn<ParticleSystem>();
};

TEST_F(Particles, AreBornByRateAndBurstUpToTheCapWithoutTouchingTheGamesGenerator) {
    // A copy of the generator, which steps on its own. If the effect drew even one number from the
    // global one, the two would differ at the end.
    Random untouched = Random::global();
    effect.emission = {.perSecond = 10, .bursts = {{0, 5}, {0.5f, 20}}};
    world.run(1.25s);
    // 12 by rate in 1.25 s, then the bursts of 5 and 20. The last 5 are the first burst again, as
    // the looping effect has begun its next round but not yet reached that round's second burst.
    EXPECT_THAT(effect.particles(), SizeIs(12 + 5 + 20 + 5));
    effect.emission.enabled = false;
    world.run(1s);
    EXPECT_THAT(effect.particles(), SizeIs(42));
    effect.emission.enabled = true;
    effect.maxParticles = 50;
    world.run(1s);
    // The rate alone would bring 10 more and make 52, so the cap is what holds the count at 50.
    EXPECT_THAT(effect.particles(), SizeIs(50));
    EXPECT_EQ(Random::global().next(), untouched.next());
}

TEST_F(Particles, LieEvenlyAlongTheEmittersWayButNotAlongAJump) {
    effect.emission.perMetre = 2;
    // Lets the effect see its starting place, from which the way is then measured.
    world.runFrames();
    // Two per metre means one every 0.5 m. The way to 1.25 gives 0.5 and 1, and the 0.25 m left
    // over carries on, so the way to 2.25 gives 1.5 and 2. The leap to 500 counts as a jump and
    // gives none.
    for (const float z : {1.25f, 2.25f, 500.f}) {
        effect.transform().setPosition({0, 0, z});
        world.runFrames();
    }
    ASSERT_THAT(effect.particles(), SizeIs(4));
    for (int i = 0; i < 4; ++i)
        EXPECT_THAT(effect.particles()[i].position, IsNear(Vec3(0, 0, 0.5f * (i + 1))));
}

TEST_F(Particles, FlyFallAndDriftAlikeInEitherSpaceButOnlyLocalOnesFollowTheEmitter) {
    effect.start.speed = 3;
    effect.life = {.gravity = 10, .drift = {0, 0, 1}};
    for (const bool local : {false, true}) {
        effect.clear();
        effect.localSpace = local;
        effect.transform().setPose({{}, fromEuler(0, 90, 0)});
        effect.emit(1);
        // Moved only after the birth, so that the two spaces differ.
        effect.transform().setPosition({0, 7, 0});
        world.run(1s);
        // The quarter turn sends the speed along x: 3 m in 1 s. Gravity pulls down by 10 / 2 = 5
        // m, and the drift of 1 m keeps to the world's z in spite of the turn. A local particle
        // also rises with the emitter: 7 - 5 = 2.
        EXPECT_THAT(effect.worldPosition(effect.particles().at(0)), IsNear(Vec3(3, local ? 2 : -5, 1), 1e-3f));
    }
}

TEST_F(Particles, TakeTheEmittersVelocityAlongAndLoseItToDrag) {
    effect.start.inheritedVelocity = 0.5f;
    effect.life.drag = 1;
    world.runFrames();
    // One frame's worth of 20 m/s. The frames run before and after let the effect measure that
    // speed.
    effect.transform().translate({20 * world.frameTime, 0, 0});
    world.runFrames();
    effect.emit(1);
    world.run(1s);
    // Half of 20 m/s is taken along, and a drag of 1 leaves 10 / e = 3.68 after one second.
    EXPECT_THAT(effect.particles().at(0).velocity, IsNear(Vec3(3.68f, 0, 0), 0.05f));
}

TEST_F(Particles, StandWithTheGameUnlessUnscaledAndDieInAShelter) {
    effect.start.speed = 1;
    effect.killsAt = [](Vec3 point) { return point.z > 0.5f; };
    effect.emit(1);
    Time::setScale(0);
    world.run(1s);
    EXPECT_THAT(effect.particles(), SizeIs(1));
    effect.unscaledTime = true;
    // At 1 m/s the particle passes the shelter's edge at 0.5 m within these 0.6 s. The second that
    // ran at time scale 0 must not have moved it.
    world.run(0.6s);
    EXPECT_THAT(effect.particles(), IsEmpty());
}

TEST_F(Particles, AOneOffEffectGoesWhenItsLastChildHasDiedAndAStopReachesChildren) {
    effect.loops = false;
    effect.destroysWhenDone = true;
    // The fixture doesn't silence this child, so it emits by its defaults, and its particles are
    // what keeps the whole alive.
    auto& smoke = effect.object().addChild().add<ParticleSystem>();
    // Turns false once the object is destroyed, which a plain reference could not tell.
    const Ref<Object> whole = effect.object();
    world.run(2s);
    EXPECT_FALSE(effect.isAlive(WithChildren::No));
    effect.stop();
    world.run(0.5s);
    // The stop ended the emission, but the last smoke is still in the air, so the object has to
    // stay until that has died too.
    ASSERT_TRUE(whole);
    EXPECT_FALSE(smoke.isEmitting());
    world.run(0.6s);
    EXPECT_FALSE(whole);
}

TEST_F(Particles, AreDrawnFarToNearWithTheSizeAndColourOfTheirAge) {
    effect.start.lifetime = 2;
    effect.life = {.size = Curve::linear({{0, 1}, {1, 3}}), .color = Gradient::between(Color::white, Color::clear)};
    // The near one is born first, so the order of birth is the wrong order for drawing.
    for (const float z : {10.f, 20.f}) {
        effect.transform().setPosition({0, 0, z});
        effect.emit(1);
    }
    world.run(0.5s);
    const Mesh* mesh = drawn();
    ASSERT_TRUE(mesh);
    // After 0.5 s of 2 a quarter of the life is over: the size is 1 + 2 / 4 = 1.5, half of it
    // 0.75, and the alpha 0.75 * 255 = 191. Vertex 0 belongs to the far particle, and vertex 6 is
    // the third corner of the near one.
    EXPECT_THAT(mesh->vertices().at(0), IsNear(Vec3(-0.75f, -0.75f, 20)));
    EXPECT_THAT(mesh->vertices().at(6), IsNear(Vec3(0.75f, 0.75f, 10)));
    EXPECT_EQ(mesh->colors().at(0).a, 191);
    EXPECT_TRUE(effect.bounds().contains(mesh->bounds().min) && effect.bounds().contains(mesh->bounds().max));
}

TEST_F(Particles, ARoundOneIsAnOctagonThatHoldsItsDot) {
    effect.look.round = true;
    effect.transform().setPosition({0, 0, 10});
    effect.emit(1);
    world.runFrames();
    const Mesh* mesh = drawn();
    ASSERT_TRUE(mesh);
    ASSERT_THAT(mesh->vertices(), SizeIs(8));
    // Eight corners make six triangles.
    EXPECT_THAT(mesh->triangles(), SizeIs(18));
    for (int i = 0; i < 8; ++i) {
        const Vec3 offset = mesh->vertices()[i] - Vec3(0, 0, 10);
        // Its sides lie at 0.9 of the half width of the unit square, and the texture lies as it would on that square.
        EXPECT_NEAR(length(offset), 0.45f / std::cos(pi / 8), 1e-4f);
        EXPECT_THAT(mesh->uvs()[i], IsNear(Vec2(0.5f) + Vec2(offset), 1e-4f));
    }
}

TEST_F(Particles, ACloudThinsAtTheLowestLevelKeepingTheSameOnesAndItsDensity) {
    effect.look.thins = true;
    effect.start.color = Color::white.withAlpha(0.5f);
    for (int i = 0; i < 20; ++i) {
        effect.start.lifetime = i < 5 ? 1 : 10;
        // A depth of its own for each particle, by which it can be told apart later. The five
        // nearest, at 10 to 14, live for only 1 s.
        effect.transform().setPosition({0, 0, 10.f + static_cast<float>(i)});
        effect.emit(1);
    }
    const auto drawnAt = [this] {
        std::set<float> depths;
        if (const Mesh* mesh = drawn())
            for (int i = 0; i < mesh->vertexCount(); i += 4) {
                depths.insert(mesh->vertices()[i].z);
                // Alpha 0.5 is stored as 128. At half the share it becomes 0.75, stored as 191,
                // which is what two layers of 0.5 amount to: 1 - 0.5 * 0.5.
                EXPECT_EQ(mesh->colors()[i].a, effect.look.thins && Quality::current().particleShare < 1 ? 191 : 128);
            }
        return depths;
    };
    world.runFrames();
    ASSERT_EQ(drawnAt().size(), 20u);

    Quality::setLevel(0);
    ASSERT_EQ(Quality::current().particleShare, 0.5f);
    const std::set<float> thinned = drawnAt();
    EXPECT_THAT(thinned.size(), testing::AllOf(testing::Ge(8u), testing::Le(12u)));
    world.run(1.5s);
    std::set<float> left = thinned;
    // The short-lived ones are dead by now. The others must be exactly those drawn before, as a
    // choice that shifted with each death would make the cloud flicker.
    std::erase_if(left, [](float z) { return z < 15; });
    EXPECT_EQ(drawnAt(), left);

    effect.look.thins = false;
    EXPECT_EQ(drawnAt().size(), 15u);
}

TEST_F(Particles, AStreakTrailsBehindItsParticle) {
    effect.look = {.kind = ParticleLook::Kind::Stretched, .streakTime = 0.25f};
    effect.start.speed = 4;
    effect.start.size = 0.2f;
    effect.transform().setPose({{-4, 0, 10}, fromEuler(0, 90, 0)});
    effect.emit(1);
    world.run(1s);
    // In 1 s the particle flies from x = -4 to 0. Its streak reaches back 4 * 0.25 = 1 m, and half
    // the size, 0.1, is added on every side.
    EXPECT_THAT(drawn()->bounds().min, IsNear(Vec3(-1.1f, -0.1f, 10), 1e-3f));
    EXPECT_THAT(drawn()->bounds().max, IsNear(Vec3(0.1f, 0.1f, 10), 1e-3f));
}

TEST_F(Particles, InACanvasTheyAreDrawnOnTheScreenAtItsScale) {
    support::startGraphics();
    Object& canvas = Canvas::create("Screen").object();
    canvas.add<CanvasScaler>(Vec2(640, 360));
    Object& spark = RectTransform::create(canvas, "Spark").place(Anchor::BottomLeft, {100, 50}, {}).object();
    auto& system = spark.add<ParticleSystem>();
    system.emission.enabled = false;
    system.start = {.speed = 0, .size = 10};
    spark.add<CanvasParticles>();
    // Lays out the canvas before the particle is born.
    world.runFrames();
    system.emit(1);
    world.runFrames();
    const std::vector<OverlayVertex>& corners = engineSystem<Overlay>().vertices();
    ASSERT_THAT(corners, SizeIs(4));
    // The canvas is shown at twice its units: the place (100, 50) becomes (200, 100), and the size
    // 10 becomes 20 pixels, 10 to either side.
    EXPECT_THAT(corners[0].position, IsNear(Vec2(190, 90), 0.01f));
    EXPECT_THAT(corners[2].position, IsNear(Vec2(210, 110), 0.01f));
    // The canvas draws the particles, so the system gives no mesh of its own that would show them
    // twice.
    EXPECT_FALSE(system.geometry({}).mesh);

    system.stop();
    system.clear();
    world.runFrames();
    // `corners` refers to the overlay's own list, so it shows the new frame without being fetched
    // again.
    EXPECT_THAT(corners, IsEmpty());
}

} // namespace
} // namespace engine
