/*
 * Exercises a state machine, a value that announces its changes, and a pool of prefab copies. The
 * first two are checked through the callbacks they make, recorded in order. The pool cases share a
 * pool with two copies under one tag and follow how it hands out inactive copies, grows when there
 * are none and copes with destroyed ones.
 */
#include "framework/utils/object_pool.hpp"
#include "framework/utils/observable_value.hpp"
#include "framework/utils/state_machine.hpp"
#include "support/world.hpp"

namespace qtx {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::Pair;

TEST(StateMachines, ExitBeforeEveryEnter) {
    std::string calls;
    // State 2 has no exit action, so leaving it writes nothing.
    StateMachine<int> machine{{1, [&] { calls += "+1"; }, [&] { calls += "-1"; }}, {2, [&] { calls += "+2"; }}};
    EXPECT_THROW(machine.CurrentState(), std::logic_error);
    for (const int state : {2, 1, 1})
        machine.Enter(state);
    EXPECT_THROW(machine.Enter(3), std::out_of_range);
    // Entering 1 again leaves it first, hence "-1+1". The last "-1" comes from the failed attempt
    // to enter 3, which runs the exit action but leaves 1 as the current state.
    EXPECT_EQ(calls, "+2+1-1+1-1");
    EXPECT_EQ(machine.CurrentState(), 1);
}

TEST(ObservableValues, TellOnlyOfChanges) {
    ObservableValue<int> score;
    std::vector<std::pair<int, int>> changes;
    score.OnChanged.add([&](int from, int to) { changes.emplace_back(from, to); });
    EXPECT_THROW(score.Value(), std::logic_error);
    // The first value is not announced, as there is no earlier one to report with it.
    score.Set(0);
    EXPECT_TRUE(score.HasValue());
    score.Set(3);
    score.Set(3);
    EXPECT_THAT(changes, ElementsAre(Pair(0, 3)));
    // A null pointer counts as having no value.
    EXPECT_FALSE(ObservableValue<const int*>(nullptr).HasValue());
}

struct Spark : Component, IPoolObject {
    std::vector<float> spawnHeights;
    // Noting the height here shows that the copy has been placed before it is told of its spawn.
    void OnObjectSpawn() override { spawnHeights.push_back(transform().position().y); }
};

class ObjectPools : public testing::Test {
protected:
    Object* spawnAt(float height) { return pool.SpawnFromPool("Sparks", {0, height, 0}, Quat()); }

    support::World world;
    const Prefab spark{"Spark", [](Object& root) { root.add<Spark>(); }};
    // Must stay below `world` and `spark`: members are initialised in order of declaration, and
    // this one uses both.
    ObjectPool& pool = support::spawn<ObjectPool>([this](ObjectPool& self) { self._pools = {{"Sparks", spark, 2}}; });
};

TEST_F(ObjectPools, ReuseTheOldestFreeCopyAndGrowWhenThereIsNone) {
    Object* first = spawnAt(1);
    EXPECT_EQ(first->name, "Spark  0");
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(spawnAt(2)->name, "Spark  1");
    Object* extra = spawnAt(3);
    // A copy made because none was free carries the plain prefab name without a number.
    EXPECT_EQ(extra->name, "Spark");

    extra->setActive(false);
    first->setActive(false);
    // `extra` was freed first, yet `first` is reused, so the place in the pool decides and not the
    // time of release.
    EXPECT_EQ(spawnAt(4), first);
    EXPECT_THAT(first->get<Spark>()->spawnHeights, ElementsAre(1, 4));
    EXPECT_EQ(pool.SpawnFromPool("Sparks", &first->transform()), extra);
    // Spawning with a transform instead of a position leaves the copy at its old height of 3,
    // although that transform stands at 4.
    EXPECT_EQ(extra->transform().position().y, 3);
}

TEST_F(ObjectPools, ForgetDestroyedCopies) {
    // The unused copies go down with the object named after their tag, and the next spawn has to
    // make a new one.
    Object::findByName("Sparks")->destroy();
    world.runFrames();
    EXPECT_THAT(pool.CheckNullElement("Sparks"), testing::IsEmpty());
    EXPECT_TRUE(spawnAt(0)->isActiveInHierarchy());
}

TEST_F(ObjectPools, KnowEachTagOnce) {
    EXPECT_EQ(pool.SpawnFromPool("Smoke"), nullptr);
    EXPECT_TRUE(support::wasLogged("Pool with tag Smoke dosn't exist"));
    pool.AddObjToPool("Smoke", spark, 1);
    // A tag that is already known is left as it was, so the count stays at 1.
    pool.AddObjToPool("Smoke", spark, 5);
    EXPECT_EQ(pool.CheckNullElement("Smoke").size(), 1);

    support::expectError("already a pool with tag Dust");
    support::spawn<ObjectPool>([this](ObjectPool& self) { self._pools = {{"Dust", spark}, {"Dust", spark}}; });
    // A second pool does not take the place of the first as the shared instance.
    EXPECT_EQ(ObjectPool::instance.get(), &pool);
}

} // namespace
} // namespace qtx
