/*
 * Plays the proving ground's three challenges from start to finish: the car drives onto a ring,
 * the challenge runs, a respawn starts it afresh, and leaving the area ends it. ProvingGround
 * supplies the shared steps, and each test calls driveOnto first because the challenge's view and
 * moving objects are checked only once it is running. Damage is measured by comparing snapshots of
 * the car's mesh vertices. Most expected distances depend on how long the simulation has run since
 * the last step, so changing a run() time changes the numbers after it.
 */
#include "content/maps/gridmap/gridmap.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh.hpp"
#include "game/modes/challenges/cannon.hpp"
#include "game/modes/challenges/challenge_area.hpp"
#include "game/modes/challenges/run_for_life.hpp"
#include "game/modes/challenges/scenario_manager.hpp"
#include "game/modes/challenges/trucks.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/softbody/skinning/fast_node.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/picture.hpp"

namespace {

using namespace engine;
using namespace content;
using namespace std::chrono_literals;

/// Of all the car's meshes that bend.
std::vector<Vec3> carVertices() {
    std::vector<Vec3> all;
    // Not by their place in the car, which a torn-off part leaves and comes back to last.
    std::vector<game::fastNode*> skinners = Object::findAll<game::fastNode>();
    // bentSince compares two of these lists index by index, so each call has to put the meshes in
    // the same order.
    std::ranges::sort(skinners, {}, &game::fastNode::instanceId);
    for (const game::fastNode* skinner : skinners)
        all.insert(all.end(), skinner->mesh()->vertices().begin(), skinner->mesh()->vertices().end());
    return all;
}

/// Metres that the vertex that has moved furthest lies from where `earlier` had it.
float bentSince(const std::vector<Vec3>& earlier) {
    // The vertices are compared as the meshes hold them, with no transform applied, so driving the
    // car elsewhere does not count as bending.
    const std::vector<Vec3> now = carVertices();
    float furthest = 0;
    // Stops at the shorter list, so surplus vertices are ignored and an empty snapshot gives 0.
    for (std::size_t i = 0; i < std::min(now.size(), earlier.size()); ++i)
        furthest = std::max(furthest, distance(now[i], earlier[i]));
    return furthest;
}

struct ProvingGround : support::Game {
    ProvingGround() : support::Game({.scene = gridmap::sceneName}) {
        // Set before the first frames run, so that the interface the tests click on is laid out
        // for this size.
        Screen::setSize({960, 540});
        run(2s);
    }

    // The name must belong to an object in the scene, since the result of the search is used at
    // once.
    game::ChallengeArea& area(std::string_view name) const {
        return Object::findByName(name)->require<game::ChallengeArea>();
    }
    /// Drives onto the challenge's ring from 30 m before it.
    void driveOnto(const game::ChallengeArea& mark) {
        const Transform& ring = mark.transform();
        // Starts 30 m back along the ring's own forward and facing the same way, so holding W
        // alone brings the car onto it. Reaching it within the 8 s below takes an average of 3.75
        // m/s.
        support::playerCar().placeAtRest(
            {ring.position() - ring.forward() * 30.f + Vec3(0, 0.15f, 0), ring.rotation()});
        run(1s);
        InputFeed::key(Key::W, true);
        const bool arrived = runUntil([&] { return mark.isRunning(); }, 8s);
        // Released before the check, so the key does not stay down if the car never arrives.
        InputFeed::key(Key::W, false);
        ASSERT_TRUE(arrived) << "the car reaches the ring";
    }
    void respawn() {
        // Goes through the reset button as a player's click would. The 0.2 s that follow are part
        // of what callers expect: whatever the challenge sets moving has already travelled that
        // long when this returns.
        game::resetButton::instance->reset(game::InterstitialSource::respawn_click, false);
        run(0.2s);
    }
    void picture(const std::string& name) const { support::shootIfAsked(name); }
};

TEST(ProvingGroundChallenges, TheTwoTrucksWaitUntilTheCarIsOnTheRingThenCrushItAndComeBackOnARespawn) {
    ProvingGround ground;
    game::ChallengeArea& mark = ground.area("TWO TRUCKS");
    // The trucks are inactive until the challenge starts, so a search of active objects alone
    // would miss them.
    const auto trucks = Object::findAll<game::moveFixedUpdate>(Inactive::Include);
    ASSERT_EQ(trucks.size(), 2u);
    EXPECT_FALSE(trucks[0]->object().isActiveInHierarchy()) << "nothing moves before the car comes";
    EXPECT_FALSE(game::scenarioManager::instance->scenarioTwoTrucks);

    // Taken before the drive, this snapshot of the undamaged car serves both the crash check and
    // the repair check after the respawn.
    const std::vector<Vec3> whole = carVertices();
    ground.driveOnto(mark);
    EXPECT_TRUE(trucks[0]->object().isActiveInHierarchy());
    EXPECT_TRUE(game::scenarioManager::instance->scenarioTwoTrucks);
    EXPECT_NEAR(support::playerCar().rigid->speed(), 12, 1) << "sent off at the truck ahead";
    EXPECT_NEAR(distance(trucks[0]->transform().position(), mark.transform().position()), 42, 1);
    ground.run(1.5s);
    ground.picture("two_trucks_crash");
    // Makes 6 s in all since the car reached the ring, well past the 3.5 s at which the collision
    // force changes.
    ground.run(4.5s);
    ground.picture("two_trucks_after");
    EXPECT_GT(bentSince(whole), 0.1f) << "struck from both sides";
    EXPECT_EQ(game::CollisionManager::instance->collisionForce, 0.2f) << "soft since 3.5 s after the start";

    // A respawn there puts the trucks back and the car on the ring, whole.
    ground.respawn();
    // 42 m less 0.2 s at 7 m/s is 40.6 m: the trucks are back at their start and have already set
    // off again.
    EXPECT_NEAR(distance(trucks[0]->transform().position(), mark.transform().position()), 42 - 0.2f * 7, 1);
    EXPECT_TRUE(mark.isRunning());
    EXPECT_LT(bentSince(whole), 0.01f);

    // Nearer the straight's place for a respawn than the ring, the car is still put back on the ring.
    support::playerCar().placeAtRest({{-124, 0.15f, -306}, fromEuler(0, 90, 0)});
    // Gives the area time to notice where the car is now, so the next check reflects the new
    // place.
    ground.run(0.2s);
    ASSERT_TRUE(mark.isRunning()) << "still in the test's area";
    ground.respawn();
    // At 12 m/s the car covers 2.4 m during the 0.2 s of the respawn, so it should be that far
    // from the ring and not on it.
    EXPECT_NEAR(distance(support::playerCar().transform().position(), mark.transform().position()), 12 * 0.2f, 0.5f)
        << "sent off again from the ring";
    EXPECT_GT(support::playerCar().rigid->speed(), 10);

    // Driven away, the ground is free again and the panels are hard.
    support::playerCar().placeAtRest(
        {gridmap::starts[0].position + Vec3(0, 0.15f, 0), fromEuler(0, gridmap::starts[0].heading, 0)});
    ground.run(0.5s);
    EXPECT_FALSE(mark.isRunning());
    EXPECT_FALSE(trucks[0]->object().isActiveInHierarchy());
    EXPECT_FALSE(game::scenarioManager::instance->scenarioTwoTrucks);
    EXPECT_TRUE(game::CollisionManager::instance->dynamicCollisionForce) << "as on the rest of the ground";
}

TEST(ProvingGroundChallenges, TheRunForLifeChasesTheCarDownAWalledStraightAndGivesTheViewBackAfter) {
    ProvingGround ground;
    game::ChallengeArea& mark = ground.area("RUN FOR LIFE");
    Camera& players = *game::gameplayManager::instance->camMain;
    ground.driveOnto(mark);
    // The lines below dereference the view, so the test stops here without one.
    ASSERT_TRUE(mark.view);
    EXPECT_TRUE(mark.view->isRunning());
    EXPECT_FALSE(players.isRunning());
    EXPECT_EQ(Camera::main(), mark.view.get());
    // Down the straight is towards negative z, which is why distances covered are taken as the
    // earlier z minus the later one.
    EXPECT_NEAR(support::playerCar().rigid->velocity().z, -14, 1) << "sent off down the straight";

    const Vec3 chaseFrom = mark.view->transform().position();
    InputFeed::key(Key::W, true);
    ground.run(4s);
    ground.picture("run_for_life");
    InputFeed::key(Key::W, false);
    // The view should advance at chaseSpeed for the 4 s just run, within 4 m.
    EXPECT_NEAR(chaseFrom.z - mark.view->transform().position().z, 4 * mark.chaseSpeed, 4);
    // Fetched while the challenge is active and kept to the end, where the same object is expected
    // to be inactive.
    const auto& run = *Object::findAny<game::runForLifeScenario>();
    ASSERT_GE(run.containersList.size(), 2u);
    // The absolute value accepts either side: containers stand 9 m to the left or right of the
    // ring's centre line, 18 m apart across it.
    for (const Ref<Object>& container : run.containersList)
        EXPECT_NEAR(std::abs(container->transform().position().x - mark.transform().position().x), 9, 1e-3f)
            << "lining the straight";

    ground.respawn();
    EXPECT_TRUE(mark.isRunning()) << "started again from the ring";
    EXPECT_LT(distance(support::playerCar().transform().position(), mark.transform().position()), 3);
    // The view has to be back near where the chase first began, not where the four-second run had
    // taken it.
    EXPECT_NEAR(mark.view->transform().position().z, chaseFrom.z, 5);
    for (const Ref<Object>& container : run.containersList)
        EXPECT_GT(container->transform().position().z, chaseFrom.z - 100) << "the corridor is built anew";

    // Moving the car to the map's first start takes it out of the area, which is what ends the
    // challenge.
    support::playerCar().placeAtRest(
        {gridmap::starts[0].position + Vec3(0, 0.15f, 0), fromEuler(0, gridmap::starts[0].heading, 0)});
    ground.run(0.5s);
    EXPECT_FALSE(mark.isRunning());
    EXPECT_TRUE(players.isRunning());
    EXPECT_EQ(Camera::main(), &players);
    EXPECT_FALSE(run.object().isActiveInHierarchy()) << "and what it built is gone with it";
}

TEST(ProvingGroundChallenges, TheCannonShootsAtTheCarFromItsLiftAndItsViewCanMoveToTheCar) {
    ProvingGround ground;
    game::ChallengeArea& mark = ground.area("CANNON");
    ground.driveOnto(mark);
    // The car arrives on the ring still rolling. Standing it there means that a later shift of its
    // position can be put down to the ball.
    support::playerCar().placeAtRest({mark.transform().position() + Vec3(0, 0.15f, 0), mark.transform().rotation()});
    ground.run(1s);
    ASSERT_TRUE(mark.view);
    EXPECT_EQ(Camera::main(), mark.view.get());
    game::cannonMove& cannon = *Object::findAny<game::cannonMove>();
    ground.picture("cannon_start");

    // The lift's resting height, against which the rise, the descent and the respawn are all
    // measured.
    const float height = cannon.transform().position().y;
    support::hold("arrow_upward");
    ground.run(1s);
    support::release();
    EXPECT_NEAR(cannon.transform().position().y - height, 1.5f, 0.1f) << "the lift rises at 1.5 m/s";
    support::hold("arrow_downward");
    ground.run(1s);
    support::release();
    EXPECT_NEAR(cannon.transform().position().y, height, 0.1f);

    const Vec3 standing = support::playerCar().transform().position();
    support::click("FIRE");
    ground.run(0.1s);
    const Object* ball = Object::findByName("Cannon ball");
    ASSERT_TRUE(ball);
    const Vec3 towardsCar = normalized(support::playerCar().transform().position() - cannon.transform().position());
    // The dot product with a unit vector gives the part of the ball's velocity that points at the
    // car, so a fast shot in a wrong direction fails too.
    EXPECT_GT(dot(ball->require<Rigidbody>().velocity(), towardsCar), 30) << "flying at the car";
    EXPECT_EQ(game::cameraChangeCannon::instance->cannonBallTarget.get(), &support::playerCar())
        << "the ball tells the cannon's camera whom it was fired at";
    ground.run(1.2s);
    ground.run(1s);
    ground.picture("cannon");
    EXPECT_GT(distance(support::playerCar().transform().position(), standing), 0.05f) << "struck and shoved aside";

    // Raises the lift about 1.5 m again, so the respawn has something to undo.
    support::hold("arrow_upward");
    ground.run(1s);
    support::release();
    ground.respawn();
    EXPECT_NEAR(cannon.transform().position().y, height, 0.01f) << "a respawn brings the lift back down";

    support::click("videocam");
    // The view hangs two levels below the car, with a mount of its own in between.
    EXPECT_EQ(mark.view->transform().parent()->parent(), &support::playerCar().transform())
        << "the view goes to the car";
    ground.run(0.5s);
    ground.picture("cannon_from_car");

    support::playerCar().placeAtRest(
        {gridmap::starts[0].position + Vec3(0, 0.15f, 0), fromEuler(0, gridmap::starts[0].heading, 0)});
    ground.run(0.5s);
    EXPECT_FALSE(mark.isRunning());
    EXPECT_FALSE(support::isTextVisible("FIRE")) << "its controls go with it";
}

} // namespace
