#include "support/test_track.hpp"

namespace {

using namespace engine;
using namespace game;
using support::TestTrack;

TEST(Handling, StandsAtItsRideHeightAndHoldsStillOnASlope) {
    TestTrack track;
    EXPECT_NEAR(track.car->transform().position().y, 0, 0.01f);

    const Quat slope = fromEuler(10, 0, 0);
    track.ground->transform().setRotation(slope);
    track.car->placeAtRest({slope * Vec3(50, 0, 50), slope});
    track.run(1s);
    const Vec3 parked = track.car->transform().position();
    track.run(3s);
    EXPECT_LT(distance(track.car->transform().position(), parked), 0.02f);
}

TEST(Handling, TheBrakeStopsItAndThenReversesAndTheThrottleBringsItBack) {
    TestTrack track;
    track.accelerateTo(60);
    track.hold({Key::S});
    ASSERT_TRUE(track.runUntil([&] { return track.car->localVelocity().z < -5; }, 7s));
    EXPECT_EQ(track.car->direction, -1);

    track.hold({Key::W});
    ASSERT_TRUE(track.runUntil([&] { return track.car->localVelocity().z > 5; }, 5s));
    EXPECT_EQ(track.car->direction, 1);
}

} // namespace
