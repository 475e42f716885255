/*
 * Checks the results of behaviour tree nodes and, through counting leaves, which children they
 * ask. Composites are evaluated once on fixed results, while timers and cooldowns are followed
 * over game time in a world with 0.1 s frames. The last test leaves the evaluating to the brain
 * itself and counts one evaluation a frame.
 */
#include "engine/core/time.hpp"
#include "game/modes/brains/behavior_tree.hpp"
#include "support/world.hpp"

namespace game {
namespace {

using Status = TaskStatus;
using enum TaskStatus;

/// A leaf that gives a fixed result and counts how often it was asked.
struct Leaf {
    Status result;
    int evaluations = 0;

    // The node keeps a pointer to this leaf, so the leaf must stay at its address and outlive the
    // node.
    NodePtr node() {
        return std::make_unique<FunctionalNode>([this] {
            ++evaluations;
            return result;
        });
    }
};

// Evaluates a new composite once over leaves with the given results, and returns its status with
// each leaf's count, in the order of the children.
template <class Composite>
std::pair<Status, std::vector<int>> evaluate(std::vector<Status> results) {
    // All leaves are stored before any node is made: a later push_back could move them and leave
    // the nodes pointing at freed memory.
    std::vector<Leaf> leaves;
    for (const Status result : results)
        leaves.push_back({result});
    std::vector<NodePtr> children;
    for (Leaf& leaf : leaves)
        children.push_back(leaf.node());
    Composite composite(std::move(children));
    const Status status = composite.Evaluate();
    std::vector<int> evaluations;
    for (const Leaf& leaf : leaves)
        evaluations.push_back(leaf.evaluations);
    return {status, evaluations};
}

TEST(BehaviourTree, CompositesGiveTheirResultAndStopWhereTheyShould) {
    struct Case {
        std::vector<Status> children;
        Status sequence;
        std::vector<int> sequenceEvaluated;
        Status selector;
        std::vector<int> selectorEvaluated;
    };
    // A sequence goes on past Running but ends at a Failure: {Running, Failure} asks both children
    // and fails. A selector ends at the first child that does not fail, so the same row asks one
    // child and gives Running. With no children a sequence succeeds and a selector fails.
    const Case cases[] = {
        {{Running, Failure}, Failure, {1, 1}, Running, {1, 0}},
        {{Running, Success}, Running, {1, 1}, Running, {1, 0}},
        {{Success, Success}, Success, {1, 1}, Success, {1, 0}},
        {{Failure, Running, Success}, Failure, {1, 0, 0}, Running, {1, 1, 0}},
        {{Failure, Failure}, Failure, {1, 0}, Failure, {1, 1}},
        {{}, Success, {}, Failure, {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::PrintToString(row.children.size()));
        const auto [sequence, sequenceEvaluated] = evaluate<Sequence>(row.children);
        EXPECT_EQ(sequence, row.sequence);
        EXPECT_EQ(sequenceEvaluated, row.sequenceEvaluated);
        const auto [selector, selectorEvaluated] = evaluate<Selector>(row.children);
        EXPECT_EQ(selector, row.selector);
        EXPECT_EQ(selectorEvaluated, row.selectorEvaluated);
    }
}

TEST(BehaviourTree, AParallelCountsFailuresBeforeSuccessesAfterEachChild) {
    Leaf success{Success}, failure{Failure}, never{Success};
    // One failure is enough to fail and two successes are needed to succeed. After the second
    // child there is one of each, so the node fails before the third could bring the second
    // success.
    Parallel failsAtSecond(nodes(success.node(), failure.node(), never.node()), 1, 2);
    EXPECT_EQ(failsAtSecond.Evaluate(), Failure);
    EXPECT_EQ(never.evaluations, 0);

    Leaf a{Success}, b{Success};
    Parallel succeeds(nodes(a.node(), b.node()), 1, 2);
    EXPECT_EQ(succeeds.Evaluate(), Success);

    // One success is short of two and nothing has failed, so neither limit is reached.
    Leaf c{Success}, d{Running};
    Parallel runs(nodes(c.node(), d.node()), 1, 2);
    EXPECT_EQ(runs.Evaluate(), Running);
}

TEST(BehaviourTree, AConditionAndAFunctionGiveWhatTheyAreTold) {
    bool flag = true;
    // The flag is captured by reference and read again at each evaluation, so the change below
    // needs no new node.
    ConditionNode condition([&] { return flag; });
    EXPECT_EQ(condition.Evaluate(), Success);
    flag = false;
    EXPECT_EQ(condition.Evaluate(), Failure);
    EXPECT_EQ(LoggerNode("looking", Running).Evaluate(), Running);
}

/// Game seconds of each result, evaluated once a frame for `seconds`.
std::vector<std::pair<Status, float>> runs(support::World& world, Node& node, float seconds) {
    // A new span starts only when the result changes, so equal results in consecutive frames add
    // up to one duration.
    std::vector<std::pair<Status, float>> spans;
    const double start = engine::Time::now();
    while (engine::Time::now() - start < seconds) {
        const Status status = node.Evaluate();
        if (spans.empty() || spans.back().first != status)
            spans.push_back({status, 0});
        // The frame is added before it is run, so a result given in a single frame lasts 0.1 s,
        // not 0.
        spans.back().second += world.frameTime;
        world.runFrames();
    }
    return spans;
}

TEST(BehaviourTree, ATimerOpensAWindowAfterItsDelayAndThenSucceedsOnce) {
    support::World world;
    world.frameTime = 0.1f;
    // Without a delay the node runs for 6 s, succeeds in one frame and starts its next window.
    // 13.05 s is long enough to see that second window, and the odd half frame keeps the limit
    // away from a frame's edge.
    TimerNode noDelay(0, 6);
    const auto first = runs(world, noDelay, 13.05f);
    ASSERT_GE(first.size(), 3u);
    EXPECT_EQ(first[0].first, Running);
    EXPECT_NEAR(first[0].second, 6, 0.15f);
    EXPECT_EQ(first[1].first, Success);
    EXPECT_NEAR(first[1].second, 0.1f, 0.01f) << "once";
    EXPECT_EQ(first[2].first, Running);

    // Failure during the 2 s delay, Running during the 1 s window, then Success at about 3 s, just
    // inside the 3.25 s.
    TimerNode delayed(2, 1);
    const auto second = runs(world, delayed, 3.25f);
    ASSERT_GE(second.size(), 3u);
    EXPECT_EQ(second[0].first, Failure);
    EXPECT_NEAR(second[0].second, 2, 0.15f);
    EXPECT_EQ(second[1].first, Running);
    EXPECT_NEAR(second[1].second, 1, 0.15f);
    EXPECT_EQ(second[2].first, Success);
}

TEST(BehaviourTree, ACooldownKeepsItsChildFromBeingAskedUntilItHasPassed) {
    support::World world;
    world.frameTime = 0.1f;
    Leaf child{Success};
    CooldownNode cooldown(child.node(), 5);
    EXPECT_EQ(cooldown.Evaluate(), Success);
    // 4.8 s is still inside the 5 s cooldown, so the node fails without asking its child; the next
    // 0.4 s brings it to 5.2 s.
    world.run(4.8s);
    EXPECT_EQ(cooldown.Evaluate(), Failure);
    EXPECT_EQ(child.evaluations, 1);
    world.run(0.4s);
    EXPECT_EQ(cooldown.Evaluate(), Success);
    EXPECT_EQ(child.evaluations, 2);

    child.result = Running;
    // Waits out the cooldown that the second success began.
    world.run(5.1s);
    EXPECT_EQ(cooldown.Evaluate(), Running);
    // No time passes between the two calls, so a cooldown started by Running would show here as
    // Failure.
    EXPECT_EQ(cooldown.Evaluate(), Running) << "only a success starts the cooldown";
}

/// A brain whose tree counts its evaluations, or that has none.
class CountingTree : public Tree {
public:
    // SetupTree reads this, so it has to be set in the spawn callback, before the tree is built.
    bool hasTree = true;
    int evaluations = 0;

protected:
    NodePtr SetupTree() override {
        if (!hasTree)
            return nullptr;
        return std::make_unique<FunctionalNode>([this] {
            ++evaluations;
            return Running;
        });
    }
};

TEST(BehaviourTree, ABrainEvaluatesItsTreeOnceAFrameAndNothingWithoutOne) {
    support::World world;
    CountingTree& brain = support::spawn<CountingTree>();
    CountingTree& empty = support::spawn<CountingTree>([](CountingTree& made) { made.hasTree = false; });
    world.runFrames(5);
    EXPECT_EQ(brain.evaluations, 5);
    EXPECT_EQ(empty.evaluations, 0);
}

} // namespace
} // namespace game
