/*
 * Runs a chain of segments round a path of points in the plane z = 0. TankTrack measures the path
 * once at its start, spawns segments along it, and each frame adds to their distances and places
 * them anew. The speed comes from outside: TankMovement and TankTrackController both write
 * externalTrackSpeed, so a track given to both keeps whichever wrote last. Point positions are
 * read at each placing, so when the controller moves the track's points, the segments follow the
 * bent path in the proportions measured at the start.
 */
#include "game/vehicles/tank/planar_track.hpp"

#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"

namespace game {

using namespace engine;

namespace {

constexpr float tinyLength = 0.00001f;
constexpr float leastPush = 0.01f;
constexpr float springBack = 0.15f; ///< Share of the way back to rest that a free path point goes each frame.

Vec2 planar(Vec3 point) {
    return {point.x, point.y};
}

float zAngle(Vec2 direction) {
    return std::atan2(direction.y, direction.x) * radToDeg;
}

} // namespace

// The track.

void TankTrack::onStart() {
    measurePath();
    spawnSegments();
}

// Stores the running total at the end of each edge: a closed square of side 1 gives 1, 2, 3, 4,
// and an open one stops at 3. With no points the length stays 0 and no segments are spawned.
void TankTrack::measurePath() {
    cumulativeDistances_.clear();
    pathLength_ = 0;
    const int count = static_cast<int>(pathPoints.size());
    const int edges = closedLoop ? count : count - 1;
    for (int i = 0; i < edges; ++i) {
        pathLength_ += distance(planar(pathPoints[i]->position()), planar(pathPoints[(i + 1) % count]->position()));
        cumulativeDistances_.push_back(pathLength_);
    }
}

void TankTrack::spawnSegments() {
    // What is left over widens the gap where the path closes: a length of 4.1 at a spacing of 0.2
    // takes 20 segments, the last at 3.8.
    const int count = pathLength_ > 0 ? static_cast<int>(std::floor(pathLength_ / segmentSpacing)) : 0;
    for (int i = 0; i < count; ++i) {
        const float along = segmentSpacing * static_cast<float>(i);
        const auto [position, direction] = pointAt(along);
        Object& segment =
            segmentPrefab.instantiate({Vec3(position, 0), fromEuler(0, 0, zAngle(direction))}, &transform());
        segment.getOrAdd<TrackSegmentState>().distanceAlongPath = along;
        segments_.emplace_back(segment);
    }
}

float TankTrack::wrap(float distance) const {
    distance = std::fmod(distance, pathLength_);
    return distance < 0 ? distance + pathLength_ : distance;
}

// Takes the first edge whose running total reaches the distance, then goes the remaining share
// along it. With totals 1, 2, 3, 4 and a distance of 2.5, that is edge 2, half way from point 2 to
// point 3.
std::pair<Vec2, Vec2> TankTrack::pointAt(float distance) const {
    distance = wrap(distance);
    const int count = static_cast<int>(pathPoints.size());
    const auto found = std::ranges::find_if(cumulativeDistances_, [&](float total) { return total >= distance; });
    const int index = found == cumulativeDistances_.end() ? static_cast<int>(cumulativeDistances_.size()) - 1
                                                          : static_cast<int>(found - cumulativeDistances_.begin());
    const float before = index == 0 ? 0 : cumulativeDistances_[index - 1];
    const float span = cumulativeDistances_[index] - before;
    // A first edge of no length puts the segments at its start.
    const float t = span > 0 ? clamp((distance - before) / span, 0, 1) : 0;
    const Vec3 from = pathPoints[index]->position();
    const Vec3 to = pathPoints[(index + 1) % count]->position();
    const Vec3 edge = to - from;
    const Vec3 direction = length(edge) > tinyLength ? normalize(edge) : Vec3(0);
    return {planar(from) + t * planar(edge), planar(direction)};
}

// The segment is set back on the path before each dip, so dips do not add up from frame to frame.
void TankTrack::place(Object& segment, float distance) const {
    const auto [position, direction] = pointAt(distance);
    segment.transform().setPosition(Vec3(position, 0));
    segment.transform().setRotation(fromEuler(0, 0, zAngle(direction)));
    if (enableDeformation)
        deform(segment, position);
}

void TankTrack::onUpdate() {
    if (segments_.empty() || pathLength_ <= 0)
        return;
    const float step = externalTrackSpeed * trackSpeedMultiplier * Time::delta();
    for (const Ref<Object>& segment : segments_) {
        if (!segment)
            continue;
        TrackSegmentState* state = segment->get<TrackSegmentState>();
        if (!state)
            continue;
        state->distanceAlongPath = wrap(state->distanceAlongPath + step);
        place(*segment, state->distanceAlongPath);
    }
}

// Gives way to the deepest obstacle alone. One whose nearest point is 0.5 from the path point,
// with a radius of 0.8, overlaps by 0.3, and a softness of 0.7 moves the segment 0.21 towards it.
void TankTrack::deform(Object& segment, Vec2 onPath) const {
    if (deformationLayerMask == 0)
        return;
    const Vec3 centre(onPath, 0);
    float largest = 0;
    Vec2 towards{0};
    for (Collider* collider :
         Physics::overlapSphere(centre, deformationRadius, deformationLayerMask, Triggers::Ignore)) {
        if (&collider->object() == &segment)
            continue;
        const Vec2 closest = planar(collider->closestPoint(centre));
        const float apart = distance(onPath, closest);
        if (apart >= deformationRadius)
            continue;
        const float push = deformationRadius - apart;
        if (push > largest) {
            largest = push;
            towards = length(closest - onPath) > tinyLength ? normalize(closest - onPath) : Vec2(0);
        }
    }
    if (largest > leastPush)
        segment.transform().setPosition(Vec3(onPath + towards * largest * deformationSoftness, 0));
}

// The hull.

void TankMovement::onUpdate() {
    input = Input::axisRaw("Horizontal");
    for (const Ref<TankTrack>& track : {leftTrack, rightTrack})
        if (track)
            track->externalTrackSpeed = input;
}

void TankMovement::onPhysicsStep() {
    if (!tankBody)
        return;
    if (std::abs(tankBody->velocity().x) < maxSpeed)
        tankBody->addForce({input * acceleration, 0, 0}, ForceMode::Force);
    if (Input::isHeld(Key::A) && Input::isHeld(Key::D))
        tankBody->addTorque({0, 0, turnSpeed}, ForceMode::Force);
}

// The driver.

void TankTrackController::onStart() {
    pathPoints.clear();
    baseLocalOffsets.clear();
    if (!pathPointsRoot)
        return;
    // Both lists grow together, as shapePath uses one index for a point, its rest offset and its
    // entry in pointWheelIndex.
    for (Transform* point : pathPointsRoot->children()) {
        pathPoints.emplace_back(*point);
        baseLocalOffsets.push_back(point->localPosition());
    }
}

void TankTrackController::onUpdate() {
    const float h = Input::axisRaw("Horizontal");
    currentWheelSpeed = h != 0 ? moveSpeed * -h : 0;
    for (const Ref<Transform>& wheel : visualWheels)
        if (wheel)
            wheel->setLocalRotation(wheel->localRotation() *
                                    rotationAbout(Axis::forward, currentWheelSpeed * Time::delta()));
    shapePath();
    // With the default values, an input of 1 turns the wheels at -200 degrees a second and runs
    // the track at -1 * (0.05 * -200) = 10.
    if (tankTrack)
        tankTrack->externalTrackSpeed = trackDirection * (trackSpeedMultiplier * currentWheelSpeed);
}

void TankTrackController::shapePath() {
    for (int i = 0; i < std::ssize(pathPoints); ++i) {
        Transform& point = *pathPoints[i];
        const int w = i < std::ssize(pointWheelIndex) ? pointWheelIndex[i] : -1;
        const Transform* wheel =
            w >= 0 && w < std::ssize(visualWheels) && visualWheels[w] ? &*visualWheels[w] : nullptr;
        // A point within its wheel's radius is pushed straight out to the circle: at 0.4 from the
        // centre with a radius of 0.6, it goes to 0.6.
        if (wheel && distance(planar(point.position()), planar(wheel->position())) < wheelInfluenceRadius) {
            const Vec3 outwards = point.position() - wheel->position();
            const Vec3 direction = length(outwards) > tinyLength ? normalize(outwards) : Vec3(0);
            point.setPosition(wheel->position() + direction * wheelInfluenceRadius);
        } else {
            point.setLocalPosition(point.localPosition() + (baseLocalOffsets[i] - point.localPosition()) * springBack);
        }
    }
}

} // namespace game
