/*
 * Tests a tank track that lies in the x-y plane, from the path up to the hull. The track turns its
 * path points into a length, spaces segments along it, moves them at externalTrackSpeed and bends
 * them towards nearby colliders. The driver reads the keys, turns the wheels, places the path
 * points around them and passes a speed to the track, while the hull is pushed by forces on its
 * rigid body.
 */
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/vehicles/tank/planar_track.hpp"
#include "support/world.hpp"

namespace {

using namespace engine;
using namespace game;

/// A track over the corners of a 2 by 1 rectangle, taken in turn.
class PlanarTrack : public testing::Test {
protected:
    // Runs frames after assembling, so the track returned already has its segments. By default the
    // obstacle mask is empty and the track keeps to its path.
    TankTrack& build(bool closed, float spacing = 0.2f, LayerMask obstacles = 0) {
        TankTrack* track = nullptr;
        assemble([&] {
            Object& holder = Object::create("Track");
            track = &holder.add<TankTrack>();
            for (const Vec2 corner : {Vec2(0, 0), Vec2(2, 0), Vec2(2, 1), Vec2(0, 1)}) {
                Transform& point = Object::create("Point").transform();
                point.setPosition(Vec3(corner, 0));
                track->pathPoints.emplace_back(point);
            }
            track->closedLoop = closed;
            track->segmentSpacing = spacing;
            track->deformationLayerMask = obstacles;
            track->segmentPrefab = {"Segment", [](Object&) {}};
        });
        world.runFrames();
        return *track;
    }

    support::World world;
};

TEST_F(PlanarTrack, AClosedPathJoinsBackAndAnOpenOneStopsAtItsLastPoint) {
    const TankTrack& closed = build(true);
    // The sides add up to 2 + 1 + 2 + 1 = 6, and at 0.2 apart that makes 30 segments. Left open,
    // the path lacks its last side: 5 long, 25 segments.
    EXPECT_FLOAT_EQ(closed.pathLength(), 6);
    EXPECT_EQ(closed.segments().size(), 30u);
    const TankTrack& open = build(false);
    EXPECT_FLOAT_EQ(open.pathLength(), 5);
    EXPECT_EQ(open.segments().size(), 25u);
    // A segment that runs past the last point comes back at the first.
    EXPECT_EQ(open.pointAt(5.5f).first, Vec2(1, 0) * 0.5f);
    // 2 along the bottom and 0.5 up the right side; the second value is the direction of travel
    // there, straight up.
    EXPECT_EQ(open.pointAt(2.5f).first, Vec2(2, 0.5f));
    EXPECT_EQ(open.pointAt(2.5f).second, Vec2(0, 1));
}

TEST_F(PlanarTrack, ItsSegmentsRunAtTheDriversSpeedAndWrapBackwards) {
    TankTrack& track = build(true, 0.05f);
    const Object& first = *track.segments().front();
    track.externalTrackSpeed = -0.1f * 60; // 0.1 in one frame of a sixtieth of a second.
    world.runFrames();
    // The first segment starts at 0, and -0.1 wraps round to 5.9. That is 0.9 down the last side,
    // from (0, 1) to (0, 0), hence the height of 0.1.
    EXPECT_NEAR(first.require<TrackSegmentState>().distanceAlongPath, 6 - 0.1f, 1e-4f);
    EXPECT_NEAR(first.transform().position().x, 0, 1e-4f);
    EXPECT_NEAR(first.transform().position().y, 0.1f, 1e-4f);
}

TEST_F(PlanarTrack, ASegmentGivesWayTowardsAnObstacleInReachAndOnlyOnTheChosenLayers) {
    constexpr int layer = 5;
    assemble([] {
        for (const float x : {0.5f, 1.5f}) {
            Object& rock = Object::create("Rock");
            rock.setLayer(layer);
            rock.transform().setPosition({x, x < 1 ? -0.5f : -0.3f, 0});
            rock.add<SphereCollider>(0.1f);
        }
    });
    TankTrack& track = build(true, 0.2f, layerMask(layer));
    // Standing still, each segment stays at its index times the spacing, so number 2 is at 0.4 and
    // number 15 at 3, the corner (2, 1).
    track.externalTrackSpeed = 0;
    world.runFrames();
    // The segment at 0.4 is 0.41 from the first rock's surface, and gives way towards it by 70 % of 0.39.
    const Object& segment = *track.segments()[2];
    // 0.7 times 0.39 is 0.273, along the direction (0.196, -0.981) to the rock's centre. Added to
    // (0.4, 0) that gives about (0.453, -0.268).
    EXPECT_NEAR(segment.transform().position().x, 0.453f, 0.005f);
    EXPECT_NEAR(segment.transform().position().y, -0.268f, 0.005f);
    // Out of reach of both, a segment keeps to the path.
    EXPECT_NEAR(track.segments()[15]->transform().position().y, 1, 1e-4f);

    // With no layers chosen, nothing moves it.
    track.deformationLayerMask = 0;
    world.runFrames();
    // Back on the path after the mask is cleared, so the shift is not carried over from earlier
    // frames.
    EXPECT_NEAR(segment.transform().position().y, 0, 1e-4f);
}

TEST(PlanarTrackDriver, FullRightTurnsTheWheelsBackAndRunsTheTrackAtTen) {
    support::World world;
    TankTrackController* driver = nullptr;
    Ref<Transform> wheel;
    assemble([&] {
        Object& tank = Object::create("Tank");
        driver = &tank.add<TankTrackController>();
        driver->tankTrack = tank.add<TankTrack>();
        wheel = tank.addChild("Wheel").transform();
        driver->visualWheels = {wheel};
        Object& points = tank.addChild("Points");
        driver->pathPointsRoot = points.transform();
        points.addChild("Point").transform().setLocalPosition({-0.3f, 0, 0});
        points.addChild("Point").transform().setLocalPosition({1, 0.3f, 0});
        // One entry for each path point, in the same order: the index of its wheel, or -1 for
        // none.
        driver->pointWheelIndex = {0, -1};
    });
    world.runFrames();
    // The first point, 0.3 from its wheel, is pushed out onto the wheel's 0.6 circle; the second has no wheel.
    EXPECT_NEAR(distance(driver->pathPoints[0]->position(), wheel->position()), 0.6f, 1e-4f);
    EXPECT_EQ(driver->pathPoints[1]->localPosition(), Vec3(1, 0.3f, 0));

    InputFeed::key(Key::D, true);
    world.runFrames(2);
    // Wheels and track have opposite signs and a ratio of 20 to 1. Both must return to exactly 0
    // once the key is released.
    EXPECT_EQ(driver->wheelSpeed(), -200);
    EXPECT_FLOAT_EQ(driver->tankTrack->externalTrackSpeed, 10);
    InputFeed::key(Key::D, false);
    world.runFrames(2);
    EXPECT_EQ(driver->wheelSpeed(), 0);
    EXPECT_EQ(driver->tankTrack->externalTrackSpeed, 0);
}

TEST(PlanarTankHull, ItIsPushedUpToItsTopSpeedAndTurnsOnlyWithBothKeys) {
    support::World world;
    // Without gravity the hull does not fall, so its velocity comes from the keys alone.
    Physics::setGravity(Vec3(0));
    TankMovement& hull = support::spawn<TankMovement>([](TankMovement& movement) {
        movement.tankBody = movement.object().add<Rigidbody>();
        movement.object().add<BoxCollider>(Vec3(2, 1, 1));
    });
    InputFeed::key(Key::D, true);
    world.run(3s);
    // 20 N on 1 kg, until it reaches 5.
    const float top = hull.tankBody->velocity().x;
    // At 20 m/s² it passes 5 after a quarter of a second. The push stops once the limit is
    // reached, so the last one may carry it slightly over; a step of 0.02 s would add 0.4.
    EXPECT_GE(top, 5);
    EXPECT_LT(top, 5.4f);
    EXPECT_EQ(hull.tankBody->angularVelocity(), Vec3(0));

    // D is still held, so this makes both keys. The hull begins to turn and is no longer pushed,
    // which keeps its speed where it was.
    InputFeed::key(Key::A, true);
    world.run(0.5s);
    EXPECT_GT(hull.tankBody->angularVelocity().z, 0);
    EXPECT_NEAR(hull.tankBody->velocity().x, top, 0.01f);
}

} // namespace
