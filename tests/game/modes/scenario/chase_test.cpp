/*
 * Plays the ChaseScenario from the menu and checks that the police wait for the flight, pursue the
 * car, return with it after a wreck and keep out of the camera's view. The fixture looks at the
 * police brains during the flight, when they must be disabled, and again two frames after it, when
 * they must be enabled. Positions read right after entering serve as the marks that later
 * distances are measured from. Other tests watch the HUD or the view frame by frame, so that a
 * fault lasting a single frame is caught.
 */
#include "content/maps/scenarios/chase.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "game/cameras/driving_camera.hpp"
#include "game/layers.hpp"
#include "game/modes/brains/ai_car_controller.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/modes/scenario/scenario_utils.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/parts/engine_joint.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/picture.hpp"
#include "support/scenario_game.hpp"

namespace game {
namespace {

using namespace engine;
using namespace support;

const ScenarioEntry chase{.scenario = "ChaseScenario",
                          .tile = "ChaseScenario",
                          .scene = content::chase::sceneName,
                          .flight = 2.5s,
                          .shots = "chase"};

// The search also returns brains that are switched off. The check during the flight relies on
// this, as it expects a list that isn't empty and whose brains are all disabled.
std::vector<ScenarioAICarBehaviour*> police() {
    return Object::findAll<ScenarioAICarBehaviour>();
}

template <int Level>
class ChaseAt : public testing::Test {
protected:
    /// The police wait for the flight, and go once it is over.
    void enterFromMenu() {
        ASSERT_NO_FATAL_FAILURE(game.enterFromMenu([] {
            ASSERT_FALSE(police().empty());
            for (const ScenarioAICarBehaviour* brain : police())
                EXPECT_FALSE(brain->isEnabled()) << "the police wait for the flight";
        }));
        game.runFrames(2);
        for (const ScenarioAICarBehaviour* brain : police())
            EXPECT_TRUE(brain->isEnabled()) << "and go once it is over";
    }

    ScenarioGame game{chase, Level};
};

using Chase = ChaseAt<0>;

TEST_F(Chase, TheFirstLevelIsWonByOutrunningThePolice) {
    enterFromMenu();
    ASSERT_EQ(police().size(), 1u);
    const Vec3 start = playerCar().transform().position();
    const Vec3 parked = police().front()->transform().position();
    // The street runs towards greater z, so a smaller z is behind the car.
    EXPECT_LT(parked.z, start.z) << "it waits behind the car";
    game.run(3s);
    EXPECT_GT(police().front()->transform().position().z, parked.z + 10) << "and comes after it";
    shootIfAsked("chase_pursuit");
    ASSERT_TRUE(game.driveToFinish());
    EXPECT_EQ(game.savedProgress(), 1);
}

// Hidden through the flight, the survival label missed the repair of the car's first placement: it climbs to full.
TEST_F(Chase, TheCarComesOutOfTheFlightWithItsSurvivalClimbingToFullOnTheHud) {
    enterFromMenu();
    std::vector<int> shown;
    for (int frame = 0; frame < 90; ++frame) {
        // Collected anew for each frame, so that the size check proves exactly one percentage is
        // on the screen. None would mean a hidden label, and two would leave it unclear which one
        // is the survival chance.
        std::vector<int> readings;
        for (const std::string& text : visibleTexts())
            if (text.ends_with("%"))
                readings.push_back(std::stoi(text));
        ASSERT_EQ(readings.size(), 1u) << "frame " << frame << " of the HUD";
        shown.push_back(readings[0]);
        game.runFrames(1);
    }
    // Equal neighbours count as sorted, so 0, 40, 40, 100 passes, while 0, 60, 40, 100 fails.
    EXPECT_TRUE(std::ranges::is_sorted(shown)) << "it never drops";
    EXPECT_EQ(shown.back(), 100);
}

TEST_F(Chase, AWreckSendsThePoliceBackWithTheCar) {
    enterFromMenu();
    const Vec3 start = playerCar().transform().position();
    const Vec3 parked = police().front()->transform().position();
    InputFeed::key(Key::W, true);
    game.run(5s);
    InputFeed::key(Key::W, false);
    // Proves that the police car has really left its place. Otherwise the check that it is back
    // within 1 m would also pass for one that never moved.
    ASSERT_GT(distance(police().front()->transform().position(), parked), 30);
    // Setting the flag wrecks the car without a crash, so the test doesn't depend on how a
    // collision turns out.
    engineJoint::instance->engineKilled = true;
    ASSERT_TRUE(game.runUntil([&] { return distance(playerCar().transform().position(), start) < 2; }, 10s))
        << "the car is respawned at the start";
    EXPECT_LT(distance(police().front()->transform().position(), parked), 1) << "and the police where they waited";
    game.run(3s);
    EXPECT_GT(distance(police().front()->transform().position(), parked), 10) << "and off again";
}

/// What stands between the camera and the middle of the car, or round the camera itself, if anything does.
const Collider* blockingTheView() {
    const gameplayManager& hub = *gameplayManager::instance;
    const Transform& car = hub.car->transform();
    const Vec3 eye = hub.camMain->transform().drawnPose().position;
    // The car's own colliders lie on the way to its middle and would always be reported, so
    // everything below its transform is left out.
    const auto notTheCar = [&car](const Collider* collider) { return !collider->transform().isUnder(car); };
    for (const Collider* around : Physics::overlapSphere(eye, 0.3f, layers::solidWorld, Triggers::Ignore))
        if (notTheCar(around))
            return around;
    // The target is 0.9 m above the car's origin, in the car's own axes. The vector keeps its full
    // length because the ray below ends there: what stands behind that point hides nothing.
    const Vec3 line = car.drawnPose().toWorld({0, 0.9f, 0}) - eye;
    for (const RayHit& hit :
         Physics::raycastAll({eye, normalized(line)}, length(line), layers::solidWorld, Triggers::Ignore))
        if (notTheCar(hit.collider.get()))
            return hit.collider.get();
    return nullptr;
}

TEST_F(Chase, APoliceCarThatPushesTheCarAlongNeverHidesItFromTheCamera) {
    enterFromMenu();
    const Vec3 start = playerCar().transform().position();
    // No key is pressed in these 720 frames, so the distance checked at the end can only come from
    // the police pushing.
    for (int frame = 0; frame < 12 * 60; ++frame) {
        game.runFrames(1);
        const Collider* blocker = blockingTheView();
        // The message is built only when the assertion fails, which is when blocker isn't null, so
        // reading its name there never follows a null pointer.
        ASSERT_EQ(blocker, nullptr) << blocker->object().name << " at frame " << frame;
    }
    EXPECT_GT(distance(playerCar().transform().position(), start), 20) << "it was pushed a long way";
}

using ChaseLastLevel = ChaseAt<content::chase::levelCount - 1>;

TEST_F(ChaseLastLevel, HasFivePoliceCarsAndIsWonAtFullThrottle) {
    enterFromMenu();
    EXPECT_EQ(police().size(), 5u);
    ASSERT_TRUE(game.driveToFinish());
    shootIfAsked("chase_finish");
    EXPECT_TRUE(ScenarioUtils::IsScenarioCompleted(*game.session().ScenarioArgs->ScenarioData));
}

} // namespace
} // namespace game
