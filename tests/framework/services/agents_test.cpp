/*
 * Checks the service agents, which live under one ServiceContainer and outlast scene changes, and
 * the deferred calls that build on them. NextFrameCall puts work off by a frame and takes it from
 * other threads too, while DelayedCallHandler puts it off by a time and ties it to a scene or an
 * owner. Most tests pass the shared count delegate, or raise calls themselves, and compare the
 * total after running frames. changeScene stands for the event that scene-bound work must not
 * survive.
 */
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/preferences.hpp"
#include "framework/services/application_event_agent.hpp"
#include "framework/services/coroutine_handler.hpp"
#include "framework/services/next_frame_call.hpp"
#include "support/world.hpp"

#include <thread>

namespace qtx {
namespace {

using namespace engine;

struct Greeter : AgentObject<Greeter> {};

class Agents : public testing::Test {
protected:
    void changeScene() {
        Scene::define("Other", [] {});
        Scene::load("Other");
        world.runFrames();
    }

    support::World world;
    int calls = 0;
    Delegate<> count = [this] { ++calls; };
};

TEST_F(Agents, ThereIsOneAndItOutlivesScenes) {
    const Ref<Greeter> first = Greeter::CheckAgent();
    Object& other = Object::create();
    // A second instance on another object gives way within the next frames, and the first stays
    // the agent.
    other.add<Greeter>();
    world.runFrames();
    EXPECT_EQ(other.get<Greeter>(), nullptr);
    changeScene();
    ASSERT_TRUE(first);
    EXPECT_EQ(Greeter::Instance(), first);

    support::expectError("It is impossible to destroy a service container!");
    // The container carries the services, so a request to destroy it is refused with an error.
    Greeter::Destroy(ServiceContainer::gameObject());
    // The delay of 0.5 s is checked from both sides: alive after 0.4 s, gone after 0.6 s.
    // CheckAgent then makes a new one on the container.
    Greeter::Destroy(*first, 0.5f);
    world.run(0.4s);
    EXPECT_TRUE(first);
    world.run(0.2s);
    EXPECT_FALSE(Greeter::Instance());
    EXPECT_EQ(Greeter::CheckAgent().name(), "ServiceContainer");
}

TEST_F(Agents, AMissingPrefabIsLookedForAgain) {
    // The failed search must not be remembered, or the prefab added below would never be found
    // under the same path.
    EXPECT_FALSE(Greeter::CheckAgent("Greeting"));
    EXPECT_TRUE(support::wasLogged("Greeter: Prefab not found to path Greeting"));
    Resources::addPrefab("Greeting", [](Object& root) { root.add<Greeter>(); });
    ASSERT_TRUE(Greeter::CheckAgent("Greeting"));
    EXPECT_EQ(Greeter::Instance()->object().parent(), &ServiceContainer::gameObject());
}

TEST_F(Agents, AFaceCanGoBeneathTheOthersOnTheServiceCanvas) {
    Resources::addPrefab("Greeting", [](Object& root) { root.add<Greeter>(); });
    // Puts something on the canvas first, so that sibling index 0 proves a place beneath it and
    // not just an empty canvas.
    ServiceContainer::InstantiateUI({"Earlier", [](Object&) {}}, false);
    ASSERT_TRUE(Greeter::CheckUIAgent("Greeting", true));
    changeScene();
    EXPECT_EQ(Greeter::Instance()->object().parent()->name, "ServiceCanvas");
    EXPECT_EQ(Greeter::Instance()->transform().siblingIndex(), 0);
}

TEST_F(Agents, ApplicationEventsReachSubscribers) {
    std::vector<bool> pauses;
    const Delegate<bool> note = [&](bool paused) { pauses.push_back(paused); };
    // Removing a delegate that was never added must not bring the agent into being.
    ApplicationEventAgent::OnFocus.remove(note);
    EXPECT_FALSE(ApplicationEventAgent::Instance());

    ApplicationEventAgent::OnPause.add(note);
    ApplicationEventAgent::OnQuit.add(count);
    world.runtime().setPaused(true);
    world.runtime().setFocus(false);
    // Drops the subscribers of OnPause, so the end of the pause goes unheard and pauses holds just
    // the first true.
    ApplicationEventAgent::applicationPause.Clear();
    world.runtime().setPaused(false);
    world.runtime().quit();
    EXPECT_THAT(pauses, testing::ElementsAre(true));
    EXPECT_EQ(calls, 1);
}

TEST_F(Agents, NextFrameCallsSurviveFailuresAndNeverLoop) {
    support::expectError("NextFrameCall runtime_error - broken");
    support::expectError("NextFrameCall Please remove call to empty Action");
    Delegate<> again = [&] {
        ++calls;
        // Adds itself again while it runs. The new call must wait for the next frame, or this
        // frame would never end.
        NextFrameCall::Add(again);
    };
    NextFrameCall::Add({});
    NextFrameCall::Add([] { throw std::runtime_error("broken"); });
    NextFrameCall::AddOneTimeCall(again);
    NextFrameCall::AddOneTimeCall(again);
    world.runFrames(3);
    // One call in each of three frames: the two one-time adds count as one, and each run queues
    // the next. The empty and the throwing call before it are logged and do not stop the queue.
    EXPECT_EQ(calls, 3);
}

TEST_F(Agents, AnotherThreadOnlyQueues) {
    bool ranOnMainThread = false;
    std::thread([&] { NextFrameCall::Add([&] { ranOnMainThread = Runtime::isMainThread(); }); }).join();
    // From another thread the call is stored without creating the agent. It runs on the main
    // thread after CheckAgent makes one.
    EXPECT_FALSE(NextFrameCall::Instance());
    NextFrameCall::CheckAgent();
    world.runFrames();
    EXPECT_TRUE(ranOnMainThread);
}

TEST_F(Agents, PreferencesAreSavedInTheNextFrame) {
    Preferences::setInt("Laps", 3);
    NextFrameCall::SavePrefs();
    EXPECT_TRUE(Preferences::hasUnsavedChanges());
    world.runFrames();
    EXPECT_FALSE(Preferences::hasUnsavedChanges());
}

TEST_F(Agents, DelayedCallsEndWithTheSceneUnlessUndestroyable) {
    // Due after a second but tied to the scene, so changeScene has to drop it before it can fail
    // the test.
    DelayedCallHandler::Invoke(
        nullptr, [] { FAIL(); }, 1);
    // The last argument makes this one outlive the scene change.
    DelayedCallHandler::Invoke(nullptr, count, 1, false, true);
    changeScene();
    DelayedCallHandler::DelayedCall(count, 1);
    DelayedCallHandler::StopDelayedCall(DelayedCallHandler::DelayedCall(count, 1));
    // With no delay there is nothing left to wait for, so the handle is not running. This is the
    // one call counted before the second is up.
    EXPECT_FALSE(DelayedCallHandler::Invoke(nullptr, count, 0).isRunning());
    world.runFrames();
    EXPECT_EQ(calls, 1);
    world.run(1.1s);
    // The other two are the undestroyable call and the plain delayed one; the stopped call adds
    // nothing.
    EXPECT_EQ(calls, 3);
}

TEST_F(Agents, OnlyRealTimeCallsGoOnInAPause) {
    Time::setScale(0);
    DelayedCallHandler::DelayedCall(count, 1);
    DelayedCallHandler::DelayedCallScaled([] { FAIL(); }, 1);
    world.run(2s);
    EXPECT_EQ(calls, 1);
}

TEST_F(Agents, ARepeatingCallOutlastsItsFailuresButNotItsOwner) {
    support::expectError("CoroutineHandler runtime_error - broken");
    support::expectError("CoroutineHandler DeadRefError");
    Object& owner = Object::create();
    const auto fail = [this] {
        ++calls;
        throw std::runtime_error("broken");
    };
    // An interval of zero is refused with an exception, and no call is made.
    EXPECT_THROW(DelayedCallHandler::InvokeRepeating(&owner, fail, 0), std::invalid_argument);
    const RoutineHandle repeating = DelayedCallHandler::InvokeRepeating(&owner, fail, 1);
    world.run(2.5s);
    owner.destroy();
    world.run(1s);
    // The failures at 1 s and 2 s are logged and the repeating goes on. The third call would be
    // due after the owner is gone, so the routine ends instead.
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(repeating.isRunning());
}

TEST_F(Agents, ACallWithATargetOfItsOwnNeedsBothThatAndItsOwner) {
    support::expectError("CoroutineHandler DeadRefError");
    for (const bool ownerGoes : {true, false}) {
        Object& owner = Object::create();
        Object& target = Object::create();
        // The delegate has a target of its own, apart from the owner given to Invoke. Each round
        // destroys one of them and leaves the other alive.
        const Delegate<> call(&target, [this] { ++calls; });
        DelayedCallHandler::Invoke(&owner, call, 1);
        const RoutineHandle repeating = DelayedCallHandler::InvokeRepeating(&owner, call, 1);
        (ownerGoes ? owner : target).destroy();
        world.run(1.5s);
        // calls is not reset between the rounds, so neither loss may let a single call through.
        EXPECT_EQ(calls, 0) << ownerGoes;
        EXPECT_FALSE(repeating.isRunning()) << ownerGoes;
    }
}

} // namespace
} // namespace qtx
