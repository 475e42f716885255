/*
 * Builds small object trees, runs frames over them and compares the hooks that ran, in order, with
 * an expected list. Probes append their label and the hook's name to one list shared by the tests,
 * and takeCalls empties it as it reads, so a check covers what happened since the last take. A
 * probe then runs the action attached to that hook, which lets a test create, disable or destroy
 * things from inside one. Create runs before add returns unless a prefab's builder or assemble
 * holds it back, so an action for it has to be attached within those.
 */
#include "engine/core/prefab.hpp"
#include "support/world.hpp"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::string> calls;

// Leaves the list empty, so a bare call throws away the hooks of a test's preparation.
std::vector<std::string> takeCalls() {
    return std::exchange(calls, {});
}

/// Writes down its hooks, and does what the test has attached to them.
class Probe : public Component {
public:
    // Keyed by the word the hook passes to note, such as "create" or "late".
    std::map<std::string, std::function<void()>> on;

    explicit Probe(std::string label, int order = 0) : label_(std::move(label)), order_(order) {}

private:
    // Lower numbers go first: -1 puts a probe ahead of those with the default 0, even if it was
    // added last.
    int priority() const override { return order_; }
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onUpdate() override { note("update"); }
    void onLateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void onQuit() override { note("quit"); }

    void note(const std::string& hook) {
        // Noted before the action runs, so whatever the action sets off is listed after the hook
        // itself.
        calls.push_back(label_ + " " + hook);
        // Indexing alone would insert an empty function for a hook without an action, and calling
        // that throws.
        if (on.contains(hook))
            on[hook]();
    }

    std::string label_;
    int order_;
};

class Lifecycles : public testing::Test {
protected:
    // The list outlives the fixture, so entries from an earlier test, including those of its
    // world's end, must not leak into this one.
    Lifecycles() { calls.clear(); }

    support::World world;
};

TEST_F(Lifecycles, APrefabWakesWholeAndPosedInAuthoredOrder) {
    Vec3 seenAtCreation;
    const Prefab prefab{"Root", [&](Object& root) {
                            Object& child = root.addChild();
                            // The child gets its position after this line, and the root its pose
                            // from instantiate, yet create sees both: (5, 0, 0) + (0, 1, 0) = (5,
                            // 1, 0).
                            child.add<Probe>("a").on["create"] = [&] { seenAtCreation = child.transform().position(); };
                            root.add<Probe>("b");
                            root.add<Probe>("early", -1);
                            child.transform().setLocalPosition({0, 1, 0});
                        }};

    prefab.instantiate(Pose{{5, 0, 0}});
    EXPECT_THAT(takeCalls(),
                ElementsAre("early create", "early enable", "a create", "a enable", "b create", "b enable"));
    EXPECT_EQ(seenAtCreation, Vec3(5, 1, 0));

    // The hooks go in passes: every probe has started before the first update, and every update is
    // done before the first late one.
    world.runFrames();
    EXPECT_THAT(takeCalls(), ElementsAre("early start", "a start", "b start", "early update", "a update", "b update",
                                         "early late", "a late", "b late"));
}

TEST_F(Lifecycles, AKeptPrefabBuildsAnotherTreeWhereTheFirstIsNowAndOnlyAsItWasBuilt) {
    const auto prefab = std::make_shared<const Prefab>("Link", [](Object& root) {
        root.addChild("Pin").transform().setLocalPosition({0, 0, 1});
        root.add<Probe>("link");
    });
    Object& holder = Object::create("Holder");
    holder.transform().setPosition({0, 2, 0});
    Object& first = Prefab::instantiateKept(prefab, &holder.transform());
    // This is a world pose, so the holder's height of 2 does not show in where the copy's pin is
    // expected: 3 + 1 × 2 = 5 along x, at height 0.
    first.transform().setPose({{3, 0, 0}, fromEuler(0, 90, 0)});
    first.transform().setLocalScale(Vec3(2));
    first.addChild("Added later");
    takeCalls();

    // Runs the template's builder again at the first tree's present pose and scale, so the child
    // added by hand is not copied.
    Object* second = Prefab::again(first, &holder.transform());
    ASSERT_TRUE(second);
    EXPECT_THAT(takeCalls(), ElementsAre("link create", "link enable"));
    EXPECT_EQ(second->name, "Link");
    EXPECT_EQ(second->parent(), &holder);
    // The pin, a metre ahead of the root, is turned to +x and doubled with it.
    EXPECT_NEAR(distance(second->transform().find("Pin")->position(), Vec3(5, 0, 0)), 0, 1e-5f);
    EXPECT_FALSE(second->transform().find("Added later"));
    EXPECT_TRUE(Prefab::again(*second)) << "A copy keeps the template too.";

    // An object made by plain instantiate carries no template, so there is nothing to build again
    // from.
    Object& plain = Prefab{"Plain", [](Object&) {}}.instantiate();
    EXPECT_EQ(Prefab::again(plain), nullptr);
}

TEST_F(Lifecycles, CreateRunsWhileDisabledButWaitsForAnInactiveObject) {
    Object& sleeper = Object::create();
    // Hooks wait until the block ends, so both probes are judged by the state they are left in,
    // not by the one they were added in.
    assemble([&] {
        Object::create().add<Probe>("disabled").setEnabled(false);
        sleeper.addChild().add<Probe>("sleeper");
        sleeper.setActive(false);
    });
    world.runFrames();
    EXPECT_THAT(takeCalls(), ElementsAre("disabled create"));

    // The first activation brings the create that was held back; the second brings just an enable.
    // Start still comes once, in the next frame.
    sleeper.setActive(true);
    sleeper.setActive(false);
    sleeper.setActive(true);
    EXPECT_THAT(takeCalls(), ElementsAre("sleeper create", "sleeper enable", "sleeper disable", "sleeper enable"));
    world.runFrames();
    EXPECT_THAT(takeCalls(), ElementsAre("sleeper start", "sleeper update", "sleeper late"));
}

// Tries five ways out, from disabling the probe to destroying its object on the spot. Whichever is
// taken, neither enable nor any frame hook may follow create; a destroy may, for the exits that
// end the component.
TEST_F(Lifecycles, AComponentThatBowsOutInCreateIsNeverEnabled) {
    const std::function<void(Probe&)> exits[] = {
        [](Probe& probe) { probe.setEnabled(false); }, [](Probe& probe) { probe.object().setActive(false); },
        [](Probe& probe) { probe.destroy(); }, [](Probe& probe) { probe.object().destroy(); },
        [](Probe& probe) { probe.object().destroyNow(); }};
    for (const auto& exit : exits) {
        assemble([&] {
            Probe& probe = Object::create().add<Probe>("a");
            probe.on["create"] = [&] { exit(probe); };
        });
        world.runFrames();
        EXPECT_THAT(takeCalls(), testing::AnyOf(ElementsAre("a create"), ElementsAre("a create", "a destroy")));
    }
}

TEST_F(Lifecycles, LateComersStartBeforeTheirFirstHook) {
    Probe& first = Object::create().add<Probe>("a");
    // Made while the starts are being run, "b" is started in the same pass and updates in this
    // frame.
    first.on["start"] = [] { Object::create().add<Probe>("b"); };
    // Made during the updates, "c" has missed the start pass. It starts just before the late hooks
    // and has its first update in the next frame.
    first.on["update"] = [] { Object::create().add<Probe>("c"); };
    takeCalls();

    world.runFrames();
    EXPECT_THAT(takeCalls(), ElementsAre("a start", "b create", "b enable", "b start", "a update", "c create",
                                         "c enable", "b update", "c start", "a late", "b late", "c late"));
}

TEST_F(Lifecycles, ReEnablingKeepsTheOrderAndDoesNotStartAgain) {
    Probe& first = Object::create().add<Probe>("a");
    Object::create().add<Probe>("b");
    world.runFrames();
    first.setEnabled(false);
    world.runFrames();
    first.setEnabled(true);
    takeCalls();

    // "a" comes back to its old place ahead of "b" instead of joining the end, and a second start
    // would show up here.
    world.runFrames();
    EXPECT_THAT(takeCalls(), ElementsAre("a update", "b update", "a late", "b late"));
}

TEST_F(Lifecycles, DestructionWaitsForTheEndOfTheFrameAndTakesTheChildrenOfThen) {
    const Ref<Object> parent = Object::create();
    const Ref<Object> rescued = parent->addChild();
    const Ref<Probe> adopted = Object::create().add<Probe>("child");
    bool handlesWorked = false;
    // By the time the parent's destroy hook runs the child has had its own, but the handle to it
    // still works, and the parent already counts as inactive.
    parent->add<Probe>("parent").on["destroy"] = [&] { handlesWorked = adopted && !parent->isActiveInHierarchy(); };
    world.runFrames();
    takeCalls();

    // Takes effect at the end of the frame, on the children the parent has then. The next two
    // lines therefore save one object and doom the other, and both probes still get their update
    // and late hooks.
    parent->destroy();
    rescued->transform().setParent(nullptr);
    adopted->transform().setParent(&parent->transform());
    world.runFrames();

    EXPECT_THAT(takeCalls(), ElementsAre("child update", "parent update", "child late", "parent late", "child disable",
                                         "parent disable", "child destroy", "parent destroy"));
    EXPECT_TRUE(handlesWorked);
    EXPECT_TRUE(rescued);
    EXPECT_FALSE(adopted);
    Object::create(); // Takes over a dead handle's slot.
    // The old handle must not reach the new object in that slot, so using it throws.
    EXPECT_THROW(parent->setActive(true), DeadRefError);
}

TEST_F(Lifecycles, DelayedDestructionCountsGameTime) {
    const Ref<Object> object = Object::create();
    object->destroy(0.5f);
    // 0.45 s falls short of the 0.5 s delay; the next 0.1 s brings the total to 0.55 s and passes
    // it.
    world.run(450ms);
    EXPECT_TRUE(object);
    world.run(100ms);
    EXPECT_FALSE(object);
}

TEST_F(Lifecycles, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    // Using an empty handle throws out of the update hook. The other probe's update and even the
    // culprit's own late hook must still run.
    Object::create("Culprit").add<Probe>("a").on["update"] = [] { Ref<Object>()->destroy(); };
    Object::create().add<Probe>("b");
    support::expectError("Probe of \"Culprit\"");
    world.runFrames();
    EXPECT_THAT(takeCalls(), testing::IsSupersetOf({"b update", "a late"}));
}

TEST_F(Lifecycles, APrefabThatThrowsLeavesNothingBehind) {
    const Prefab broken{"Broken", [](Object& root) {
                            root.add<Probe>("a");
                            throw std::runtime_error("no");
                        }};
    // The exception reaches the caller, and the half-built tree goes with it. Its probe had not
    // been created yet, so not even a destroy is noted.
    EXPECT_THROW(broken.instantiate(), std::runtime_error);
    EXPECT_THAT(takeCalls(), IsEmpty());
    EXPECT_EQ(Object::count(), 0u);
}

TEST_F(Lifecycles, QuitHooksComeBeforeAnythingIsDestroyed) {
    Object::create().add<Probe>("a");
    Object::create().add<Probe>("kept").object().keepAcrossScenes();
    takeCalls();
    // Quit reaches all probes before the first disable, and the object kept across scenes is taken
    // down after the ordinary one.
    world.runtime().quit();
    EXPECT_THAT(takeCalls(),
                ElementsAre("a quit", "kept quit", "a disable", "a destroy", "kept disable", "kept destroy"));
}

TEST_F(Lifecycles, SearchesGoDepthFirstAndSkipTheInactive) {
    Object& root = Object::create();
    Object& hidden = root.addChild("Hidden");
    Object& branch = root.addChild("Branch");
    Probe& inHidden = hidden.add<Probe>("");
    Probe& shallow = root.addChild().add<Probe>("");
    Probe& deep = branch.addChild("Leaf").add<Probe>("");
    hidden.setActive(false);

    // "deep" comes first though it lies a level lower, because Branch was added before the unnamed
    // child and is searched to its end first.
    EXPECT_THAT(root.getAllInChildren<Probe>(), ElementsAre(&deep, &shallow));
    EXPECT_EQ(root.getInChildren<Probe>(Inactive::Include), &inHidden);
    EXPECT_EQ(deep.object().addChild().getInParents<Probe>(), &deep);
    // A name is matched against direct children; a deeper object needs its path from the root.
    EXPECT_EQ(root.transform().find("Leaf"), nullptr);
    EXPECT_EQ(root.transform().find("Branch/Leaf"), &deep.transform());
}

} // namespace
} // namespace engine
