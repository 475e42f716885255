/*
 * Checks where meteors start, how fast they fly and when they return, with one pool shared by the
 * shower and the crater. Each test borrows from that pool directly or through a spawner, then
 * reads the meteors whose objects are active. An active object is what marks a meteor as in
 * flight.
 */
#include "content/maps/arena/arena.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/modes/arena/meteors.hpp"
#include "support/game.hpp"

#include <set>

namespace game {
namespace {

using namespace engine;

class Meteors : public testing::Test {
protected:
    // Members initialise in this order: the world has to exist before the pool and the target are
    // created in it.
    support::Game world;
    MeteorsPool& pool =
        support::spawn<MeteorsPool>([](MeteorsPool& made) { made._meteorPrefab = content::arena::meteorPrefab(); });
    Object& target = Object::create("Target");

    // The pool's list holds idle meteors as well, so only those with an active object are
    // returned.
    std::vector<Meteor*> flying() const {
        std::vector<Meteor*> found;
        for (const Ref<Meteor>& meteor : pool.Meteors())
            if (meteor->object().isActive())
                found.push_back(meteor.get());
        return found;
    }
};

TEST_F(Meteors, AShowerStartsThemHighOverTheTargetAndAimsThemAtItsHeight) {
    target.transform().setPosition({100, 5, -40});
    auto& shower = support::spawn<MeteorShower>([&](MeteorShower& made) {
        made._meteorsPool = pool;
        made.AddTargets({target.transform()});
        // Disabled, so that the sixteen direct calls below account for the whole count.
        made.setEnabled(false);
    });
    ASSERT_EQ(pool.Meteors().size(), 10u);
    for (int batch = 0; batch < 16; ++batch)
        shower.SpawnBatch();
    const std::vector<Meteor*> meteors = flying();
    ASSERT_EQ(meteors.size(), 16u);
    EXPECT_EQ(pool.Meteors().size(), 16u) << "the pool grows when every meteor is in flight";
    for (const Meteor* meteor : meteors) {
        const Vec3 start = meteor->transform().position();
        const Vec3 velocity = meteor->Rigidbody().velocity();
        EXPECT_FLOAT_EQ(start.y, 40);
        // Adding 40 subtracts the target's z of -40; the start may lie up to 25 m to the side.
        EXPECT_LE(glm::length(Vec2(start.x - 100, start.z + 40)), 25.01f);
        EXPECT_GE(glm::length(velocity), 35 - 0.01f);
        EXPECT_LE(glm::length(velocity), 55 + 0.01f);
        // Follows the velocity in a straight line down to the target's height, without gravity.
        // From y 40 at -35 m/s that takes (5 - 40) / -35 = 1 s.
        const Vec3 landing = start + velocity * ((5 - start.y) / velocity.y);
        EXPECT_LE(glm::length(Vec2(landing.x - 100, landing.z + 40)), 6.01f);
    }
}

TEST_F(Meteors, EachGoesBackToThePoolAfterItsLifetime) {
    Meteor& meteor = pool.GetMeteor();
    // Taking a meteor does not put it in flight; activating its object does.
    meteor.object().setActive(true);
    EXPECT_EQ(&pool.GetMeteor() == &meteor, false) << "one in flight is not handed out";
    world.run(support::Seconds(meteor._lifeTime - 0.2f));
    EXPECT_TRUE(meteor.object().isActive());
    world.run(0.4s);
    EXPECT_FALSE(meteor.object().isActive());
    EXPECT_EQ(&pool.GetMeteor(), &meteor);
}

TEST_F(Meteors, ACraterEruptsFiveToTenOfThemInsideItsConeAFifthOfASecondApart) {
    // The 30 degree pitch tells the spawn point's own up from the world's.
    target.transform().setPose({{0, 200, 0}, fromEuler(30, 0, 0)});
    auto& crater = support::spawn<MeteorCrater>([&](MeteorCrater& made) {
        made._meteorsPool = pool;
        made._spawnPoint = target.transform();
    });
    const Vec3 up = target.transform().up();
    std::vector<double> launches;
    std::set<const Meteor*> seen;
    crater.SpawnMeteor();
    for (int frame = 0; frame < 180; ++frame) {
        for (const Meteor* meteor : flying()) {
            // A meteor counts as launched in the first frame it is seen, when its velocity is
            // still close to that of the launch.
            if (!seen.insert(meteor).second)
                continue;
            launches.push_back(Time::now());
            const Vec3 velocity = meteor->Rigidbody().velocity();
            EXPECT_LE(angleBetween(velocity, up), 55.5f);
            EXPECT_GE(glm::length(velocity), 12 - 0.3f);
            EXPECT_LE(glm::length(velocity), 22 + 0.3f);
        }
        world.runFrames(1);
    }
    EXPECT_GE(launches.size(), 5u);
    EXPECT_LE(launches.size(), 10u);
    for (std::size_t i = 1; i < launches.size(); ++i)
        EXPECT_NEAR(launches[i] - launches[i - 1], 0.2, 0.02);
    // The directions are random, so the cone's limit is tried many times.
    for (int i = 0; i < 2000; ++i)
        EXPECT_LE(angleBetween(MeteorCrater::RandomDirectionInCone(up, 55), up), 55.01f);
}

} // namespace
} // namespace game
