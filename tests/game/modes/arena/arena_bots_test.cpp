/*
 * Drives computer-controlled cars in a simulated yard and checks what they do to their pedals,
 * health and position. Most tests place a bot at a chosen spot and heading relative to the
 * player's car, let the simulation run for a set time or a few frames, then read the inputs the
 * bot has chosen. Distances and headings select the behaviour under test, so changing a start pose
 * can switch a test to another branch. The tests at the end build their components by hand inside
 * an assemble block and fill in the references before any frame runs.
 */
#include "content/maps/arena/arena.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "game/damage/bots/health_controller.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/layers.hpp"
#include "game/modes/arena/bot_manager.hpp"
#include "game/modes/arena/idle_timer_respawn.hpp"
#include "game/modes/arena/spawn_point.hpp"
#include "game/modes/brains/ai_car_controller.hpp"
#include "game/modes/brains/bot_behaviours.hpp"
#include "game/modes/brains/bot_context.hpp"
#include "game/modes/scenario/scenario_content.hpp"
#include "game/modes/timer_playtime.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/vehicles/bots/wheel_collider_car_controller.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "support/crash_yard.hpp"
#include "support/picture.hpp"

namespace game {
namespace {

using namespace engine;

/// An arena bot in the crash yard, placed somewhere about the player's car, which stands at the origin facing +z.
class ArenaBot : public testing::Test {
protected:
    support::CrashYard yard;
    // Null until place() has run, and the accessors below dereference it unchecked, so every test
    // using them must place a bot first.
    Object* bot = nullptr;

    // Heading is in degrees about the vertical axis: 0 looks along +z, 180 back along -z. The role
    // is handed over before the manager's Init. Calling this again merely repoints bot at the new
    // car; the old one stays in the yard unless the test destroys it first.
    Object& place(Vec3 at, float heading,
                  AICarController::BotBehaviourType role = AICarController::BotBehaviourType::Attack) {
        bot = &Resources::prefab("arena/bot1").instantiate({at, fromEuler(0, heading, 0)});
        bot->require<AICarController>().Initialize(nullptr, role);
        bot->require<BotManager>().Init();
        return *bot;
    }
    BotManager& manager() const { return bot->require<BotManager>(); }
    HealthController& health() const { return bot->require<HealthController>(); }
    WheelColliderCarController& drive() const { return bot->require<WheelColliderCarController>(); }
    Transform& player() const { return gameplayManager::instance->car->transform(); }
};

TEST_F(ArenaBot, OneKnockedOutOfTheArenaDiesOnceByThePlayerAndIsAnnouncedThreeSecondsLater) {
    place({30, 0.2f, 0}, 0);
    std::vector<std::pair<Transform*, double>> deaths;
    manager().OnDeath.add(bot, [&deaths](BotManager&, Transform* from) { deaths.push_back({from, Time::now()}); });
    yard.run(0.5s);
    // Dropped well below the floor and already sinking, the bot dies from the fall without being
    // hit, yet the death is credited to the player's car.
    bot->require<Rigidbody>().transform().setPosition({30, -25, 0});
    bot->require<Rigidbody>().setVelocity({0, -5, 0});
    const double fell = Time::now();
    // The first look comes 2.5 s after the fall, inside the 3 s delay; the next comes at 4 s,
    // after it. Health is gone at the first look, while the event and the deactivation come later.
    yard.run(2.5s);
    EXPECT_FALSE(health().IsAlive());
    EXPECT_TRUE(bot->isActive()) << "the wreck smokes for a while";
    EXPECT_TRUE(deaths.empty());
    yard.run(1.5s);
    ASSERT_EQ(deaths.size(), 1u) << "it keeps falling, but dies once";
    EXPECT_EQ(deaths[0].first, &player());
    EXPECT_NEAR(deaths[0].second - fell, 3, 0.1);
    EXPECT_FALSE(bot->isActive());
}

TEST_F(ArenaBot, ARepairDuringItsDeathEndsTheDeathForGood) {
    place({30, 0.2f, 0}, 0);
    int deaths = 0;
    manager().OnDeath.add(bot, [&deaths](BotManager&, Transform*) { ++deaths; });
    yard.run(0.5s);
    health().Die(nullptr);
    // The repair arrives halfway through the 3 s delay. Running on to 4.5 s after the death proves
    // that the pending announcement was cancelled, not just postponed.
    yard.run(1.5s);
    manager().Repair(false);
    yard.run(3s);
    EXPECT_EQ(deaths, 0);
    EXPECT_TRUE(bot->isActive());
    EXPECT_EQ(health().CurrentHealth(), 100);

    // Dying again checks that the cancelled delay leaves nothing behind that would block the next
    // one.
    health().Die(nullptr);
    yard.run(3.2s);
    EXPECT_EQ(deaths, 1) << "a later death is announced as usual";
}

TEST_F(ArenaBot, OneTippedOntoItsSideIsPushedBackOntoItsWheels) {
    // On its side it is not upside down, so nothing would wreck it either: it would lie there for good.
    place({30, 1.2f, 0}, 0, AICarController::BotBehaviourType::Random);
    // At 85 degrees of roll the up axis still points slightly upwards (cos 85 is about 0.09). The
    // final check wants more than 0.9, which is within about 26 degrees of upright.
    bot->transform().setRotation(fromEuler(0, 0, 85));
    bot->require<Rigidbody>().transform().setRotation(fromEuler(0, 0, 85));
    yard.run(4s);
    EXPECT_GT(dot(bot->transform().up(), Axis::up), 0.9f);
}

TEST_F(ArenaBot, ItsHealthBarFacesTheCameraLevelWhicheverWayTheCarTurns) {
    place({0, 0.2f, 14}, 90, AICarController::BotBehaviourType::Random); // Side on to the chase view.
    // With its driver off, the bot keeps standing side on, so the bar has to turn against the
    // car's own heading.
    bot->require<AICarController>().setEnabled(false);
    yard.run(1s);
    const Transform& bar = *bot->transform().find("Health bar");
    const Vec3 looking = Camera::main()->transform().forward();
    // Dropping the height and normalising leaves the camera's compass direction, so a camera
    // looking down doesn't spoil the comparison.
    const Vec3 ahead = normalized(Vec3(looking.x, 0, looking.z));
    EXPECT_GT(dot(bar.forward(), ahead), 0.98f);
    EXPECT_NEAR(bar.forward().y, 0, 0.01f) << "level";
    support::shootIfAsked("arena_bot_health_bar_side_on");
}

TEST_F(ArenaBot, TheAttackerBacksAwayCloseByAndTurnsRoundWhenThePlayerIsBehind) {
    using Inputs = std::tuple<float, float, float>;
    // Looks the bot up on each call, so it keeps working after the bot has been replaced.
    const auto inputs = [this] { return Inputs{drive().motorInput, drive().steerInput, drive().brakeInput}; };

    place({0, 0.2f, 5.5f}, 180);
    yard.runFrames(3);
    EXPECT_EQ(inputs(), (Inputs{-1, 0, 0})) << "5.5 m ahead and facing the player: straight back";

    bot->destroyNow();
    place({0, 0.2f, 30}, 0);
    bot->require<Rigidbody>().setVelocity({0, 0, 8});
    // A single frame, so that the inputs are read while the bot still rolls away at about 8 m/s.
    // Braking would soon bring it down to the speed at which it turns instead.
    yard.runFrames(1);
    const auto [motor, steer, brake] = inputs();
    EXPECT_EQ(motor, 0);
    EXPECT_FLOAT_EQ(brake, 0.7f) << "the player behind it: it brakes to turn";
    // The player is exactly behind, so either side is a valid way round and just the full lock is
    // checked.
    EXPECT_EQ(std::abs(steer), 1);

    bot->destroyNow();
    place({0, 0.2f, 30}, 0);
    yard.runFrames(2);
    EXPECT_FLOAT_EQ(drive().motorInput, 0.5f) << "slow enough, it turns round";
    EXPECT_EQ(std::abs(drive().steerInput), 1);

    bot->destroyNow();
    place({0, 0.2f, -55}, 0);
    // 0.3 is a marker that the bot wouldn't choose in the cases above; finding it unchanged shows
    // that no new input was written.
    drive().motorInput = 0.3f;
    yard.runFrames(2);
    EXPECT_FLOAT_EQ(drive().motorInput, 0.3f) << "out of reach, it keeps what it had";
}

TEST_F(ArenaBot, TheAttackerDrivesOffFromAPlayerBehindItRatherThanReverseIntoIt) {
    // Turned away from the yard's wall, with the bot's tail against the car's front corner at a slant.
    gameplayManager::instance->car->placeAtRest({{0, 0.5f, 0}, fromEuler(0, 180, 0)});
    yard.run(0.5s);
    // At heading 210 the bot looks along (-0.5, -0.87), while the player lies 1.2 m across and 5 m
    // along +z from it. That is about 5 m off and almost straight behind, so closeness alone must
    // not select reverse.
    place({-1.2f, 0.2f, -5}, 210);
    yard.runFrames(3);
    EXPECT_EQ(drive().motorInput, 1) << "away from the player is forward";
    EXPECT_EQ(drive().steerInput, 0);
    // In reverse it pinned the car, its throttle held, at 1 km/h or pushed it backwards.
    InputFeed::key(Key::W, true);
    yard.run(6s);
    InputFeed::key(Key::W, false);
    // The car was turned to face -z, so driving on means a falling z.
    EXPECT_LT(player().position().z, -30) << "the player drives on";
}

TEST_F(ArenaBot, TheAttackerKeepsComingThroughAPlayersRespawn) {
    place({0, 0.2f, -22}, 0);
    yard.runFrames(3);
    bot->require<Rigidbody>().setVelocity({0, 0, 10});
    resetButton::instance->reset(InterstitialSource::respawn_click, false);
    // Each frame is checked by itself, because one frame of braking or lifting off around the
    // respawn would be missed by a single look at the end.
    for (int frame = 0; frame < 3; ++frame) {
        yard.runFrames(1);
        EXPECT_EQ(drive().motorInput, 1) << "frame " << frame;
        EXPECT_EQ(drive().brakeInput, 0) << "frame " << frame;
    }
}

TEST_F(ArenaBot, TheBlockerAimsAheadOfThePlayerOnItsOwnSide) {
    place({3, 0.2f, -10}, 0, AICarController::BotBehaviourType::Block);
    // From the bot that point is 1.8 m to the right over 18 m ahead, about 6 degrees, so the
    // steering is small and just its sign is checked.
    yard.runFrames(2);
    // The aim point is 8 m ahead of the player and 4.8 m to the right, where the bot is: ahead and a little right.
    EXPECT_GT(drive().steerInput, 0);
    EXPECT_GT(drive().motorInput, 0.5f);

    bot->destroyNow();
    place({0.5f, 0.2f, 8.5f}, 0, AICarController::BotBehaviourType::Block);
    yard.runFrames(2);
    EXPECT_EQ(drive().brakeInput, 1) << "within 3 m of the aim point it stops";
    EXPECT_EQ(drive().motorInput, 0);
}

TEST_F(ArenaBot, TheRandomDriverChangesItsMindEveryTwoSeconds) {
    place({30, 0.2f, 0}, 0, AICarController::BotBehaviourType::Random);
    bot->require<DrunkBehaviour>()._decisionInterval = 2; // The arena's own bots decide more often.
    std::vector<std::pair<float, float>> decisions;
    for (int i = 0; i < 40; ++i) {
        yard.run(0.5s);
        const std::pair<float, float> now{drive().motorInput, drive().steerInput};
        // Records changes, not decisions: two equal decisions in a row count as one, hence a lower
        // bound below 10. The upper bound allows ten decisions in 20 s plus the inputs held before
        // the first. Sampling every 0.5 s looks about four times per decision.
        if (decisions.empty() || decisions.back() != now)
            decisions.push_back(now);
    }
    EXPECT_GE(decisions.size(), 8u);
    EXPECT_LE(decisions.size(), 11u) << "20 s at one decision in 2 s";
}

TEST_F(ArenaBot, ASpawnPointStaysBusyWhileACarStandsOnItAndForThreeSecondsAfterItIsTaken) {
    Object& spot = Object::create("Spawn point");
    spot.transform().setPosition({30, 0.3f, 0});
    auto& point = spot.add<arena::SpawnPoint>();
    // Ignores every layer except the two that hold cars, so the ground under the point doesn't
    // make it busy. The bot layer has to be turned into a mask first, while the player's is
    // combined as it is.
    point._ignoreLayer = ~(layers::playerCar | layerMask(layers::bot));
    yard.run(0.5s);
    EXPECT_FALSE(point.IsBusy());
    // Taking the point starts its 3 s hold with no car near: still busy after 2.8 s, free after
    // 3.2 s.
    point.GetPoint();
    yard.run(2.8s);
    EXPECT_TRUE(point.IsBusy());
    yard.run(0.4s);
    EXPECT_FALSE(point.IsBusy());

    place({30, 0.2f, 0}, 0);
    // Ten seconds far outlast the 3 s hold, so it is the standing car that keeps the point busy.
    yard.run(10s);
    EXPECT_TRUE(point.IsBusy()) << "for as long as the bot stands there";
    bot->require<Rigidbody>().transform().setPosition({60, 0.2f, 0});
    yard.run(0.5s);
    EXPECT_FALSE(point.IsBusy()) << "it was busy for more than 3 s, so it frees at the next probe";
}

TEST(IdleHint, ItCallsForTheRespawnButtonAfterTheCarStandsAndStopsWhenItMovesAgain) {
    support::CrashYard yard;
    yard.run(0.5s);
    // Made after the car has loaded, it takes the car that is there.
    IdleTimerRespawn* made = nullptr;
    assemble([&] {
        Object& holder = Object::create("Idle hint");
        auto& clock = holder.add<TimerPlaytime>();
        clock._timeSec = 2;
        made = &holder.add<IdleTimerRespawn>();
        made->_timerToEnableRespawn = clock;
    });
    IdleTimerRespawn& hint = *made;
    yard.run(4.5s);
    EXPECT_TRUE(hint.IsActive());

    // At 10 m/s the car covers 2 m in a fraction of a second, so 1.5 s leaves time for a sample to
    // see the move.
    yard.launch({0, 0, 10});
    yard.run(1.5s);
    EXPECT_FALSE(hint.IsActive()) << "the first sample that moved 2 m takes it away";
}

TEST(CrashChaser, ItPushesItselfAtThePlayerWithinReachAndIdlesWithDragBeyond) {
    support::CrashYard yard;
    CarCrashAI* chaser = nullptr;
    assemble([&] {
        Object& box = Object::create("Chaser");
        box.transform().setPosition({30, 0.6f, 0});
        box.add<BoxCollider>(Vec3(1.8f, 1, 4));
        auto& body = box.add<Rigidbody>();
        body.setMass(800);
        chaser = &box.add<CarCrashAI>();
        chaser->carRigidbody = body;
        chaser->Player = gameplayManager::instance->car->transform();
    });
    yard.run(1s);
    EXPECT_EQ(chaser->carRigidbody->drag, 3) << "30 m off, beyond its reach of 20 m";
    // Now 15 m away and inside the reach. The player stands at the origin, so a push towards it
    // shows as negative x velocity.
    chaser->carRigidbody->transform().setPosition({15, 0.6f, 0});
    yard.run(0.5s);
    EXPECT_LT(chaser->carRigidbody->velocity().x, -1) << "it goes for the player";
}

TEST(ScenarioBot, ItChasesThePlayerAndIsBackWhereItStoodMendedWhenThePlayerRespawns) {
    support::CrashYard yard;
    ScenarioContentSwitcher* switcher = nullptr;
    Object* bot = nullptr;
    // Kept as a constant because it is both the start pose and the pose expected after the
    // respawn. The bot faces the player from 30 m behind.
    const Pose parked{{0, 0.2f, -30}, fromEuler(0, 0, 0)};
    assemble([&] {
        switcher = &Object::create("Level content").add<ScenarioContentSwitcher>();
        bot = &Resources::prefab("bots/car0").instantiate(parked);
        auto& context = bot->add<BotContext>();
        auto& follow = bot->add<FollowTarget>();
        follow._carController = bot->require<WheelColliderCarController>();
        follow._botContext = context;
        auto& brain = bot->add<ScenarioAICarBehaviour>();
        brain._carController = follow._carController;
        brain._healthController = bot->require<HealthController>();
        brain._followTarget = follow;
        brain._scenarioContentSwitcher = *switcher;
    });
    // The test raises this event itself, before the first frame after assembly.
    switcher->OnInitializationCompleted.raise();
    yard.run(3s);
    EXPECT_GT(bot->transform().position().z, -27) << "it drives at the player, 30 m ahead of it";

    // The damage makes the health check meaningful: without it, 100 would prove no mending. A
    // single frame follows the reset, so the bot has no time to drive off and the 0.3 m tolerance
    // suffices.
    bot->require<HealthController>().TakeDamage(40, nullptr);
    resetButton::OnResetCar.raise();
    yard.runFrames(1);
    EXPECT_LT(distance(bot->transform().position(), parked.position), 0.3f);
    EXPECT_EQ(bot->require<HealthController>().CurrentHealth(), 100);
    EXPECT_TRUE(bot->isActive());
}

} // namespace
} // namespace game
