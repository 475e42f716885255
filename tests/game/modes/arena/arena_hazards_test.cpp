/*
 * Checks the arena's moving and exploding scenery one component at a time, each in a small world
 * of its own instead of the arena scene. The tests set up a component's fields, let simulated time
 * pass in fixed frames and look at the state in between, so many of the numbers are moments chosen
 * shortly before or after something is due. Components set off by a car are reached either by
 * calling their handler or by moving a tagged body into their trigger. Changing a frame time or a
 * duration means working out those moments again.
 */
#include "engine/core/time.hpp"
#include "engine/math/rotation.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "game/modes/arena/barrel.hpp"
#include "game/modes/arena/level_gadgets.hpp"
#include "game/modes/arena/spawn_systems.hpp"
#include "game/modes/arena/step_tweens.hpp"
#include "support/log_watch.hpp"
#include "support/world.hpp"

namespace game {
namespace {

using namespace engine;
using namespace support;

// The box collider doubles as a mark: counting the BoxColliders in the world later tells whether
// copies are left over.
Prefab cube() {
    return {"Cube", [](Object& root) { root.add<BoxCollider>(Vec3(1)); }};
}

// The markers stand 3 units apart along x, so copies placed on different markers can be told apart
// by x alone.
std::vector<Ref<Object>> markers(int count) {
    std::vector<Ref<Object>> made;
    for (int i = 0; i < count; ++i) {
        Object& marker = Object::create("Marker");
        marker.transform().setPosition({3.f * i, 0, 0});
        made.emplace_back(marker);
    }
    return made;
}

TEST(SpawnSystems, PlaceAsManyCopiesAsAskedOnDistinctMarkersAndTakeThemAwayWhenDisabled) {
    World world;
    const auto shared = markers(3);
    // Both systems share the same three markers, and the second is to avoid those used before it.
    // The first takes them all, so the second has none left to prefer and falls back on the whole
    // list.
    auto& manager = spawn<SpawnSystemManager>([&](SpawnSystemManager& self) {
        self.spawnSystems.push_back({.positions = shared, .prefabsToSpawn = {cube()}, .spawnCount = 5});
        self.spawnSystems.push_back({.positions = shared,
                                     .prefabsToSpawn = {cube()},
                                     .spawnCount = 5,
                                     .clampToPositionCount = false,
                                     .replaceOriginal = false,
                                     .excludePreviousUsedPositions = true});
    });
    world.runFrames(1);
    const auto& first = manager.spawnSystems[0].spawnedInstances;
    ASSERT_EQ(first.size(), 3u) << "clamped to the three markers";
    // A set drops equal values, so two copies on one marker would leave fewer than three entries.
    std::set<float> xs;
    for (const Ref<Object>& copy : first)
        xs.insert(copy->transform().position().x);
    EXPECT_EQ(xs.size(), 3u) << "each on a marker of its own";
    for (const Ref<Object>& marker : shared)
        EXPECT_FALSE(marker->isActive()) << "hidden under its copy";
    EXPECT_EQ(manager.spawnSystems[1].spawnedInstances.size(), 5u)
        << "unclamped, with every marker used before: five on random markers of the whole list";

    // Disabling has to undo both effects of spawning: the copies go away and the markers hidden
    // under them show again.
    manager.setEnabled(false);
    world.runFrames(1);
    EXPECT_TRUE(manager.spawnSystems[0].spawnedInstances.empty());
    EXPECT_EQ(Object::findAll<BoxCollider>().size(), 0u);
    for (const Ref<Object>& marker : shared)
        EXPECT_TRUE(marker->isActive());
}

// The copies are due at 0, 0.5, 2.5, 3 and 5 s. After every second copy the pause of 2 s takes the
// place of the 0.5 s delay; if it were added to the delay, the third copy would come at 3 s and
// the check at 2.6 s would find two.
TEST(SpawnSystems, PacedCopiesWaitTheirDelayAndThePauseInPlaceOfIt) {
    World world;
    // A sixteenth of a second is exact in binary, so the frame times add up to 0.5 and 2 s without
    // rounding errors.
    world.frameTime = 1 / 16.f;
    auto& manager = spawn<SpawnSystemManager>([](SpawnSystemManager& self) {
        self.spawnSystems.push_back({.positions = markers(5),
                                     .prefabsToSpawn = {cube()},
                                     .spawnCount = 5,
                                     .spawnAllAtOnce = false,
                                     .spawnDelay = 0.5f,
                                     .pauseAfterCount = 2,
                                     .pauseDuration = 2});
    });
    const auto placed = [&] { return manager.spawnSystems[0].spawnedInstances.size(); };
    // Waits of 0.5, 2, 0.5 and 2 s between the five copies.
    const std::pair<float, std::size_t> expected[] = {{0.25f, 1}, {0.75f, 2}, {2.6f, 3}, {3.1f, 4}, {5.2f, 5}};
    float now = 0;
    for (const auto& [at, count] : expected) {
        // The table holds times since the start, while run takes a duration, so just the
        // difference from the previous check is passed.
        world.run(std::chrono::duration<float>(at - now));
        now = at;
        EXPECT_EQ(placed(), count) << "at " << at << " s";
    }
}

TEST(SpawnSystems, SnappedRandomAnglesRoundHalvesToEven) {
    SpawnSystemManager::SpawnSystem system{.randomRotation = true, .maxRotation = {0, 180, 0}, .rotationStep = 90};
    // The angles are random, so many draws are tried; each must land on a multiple of the 90
    // degree step between 0 and 180.
    for (int i = 0; i < 200; ++i) {
        const float y = toEuler(SpawnSystemManager::CalculateRandomRotation(system, Quat(1, 0, 0, 0))).y;
        // Brings the angle into 0 to 360, since a half turn may be read back as -180, which
        // becomes 180. A value just below zero, such as -0.001, ends up near 360, which is why 360
        // is accepted too.
        const float turned = std::fmod(y + 360.f, 360.f);
        EXPECT_TRUE(std::abs(turned) < 0.01f || std::abs(turned - 90) < 0.01f || std::abs(turned - 180) < 0.01f ||
                    std::abs(turned - 360) < 0.01f)
            << turned;
    }
    // With the default rounding mode nearbyint takes a tie to the even neighbour: 0.5 becomes 0
    // and 1.5 becomes 2, where std::round would give 1 and 2.
    EXPECT_EQ(std::nearbyint(45.f / 90), 0);
    EXPECT_EQ(std::nearbyint(135.f / 90), 2);
}

/// A barrel on a stand, set off by what carries the tag "Player".
class Barrel : public testing::Test {
protected:
    Barrel() {
        world.frameTime = 1 / 50.f;
        Object& stand = Object::create("Stand");
        // The barrel hangs under a stand so that the test can tell where the blast's spheres are
        // put: beside it, under the same parent.
        barrelObject = &stand.addChild("Barrel");
        barrelObject->add<BoxCollider>(Vec3(1)).setTrigger(true);
        barrel = &barrelObject->add<BarelExplode>();
        barrel->_triggerTags = {"Player"};
        car.add<BoxCollider>(Vec3(1));
        car.add<Rigidbody>();
    }

    // Members are initialised in the order they are declared, so the world exists by the time the
    // initialiser of car creates an object.
    World world;
    Object* barrelObject = nullptr;
    BarelExplode* barrel = nullptr;
    Object& car = Object::create("Car");
};

// Times since the trigger: the first sphere is there at 0.6 s, still growing at 0.8 s and put away
// at 1.1 s; the completion hasn't come at 4.3 s and has come at 4.9 s.
TEST_F(Barrel, ATaggedCarSetsOffOneWaveOfGrowingSpheresAndThenTheBarrelIsGone) {
    world.runFrames(1);
    auto* other = car.get<Collider>();
    // The handler is called directly with the car's collider, so the result depends on the tag and
    // not on how the two bodies meet.
    barrel->HandleTriggerInternal(*other);
    EXPECT_FALSE(barrel->IsTriggered()) << "no tag, no blast";

    car.tag = "Player";
    barrel->HandleTriggerInternal(*other);
    // A second call while the blast is under way must not start another: one sphere and one
    // completion are expected below.
    barrel->HandleTriggerInternal(*other);
    EXPECT_TRUE(barrel->IsTriggered());
    int completions = 0;
    barrel->_onComplete.add([&] { ++completions; });
    world.run(0.6s);
    ASSERT_EQ(barrel->ActiveSpheres().size(), 1u) << "the first sphere after half a second";
    // This reference is used to the end of the test, even after the barrel is gone. That works
    // because a spent sphere is deactivated and kept, not destroyed.
    Object& first = *barrel->ActiveSpheres().front();
    EXPECT_EQ(first.name, "WaveSphere");
    EXPECT_EQ(first.parent(), barrelObject->parent()) << "beside the barrel";
    const float early = first.transform().localScale().x;
    world.run(0.2s);
    EXPECT_GT(first.transform().localScale().x, early) << "growing towards 0.5 × 2";
    EXPECT_LT(first.transform().localScale().x, 1);
    world.run(0.3s);
    EXPECT_FALSE(first.isActive()) << "grown, and back in the pool";
    world.run(3.2s);
    EXPECT_EQ(completions, 0);
    world.run(0.6s);
    EXPECT_EQ(completions, 1) << "once, about 4.5 s after the trigger";
    world.runFrames(2);
    EXPECT_FALSE(Object::findByName("Barrel", Inactive::Include));
    EXPECT_FALSE(first.isActive());
}

// The four steps take a second each: up to y 2, across to x 4, down to y 0 and back to the start.
// The checks come at 1 s, at 3 s after the first step of the second phase, and at 4.5 s, half a
// step into the second round.
TEST(StepTweens, PhasesPlayAsOneLoopAndRelativeStepsMoveFromWhereTheyBegin) {
    World world;
    world.frameTime = 1 / 20.f;
    auto& tween = spawn<ArenaScenario::MoveTween>([](ArenaScenario::MoveTween& self) {
        using Step = ArenaScenario::MoveTween::MoveStep;
        self._activeSequence = {
            {.Steps = {Step{.TargetPosition = {0, 2, 0}, .EaseType = Ease::Linear, .IsRelative = true},
                       Step{.TargetPosition = {4, 2, 0}, .EaseType = Ease::Linear}}},
            {.Steps = {Step{.TargetPosition = {4, 0, 0}, .EaseType = Ease::Linear},
                       Step{.TargetPosition = {0, 0, 0}, .EaseType = Ease::Linear}}}};
    });
    const auto at = [&] { return tween.transform().localPosition(); };
    world.run(1s);
    EXPECT_NEAR(at().y, 2, 0.06);
    world.run(2s);
    EXPECT_NEAR(at().x, 4, 0.06);
    EXPECT_NEAR(at().y, 0, 0.06);
    world.run(1.5s);
    // At 2 units a second and 20 frames a second the part rises 0.1 a frame, so the tolerance of
    // 0.12 allows for about one frame.
    EXPECT_NEAR(at().y, 1, 0.12) << "back at the first step, rising again";

    // A tween without phases must start no sequence and must say so in the log; the text is
    // matched as it stands here.
    auto& empty = spawn<ArenaScenario::ScaleTween>();
    world.runFrames(1);
    EXPECT_FALSE(empty.GetSequence().isActive());
    EXPECT_TRUE(wasLogged("список систем пуст"));
}

TEST(SawSparks, GrowWithTheDisksHeightAboveTheGroundWithinTheRay) {
    World world;
    Object& ground = Object::create("Ground");
    // The box is 1 high and centred at -0.5, which puts its top at y 0, so heights above the
    // ground can be read straight from y.
    ground.add<BoxCollider>(Vec3(20, 1, 20), Vec3(0, -0.5f, 0));
    // The height of the disk's lowest point above the ground, and the sparks a second it gives.
    const std::pair<float, float> cases[] = {{0.01f, 0}, {0.02f, 0}, {0.27f, 21.6f}, {0.6f, 0}};
    for (const auto& [height, rate] : cases) {
        Object& saw = Object::create("Saw");
        // The ray starts at the saw's own position, half a unit above the disk's lowest point: for
        // a height of 0.27 the saw stands at y 0.77.
        saw.transform().setPosition({0, 0.5f + height, 0});
        auto& left = saw.addChild("Left").add<ParticleSystem>();
        auto& right = saw.addChild("Right").add<ParticleSystem>();
        auto& sparks = saw.add<SawDepthSparks>();
        sparks.rayOrigin = saw.transform();
        sparks.sparksLeft = left;
        sparks.sparksRight = right;
        sparks.groundLayer = layerMask(0);
        world.runFrames(2);
        EXPECT_NEAR(left.emission.perSecond, rate, 1e-3) << height << " m up";
        EXPECT_NEAR(right.emission.perSecond, rate, 1e-3);
        // The two emitters are placed on the two sides of the disk, as far apart as it is thick.
        // That is checked just where sparks fly.
        if (rate > 0) {
            EXPECT_NEAR(right.transform().position().x - left.transform().position().x, sparks.diskThickness, 1e-4);
        }
        // Removes the saw at once, so that the next case starts with nothing but the ground.
        saw.destroyNow();
    }
}

TEST(PopUpPart, FiresOnceAtATimeAndAgainAfterItsSequence) {
    World world;
    world.frameTime = 1 / 20.f;
    auto& part = spawn<CarWheelDetect>([](CarWheelDetect& self) {
        self.triggerTags = {"Player"};
        self.object().add<BoxCollider>(Vec3(2)).setTrigger(true);
    });
    Object& car = Object::create("Car");
    car.tag = "Player";
    car.add<BoxCollider>(Vec3(1));
    // A kinematic body isn't moved by gravity, so the car stays where touch puts it.
    car.add<Rigidbody>().setKinematic(true);
    // The car first leaves for two frames and then comes back to wherever the part is by then, so
    // that each call makes a new contact and not one that merely lasts.
    const auto touch = [&] {
        car.transform().setPosition({0, 0, 10});
        world.runFrames(2);
        car.transform().setPosition(part.transform().position());
        world.runFrames(2);
    };
    touch();
    ASSERT_TRUE(part.IsProcessing());
    world.run(0.4s);
    // Remembered to show that the part keeps moving through the second touch, which comes in the
    // middle of the first sequence.
    const Vec3 during = part.transform().localPosition();
    touch();
    EXPECT_GT(glm::distance(part.transform().localPosition(), during), 0) << "the first sequence goes on";
    // The sequence lasts 2.6 s. With the 0.4 s and the frames of the second touch, this wait takes
    // the test beyond its end.
    world.run(2.5s);
    EXPECT_FALSE(part.IsProcessing()) << "0.1 + 0.5 + 1 + 1 s";
    EXPECT_NEAR(part.transform().localPosition().y, 0, 1e-4);
    touch();
    EXPECT_TRUE(part.IsProcessing());
}

TEST(DetachOnTrigger, ATaggedCarTakesThePartOffItsCarrierWhereItIsAndAnUntaggedOneDoesNot) {
    World world;
    Object& carrier = Object::create("Carrier");
    carrier.transform().setPosition({0, 0, 5});
    Object& part = carrier.addChild("Part");
    part.transform().setLocalPosition({0, 1, 0});
    part.add<BoxCollider>(Vec3(2));
    auto& detach = part.add<DisableParenting>();
    detach._triggerTags = {"Player"};
    EXPECT_TRUE(part.get<BoxCollider>()->isTrigger()) << "its own collider becomes a trigger";

    Object& car = Object::create("Car");
    car.add<BoxCollider>(Vec3(1));
    car.add<Rigidbody>().setKinematic(true);
    // Drives off to z -10 and then onto the part, so that each call enters the trigger afresh. The
    // same path is used with and without the tag, which leaves the tag as the one difference.
    const auto driveThrough = [&] {
        car.transform().setPosition({0, 1, -10});
        world.runFrames(2);
        car.transform().setPosition(part.transform().position());
        world.runFrames(2);
    };
    driveThrough();
    EXPECT_EQ(part.parent(), &carrier);
    car.tag = "Player";
    driveThrough();
    EXPECT_EQ(part.parent(), nullptr);
    // Taking the part off its parent must keep its place in the world: the carrier's (0, 0, 5)
    // plus the local (0, 1, 0).
    EXPECT_EQ(part.transform().position(), Vec3(0, 1, 5));
    carrier.transform().setPosition({0, 0, 50});
    EXPECT_EQ(part.transform().position(), Vec3(0, 1, 5)) << "the carrier goes on without it";
    driveThrough(); // Without a parent, nothing more happens.
}

} // namespace
} // namespace game
