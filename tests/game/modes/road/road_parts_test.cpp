/*
 * Checks how a race bot picks its lane and how the endless road lays and retires its pieces, in
 * small worlds built in code instead of a full game. LaneFixture builds and wires a bot, then runs
 * the world for 0.2 s, so a test can read the bot's first choice at once. RoadFixture only
 * prepares a spawner with its pool; the tests call StartSpawn and SpawnRoad themselves, so they
 * know exactly how many pieces have been laid.
 */
#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "framework/utils/object_pool.hpp"
#include "game/damage/bots/health_controller.hpp"
#include "game/modes/road/endless_road.hpp"
#include "game/modes/road/race_bots.hpp"
#include "support/world.hpp"

namespace game {
namespace {

using namespace engine;
using namespace support;

/// A bot in the middle of three lanes, or as far right of it as asked, with blocks across the lanes given, 20 m ahead.
struct LaneFixture {
    World world;
    Enemy* bot = nullptr;

    explicit LaneFixture(std::initializer_list<float> blocked, float startX = 0) {
        for (const float x : blocked) {
            Object& block = Object::create("Block");
            block.transform().setPosition({x, 0.5f, 20});
            block.add<BoxCollider>(Vec3(2, 1, 1));
            block.add<Obstacle>();
        }
        assemble([&] {
            Object& car = Object::create("Bot");
            car.transform().setPosition({startX, 0.5f, 0});
            auto& body = car.add<Rigidbody>();
            body.useGravity = false;
            auto& health = car.add<HealthController>();
            auto& caster = car.add<EnemyObstacleCaster>();
            bot = &car.add<Enemy>();
            bot->_enemyObstacleCaster = caster;
            bot->_healthController = health;
            bot->_rigidbody = body;
            // The order sets the lane indices the tests expect: 0 is x -3, 1 is x 0 and 2 is x 3.
            bot->Initialize({-3, 0, 3});
        });
        bot->_healthController->InitializeHealth();
        world.run(0.2s);
    }
};

// With nowhere to go the bot must stay at index 1, the lane it starts in; the further half second
// gives it time to leave wrongly.
TEST(RaceBot, KeepsItsLaneWhenEveryLaneIsBlocked) {
    LaneFixture road({-3, 0, 3});
    EXPECT_TRUE(road.bot->_enemyObstacleCaster->GetFreeLanesIndex().empty());
    road.world.run(0.5s);
    EXPECT_EQ(road.bot->_currentLaneIndex, 1);
}

TEST(RaceBot, TakesTheFreeLaneWhenItsOwnIsBlocked) {
    LaneFixture road({0, 3});
    EXPECT_EQ(road.bot->_enemyObstacleCaster->GetFreeLanesIndex(), std::vector<int>{0});
    EXPECT_EQ(road.bot->_currentLaneIndex, 0);
}

// At x 1.5 the bot is 1.5 m from both lane 1 (x 0) and lane 2 (x 3), and the tie goes to index 1.
// The 7 lies outside the table of three, so Reload has to choose from the position and not look up
// the old index.
TEST(RaceBot, BackAtAStartHalfwayBetweenTwoLanesItTakesTheLowerWhateverLaneItHadChosen) {
    LaneFixture road({}, 1.5f);
    for (const int chosen : {2, 0, 7}) {
        road.bot->_currentLaneIndex = chosen; // As a lane change, or a lane table that has since grown shorter.
        road.bot->Reload();
        EXPECT_EQ(road.bot->_currentLaneIndex, 1) << "after " << chosen;
    }
}

TEST(RaceBot, RaysFromBehindSeeACarBesideButNotTheBotItself) {
    LaneFixture road({});
    Object& beside = Object::create("Beside");
    // Four metres long and centred on z -1, this car spans z -3 to 1 in lane 2. Rays that start 6
    // m back begin behind it and behind the bot's own collider, which must not make lane 1 count
    // as blocked.
    beside.transform().setPosition({3, 0.5f, -1});
    beside.add<BoxCollider>(Vec3(1.8f, 1, 4));
    beside.add<Obstacle>();
    road.bot->object().add<BoxCollider>(Vec3(1.8f, 1, 4));
    road.bot->object().add<Obstacle>();
    EnemyObstacleCaster& caster = *road.bot->_enemyObstacleCaster;
    caster._rayCastOffset = {0, 0, -6};
    road.world.run(0.1s);
    EXPECT_EQ(caster.GetFreeLanesIndex(), (std::vector<int>{0, 1}));
}

/// A road of 100 m pieces from Z 0, three kept at a time.
struct RoadFixture {
    World world;
    EndlesRoadSpawn* road = nullptr;

    RoadFixture() {
        assemble([&] {
            auto& pool = Object::create("Pool").add<qtx::ObjectPool>();
            // The box is centred 50 m along, so a piece reaches from its own origin to 100 m past
            // it, and pieces meet when their origins are 100 m apart.
            pool._pools.push_back(
                {.tag = "Piece",
                 .prefab = {"Piece", [](Object& root) { root.add<BoxCollider>(Vec3(10, 1, 100), Vec3(0, -0.5f, 50)); }},
                 .size = 2});
            road = &Object::create("Road").add<EndlesRoadSpawn>();
            road->_pool = pool;
            road->roadTags = {"Piece"};
            road->maxRoadCount = 3;
        });
        world.runFrames(1);
    }
};

TEST(EndlessRoad, LaysPiecesEndToEndAndRetiresTheOldestOnceMoreThanThreeLie) {
    RoadFixture fixture;
    EndlesRoadSpawn& road = *fixture.road;
    road.StartSpawn();
    for (int i = 0; i < 2; ++i)
        road.SpawnRoad();
    ASSERT_EQ(road.activeRoads.size(), 3u);
    // Held from before the fourth piece is laid, because the front of the list is a different
    // piece afterwards.
    const Ref<Object> first = road.activeRoads.front();
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(road.activeRoads[static_cast<std::size_t>(i)]->transform().position().z, 100.f * i);
    road.SpawnRoad();
    EXPECT_EQ(road.activeRoads.size(), 3u);
    EXPECT_FALSE(first->isActive()) << "the fourth piece retires the first";
    EXPECT_FLOAT_EQ(road.activeRoads.back()->transform().position().z, 300);
    EXPECT_FLOAT_EQ(road.nextSpawnPos.z, 400);

    road.StartSpawn();
    ASSERT_EQ(road.activeRoads.size(), 1u);
    EXPECT_FLOAT_EQ(road.activeRoads.front()->transform().position().z, 0) << "a restart begins at the start again";
}

// StartSpawn and four more calls lay five pieces, and all stay although the limit is three. At Z
// 111 the bot is more than 10 m past the first piece's end at 100, so the next call adds one and
// drops one, leaving five with the front at 100.
TEST(EndlessRoad, InABotRaceAPieceStaysUntilTheSlowestCarIsPastIt) {
    RoadFixture fixture;
    EndlesRoadSpawn& road = *fixture.road;
    Object& slow = Object::create("Slow bot");
    road.botRace = true;
    road.Initialize(false, {slow.transform()});
    road.StartSpawn();
    for (int i = 0; i < 4; ++i)
        road.SpawnRoad();
    EXPECT_EQ(road.activeRoads.size(), 5u) << "the bot at Z 0 holds them all";
    slow.transform().setPosition({0, 0, 111});
    road.SpawnRoad();
    EXPECT_EQ(road.activeRoads.size(), 5u) << "past the first piece's end by more than 10 m";
    EXPECT_FLOAT_EQ(road.activeRoads.front()->transform().position().z, 100);
}

} // namespace
} // namespace game
