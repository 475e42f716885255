/*
 * Runs the endless corridor and the cannon in a bare world, with prefabs that carry nothing but a
 * name. What the scenarios spawn is therefore checked by counting active objects of a name across
 * the scene, and compared with the lists that the scenario keeps.
 */
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/render/effects/sprite_renderer.hpp"
#include "game/modes/challenges/cannon.hpp"
#include "game/modes/challenges/run_for_life.hpp"
#include "support/world.hpp"

namespace {

using namespace engine;
using namespace game;

// Counts the given object itself and everything below it. An inactive object is not counted, but
// its children are still visited.
int countNamed(const Transform& under, std::string_view name) {
    int count = under.object().name == name && under.object().isActive();
    for (const Transform* child : under.children())
        count += countNamed(*child, name);
    return count;
}

/// Active objects of that name, anywhere in the scene.
int countNamed(std::string_view name) {
    int count = 0;
    for (const Transform* root : Scene::active().roots())
        count += countNamed(*root, name);
    return count;
}

// The empty build function adds no components: the name is all that the counts need.
Prefab named(std::string name) {
    return {name, [](Object&) {}};
}

TEST(RunForLife, TheCorridorAndItsPropsAreTrimmedAsTheCameraGoesOn) {
    support::World world;
    world.frameTime = Time::stepLength();
    // The scenario follows this object as its camera, moving along negative z.
    auto& chaser = support::spawn<smoothMove>([](smoothMove& made) {
        made.axis = {0, 0, -1};
        made.speed = 1;
    });
    Object& first = Object::create("Placeholder");
    first.transform().setPosition({-9, 0, 20});
    auto& run = support::spawn<runForLifeScenario>([&](runForLifeScenario& made) {
        made.cam = chaser;
        made.periodSpawnContainers = 6;
        made.containers = {named("Container")};
        made.initContainersList = {first};
        made.interactionProps = {named("Ramp"), named("Ramp"), named("Ramp"), named("Wide ramp")};
        made.collisionProps = {named("Barrel")};
        // Equal limits leave nothing to chance in the interval between props.
        made.minIterSpawnProps = made.maxIterSpawnProps = 1;
    });
    ASSERT_EQ(run.initContainersList.size(), 1u);
    // The starting entry keeps its place, though the object there is now made from the container
    // prefab, as the count at the end shows.
    EXPECT_EQ(run.initContainersList[0]->transform().position(), Vec3(-9, 0, 20));

    run.startScenario();
    std::size_t mostContainers = 0, mostProps = 0;
    for (int step = 0; step < 300; ++step) {
        world.runFrames();
        // Trimming shortens the lists again, so the largest size of each is kept while running.
        mostContainers = std::max(mostContainers, run.containersList.size());
        mostProps = std::max(mostProps, run.props.size());
    }
    EXPECT_EQ(mostContainers, 10u) << "a pair that makes twelve sends the oldest pair away";
    EXPECT_GT(mostProps, 0u);
    // Besides the prefabs given above, the scenario places objects named "emptyProp", which are in
    // its list too. A trimmed prop left in the scene would make this sum larger than the list.
    const int placed = countNamed("Ramp") + countNamed("Wide ramp") + countNamed("Barrel") + countNamed("emptyProp");
    EXPECT_EQ(placed, static_cast<int>(run.props.size())) << "every prop that is trimmed is gone";
    for (const auto& container : run.containersList)
        EXPECT_EQ(std::abs(container->transform().position().x), 9);

    run.repair();
    world.runFrames();
    EXPECT_TRUE(run.props.empty());
    // The frame after the repair may already have placed a new pair.
    EXPECT_LE(run.containersList.size(), 2u);
    // The one extra container is the starting one, which is not in containersList and survives the
    // repair.
    EXPECT_EQ(countNamed("Container"), 1 + static_cast<int>(run.containersList.size()));
}

TEST(Cannon, FiresFromItsMuzzleAndTurnsWithTheControls) {
    support::World world;
    Transform& muzzle = Object::create("Muzzle").transform();
    muzzle.setPosition({0, 2, 5});
    SpriteRenderer& light = Object::create("Ready light").add<SpriteRenderer>();
    auto& shot = support::spawn<checkCannonShot>([&](checkCannonShot& made) {
        made.shotPos = muzzle;
        made.cannonBall = named("Cannon ball");
        made.renders = {light};
        made.colors = {Color::hex(0xFF0000), Color::hex(0x00FF00)};
    });
    // The time is drawn at random, so only its range can be checked.
    EXPECT_THAT(shot.shotTime, testing::AllOf(testing::Ge(0.6f), testing::Le(1.9f)));
    world.runFrames();
    EXPECT_EQ(light.tint, Color::hex(0xFF0000));
    // Longer than the longest possible shotTime of 1.9 s, so the light has reached its last colour
    // whatever was drawn.
    world.run(2s);
    EXPECT_EQ(light.tint, Color::hex(0x00FF00)) << "the last colour stays";

    shot.fire();
    // The ball is looked for after one frame, while it is still at the muzzle.
    world.runFrames();
    ASSERT_EQ(countNamed("Cannon ball"), 1);
    EXPECT_EQ(Object::findByName("Cannon ball")->transform().position(), Vec3(0, 2, 5));

    auto& cannon = support::spawn<cannonMove>([](cannonMove& made) {
        made.speed = 2;
        made.speedRot = 90;
    });
    cannon.GetGas(1);
    cannon.GetRot(-1);
    world.frameTime = Time::stepLength();
    world.runFrames(50); // A second of steps.
    // Full gas at speed 2 for one second moves it 2 units, along y.
    EXPECT_NEAR(cannon.transform().position().y, 2, 0.01f);
    // The angle may be given as 270 or as -90; the remainder brings both to -90.
    EXPECT_NEAR(std::remainder(cannon.transform().localEuler().y, 360.f), -90, 0.1f);
}

} // namespace
