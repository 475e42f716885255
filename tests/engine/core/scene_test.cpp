/*
 * Loads and unloads scenes and checks which objects survive and in what order things happen. The
 * fixture defines scenes A and B, each making one resident named after its scene, whose hooks
 * write to a shared list. Loads are requested first and carried out by the next frames, so tests
 * run frames before they look. The last test covers the resource registry instead.
 */
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "support/world.hpp"

namespace engine {
namespace {

using testing::ElementsAre;

std::vector<std::string> calls;

class Resident : public Component {
    void onCreate() override { calls.push_back("create " + name()); }
    void onStart() override { calls.push_back("start " + name()); }
    void onDestroy() override { calls.push_back("destroy " + name()); }
};

class SceneLoading : public testing::Test {
protected:
    support::World world;

    SceneLoading() {
        for (const char* name : {"A", "B"})
            Scene::define(name, [name] { Object::create(name).add<Resident>(); });
        calls.clear();
    }

    void startInA() {
        world.runtime().start("A");
        world.runFrames();
        calls.clear();
    }
};

TEST_F(SceneLoading, StartUpRunsEntryPointsRoundTheFirstScene) {
    world.runtime().start(
        "B", {{[] { calls.push_back("before " + Scene::active().name()); }}, {[] { calls.push_back("after"); }}});
    world.runFrames();
    EXPECT_THAT(calls, ElementsAre("before B", "create B", "after", "start B"));
    EXPECT_EQ(Scene::active().index(), 1);
}

TEST_F(SceneLoading, ASingleLoadReplacesAllButWhatIsKept) {
    startInA();
    const Ref<Object> kept = Object::create();
    kept->keepAcrossScenes();
    Scene::activeChanged().add([](Scene*, Scene& scene) { calls.push_back("now " + scene.name()); });
    Scene::load("A");
    // Nothing may happen inside the call itself; the swap belongs to the next frame.
    EXPECT_TRUE(calls.empty());
    world.runFrames();
    EXPECT_THAT(calls, ElementsAre("destroy A", "create A", "now A", "start A"));
    EXPECT_TRUE(kept);
    // The kept object and the new resident of A.
    EXPECT_EQ(Object::count(), 2u);
}

TEST_F(SceneLoading, WhatADyingObjectMakesDuringALoadGoesWithTheOldScene) {
    class Litterer : public Component {
        void onDestroy() override { Object::create("Litter"); }
    };
    startInA();
    Object& kept = support::spawn<Litterer>().object();
    kept.keepAcrossScenes();
    // Kills the kept object in the middle of the load, so its destroy hook makes litter between
    // the two scenes. One object left means that B's resident is alone.
    Scene::unloaded().add([&](Scene&) { kept.destroy(); });
    Scene::load("B");
    world.runFrames();
    ASSERT_EQ(Object::count(), 1u);
}

TEST_F(SceneLoading, AnAsynchronousLoadRestsWhileItIsHeld) {
    startInA();
    const auto operation = Scene::loadAsync("B");
    operation->allowActivation = false;
    world.runFrames(5);
    // A held load stops at 0.9 however many frames pass, and A stays active until it is let go.
    EXPECT_EQ(operation->progress, 0.9f);
    EXPECT_EQ(Scene::active().name(), "A");

    operation->allowActivation = true;
    world.runFrames();
    EXPECT_TRUE(operation->done);
    EXPECT_EQ(Scene::active().name(), "B");

    support::expectError("no scene");
    EXPECT_EQ(Scene::loadAsync("Nowhere"), nullptr);
}

TEST_F(SceneLoading, AnAdditiveSceneComesAndGoesWithItsOwnObjects) {
    startInA();
    Scene::load("B", LoadMode::Additive);
    world.runFrames();
    EXPECT_EQ(Scene::active().name(), "A");
    // Makes B active first, so that unloading it has to hand that role back to A.
    Scene::setActive(*Scene::find("B"));
    Scene::unload("B");
    world.runFrames();
    EXPECT_THAT(calls, ElementsAre("create B", "start B", "destroy B"));
    EXPECT_EQ(Scene::active().name(), "A");
    // A is now the last scene, and that one cannot be unloaded.
    EXPECT_EQ(Scene::unload("A"), nullptr);
}

TEST_F(SceneLoading, ResourcesAreMadeOnceAndFoundByPathAndType) {
    int made = 0;
    Resources::add<int>("numbers/seven", [&] { return ++made * 7; });
    Resources::addPrefab("props/Cone", [](Object& root) { root.add<Resident>(); });
    // 7 + 7 = 14; a maker run twice would give 7 + 14 = 21.
    EXPECT_EQ(*Resources::load<int>("numbers/seven") + *Resources::load<int>("numbers/seven"), 14);
    EXPECT_EQ(Resources::load<float>("numbers/seven"), nullptr);
    EXPECT_FALSE(Resources::prefab("props/Barrel"));
    EXPECT_EQ(Resources::prefab("props/Cone").instantiate().name, "Cone");
}

} // namespace
} // namespace engine
