/*
 * Checks how an event behaves when its subscribers fail or change the list in the middle of a
 * call. Each lettered subscriber appends to a shared string, which shows who ran and in what
 * order. The helper empties that string after an invocation, so the next one can be compared by
 * itself.
 */
#include "framework/services/safe_event.hpp"

#include "support/world.hpp"

namespace qtx {
namespace {

using engine::Delegate;

class SafeEvents : public testing::Test {
protected:
    /// Writes its letter down and then does `extra`.
    Delegate<> subscriber(
        char letter, std::function<void()> extra = [] {}) {
        return [this, letter, extra] {
            // The letter is written before `extra` runs, so a subscriber that throws still leaves
            // its mark.
            calls += letter;
            extra();
        };
    }
    std::string invoke() {
        event.Invoke();
        return std::exchange(calls, {});
    }

    SafeEvent<> event;
    std::string calls;
};

struct Listener : engine::Component {
    int heard = 0;
    void hear() { ++heard; }
};

TEST_F(SafeEvents, ListsASubscriberOnce) {
    const Delegate<> a = subscriber('a');
    event.add(a);
    event.add(a);
    // An empty delegate is not listed: removing `a` afterwards leaves the event empty.
    event.add({});
    EXPECT_EQ(invoke(), "a");
    event.remove(a);
    EXPECT_FALSE(event);
}

TEST_F(SafeEvents, DropsASubscriberThatThrowsAndCallsTheRest) {
    support::expectError("SafeEvent out_of_range - too far");
    event.add(subscriber('a'));
    event.add(subscriber('b', [] { throw std::out_of_range("too far"); }));
    event.add(subscriber('c'));
    EXPECT_EQ(invoke(), "abc");
    // The subscriber that threw is gone from the second invocation without having stopped `c` in
    // the first.
    EXPECT_EQ(invoke(), "ac");
}

TEST_F(SafeEvents, DropsASubscriberWhoseTargetIsGone) {
    support::World world;
    support::expectError("SafeEvent DeadRefError");
    Listener& listener = support::spawn<Listener>();
    event.add(&listener, &Listener::hear);
    event.add(subscriber('b'));
    listener.object().destroy();
    // The frame lets the destruction take place before the event is invoked.
    world.runFrames();
    EXPECT_EQ(invoke(), "b");
    EXPECT_EQ(event.Count(), 1);
}

TEST_F(SafeEvents, SkipsSubscribersRemovedDuringTheWalk) {
    const Delegate<> b = subscriber('b');
    event.add(subscriber('a', [&] { event.remove(b); }));
    event.add(b);
    event.add(subscriber('c', [&] { event.Clear(); }));
    event.add(subscriber('d'));
    // `a` removes `b` before its turn and `c` clears the list before `d` is reached, so nothing is
    // left for the second call.
    EXPECT_EQ(invoke(), "ac");
    EXPECT_EQ(invoke(), "");
}

TEST_F(SafeEvents, CallsANewcomerInTheSameWalkUnlessTheLastSubscriberAddedIt) {
    const Delegate<> d = subscriber('d');
    const Delegate<> c = subscriber('c', [&] { event.add(d); });
    event.add(subscriber('a', [&] { event.add(c); }));
    event.add(subscriber('b'));
    // `c` joins while `b` is still to come and is reached; `d` joins from the last subscriber and
    // waits for the next call.
    EXPECT_EQ(invoke(), "abc");
    EXPECT_EQ(invoke(), "abcd");
}

TEST_F(SafeEvents, InvokeAndClearKeepsOnlyNewcomers) {
    event.add(subscriber('a', [&] { event.add(subscriber('n')); }));
    event.add(subscriber('b'));
    event.InvokeAndClear();
    // Here the newcomer waits although `b` was still to come when it was added, unlike in a plain
    // Invoke.
    EXPECT_EQ(std::exchange(calls, {}), "ab");
    EXPECT_EQ(invoke(), "n");
}

} // namespace
} // namespace qtx
