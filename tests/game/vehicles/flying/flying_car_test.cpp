/*
 * Flies the flying car and works its wings. Flight uses a plain test track and follows speed,
 * height and gravity through take-off, ceiling and landing. Wings runs the full gameplay scene,
 * and there a switch of flight mode starts a two-second animation that ends with the hinge limits
 * set for spread or folded. Waits of 2.1 s therefore stand for a finished animation.
 */
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/flying/flying_car.hpp"
#include "game/vehicles/parts/door_joint.hpp"
#include "support/interface.hpp"
#include "support/test_track.hpp"

namespace {

using namespace engine;
using namespace game;
using support::TestTrack;

constexpr int flyingCarId = 77;

class Flight : public testing::Test {
protected:
    FlyingCar& flight() const { return track.car->object().require<FlyingCar>(); }
    Rigidbody& body() const { return *track.car->rigid; }

    TestTrack track{{.car = flyingCarId}};
};

/// The car in a gameplay scene, where its wings hang on their hinges.
class Wings : public testing::Test {
protected:
    // Leaves the wings still in their first animation, which the first test checks before waiting
    // for its end.
    Wings() { world.run(0.5s); }

    // Looks the car up anew at each call, as wing() does, so nothing is kept from before a
    // respawn.
    static FlyingCar& flight() { return support::playerCar().object().require<FlyingCar>(); }
    static Wing& wing(std::string_view side) {
        return support::playerCar()
            .transform()
            .find("Chassis/Lamps/Shell/Parts/wing_" + std::string(side))
            ->object()
            .require<Wing>();
    }

    support::Game world{{.scene = "one gridmap", .car = flyingCarId}};
};

TEST_F(Flight, ItTakesOffAtTheTakeOffSpeedAndLandsAtTheLandingSpeed) {
    track.hold({Key::W});
    float lastSpeed = 0;
    ASSERT_TRUE(track.runUntil(
        [&] {
            // Holds the speed at the last check before take-off. Below 50 there and at least 50
            // afterwards pins the take-off speed to 50 km/h.
            if (!flight().IsFlying())
                lastSpeed = track.car->speed;
            return flight().IsFlying();
        },
        30s));
    EXPECT_LT(lastSpeed, 50);
    EXPECT_GE(track.car->speed, 50);
    EXPECT_FALSE(body().useGravity);
    EXPECT_GT(body().velocity().y, 5); // The lift's one-off 9 m/s, less what the ground took back.

    // The ceiling stands 6 m over the ground. The lift carries the car past it, and the ceiling pulls it back.
    EXPECT_FLOAT_EQ(flight().MaxFlightAltitude(), 6);
    ASSERT_TRUE(track.runUntil([&] { return track.car->transform().position().y > 8; }, 3s));
    EXPECT_TRUE(track.runUntil([&] { return body().velocity().y < -1; }, 3s));
    // The car may overshoot the 6 m ceiling, but by less than 9 m.
    EXPECT_LT(track.car->transform().position().y, 6 + 9);
    EXPECT_TRUE(flight().IsFlying());

    // The brake brings it down, and on its wheels it slows to the landing speed.
    track.hold({Key::S});
    ASSERT_TRUE(track.runUntil([&] { return !flight().IsFlying(); }, 30s));
    // The landing speed is 45, with a little room for rounding.
    EXPECT_LE(track.car->speed, 45.01f);
    EXPECT_TRUE(body().useGravity);
}

TEST_F(Flight, DisarmingInTheAirLandsAtOnceAndForGood) {
    track.hold({Key::W});
    ASSERT_TRUE(track.runUntil([&] { return flight().IsFlying(); }, 30s));
    flight().SetFlightEnabled(false);
    EXPECT_FALSE(flight().IsFlying());
    EXPECT_TRUE(body().useGravity);
    // The throttle is still held, so the car would have the chance to take off again if disarming
    // did not last.
    track.run(0.5s);
    EXPECT_FALSE(flight().IsFlying());
    EXPECT_TRUE(body().useGravity);
}

TEST_F(Wings, TheySpreadForFlightAndFoldWhenItIsDisarmed) {
    EXPECT_TRUE(wing("L").animating());
    world.run(2.1s);
    EXPECT_FALSE(wing("L").animating());
    EXPECT_EQ(wing("R")._joint->hinge->limits.max, 0); // Spread.

    flight().SetFlightEnabled(false);
    world.run(2.1s);
    const float folded = wing("R")._joint->maxLimit;
    EXPECT_GT(folded, 0);
    // Equal lower and upper limits lock the hinge at the folded angle.
    EXPECT_EQ(wing("R")._joint->hinge->limits.min, folded);
    EXPECT_EQ(wing("R")._joint->hinge->limits.max, folded);
}

TEST_F(Wings, OnlyTheLastOfTwoQuickSwitchesTakesEffectTwoSecondsAfterIt) {
    world.run(2.1s);
    Wing& right = wing("R");
    right.SetFlightEnabled(false);
    world.run(1s);
    right.SetFlightEnabled(true);
    // Now 2.5 s after the first switch but 1.5 s after the second. The first one's end must not
    // stop the animation, which finishes 0.6 s later, at 2.1 s after the second.
    world.run(1.5s);
    EXPECT_TRUE(right.animating());
    world.run(0.6s);
    EXPECT_FALSE(right.animating());
    EXPECT_EQ(right._joint->hinge->limits.max, 0);
}

TEST_F(Wings, AWingThatHasComeOffHoldsNothingAndARespawnPutsItBack) {
    world.run(2.1s);
    // Breaks the hinge off after the wing has spread.
    wing("L")._joint->breakExternal();
    world.run(1s);
    EXPECT_FALSE(wing("L")._joint->hinge);
    // Both switches reach a wing without a hinge, and the 2.5 s lets their animation run out. The
    // test passes this point if nothing fails on the absent hinge.
    flight().SetFlightEnabled(false);
    flight().SetFlightEnabled(true);
    world.run(2.5s);

    support::click("Respawn");
    world.run(2.5s);
    // An assertion, since the next line reads through the hinge.
    ASSERT_TRUE(wing("L")._joint->hinge);
    EXPECT_EQ(wing("L")._joint->hinge->limits.max, 0);
    EXPECT_FALSE(wing("L").animating());
}

} // namespace
