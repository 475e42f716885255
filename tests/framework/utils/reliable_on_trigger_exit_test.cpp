/*
 * Checks that a zone hears of a collider leaving even if it is disabled, deactivated or destroyed
 * instead of moving out. A zone registers a callback on entering; the callback notes whether the
 * collider still exists and reports the exit, which ends the watch. The fixture enters one zone in
 * advance, so the cases start with a collider already watched.
 */
#include "framework/utils/reliable_on_trigger_exit.hpp"

#include "engine/physics/collider.hpp"
#include "support/world.hpp"

namespace qtx {
namespace {

using namespace engine;
using testing::ElementsAre;

struct Zone : Component {
    std::vector<bool> exits; ///< Whether the collider was still there at each.

    void enter(Collider& other) { ReliableOnTriggerExit::NotifyTriggerEnter(other, *this, {this, &Zone::exit}); }
    // Takes a reference that may be empty, because the collider can be gone by the time the exit
    // is reported.
    void exit(Ref<Collider> other) {
        exits.push_back(static_cast<bool>(other));
        ReliableOnTriggerExit::NotifyTriggerExit(other, *this);
    }
};

class ReliableExits : public testing::Test {
protected:
    ReliableExits() { zone.enter(collider); }

    support::World world;
    Zone& zone = support::spawn<Zone>();
    Object& car = Object::create("Car");
    Collider& collider = car.add<BoxCollider>();
};

TEST_F(ReliableExits, ComeOnceInsideADeactivationForEveryLivingCaller) {
    Zone& gone = support::spawn<Zone>();
    Zone& other = support::spawn<Zone>();
    gone.enter(collider);
    other.enter(collider);
    // A zone that no longer exists is passed over and does not keep the others from being told.
    gone.destroyNow();
    car.setActive(false);
    EXPECT_THAT(other.exits, ElementsAre(true));
    EXPECT_THAT(gone.exits, ElementsAre());
    car.setActive(true);
    // A second deactivation brings nothing new, as the first exit ended the watch.
    car.setActive(false);
    EXPECT_THAT(zone.exits, ElementsAre(true));
}

TEST_F(ReliableExits, AreKeptApartForTwoCollidersOfOneObject) {
    Collider& second = car.add<BoxCollider>();
    zone.enter(second);
    second.setEnabled(false);
    world.runFrames(2);
    collider.destroy();
    world.runFrames(3);
    // The disabled collider still exists at its exit, while the destroyed one is already gone.
    EXPECT_THAT(zone.exits, ElementsAre(true, false));
    // One watching component on the car serves both colliders.
    EXPECT_EQ(car.getAll<ReliableOnTriggerExit>().size(), 1);
}

TEST_F(ReliableExits, ASecondEnterCountsAsAnExitAndKeepsWatching) {
    zone.enter(collider);
    car.destroy();
    world.runFrames();
    // The first exit comes from entering again, the second from the destruction, during which the
    // collider can still be reached.
    EXPECT_THAT(zone.exits, ElementsAre(true, true));
}

TEST_F(ReliableExits, AnOrdinaryExitEndsTheWatch) {
    zone.exit(collider);
    car.setActive(false);
    EXPECT_EQ(zone.exits.size(), 1);
}

} // namespace
} // namespace qtx
