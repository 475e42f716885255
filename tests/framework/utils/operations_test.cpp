/*
 * Checks operations that are started, wait for something to happen and then complete. The fixture
 * builds ones that subscribe to a shared signal while they run, so an empty signal shows that
 * nothing is left listening. Composites run several operations together and end with the first to
 * complete.
 */
#include "framework/utils/operations.hpp"

#include "support/world.hpp"

namespace qtx {
namespace {

using namespace engine;

class Operations : public testing::Test {
protected:
    std::shared_ptr<EventBasedOperation> onSignal(Delegate<> action = {}) {
        // Both functions receive the same delegate, which is how the removal finds what was added.
        return std::make_shared<EventBasedOperation>([this](const Delegate<>& call) { signal.add(call); },
                                                     [this](const Delegate<>& call) { signal.remove(call); }, action);
    }

    support::World world;
    Event<> signal;
    int completions = 0;
    Delegate<> count = [this] { ++completions; };
};

TEST_F(Operations, CompleteOncePerStart) {
    const auto operation = onSignal(count);
    operation->Start();
    // Starting an operation that is already running does not make it complete twice.
    operation->Start();
    signal.raise();
    signal.raise();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(signal.empty());

    // A completed operation can be started again; cancelling it then unsubscribes without counting
    // a completion.
    operation->Start();
    operation->Cancel();
    signal.raise();
    EXPECT_EQ(completions, 1);
}

TEST_F(Operations, IgnoreASignalThatComesWhileStarting) {
    // Subscribing calls straight back, before Start has returned, and that call is ignored.
    EventBasedOperation operation([](const Delegate<>& call) { call(); }, [](const Delegate<>&) {}, count);
    operation.Start();
    EXPECT_EQ(completions, 0);
}

TEST_F(Operations, ACompositeEndsWithItsFirstChild) {
    Object& window = Object::create();
    CompositeOperation either({onSignal(), std::make_shared<OnDisableGameObjectOperation>(window)});
    either.OnCompleted.add(count);
    either.Start();
    window.setActive(false);
    EXPECT_EQ(completions, 1);
    // The window ended the composite, so the child waiting for the signal had to be unsubscribed
    // as well.
    EXPECT_TRUE(signal.empty());

    window.setActive(true);
    either.Start();
    signal.raise();
    // After the second completion, neither the loss of the window nor a late Cancel adds another.
    window.destroyNow();
    either.Cancel();
    EXPECT_EQ(completions, 2);
}

TEST_F(Operations, MayBeDroppedByTheirListener) {
    // The action lets go of the test's pointer while the operation is still completing, and the
    // operation must unsubscribe all the same.
    std::shared_ptr<EventBasedOperation> operation = onSignal([&] { operation.reset(); });
    operation->Start();
    signal.raise();
    EXPECT_FALSE(operation);
    EXPECT_TRUE(signal.empty());
}

} // namespace
} // namespace qtx
