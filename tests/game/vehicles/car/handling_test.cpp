#include "engine/core/time.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "support/crash_yard.hpp"
#include "support/test_track.hpp"

namespace {

using namespace engine;
using namespace game;
using support::TestTrack;

/// Holds the keys for so long, and gives the widest slide in degrees.
float widestSlide(TestTrack& track, std::initializer_list<Key> keys, float seconds) {
    track.hold(keys);
    float widest = 0;
    for (float time = 0; time < seconds; time += track.frameTime) {
        track.runFrames();
        widest = std::max(widest, std::abs(track.slideAngle()));
    }
    return widest;
}

struct Pace {
    float stepLength;
    int framesASecond;
};

class HandlingAtAnyPace : public testing::TestWithParam<Pace> {};

TEST_P(HandlingAtAnyPace, AcceleratesRunsStraightAndBrakesLikeASaloon) {
    TestTrack track;
    Time::setStepLength(GetParam().stepLength);
    track.frameTime = 1.f / GetParam().framesASecond;
    const Transform& car = track.car->transform();

    const Vec3 start = car.position();
    const double startTime = Time::now();
    track.accelerateTo(100);
    EXPECT_NEAR(Time::now() - startTime, 10, 4);
    EXPECT_NEAR(car.position().x, start.x, 0.5f);

    const Vec3 brakingPoint = car.position();
    track.hold({Key::S});
    ASSERT_TRUE(track.runUntil([&] { return track.car->localVelocity().z < 0.3f; }));
    EXPECT_THAT(distance(car.position(), brakingPoint), testing::AllOf(testing::Gt(33), testing::Lt(60)));
}

INSTANTIATE_TEST_SUITE_P(Paces, HandlingAtAnyPace,
                         testing::Values(Pace{0.02f, 30}, Pace{0.02f, 120}, Pace{0.002f, 30}, Pace{0.002f, 120}));

/// Seconds of physics from the first step that feels the throttle to the first at which the car does 100 km/h.
class SprintClock : public Component {
public:
    std::optional<double> started, reached;

private:
    void onPhysicsStep() override {
        const QVL_CarControllerV3& car = object().require<QVL_CarControllerV3>();
        if (!started && car.throttleInput > 0)
            started = Time::now();
        if (started && !reached && car.speed >= 100)
            reached = Time::now();
    }
};

double secondsTo100(int car, int framesASecond) {
    TestTrack track({.car = car});
    track.frameTime = 1.f / static_cast<float>(framesASecond);
    const SprintClock& clock = track.car->object().add<SprintClock>();
    track.accelerateTo(100);
    track.runFrames(2);
    return *clock.reached - *clock.started;
}

// The keys reach the car only once a frame, but what the engine, the clutch and the gearbox make of them must not
// depend on how often that is: a car pulls away as hard at 10 frames a second as at 60.
TEST(Handling, PullsAwayAsHardAtAnyFrameRate) {
    for (const int car : {0, 57}) {
        const double smooth = secondsTo100(car, 60);
        for (const int framesASecond : {30, 10})
            EXPECT_NEAR(secondsTo100(car, framesASecond), smooth, 0.1) << "car " << car << " at " << framesASecond;
    }
}

/// Where a car is once it has run on for a second after a flick of the keys at 72 km/h: left for 0.4 s, then right for
/// 0.6 s, the throttle held throughout.
struct AfterAFlick {
    Vec3 position;
    float heading;    ///< Degrees to the right of where it started out.
    float widestRoll; ///< Degrees, during the flick.
};

AfterAFlick flick(int car, int framesASecond) {
    support::CrashYard yard({.car = car});
    yard.frameTime = 1.f / static_cast<float>(framesASecond);
    yard.launchAtWall(72, 0, 0, -300); // Nothing stands in the way for 300 m.
    const Transform& body = gameplayManager::instance->car->transform();
    const auto hold = [](std::initializer_list<Key> keys) {
        for (const Key key : {Key::W, Key::A, Key::D})
            InputFeed::key(key, std::ranges::count(keys, key) > 0);
    };
    AfterAFlick after{};
    const auto leanFor = [&](float seconds) {
        for (long frame = std::lround(seconds / yard.frameTime); frame > 0; --frame) {
            yard.runFrames();
            after.widestRoll = std::max(after.widestRoll, std::abs(std::asin(body.right().y)) * radToDeg);
        }
    };
    hold({Key::W});
    yard.run(1s);
    hold({Key::W, Key::A});
    leanFor(0.4f);
    hold({Key::W, Key::D});
    leanFor(0.6f);
    hold({Key::W});
    yard.run(1s);
    after.position = body.position();
    after.heading = std::atan2(body.forward().x, body.forward().z) * radToDeg;
    InputFeed::releaseAll();
    return after;
}

// A player on a slow machine taps the keys for as long as on a fast one, and the car must answer them alike, though
// it reads them only once a frame.
TEST(Handling, AnswersAFlickOfTheKeysAlikeAtAnyFrameRate) {
    for (const int car : {0, 57}) {
        const AfterAFlick smooth = flick(car, 60);
        ASSERT_GT(smooth.heading, 3) << "car " << car << " turns";
        ASSERT_GT(smooth.widestRoll, 3) << "car " << car << " leans";
        for (const int framesASecond : {20, 10}) {
            SCOPED_TRACE(testing::Message() << "car " << car << " at " << framesASecond);
            const AfterAFlick slow = flick(car, framesASecond);
            EXPECT_LT(distance(slow.position, smooth.position), 2.5f);
            EXPECT_NEAR(slow.heading, smooth.heading, 1.5f);
            EXPECT_NEAR(slow.widestRoll, smooth.widestRoll, 1.5f);
        }
    }
}

TEST(Handling, FullLockNeverSpinsItAtSpeed) {
    TestTrack track;
    track.accelerateTo(180);
    for (const Key side : {Key::A, Key::D, Key::A, Key::D})
        EXPECT_LT(widestSlide(track, {Key::W, side}, 0.8f), 10) << "in a slalom";
    EXPECT_LT(widestSlide(track, {Key::D}, 1), 10) << "lifting off";
    EXPECT_LT(widestSlide(track, {Key::S, Key::D}, 2), 10) << "braking into the bend";
}

TEST(Handling, TheHandbrakeStartsASlideThatEndsWhenItIsLetGo) {
    TestTrack track;
    track.accelerateTo(80);
    EXPECT_GT(widestSlide(track, {Key::D, Key::Space}, 1), 20);
    EXPECT_TRUE(track.car->driftingNow);

    EXPECT_LT(widestSlide(track, {}, 2), 75);
    EXPECT_NEAR(track.slideAngle(), 0, 2);
    EXPECT_GT(track.car->localVelocity().z, 5);
}

TEST(Handling, ItDrivesOnPlainWheelsToo) {
    TestTrack track({.adjust = support::usePlainWheels});
    track.accelerateTo(60);
    track.hold({Key::D});
    track.run(1s);
    EXPECT_NEAR(track.car->transform().position().y, 0, 0.1f);
    EXPECT_GT(track.car->transform().forward().x, 0.2f);
    EXPECT_NE(track.car->frontSlip, 0) << "the helpers see a plain wheel's contact";
    const QVL_WheelCollider& wheel = *track.car->RearLeftWheelCollider;
    EXPECT_LT(distance(wheel.wheelModel->position(), wheel.wheel().worldPosition()), 0.001f);
}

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
