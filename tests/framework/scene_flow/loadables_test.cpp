/*
 * Checks what a transition does with the work queued for it: loadables that throw, come and go
 * midway, are already under way or belong to certain scenes. The fixture's load makes routines
 * that append their name to finished, so that list shows which ones ran and in what order. Tests
 * queue them first and then travel, which carries the switch through and gives the scene reached.
 * The last tests cover the helpers for operations, sizes and addresses, and the smooth motion.
 */
#include "engine/core/time.hpp"
#include "framework/scene_flow/do_smooth_instruction.hpp"
#include "framework/scene_flow/loadables/loadable_object.hpp"
#include "framework/scene_flow/loadables/simple_loadables.hpp"
#include "support/scene_flow.hpp"

namespace qtx {
namespace {

using namespace engine;
using namespace support;
using testing::ElementsAre;
using Loader = SceneLoaderBase;

class Loadables : public SceneFlow {
protected:
    Loadables() { world.runtime().start("MainMenu"); }

    /// Takes so many real seconds, and then notes its name.
    std::shared_ptr<LoadableObject> load(std::string name, float seconds = 0.1f) {
        // Captured by value, since load has returned by the time the routine runs. A coroutine
        // lambda keeps its captures in the closure and not in its own frame, so the closure goes
        // to Routine::from instead of being called here.
        const auto work = [=, this]() -> Routine {
            co_await realSeconds(seconds);
            finished.push_back(name);
        };
        return std::make_shared<LoadableObject::LoadableEnumerator>(Routine::from(work), name);
    }

    std::vector<std::string> finished;
};

// Waits a frame first, so that the failure comes out of a later step and not out of the start.
Routine failLater() {
    co_await nextFrame();
    throw std::runtime_error("late");
}

TEST_F(Loadables, ThoseThatThrowAreLoggedOnceAndDoNotHangTheTransition) {
    int attempts = 0;
    const auto action = std::make_shared<ActionLoadable>([&] {
        ++attempts;
        throw std::runtime_error("action");
    });
    std::promise<void> failing;
    failing.set_exception(std::make_exception_ptr(std::runtime_error("task")));
    const auto task = std::make_shared<TaskLoading>(failing.get_future().share());
    Loader::AddLoadable(action);
    // Added twice on purpose: attempts must still be 1 at the end.
    Loader::AddLoadable(action);
    Loader::AddLoadable(task);
    // The temporary promise dies with this statement, which makes its future ready with a
    // broken_promise error. The transition has to get past that as well.
    Loader::AddLoadable(std::make_shared<TaskLoading>(std::promise<void>().get_future().share()));
    std::make_shared<LoadableObject::LoadableEnumerator>(failLater(), "background")->LoadOnZeroScene();
    load("sound")->LoadForNextScene();

    for (const std::string message : {"action", "task", "late"})
        expectError("Loadable runtime_error - " + message);
    EXPECT_EQ(travel("Arena"), "Arena");
    EXPECT_EQ(attempts, 1);
    // An action that threw is left not done, while a task is done once its future is ready, even
    // if that holds an exception.
    EXPECT_FALSE(action->isDone());
    EXPECT_TRUE(task->isDone());
    EXPECT_THAT(finished, ElementsAre("sound"));
    EXPECT_FALSE(Loader::IsResourcesAreWaiting());
}

TEST_F(Loadables, MayAddAndRemoveOthersWhileTheyRun) {
    load("first")->LoadForNextScene().LoadForNextScene();
    Loader::AddLoadable(std::make_shared<ActionLoadable>([this] {
        // "first" has run by now, so its removal changes nothing in finished. "dropped" is still
        // queued and never runs, while "added" joins the transition under way, which waits for it.
        Loader::RemoveLoadable("first");
        Loader::RemoveLoadable("dropped");
        load("added")->LoadForNextScene();
    }));
    const auto dropped = load("dropped");
    dropped->LoadForNextScene();

    EXPECT_EQ(travel("Arena"), "Arena");
    EXPECT_THAT(finished, ElementsAre("first", "added"));
    // Removal is final: queueing the same loadable again is answered with an error.
    expectError("already loaded, but you try call LoadForNextScene()");
    dropped->LoadForNextScene();
}

TEST_F(Loadables, OneThatIsUnderWayIsWaitedForAndNotStartedAgain) {
    load("slow", 3)->LoadOnZeroScene();
    world.run(1s);
    EXPECT_EQ(travel("Arena"), "Arena");
    EXPECT_THAT(finished, ElementsAre("slow"));
    // The three seconds began before the one-second run, so about two were left at the switch. A
    // second start would arrive after 4 s and note "slow" twice.
    EXPECT_NEAR(Time::real(), 3.1, 0.1);
}

TEST_F(Loadables, JoinOnlyTheTransitionsThatNeedThem) {
    load("arena")->SetNecessaryFor({"Arena"});
    // An empty set does not mean no scene: "any" runs on the way to RateMeScene, though not on the
    // switch to MainMenu before it.
    load("any")->SetNecessaryFor({});
    load("withdrawn")->SetNecessaryFor({}).ClearNecessaryAll();
    travel("MainMenu");
    EXPECT_THAT(finished, ElementsAre());
    travel("RateMeScene");
    EXPECT_THAT(finished, ElementsAre("any"));
    travel("Arena");
    EXPECT_THAT(finished, ElementsAre("any", "arena"));
    travel("MainMenu");
    // Those that ran and the withdrawn one are all gone from the offers by now.
    EXPECT_EQ(Loader::FindOffer<LoadableObject>(), nullptr);
}

TEST_F(Loadables, AnOperationCallsBackWhenItEndsOrAtOnceIfItHas) {
    std::vector<std::string> calls;
    // Reads the scene when called, so "Arena" shows that the callback came after the change.
    const auto note = [&](SceneOperation* operation) { calls.push_back(operation ? scene() : "none"); };
    const auto operation = Scene::loadAsync("Arena");
    LoadableExtensions::OnComplete(operation, note);
    LoadableExtensions::OnComplete(nullptr, note);
    world.runFrames(3);
    LoadableExtensions::OnComplete(operation, note);
    // "none" is first although it was asked for second, because a null operation calls back at
    // once. The last "Arena" comes at once too, as the operation has ended.
    EXPECT_THAT(calls, ElementsAre("none", "Arena", "Arena"));
    EXPECT_THROW(LoadableExtensions::OnComplete(operation, {}), std::invalid_argument);
}

TEST_F(Loadables, WriteSizesAndKnowAnHttpsAddress) {
    EXPECT_EQ(LoadableObject::BytesToString(0, 0), "0/0 b");
    EXPECT_EQ(LoadableObject::BytesToString(500, 1000), "500/1000 b");
    EXPECT_EQ(LoadableObject::BytesToString(1536, 3072), "1.5/3 Kb");
    // The total picks the unit for both numbers: 1 << 17 is 128 Kb by itself, but an eighth of 1
    // Mb, and 0.125 is cut to two decimals.
    EXPECT_EQ(LoadableObject::BytesToString(1 << 17, 1 << 20), "0.12/1 Mb");

    EXPECT_TRUE(load("https://example.org/text")->IsValidURL());
    for (const char* other : {"http://example.org/text", "https://", "https:///text", "https://a b", "Folder/Text"})
        EXPECT_FALSE(load(other)->IsValidURL()) << other;
}

TEST(DoSmoothInstruction, RunsItsPassesAtAnEvenSpeed) {
    World world;
    // A sixteenth of a second is exact in binary, so a pass of 0.125 s takes two steps and the
    // values can be compared exactly.
    world.frameTime = 0.0625f;
    Time::setScale(0);
    world.runFrames();
    const auto valuesOf = [](float duration, int passes, bool yoyo) {
        std::vector<float> values;
        Routine motion = DoSmoothInstruction(2, 4, duration, [&](float value) { values.push_back(value); })
                             .SetUnscaleTime(true)
                             .SetLoop(passes, yoyo)
                             .OnComplete([&] { values.push_back(-1); })
                             .run();
        // No frame runs between steps, so each one advances by the frame time set up above. The
        // limit of seven is what ends the endless motion.
        while (values.size() < 7 && motion.step()) {
        }
        return values;
    };
    EXPECT_THAT(valuesOf(0, 0, false), ElementsAre(4, -1));
    EXPECT_THAT(valuesOf(0.125f, 3, false), ElementsAre(3, 4, 3, 4, 3, 4, -1));
    // Back and forth, the passes join up at 4 and 2 without repeating either value, and the -1 of
    // OnComplete does not come.
    EXPECT_THAT(valuesOf(0.125f, DoSmoothInstruction::endless, true), ElementsAre(3, 4, 3, 2, 3, 4, 3));
}

} // namespace
} // namespace qtx
