#pragma once

#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/math/color.hpp"

namespace engine {
class Rigidbody;
}

namespace game {

class TankTrack;

// A tank that lives in the plane z = 0: a chain of track segments running round a path of points, a hull pushed by
// the horizontal input, and a driver that bends the path round turning wheels. Lengths are path units.

/// Where one segment is on its track's path.
class TrackSegmentState final : public engine::Component {
public:
    float distanceAlongPath = 0; ///< Kept in 0..the path's length.
};

/// A chain of segments that runs along a path at the speed its driver sets, and dips towards an obstacle in reach.
class TankTrack final : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> pathPoints; ///< In order.
    bool closedLoop = true;                                 ///< The last point joins back to the first.
    engine::Prefab segmentPrefab;
    float segmentSpacing = 0.2f;  ///< Along the path, between neighbours.
    float externalTrackSpeed = 0; ///< Per second, set by a driver.
    float trackSpeedMultiplier = 1;
    bool enableDeformation = true;
    float deformationRadius = 0.8f;
    float deformationSoftness = 0.7f; ///< Share of the overlap that a segment gives way by.
    engine::LayerMask deformationLayerMask = 0;

    float pathLength() const { return pathLength_; }
    const std::vector<engine::Ref<engine::Object>>& segments() const { return segments_; }
    /// The place and heading on the path at that distance, which wraps round it.
    std::pair<engine::Vec2, engine::Vec2> pointAt(float distance) const;

private:
    void onStart() override;
    void onUpdate() override;

    void measurePath();
    void spawnSegments();
    void place(engine::Object& segment, float distance) const;
    void deform(engine::Object& segment, engine::Vec2 onPath) const;
    float wrap(float distance) const;

    std::vector<engine::Ref<engine::Object>> segments_;
    std::vector<float> cumulativeDistances_;
    float pathLength_ = 0;
};

/// Pushes the hull along x with the horizontal input, and turns it while both turn keys are held.
class TankMovement final : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> tankBody;
    engine::Ref<TankTrack> leftTrack, rightTrack;
    float acceleration = 20; ///< Force per unit of input.
    float maxSpeed = 5;      ///< Above it no force is added.
    float turnSpeed = 2;     ///< Torque while A and D are both held.

private:
    void onUpdate() override;
    void onPhysicsStep() override;

    float input = 0;
};

/// Turns wheels with the horizontal input, bends the track's path round the wheels that reach it, and sets the track's
/// speed from the wheels'.
class TankTrackController final : public engine::Component {
public:
    engine::Ref<engine::Transform> pathPointsRoot; ///< Its direct children are the path points.
    std::vector<engine::Ref<engine::Transform>> pathPoints;
    std::vector<engine::Ref<engine::Transform>> visualWheels;
    float moveSpeed = 200;              ///< Degrees a second of wheel turn at full input.
    float trackSpeedMultiplier = 0.05f; ///< Wheel rate to track speed.
    float wheelInfluenceRadius = 0.6f;
    float trackDirection = -1;
    std::vector<int> pointWheelIndex; ///< For each path point, its wheel, or a negative number for none.
    engine::Ref<TankTrack> tankTrack;

    float wheelSpeed() const { return currentWheelSpeed; }

private:
    void onStart() override;
    void onUpdate() override;

    void shapePath();

    std::vector<engine::Vec3> baseLocalOffsets;
    float currentWheelSpeed = 0;
};

} // namespace game
