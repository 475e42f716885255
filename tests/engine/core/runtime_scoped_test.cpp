/*
 * Checks that events and values declared static, which outlive any one world, are reset when a
 * world ends, so that nothing leaks into the next.
 */
#include "support/world.hpp"

namespace engine {
namespace {

TEST(RuntimeScoped, AClassesEventForgetsEverySubscriberWhenTheEngineStops) {
    static StaticEvent<int> announced;
    std::vector<int> heard;
    {
        support::World world;
        announced.add([&](int value) { heard.push_back(value); });
        announced.raise(1);
    }
    EXPECT_TRUE(announced.empty());
    support::World again;
    // Nobody hears this 2, since the first world's subscriber went with it; heard stays {1} until
    // the new one adds -3.
    announced.raise(2);
    announced.add([&](int value) { heard.push_back(-value); });
    announced.raise(3);
    EXPECT_EQ(heard, (std::vector{1, -3})) << "only this run's subscriber hears this run";
}

TEST(RuntimeScoped, AClassesValueStartsAgainInTheNextRun) {
    static PerRun<std::string> last{"none"};
    {
        support::World world;
        EXPECT_EQ(*last, "none");
        last = "first run";
        EXPECT_EQ(last->size(), 9u);
    }
    support::World again;
    EXPECT_EQ(*last, "none");
}

} // namespace
} // namespace engine
