/*
 * Checks how a traffic car reacts to what enters the trigger box in front of it, in a bare world
 * of boxes. For the player it brakes over two seconds and then waits five; behind another traffic
 * car it stops at once and leaves as soon as the way is clear. The fixture has the car already
 * moving at laneSpeed when a test begins.
 */
#include "engine/core/object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/layers.hpp"
#include "game/modes/road/traffic.hpp"
#include "support/world.hpp"

namespace game {
namespace {

using namespace engine;
using namespace support;

// Slowing evenly from 5 m/s over 2 s takes 5 m. From the nose at 2.2 to the rear of a player
// centred on 10, at 7.8, there are 5.6 m.
constexpr float laneSpeed = 5; ///< m/s: it stops short of a player 8 m ahead of its nose.

/// A traffic car driving along +Z from the origin, with its way ahead watched over 10 m.
TrafficCar& addTrafficCar(Vec3 at) {
    Object& root = Object::create("Traffic car");
    root.transform().setPosition(at);
    auto& body = root.add<Rigidbody>();
    body.setKinematic(true);
    root.add<BoxCollider>(Vec3(1.8f, 1.4f, 4.4f), Vec3(0, 0.7f, 0));
    Object& ahead = root.addChild("Way ahead");
    ahead.setLayer(layers::triggers);
    // Ten metres long and centred on 7.2, the box spans 2.2 to 12.2 m, so it begins exactly at the
    // nose of the 4.4 m body.
    ahead.add<BoxCollider>(Vec3(2, 2, 10), Vec3(0, 1, 7.2f)).setTrigger(true);
    auto& car = root.add<TrafficCar>();
    car._rigidbody = body;
    car._obstacleChecker = ahead.add<ObstacleChecker>();
    return car;
}

/// The player's car, as far as traffic can tell: a body whose collider says it is the player's.
Object& addPlayer(Vec3 at) {
    Object& player = Object::create("Player");
    player.transform().setPosition(at);
    auto& body = player.add<Rigidbody>();
    // Kinematic, so it stays where a test puts it and is not pushed along by the traffic car.
    body.setKinematic(true);
    player.add<BoxCollider>(Vec3(1.8f, 1.4f, 4.4f), Vec3(0, 0.7f, 0));
    player.add<PlayerIdentifier>();
    return player;
}

struct TrafficFixture {
    World world;
    TrafficCar* car = nullptr;

    TrafficFixture() {
        assemble([&] { car = &addTrafficCar({0, 0, 0}); });
        car->Activate(laneSpeed);
        world.runFrames(1);
    }
};

TEST(TrafficCar, DrivesOnAtItsLaneSpeed) {
    TrafficFixture traffic;
    traffic.world.run(2s);
    EXPECT_NEAR(traffic.car->transform().position().z, 2 * laneSpeed, 0.5f);
}

TEST(TrafficCar, BrakesToAStopInTwoSecondsForThePlayerAndGoesOnFiveSecondsLater) {
    TrafficFixture traffic;
    TrafficCar& car = *traffic.car;
    Object& player = addPlayer({0, 0, 10});
    traffic.world.runFrames(2);
    traffic.world.run(1s);
    EXPECT_NEAR(car.speed(), laneSpeed / 2, 1) << "half-way through the braking";
    traffic.world.run(1.1s);
    EXPECT_EQ(car.speed(), 0);
    // Clearing the way must not shorten the wait. The car stopped about 0.1 s ago, so 4.5 s more
    // is still inside the five and a further second is past them.
    player.transform().setPosition({0, 0, 200}); // Out of its way while it waits.
    traffic.world.run(4.5s);
    EXPECT_EQ(car.speed(), 0) << "it waits five seconds";
    traffic.world.run(1s);
    EXPECT_EQ(car.speed(), laneSpeed);
}

TEST(TrafficCar, StillBlockedAfterItsWaitItBrakesAgain) {
    TrafficFixture traffic;
    TrafficCar& car = *traffic.car;
    Object& player = addPlayer({0, 0, 10});
    // Braking and waiting take about 7 s, so at 7.5 the first wait is over and only the player
    // still holds the car. A second round ends near 14 s, before the last check at 15.
    traffic.world.run(7.5s);
    EXPECT_EQ(car.speed(), 0) << "the player is still in its way";
    player.transform().setPosition({0, 0, 200});
    traffic.world.run(7.5s);
    EXPECT_EQ(car.speed(), laneSpeed);
}

TEST(TrafficCar, StopsAtOnceBehindAnotherAndGoesOnWhenItHasGone) {
    TrafficFixture traffic;
    TrafficCar& car = *traffic.car;
    // Its rear, at 12 - 2.2 = 9.8, lies within the watched stretch, and a lane speed of 0 keeps it
    // there.
    TrafficCar& ahead = addTrafficCar({0, 0, 12});
    ahead.Activate(0);
    traffic.world.runFrames(3);
    EXPECT_EQ(car.speed(), 0);
    ahead.SetPositionAndRotation({0, 0, 100}, Quat(1, 0, 0, 0));
    // Three frames are enough here, which shows that no five-second wait follows a stop behind
    // traffic.
    traffic.world.runFrames(3);
    EXPECT_EQ(car.speed(), laneSpeed);
}

} // namespace
} // namespace game
