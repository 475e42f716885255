/*
 * Checks the helpers that delay, repeat, interpolate and wait by running routines on a host
 * component. A shared action notes the game time of each call, and the cases compare those times
 * after running the world for a while. Delays counted in frames get a wide tolerance, those
 * counted in physics steps a tight one.
 */
#include "framework/utils/coroutine_extensions.hpp"

#include "engine/core/time.hpp"
#include "framework/utils/small_components.hpp"
#include "support/world.hpp"

namespace qtx {
namespace {

using namespace engine;
using namespace CoroutineExtensions;
using testing::DoubleNear;
using testing::ElementsAre;

class RoutineHelpers : public testing::Test {
protected:
    support::World world;
    Component& host = support::spawn<RoadPathLinker>();
    std::vector<double> times;
    Action noteTime = [this] { times.push_back(Time::now()); };
};

TEST_F(RoutineHelpers, ARepeatingCallWaitsForDelayAndInterval) {
    // The first call comes after delay plus interval, at 1 + 2 = 3 s, and the next at 5 s.
    // Switching the host off at 6 s prevents the one due at 7 s.
    RepeatingCall(host, 1, 2, noteTime);
    world.run(6s);
    host.object().setActive(false);
    world.run(2s);
    EXPECT_THAT(times, ElementsAre(DoubleNear(3, 0.05), DoubleNear(5, 0.05)));
}

TEST_F(RoutineHelpers, APhysicsDelayEndsWithAWholeStep) {
    DelayedCallFixedUpdate(host, 0.05f, noteTime);
    DelayedCallFixedUpdate(host, 0, noteTime);
    world.run(1s);
    // With steps of 0.02 s, a delay of 0.05 s ends with the third step, at 0.06 s. A delay of 0 is
    // over at time 0, ahead of the one started earlier.
    EXPECT_THAT(times, ElementsAre(0, DoubleNear(0.06, 1e-5)));
}

TEST_F(RoutineHelpers, AnInterpolationStartsAtOnceAndEndsExactly) {
    std::vector<float> values;
    const auto note = [&](float value) { values.push_back(value); };
    const auto tenfold = [](float t) { return t * 10; };
    LerpFixedUpdate(host, 0.05f, note, tenfold, noteTime);
    EXPECT_THAT(values, ElementsAre(0));
    world.run(1s);
    // Steps of 0.02 s out of 0.05 s give 0, 0.4 and 0.8; the third would give 1.2 and is held at
    // 1, so the last value is exactly 10.
    EXPECT_THAT(std::exchange(values, {}), ElementsAre(0, testing::FloatEq(4), testing::FloatEq(8), 10));
    EXPECT_EQ(times.size(), 1);

    Time::setScale(0);
    world.runFrames();
    LerpUpdate(host, 0, note, tenfold);
    world.runFrames();
    // A duration of 0 still yields both ends, even while game time stands still.
    EXPECT_THAT(values, ElementsAre(0, 10));
}

TEST_F(RoutineHelpers, OnCompleteFollowsTheSlowestOfAll) {
    const std::vector routines{DelayedCall(host, 2, [] {}), DelayedCallRealtime(host, 1, [] {})};
    OnComplete(host.startRoutine(WaitAll(routines)), noteTime, false);
    world.run(3s);
    EXPECT_THAT(times, ElementsAre(DoubleNear(2, 0.06)));
}

TEST_F(RoutineHelpers, ATimedObjectCountsGameTime) {
    // The reference turns empty once the object is destroyed, which makes it fit for the checks
    // below.
    const Ref<timedestroy> timed = support::spawn<timedestroy>([](timedestroy& self) { self.time = 0.5f; });
    Time::setScale(0);
    world.run(1s);
    Time::setScale(1);
    world.run(0.4s);
    // The second spent at scale 0 does not count: 0.4 s of the 0.5 s have passed here, and 0.6 s
    // at the next check.
    EXPECT_TRUE(timed);
    world.run(0.2s);
    EXPECT_FALSE(timed);
}

} // namespace
} // namespace qtx
