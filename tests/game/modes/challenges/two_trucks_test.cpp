/*
 * Drives two trucks at the car and follows the collision force, which drops from 1 to 0.2 at 3.5 s
 * after a start. Both ways of restarting, the P key and a repair of everything, must put the
 * trucks back and begin that wait again.
 */
#include "content/maps/gameplay_scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/modes/challenges/scenario_manager.hpp"
#include "game/modes/challenges/trucks.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "support/game.hpp"
#include "support/player_input.hpp"

namespace {

using namespace engine;

// The physics step here is 0.002 s, and 0.01 / 0.002 = 5.
constexpr float truckSpeed = 0.01f; ///< Metres a move: 5 m/s.

/// A truck 30 m to one side of the car, driving at it.
game::moveFixedUpdate& addTruck(float side) {
    Object& truck = Object::create("Truck");
    // Side -1 puts it at x -30 with a yaw of 90 degrees, side 1 at x 30 with -90, so the two face
    // each other across the car.
    truck.transform().setPose({{side * 30, 1.5f, 0}, fromEuler(0, side * -90, 0)});
    truck.add<BoxCollider>(Vec3(2.5f, 3, 8));
    truck.add<Rigidbody>().setKinematic(true);
    auto& drive = truck.add<game::moveFixedUpdate>();
    // The start speed is set along with the current one, since the speed is checked again after a
    // restart.
    drive.speed = drive.initSpeed = truckSpeed;
    return drive;
}

TEST(TwoTrucks, PanelsTurnSoftAWhileAfterEachStartAndARestartBringsTheTrucksBack) {
    support::Game game({.build = [] {
        Object::create("Floor").add<BoxCollider>(Vec3(400, 2, 400), Vec3(0, -1, 0));
        auto& hub = Object::create("Scenario hub").add<game::scenarioManager>();
        auto& test = Object::create("Two trucks").add<game::twoTrucksScenario>();
        test.trucks = {addTruck(-1), addTruck(1)};
        hub.scenarioTwoTrucks = test;
        content::addGameplay({});
    }});
    game::twoTrucksScenario& test = *game::scenarioManager::instance->scenarioTwoTrucks;
    game::CollisionManager& crashes = *game::CollisionManager::instance;
    game::moveFixedUpdate& left = *test.trucks[0];
    game.run(3s);
    EXPECT_EQ(crashes.collisionForce, 1);
    // -30 + 3 * 5 = -15, half of the way to the car.
    EXPECT_NEAR(left.transform().position().x, -30 + 3 * truckSpeed / 0.002f, 1) << "5 m/s for 3 s";
    game.run(1s);
    EXPECT_EQ(crashes.collisionForce, 0.2f) << "3.5 s after the start";

    support::press(game, Key::P);
    EXPECT_EQ(crashes.collisionForce, 1);
    EXPECT_NEAR(left.transform().position().x, -30, 0.5f) << "back where it started";
    EXPECT_EQ(left.speed, truckSpeed);
    // Just past 3.5 s counted from the restart, not from the beginning of the game.
    game.run(3.6s);
    EXPECT_EQ(crashes.collisionForce, 0.2f);

    // A respawn of the car restarts it too.
    game::gameplayManager::instance->car->rigid->setVelocity({0, 0, 3});
    crashes.repairAll();
    // No frame has run since the repair, so force, trucks and car must be reset within the call.
    EXPECT_EQ(crashes.collisionForce, 1);
    EXPECT_NEAR(left.transform().position().x, -30, 0.01f);
    EXPECT_EQ(length(game::gameplayManager::instance->car->rigid->velocity()), 0) << "its start velocity";
}

} // namespace
