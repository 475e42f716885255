/*
 * Checks how a car's doors, hood, fenders, engine, hub caps, tyres, airbags and fuel respond to
 * crashes, knocks and repairs. The BreakingParts fixture writes the performance setting into the
 * save, starts a level yard and lets the car settle. Its tests then set velocities, move nodes or
 * weaken hinges, run the game, and read the outcome from the parts, which they mostly reach
 * through CollisionManager's lists. A part that comes off loses its parent and a car change
 * replaces the instances, so parents, places and references needed later are taken beforehand. The
 * last three tests work without the fixture.
 */
#include "content/maps/gameplay_scene.hpp"
#include "content/maps/kit/obstacles.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/damage/appearance/tire_deformation.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/damage/deformation_test.hpp"
#include "game/environment/river_flow.hpp"
#include "game/hud/features/fun_staff_manager.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/hud/indicator_damage.hpp"
#include "game/layers.hpp"
#include "game/paint/paint_manager.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/softbody/collision/simulate_single.hpp"
#include "game/softbody/net/simulate_cloth.hpp"
#include "game/softbody/springs/soft_body.hpp"
#include "game/softbody/springs/spring_softness.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/state/time_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/parts/airbags.hpp"
#include "game/vehicles/parts/door_joint.hpp"
#include "game/vehicles/parts/engine_joint.hpp"
#include "game/vehicles/parts/fuel_tank.hpp"
#include "game/vehicles/parts/nitro_holder.hpp"
#include "game/vehicles/parts/part_companions.hpp"
#include "game/vehicles/parts/part_effects.hpp"
#include "game/vehicles/parts/steps/move_toggle.hpp"
#include "game/vehicles/parts/tire_cap.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/picture.hpp"
#include "support/player_input.hpp"

namespace {

using namespace engine;
using namespace game;

void buildYard() {
    // The box is 2 m thick and centred at -1, which puts its top at y = 0; the tests that check
    // whether something lies on the ground compare with that height.
    Object::create("Floor").add<BoxCollider>(Vec3(2000, 2, 2000), Vec3(0, -1, 0));
    content::addGameplay({});
}

/// Car 0 at the origin of a level yard. The parameter is the performance setting, which chooses the physics step.
class BreakingParts : public testing::TestWithParam<int> {
protected:
    // The setting goes into the record that the game starts from, so it is in force from the first
    // physics step.
    support::Game game{{.scene = "Yard", .build = buildYard, .save = [](PlayerProgress& record) {
                            record.SettingsData.EPM = GetParam();
                        }}};

    BreakingParts() {
        game.runFrames(3);
        // The car is set down 5 cm above the ground and given a second to sink onto its
        // suspension, so the tests begin with a car at rest.
        support::playerCar().placeAtRest({Axis::up * 0.05f, {}});
        game.run(1s);
    }

    static CollisionManager& manager() { return *CollisionManager::instance; }
    // The name has to be in the list, because the result of the search is dereferenced without
    // comparing it with the end.
    static doorJoint& part(std::string_view name) {
        return **std::ranges::find(manager().allDoorJoint, name, [](const auto& joint) { return joint->name(); });
    }
    static Transform& node(doorJoint& joint, int index) {
        return *joint.object().require<SimulateCloth>().controlPoints.at(index);
    }
    // Filters a copy of the list, so the manager's own list stays as it is and the result can be
    // walked through while the game changes.
    static std::vector<Ref<doorJoint>> lostParts() {
        std::vector<Ref<doorJoint>> lost = manager().allDoorJoint;
        std::erase_if(lost, [](const auto& joint) { return !joint->breaked; });
        return lost;
    }

    // Drives the car at 100 / 3.6 = 27.8 m/s into a wall whose near face is 8 m ahead of the car's
    // origin: centre at 9 m, half a depth of 2 m. The child bodies get the same speed as the hull,
    // since a hull that jumped forward alone would strain the hinges before the impact. Six
    // seconds let the debris come to rest, and the wall goes at once so that the road is clear for
    // another round.
    void crashAt100() {
        Object& wall = Object::create("Wall");
        wall.add<BoxCollider>(Vec3(20, 6, 2), support::playerCar().transform().position() + Vec3(0, 2, 9));
        for (Rigidbody* body : support::playerCar().object().getAllInChildren<Rigidbody>())
            body->setVelocity(Axis::forward * (100 / 3.6f));
        game.run(6s);
        wall.destroyNow();
    }
};

TEST_P(BreakingParts, ACrashTearsPartsOffWhichComeToRestAndARepairPutsThemBack) {
    const Vec3 hoodPlace = part("hood").transform().localPosition();
    // The second round shows that a repaired car can break again, and that its parts return to the
    // place measured before the first crash and not to one slightly shifted by a repair.
    for (int round = 0; round < 2; ++round) {
        crashAt100();
        EXPECT_TRUE(deformationTest::instance->AirBags->areShown());
        EXPECT_GE(lostParts().size(), 2);
        EXPECT_FALSE(part("backBumper").breaked);
        for (const Ref<doorJoint>& lost : lostParts()) {
            SCOPED_TRACE(lost->name());
            EXPECT_EQ(lost->object().parent(), nullptr);
            EXPECT_EQ(lost->object().layer(), layers::debris) << "round " << round;
            EXPECT_LT(lost->rigid->speed(), 0.1f);
            // The collider's closest point to a spot 30 m below the part stands in for its lowest
            // point.
            const Vec3 lowest = lost->looseCollider->closestPoint(lost->transform().position() - Axis::up * 30.f);
            // A part may have come to rest on other debris, well above the road, so contact within
            // 8 cm of another lost part counts as lying too.
            const auto liesOn = [&](const Ref<doorJoint>& other) {
                return other != lost && distance(other->looseCollider->closestPoint(lowest), lowest) < 0.08f;
            };
            EXPECT_TRUE(std::abs(lowest.y) < 0.08f || std::ranges::any_of(lostParts(), liesOn))
                << "it lies on the ground, or on another part that came off, at " << lowest.y << " m";
        }

        resetButton::Repair(nullptr);
        // Repair mends the parts, but the car still has to be brought back from where the wall
        // stopped it.
        support::playerCar().placeAtRest({Axis::up * 0.05f, {}});
        game.run(2s);
        EXPECT_THAT(lostParts(), testing::IsEmpty());
        EXPECT_EQ(part("hood").object().layer(), layers::car);
        EXPECT_FALSE(deformationTest::instance->AirBags->areShown());
        EXPECT_LT(distance(part("hood").transform().localPosition(), hoodPlace), 0.003f);
    }
}

TEST_P(BreakingParts, ACarChangeTakesAwayTheDoorsThatFellOffAndLeavesALooseEngineAndHubCapLying) {
    const std::size_t caps = manager().allTireCap.size();
    crashAt100();
    // Held from before the change, because afterwards engineJoint::instance is the new car's
    // engine. The two assertions below then tell whether the old engine and cap still exist.
    const Ref<engineJoint> engine = engineJoint::instance;
    engine->breakJoint();
    const Ref<tireCap> cap = manager().allTireCap.at(0);
    cap->pull(Vec3(0, 2, 0));
    gameplayManager::instance->ChangeCar();
    game.run(1s);
    EXPECT_THAT(lostParts(), testing::IsEmpty());
    EXPECT_EQ(manager().allDoorJoint.size(), 9);
    ASSERT_TRUE(engine);
    ASSERT_TRUE(cap);
    EXPECT_EQ(engine->object().parent(), nullptr);
    EXPECT_EQ(cap->object().parent(), nullptr);
    EXPECT_NE(engineJoint::instance.get(), engine.get()) << "the new car has an engine of its own";
    EXPECT_THAT(manager().allEngineJoint, testing::ElementsAre(engineJoint::instance));
    EXPECT_EQ(manager().allTireCap.size(), caps) << "and hub caps";

    resetButton::Repair(nullptr);
    game.run(0.5s);
    EXPECT_EQ(engine->object().parent(), nullptr) << "a repair mends the car in play, not what lies about";
    EXPECT_EQ(cap->object().parent(), nullptr);
}

/// The hull reaches into the road, so that it is in touch with something whenever the car moves.
TEST_P(BreakingParts, TheHoodIsFreeWhileTheHullMeetsThingsAndLockedShutASecondAfterwards) {
    doorJoint& hood = part("hood");
    // Locked takes both signs together: the collider is a trigger, so it no longer pushes against
    // things, and the hinge has no room to open.
    const auto isLocked = [&] { return hood.col->isTrigger() && hood.hinge->limits.max == 0; };
    // With a maxLimit of 0 a free hood would have the same hinge limit as a locked one, and the
    // checks below could not tell them apart.
    ASSERT_GT(hood.maxLimit, 0);
    // The lock comes after a second without contact; the extra 0.1 s is slack for the frame in
    // which it happens.
    EXPECT_TRUE(game.runUntil(isLocked, 1.1s)) << "the car has stood still since it was placed";

    support::playerCar().rigid->setVelocity(support::playerCar().transform().forward() * 3.f);
    ASSERT_TRUE(game.runUntil([&] { return !hood.col->isTrigger(); }, 0.5s));
    EXPECT_EQ(hood.hinge->limits.max, hood.maxLimit);
    EXPECT_LE(hood.brakePointDistMax, 0.15f);

    // This lasts as long as the whole countdown. Had contact while driving not kept restarting it,
    // the hood would be locked by now and the check after the stop would fail.
    game.run(1s);
    for (Rigidbody* body : support::playerCar().object().getAllInChildren<Rigidbody>())
        body->setVelocity(Vec3(0));
    EXPECT_FALSE(isLocked()) << "the second has begun again in the meantime";
    EXPECT_TRUE(game.runUntil(isLocked, 1.1s));
    EXPECT_GT(hood.brakePointDistMax, 100);
}

TEST_P(BreakingParts, AHingeThatGivesWayHoldsTheHoodStillForAMomentAndStopsItsAnimation) {
    doorJoint& hood = part("hood");
    doorJoint& door = part("door_FL");
    MoveToggle& lift = hood.object().add<MoveToggle>();
    // Ten seconds is far longer than the test runs, so a paused state can only come from the hinge
    // giving way and not from the animation reaching its end.
    lift._activeSequence = {{.Steps = {{.TargetPosition = Axis::up * 0.05f, .Duration = 10, .IsRelative = true}}}};
    lift.PlaySystem(0);
    game.runFrames(1);
    for (doorJoint* joint : {&hood, &door})
        joint->hinge->breakForce = 0;

    game.runFrames(2);
    EXPECT_TRUE(hood.breaked);
    EXPECT_EQ(lift.state(), MoveToggle::MoveState::Paused);
    EXPECT_NE(hood.object().parent(), nullptr) << "the hood is held where it broke";
    EXPECT_TRUE(hood.rigid->isKinematic());
    EXPECT_EQ(door.object().parent(), nullptr) << "a door goes at once";
    EXPECT_FALSE(door.rigid->isKinematic());

    // The hood's hold is short: within 0.2 s it has to be as loose as the door was after two
    // frames.
    game.run(0.2s);
    EXPECT_EQ(hood.object().parent(), nullptr);
    EXPECT_FALSE(hood.rigid->isKinematic());
}

// Once off, a panel is a thing of the world: the camera no longer looks through it as through the car.
TEST_P(BreakingParts, ADoorTornOffAndTumblingBetweenTheCameraAndTheCarDoesNotHideTheCar) {
    doorJoint& door = part("door_FL");
    door.hinge->breakForce = 0;
    game.runFrames(2);
    ASSERT_EQ(door.object().parent(), nullptr);
    const Transform& car = support::playerCar().transform();
    const Transform& camera = gameplayManager::instance->camMain->transform();
    // Taken before the door is moved into the way, as the height from which the camera has to
    // rise.
    const float level = camera.position().y;
    const Vec3 middle = car.pose().toWorld({0, 0.9f, 0});
    // Upright across the line of sight, half way back to the camera.
    door.transform().setPose({lerp(middle, camera.position(), 0.5f), car.rotation() * fromEuler(0, 90, 0)});
    // Without speed or spin the door stays in the line of sight during the two frames in which the
    // camera reacts.
    door.rigid->setVelocity(Vec3(0));
    door.rigid->setAngularVelocity(Vec3(0));
    game.runFrames(2);

    // Read afresh, because the camera has moved. The ray then runs from its new place to the
    // middle of the car, and whatever it hits on the way has to belong to the car.
    const Vec3 eye = camera.position();
    EXPECT_GT(eye.y, level + 0.4f) << "the camera rises over it";
    const Vec3 line = car.pose().toWorld({0, 0.9f, 0}) - eye;
    for (const RayHit& hit : Physics::raycastAll({eye, normalized(line)}, length(line), allLayers, Triggers::Ignore))
        EXPECT_TRUE(hit.collider->transform().isUnder(car)) << hit.collider->object().name << " hides the car";
}

TEST_P(BreakingParts, AWheelKnockedAskewThrowsItsHubCapOnceAndARepairPutsItBack) {
    const auto wheel = std::ranges::find(manager().allWheels, 1, [](const auto& single) { return single->idWheel; });
    simulateSingle& frontRight = **wheel;
    tireCap& cap = *frontRight.capTire;
    EXPECT_EQ(cap.id, 1);
    // Kept now, since a thrown cap has no parent and the repair has to bring it back to this same
    // transform.
    Transform& hub = *cap.transform().parent();
    const Vec3 seat = cap.transform().localPosition();

    support::playerCar().rigid->setVelocity(Axis::forward * 10.f);
    frontRight.transform().translate(Axis::right * 0.15f);
    game.runFrames(1);
    EXPECT_TRUE(cap.pulled);
    EXPECT_FALSE(frontRight.pooled);
    EXPECT_EQ(cap.transform().parent(), nullptr);
    Rigidbody& flying = cap.object().require<Rigidbody>();
    // The cap leaves at about twice the car's 10 m/s, so it flies ahead of the car.
    EXPECT_NEAR(flying.velocity().z, 20, 1);
    game.run(0.15s);
    support::shootIfAsked("hub_cap", cap.transform().position() + Vec3(4, 1, -2), cap.transform().position());
    game.run(4s);
    EXPECT_LT(flying.speed(), 0.1f) << "it comes to rest";
    EXPECT_NEAR(cap.object().require<Collider>().bounds().min.y, 0, 0.05f) << "on the ground";
    // The cap is already off, so this pull may neither launch it again nor disturb it where it
    // lies.
    cap.pull(Axis::up * 10.f);
    game.runFrames(1);
    EXPECT_LT(flying.speed(), 0.1f) << "a second pull does nothing";

    resetButton::Repair(nullptr);
    game.runFrames(2);
    EXPECT_FALSE(cap.pulled);
    EXPECT_EQ(cap.transform().parent(), &hub);
    EXPECT_LT(distance(cap.transform().localPosition(), seat), 1e-4f);
    EXPECT_TRUE(flying.isKinematic());
}

TEST_P(BreakingParts, TheFuelSloshesAsTheCarSpinsAndSettlesAfterwards) {
    const gasTank& tank = *gasTank::instance;
    const Material& fuel = *tank.mesh->material();
    EXPECT_FLOAT_EQ(fuel.getFloat("_Height"), 1.015f) << "half full";
    // A fill of 0.5 of 35 litres is shown as 17.5.
    EXPECT_EQ(fuelCapacityUI::capacityText(tank.fill, 35), " CAPACITY: 17.5/35L");
    // The x-ray is opened just for the picture. The checks read the fuel's material directly, and
    // with the other setting they run without it.
    if (GetParam() == 0) {
        support::click("X-ray");
        game.run(0.3s);
        support::shootIfAsked("fuel_at_rest");
    }
    support::playerCar().rigid->setAngularVelocity(Axis::up * 3.f);
    game.run(0.3s);
    support::shootIfAsked("fuel_sloshing");
    EXPECT_GT(fuel.getFloat("_angleMultiplier"), 0.3f);
    EXPECT_GT(fuel.getFloat("_Speed"), 0.3f);
    game.run(6s);
    EXPECT_LT(fuel.getFloat("_angleMultiplier"), 0.05f);
}

TEST_P(BreakingParts, ASpikeStripAcrossTheRoadBurstsTheTyresThatRollOverIt) {
    Object& strip = Object::create("Spikes");
    // At 0.9 m wide and centred 0.6 m to the left, the strip covers x from -1.05 to -0.15 of the
    // car and leaves the right wheels clear. As a trigger it notices the tyres without holding
    // them up.
    strip.add<BoxCollider>(Vec3(0.9f, 0.06f, 0.4f), support::playerCar().transform().position() + Vec3(-0.6f, 0.03f, 8))
        .setTrigger(true);
    strip.add<spikeStrip>();
    for (Rigidbody* body : support::playerCar().object().getAllInChildren<Rigidbody>())
        if (!body->isKinematic())
            body->setVelocity(Axis::forward * 8.f);
    // At 8 m/s the strip 8 m ahead is reached in about a second, which leaves time for the rear
    // axle to cross it as well.
    game.run(2.5s);
    std::array<bool, 4> inflated{};
    for (int wheel = 0; wheel < 4; ++wheel)
        inflated[wheel] = bodyMesh::instance->softTires.at(wheel)->inflated;
    EXPECT_EQ(inflated, (std::array{false, true, false, true})) << "only the left wheels met it";
}

TEST_P(BreakingParts, TheFanTurnsOnlyWhileTheEngineRuns) {
    const Transform& fan = support::playerCar().object().getInChildren<Rotate>(Inactive::Include)->transform();
    // Compares the rotation before and after, so whole turns do not show: a fan that came round to
    // the same angle would read 0. The spans in which it should turn are therefore kept short.
    const auto turnedBy = [&](support::Seconds time) {
        const Quat before = fan.localRotation();
        game.run(time);
        return std::abs(angleBetween(before, fan.localRotation()));
    };
    EXPECT_GT(turnedBy(0.1s), 10);
    support::playerCar().KillOrStartEngine();
    // The frame lets the stop take hold before the first angle is read; the check after it wants
    // exactly 0.
    game.runFrames(1);
    EXPECT_EQ(turnedBy(0.5s), 0);
    support::playerCar().KillOrStartEngine();
    // Starting takes some time, so the fan is measured once engineRunning is true.
    EXPECT_TRUE(game.runUntil([&] { return support::playerCar().engineRunning; }));
    EXPECT_GT(turnedBy(0.1s), 10);
}

TEST_P(BreakingParts, TheExhaustSpitsFlameWhenTheRevsDropSharply) {
    if (GetParam() == 0)
        GTEST_SKIP() << "at the short step the revs follow the clutch and gears too slowly to drop enough to backfire";
    const nitroHolder& flames = *support::playerCar().object().getInChildren<nitroHolder>();
    // With an empty list, burning() would stay false and the wait below would run its full eight
    // seconds.
    ASSERT_FALSE(flames.particles.empty());
    const auto burning = [&] {
        return std::ranges::any_of(flames.particles, [](auto& flame) { return flame->isAlive(); });
    };
    InputFeed::key(Key::W, true);
    const bool lit = game.runUntil(burning, 8s);
    // Released before the assertion, because a failed ASSERT leaves the test at once and the key
    // would stay down.
    InputFeed::key(Key::W, false);
    ASSERT_TRUE(lit) << "the revs of a car that backfires fall as the clutch bites";
    game.runFrames(3);
    const Vec3 tail = flames.particles.front()->transform().position();
    support::shootIfAsked("backfire",
                          tail + support::playerCar().transform().right() * 1.2f -
                              support::playerCar().transform().forward() * 1.6f,
                          tail);
    game.run(0.5s);
    EXPECT_FALSE(burning()) << "a short tongue, gone at once";
}

TEST_P(BreakingParts, StayInPlaceInHardDrivingOverBumps) {
    for (const float z : {12.f, 30.f, 50.f})
        Object::create("Bump").add<BoxCollider>(Vec3(40, 0.16f, 0.6f), Vec3(0, 0, z));
    std::vector<Vec3> places;
    for (const Ref<doorJoint>& joint : manager().allDoorJoint)
        places.push_back(joint->transform().localPosition());
    float worst = 0, fastest = 0;
    const auto drive = [&](Key key, int frames) {
        InputFeed::key(key, true);
        for (int frame = 0; frame < frames; ++frame) {
            game.runFrames();
            fastest = std::max(fastest, support::playerCar().rigid->speed());
            // Places are matched by index, which relies on the list keeping its order and length
            // during the drive. The worst shift over the whole run is kept, so a part that jumps
            // and returns is still noticed.
            for (std::size_t i = 0; i < places.size(); ++i)
                worst = std::max(worst, distance(manager().allDoorJoint[i]->transform().localPosition(), places[i]));
        }
        InputFeed::key(key, false);
    };
    drive(Key::W, 420);
    drive(Key::A, 90);
    drive(Key::S, 120);
    // Makes sure that the drive was a hard one: a car that hardly moved would keep its parts in
    // place without proving anything.
    EXPECT_GT(fastest, 20);
    EXPECT_LT(worst, 0.01f);
    EXPECT_THAT(lostParts(), testing::IsEmpty());
}

TEST_P(BreakingParts, ATapOpensADoorAndTheNextShutsIt) {
    doorJoint& door = part("door_FL");
    Object& box = door.object().getInChildren<openPartBox>(Inactive::Include)->object();
    const auto tapBox = [&] {
        // The box swings with the door, so its place on the screen is worked out again for each
        // tap, and two seconds give the door time to finish its swing.
        support::press(game, MouseButton::Left, Vec2(Camera::main()->worldToScreen(box.transform().position())));
        game.run(2s);
    };
    tapBox();
    EXPECT_NEAR(door.hinge->angle(), 0, 0.2f) << "the switch is off";

    // Until this switch is on, a tap on the box leaves the door shut, as the first tap has just
    // shown.
    manager().funStaff->clickOpenableParts();
    tapBox();
    EXPECT_NEAR(door.hinge->angle(), door.maxLimit, 1.5f);
    EXPECT_LT(door.transform().position().x, -1.1f);
    tapBox();
    EXPECT_NEAR(door.hinge->angle(), 0, 1.5f);
}

TEST_P(BreakingParts, TheEngineDiesThenFallsOutAndStartsOnlyAfterARepair) {
    engineJoint& mount = *engineJoint::instance;
    // Taken while the mount still hangs from it, since a fallen engine has no parent. The test
    // moves this node to push the engine out of place and later compares the repaired mount with
    // it.
    Transform& engineNode = *mount.transform().parent();
    engineNode.translate(-Axis::forward * 0.6f);
    game.runFrames(2);
    // On an engine that has died, this call asks for a start. The five seconds give it time to
    // happen, and the engine still has to be off at the end.
    support::playerCar().KillOrStartEngine();
    game.run(5s);
    EXPECT_FALSE(support::playerCar().engineRunning);
    EXPECT_FALSE(mount.breaked);
    EXPECT_TRUE(manager().damageIndicator->object().isActive()) << "it stays up past its four seconds";

    // Together with the first push the node is now 2.1 m back, far enough for the engine to drop
    // out instead of merely dying.
    engineNode.translate(-Axis::forward * 1.5f);
    game.run(2s);
    EXPECT_EQ(mount.object().parent(), nullptr);
    EXPECT_NEAR(mount.object().require<Collider>().bounds().min.y, 0, 0.1f);

    resetButton::Repair(nullptr);
    game.run(2s);
    EXPECT_TRUE(support::playerCar().engineRunning);
    EXPECT_EQ(mount.transform().position(), engineNode.position());
    EXPECT_FALSE(manager().damageIndicator->object().isActive());
}

TEST_P(BreakingParts, TheEngineDrownsAfterAnUnbrokenSecondUnderWater) {
    riverFlow& water = Object::create().add<riverFlow>();
    water.points = {Object::create("Upstream").transform(), Object::create("Downstream").transform()};
    // Sets the water to `depth` metres above the engine's present height, or takes the car out of
    // the water when depth is 0, and tells whether the engine still runs after that time.
    const auto stayIn = [&](float depth, support::Seconds time) {
        water.inWater = depth > 0;
        water.waterHeight = engineJoint::instance->transform().position().y + depth;
        game.run(time);
        return support::playerCar().engineRunning;
    };
    // A depth of 0.15 m does no harm even for 1.5 s, while 0.25 m counts as under water. The first
    // 0.7 s there is wiped out by 0.1 s in the dry, or the next 0.7 s would make 1.4 s and drown
    // the engine. The last 0.4 s follows without a break, 0.7 + 0.4 = 1.1 s, and does.
    EXPECT_TRUE(stayIn(0.15f, 1.5s));
    EXPECT_TRUE(stayIn(0.25f, 0.7s));
    EXPECT_TRUE(stayIn(0, 0.1s));
    EXPECT_TRUE(stayIn(0.25f, 0.7s));
    EXPECT_FALSE(stayIn(0.25f, 0.4s));
    EXPECT_TRUE(support::playerCar().hydroShock);
    EXPECT_EQ(manager().damageIndicator->levelOf(DamagedPart::Engine), DamageLevel::Lost);
}

TEST_P(BreakingParts, AirbagsUnfoldAndSagAndAnnounceThemselvesOnce) {
    airbags& set = *deformationTest::instance->AirBags;
    game.run(1s); // The start's own message goes.
    const Transform& messages = *GameplayUiHolder::Instance->MsgParent;
    const int before = messages.childCount();
    set.PlayAirbags();
    game.run(0.4s);
    EXPECT_EQ(messages.childCount(), before + 1);
    // The bags do not move in step, so the first and the last of the set are read separately here
    // and again three seconds later.
    EXPECT_EQ(set.bags.front()->blendWeight(airbags::Folded), 0);
    EXPECT_EQ(set.bags.front()->blendWeight(airbags::Inflated), 0);
    EXPECT_GE(set.bags.back()->blendWeight(airbags::Inflated), 100);

    game.run(3s);
    EXPECT_GE(set.bags.front()->blendWeight(airbags::Deflated), 100);
    EXPECT_NEAR(set.bags.back()->blendWeight(airbags::Deflated), 57, 7);
    // Played a second time the set adds no message, and the first one has gone by now, so the
    // count is back where it began.
    set.PlayAirbags();
    game.runFrames(2);
    EXPECT_EQ(messages.childCount(), before);

    // A set without bags has to accept the call and still report that nothing is shown.
    airbags& none = support::spawn<airbags>();
    none.PlayAirbags();
    game.runFrames(2);
    EXPECT_FALSE(none.areShown());
}

TEST_P(BreakingParts, ASpringNetGoesLimpIsPulledOffAndIsRepaired) {
    ASSERT_EQ(manager().allSpringSoftness.size(), 2) << "on the front wings";
    doorJoint& fender = part("fender_FL");
    const Ref<springSoftness> net = fender.object().get<springSoftness>();
    ASSERT_TRUE(net);
    const Vec3 rest = node(fender, 3).localPosition();
    const auto movingNodes = [&] {
        return std::ranges::count_if(net->rigids, [](const auto& body) { return !body->isKinematic(); });
    };
    for (const int front : {3, 7})
        node(fender, front).translate(-Axis::right * 0.55f);
    game.runFrames(3);
    EXPECT_TRUE(net->nowSoftness);
    // Under setting 1 the nodes are still held after three frames, though the net already counts
    // as soft; under setting 0 seven of them move at once. After the slowed two seconds the number
    // is the same for both.
    EXPECT_EQ(movingNodes(), GetParam() == 1 ? 0 : 7);
    TimeManager::SetTimeScale(0.5f);
    game.run(2s);
    EXPECT_EQ(movingNodes(), 7);
    EXPECT_LT(distance(node(fender, 3).localPosition(), rest), 2) << "the springs hold it to its pinned end";
    // Back to full speed, so that the rest of the test is not run at half pace.
    TimeManager::SetTimeScale(1);

    node(fender, 2).translate(-Axis::right * 3.f);
    // A kinematic node does not give way to the springs, so it stays 3 m out and the fender has to
    // come off instead of the node being drawn back.
    net->rigids[2]->setKinematic(true);
    game.runFrames(2);
    EXPECT_TRUE(fender.breaked);
    EXPECT_FALSE(fender.hinge);

    resetButton::Repair(nullptr);
    game.run(1s);
    EXPECT_EQ(movingNodes(), 0);
    EXPECT_TRUE(fender.hinge);
    EXPECT_LT(distance(node(fender, 3).localPosition(), rest), 0.001f);
}

// The tests of the fixture above run twice, once with the setting 0 and once with 1, which
// GetParam() returns.
INSTANTIATE_TEST_SUITE_P(PerformanceSetting, BreakingParts, testing::Values(0, 1));

TEST(SpringNets, KeepOutOfAWorldWithoutAGameplayHub) {
    support::World world;
    const springSoftness& net = support::spawn<springSoftness>();
    world.runFrames(2);
    // The net switches itself off when its world has no hub to work with.
    EXPECT_FALSE(net.isEnabled());
}

TEST(SoftBody, AStretchedBeamPullsItsNodesTogether) {
    support::World world;
    softBody& body = support::spawn<softBody>();
    body.nodes = {Object::create().transform(), Object::create().transform()};
    body.nodes[1]->setPosition({1.5f, 0, 0});
    body.mass = {1, 2};
    body.velocity.resize(2);
    body.stiffness = 10;
    // The beam is listed at node 0 alone and points to node 1, whose own list is empty, so its
    // pull is worked out once and applied to both ends.
    body.beams = {bm{{1}}, bm{}};
    body.distances = {dst{{1}}, dst{}};
    body.sim(0.02f);
    // The beam is 1.5 long with a rest length of 1, so it pulls with 10 * 0.5 = 5. Over 0.02 s
    // that gives the node of mass 1 a speed of 5 * 0.02 / 1 = 0.1, and the node of mass 2 half as
    // much the other way.
    EXPECT_FLOAT_EQ(body.velocity[0].x, 0.1f);
    EXPECT_FLOAT_EQ(body.velocity[1].x, -0.05f);
}

TEST(HingedParts, InThePaintShopKeepTheirHingesAndBodiesAndStayIdle) {
    support::Game game{{.scene = paintManager::sceneName}};
    game.run(0.5s);
    Object& car = Resources::prefab("gameplay/car0").instantiate(Pose{{4, 0.2f, 0}, {}});
    // The parts get a second of frames in which to set themselves up, so what is checked is the
    // state they settle into and not just how the prefab was built.
    game.run(1s);
    const std::vector<doorJoint*> parts = car.getAllInChildren<doorJoint>(Inactive::Include);
    // An empty list would let the loop below pass without checking a single part.
    ASSERT_FALSE(parts.empty());
    for (const doorJoint* part : parts) {
        SCOPED_TRACE(part->name());
        EXPECT_FALSE(part->isEnabled());
        EXPECT_TRUE(part->object().get<HingeJoint>());
        EXPECT_TRUE(part->object().get<Rigidbody>());
        EXPECT_FALSE(part->breaked);
        EXPECT_EQ(part->openVal, 0);
    }
    EXPECT_EQ(car.getInChildren<openPartBox>(Inactive::Include), nullptr) << "nothing to tap open";
}

} // namespace
