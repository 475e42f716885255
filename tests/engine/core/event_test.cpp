/*
 * Checks that changes to an event's subscribers, made before or during a raise, decide which
 * handlers run; the counters' sums show which did.
 */
#include "support/world.hpp"

namespace engine {
namespace {

struct Counter : Component {
    int sum = 0;

    void add(int amount) { sum += amount; }
    void subtract(int amount) { sum -= amount; }
};

TEST(Events, KeepDuplicatesAndRemoveOneByTargetAndFunction) {
    support::World world;
    Counter &first = support::spawn<Counter>(), &second = support::spawn<Counter>();
    Event<int> event;
    for (int i = 0; i < 3; ++i)
        event.add(&first, &Counter::add);
    event.add(&second, &Counter::add);
    // Takes away one of first's three subscriptions, leaving 2 × 5 = 10, while the next removal
    // matches nothing.
    event.remove(&first, &Counter::add);
    event.remove(&second, &Counter::subtract);
    event.raise(5);
    EXPECT_EQ(first.sum, 10);
    EXPECT_EQ(second.sum, 5);
}

TEST(Events, LetSubscribersComeGoAndDieDuringARaise) {
    support::World world;
    Counter& removed = support::spawn<Counter>();
    Counter& dying = support::spawn<Counter>();
    Counter& added = support::spawn<Counter>();
    auto event = std::make_unique<Event<int>>();
    event->add(&dying, [&](int) {
        // After this handler the two behind it are removed or dead, and the newcomer waits for the
        // next raise, so the sums stay 0.
        event->remove(&removed, &Counter::add);
        event->add(&added, &Counter::add);
        dying.destroyNow();
    });
    event->add(&removed, &Counter::add);
    event->add(&dying, &Counter::add);
    event->raise(1);
    EXPECT_EQ(removed.sum + dying.sum + added.sum, 0);

    // Destroys the event between its two calls to added; the second still comes, hence 2.
    event->add([&](int) { event.reset(); });
    event->add(&added, &Counter::add);
    event->raise(1);
    EXPECT_EQ(added.sum, 2);
}

} // namespace
} // namespace engine
