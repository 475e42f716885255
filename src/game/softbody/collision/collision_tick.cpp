#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/damage/object_deformation.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/softbody/collision/dynamic_collider.hpp"
#include "game/softbody/collision/soft_collision_checker.hpp"
#include "game/softbody/net/simulate_cloth.hpp"
#include "game/state/time_manager.hpp"

namespace game {
namespace {

using namespace engine;

constexpr int hoodNodes = 16, fenderNodes = 8, bumperNodes = 14;
constexpr int maxDepth = 2, maxDepthFender = 3; // Beams that a wave crosses, and one.

constexpr float slowestTick = 2;       // m/s below which the solid body alone holds the car.
constexpr float slowestTickOnRoof = 5; // m/s
constexpr float onRoofCosine = 0.8f;
constexpr float boundsMargin = 0.105f;             // m
constexpr float radiusCheckEngineCollider = 0.04f; // m

constexpr float coefVel = 50000;  // N for each metre of overlap and m/s of speed.
constexpr float coefVel2 = 50000; // N for each m/s, where the overlap does not count.
constexpr float minVel = 3;       // m/s above which it does.
constexpr float sideCosine = 0.7f;
constexpr float wheelSideEase = 0.75f; // Divides the force on a wheel that is hit from the side.

// How hard the car's structure resists being crushed, as a deceleration of the whole car. It grows as a node is pushed
// in towards the car's middle, the more steeply the nearer it comes, as a car is stiffer the nearer its cabin: a node
// that has come half way resists four times as hard as at first. It is shared by whatever nodes touch, so that a pole
// stops the car as a wall does, crushing it narrower.
constexpr float crushStrength = 214;  // m/s²
constexpr float deepestCrush = 0.95f; // Of the way to the car's middle, beyond which it grows no stiffer.
constexpr float partsStep = 0.002f;   // s: the step at which the push-back needs no softening.

bool isIn(int index, int first, int count) {
    return first >= 0 && index >= first && index < first + count;
}

/// A node's sphere against a surface.
struct Probe {
    Vec3 point;
    Vec3 normal;    ///< Out of the surface.
    float distance; ///< Of the node's centre from the surface, on either side of it.
};

std::optional<Probe> CheckSphereExtra(const Collider& target, Vec3 center, float radius) {
    const std::optional<Penetration> found = target.penetration(center, radius);
    if (!found)
        return std::nullopt;
    return Probe{found->point, found->normal, std::abs(radius - found->depth)};
}

} // namespace

void CollisionManager::fUpdate() {
    if (_repair)
        return;
    rearmEffects();
    collisionChecker->forgetContacts();
    pushNodesOut();
    collisionChecker->scrape();
}

void CollisionManager::pushNodesOut() {
    if (!collisionChecker->penetrating) {
        met_.clear();
        return;
    }
    const Transform& car = rigid->transform();
    // What drives into a car that stands still dents it as the car would driving into it.
    const float additionMagnitudeOne = collisionChecker->fastestColliderSpeed();
    const Tick tick{car.up(), car.right(), normalized(rigid->velocity()), rigid->speed() + additionMagnitudeOne,
                    useAABBTest && TimeManager::GetTimeScale() == 1};
    if (useDeravuCollision) {
        lightCollision(tick);
        return;
    }
    checkInertion();

    if (tick.speed < (-tick.up.y > onRoofCosine ? slowestTickOnRoof : slowestTick))
        return;
    std::erase(collisionChecker->penetrateMeshes, nullptr);
    pushes_.clear();
    std::swap(met_, metBefore_);
    met_.clear();
    for (int index = 0; index < std::ssize(allControlPoints); ++index)
        meshCollisionConstraints(index, tick);
    shareCrushForce();
}

void CollisionManager::meshCollisionConstraints(int index, const Tick& tick) {
    const Transform& point = *allControlPoints[index];
    const float radius = radiuses[index];
    for (const Ref<Collider>& collider : collisionChecker->penetrateMeshes) {
        if (tick.skipsDistantNodes && radius == standardNodeRadius &&
            !collider->bounds().grown(boundsMargin).contains(point.position()))
            continue;
        const std::optional<Probe> probe = CheckSphereExtra(*collider, point.position(), radius);
        const float reach = radius * radiusesMultiplier;
        const float overlap = probe ? reach - probe->distance : 0;
        if (overlap <= 0 || !isAvaibleCollision(*collider, index, probe->normal, tick))
            continue;

        tellPropOfHit(*collider, probe->point, probe->normal);

        // What the car drives into sends the node back along its way, to where it met the surface, rather than out
        // along the surface's normal: a pole that the node meets off its middle would otherwise slide it aside.
        const bool drivenInto =
            !collisionChecker->isMoving(*collider) && softCollisionChecker::opposes(probe->normal, tick.heading);
        const Vec3 out = drivenInto ? -tick.heading : probe->normal;
        const float depth = drivenInto ? std::min(overlap / -dot(probe->normal, tick.heading), reach) : overlap;
        deform(index, -out * depth);
        latestNormalCollision = probe->normal;
        latestPointCollision = probe->point;
        collisionChecker->noteContact(probe->point, probe->normal);
        if (!allControlPointsBlockForceList[index])
            pushCarBack(index, *collider, out, depth, tick);
    }
    if (engineCollider && isHoodNode(index))
        keepHoodOffEngine(index);
}

/// The ground that the car rides over does not dent it; whatever moves, and whatever it drives into, does. A wheel
/// takes no knock from anything that carries the car, even as it drives into it: its tyre climbs that, as it does a log
/// across the way.
bool CollisionManager::isAvaibleCollision(const Collider& collider, int index, Vec3 normal, const Tick& tick) const {
    if (collisionChecker->isMoving(collider))
        return true;
    const bool carries = softCollisionChecker::carriesCar(normal, tick.up);
    if (carries && std::ranges::count(places_.wheelsCPStartID, index) > 0)
        return false;
    return softCollisionChecker::opposes(normal, tick.heading) || !carries;
}

bool CollisionManager::isHoodNode(int index) const {
    return isIn(index, places_.hoodCPStardId, hoodNodes);
}

/// A prop that dents hears of the hit when the car's nodes first meet it, at the speed that the car meets it with. The
/// nodes then push the car back over the next ticks, so that by the time its solid body touches the prop, that contact
/// tells of a fraction of the hit, more or less by how the frames fell.
void CollisionManager::tellPropOfHit(const Collider& obstacle, Vec3 point, Vec3 out) {
    const InstanceId id = obstacle.instanceId();
    if (std::ranges::find(met_, id) != met_.end())
        return;
    met_.push_back(id);
    if (std::ranges::find(metBefore_, id) != metBefore_.end())
        return;
    ObjectDeformation* prop = obstacle.object().get<ObjectDeformation>();
    if (!prop && obstacle.body())
        prop = obstacle.body()->object().get<ObjectDeformation>();
    if (!prop)
        return;
    const Vec3 obstacleVelocity = obstacle.body() ? obstacle.body()->velocity() : Vec3(0);
    prop->takeHit(point, -out, rigid->velocity() - obstacleVelocity, rigid->object());
}

/// `intrusion` points into the obstacle, and is as long as the overlap.
void CollisionManager::deform(int index, Vec3 intrusion) {
    if (!useWaveForceForHood) {
        pushNode(index, intrusion);
        return;
    }
    showDamageAt(index);
    if (isHoodNode(index))
        allCloth[places_.hoodIDlist]->waveForce(intrusion, index - places_.hoodCPStardId, 0, maxDepth);
    else if (isIn(index, places_.LFenderCPStartId, fenderNodes))
        allCloth[places_.LFenderIDlist]->waveForce(intrusion, index - places_.LFenderCPStartId, 0, maxDepthFender);
    else if (isIn(index, places_.RFenderCPStartId, fenderNodes))
        allCloth[places_.RFenderIDlist]->waveForce(intrusion, index - places_.RFenderCPStartId, 0, maxDepthFender);
    else
        pushNode(index, intrusion);
}

void CollisionManager::pushNode(int index, Vec3 intrusion) {
    allControlPoints[index]->translate(-intrusion * deformationMultiplyer);
}

void CollisionManager::showDamageAt(int index) {
    using enum DamagedPart;
    const std::tuple<int, int, DamagedPart> ranges[] = {{places_.LFenderCPStartId, fenderNodes, LeftFender},
                                                        {places_.RFenderCPStartId, fenderNodes, RightFender},
                                                        {places_.engineCPStartID, 1, Engine},
                                                        {places_.radiatorCPStartID, 1, Radiator},
                                                        {places_.frontBumperCPStartId, bumperNodes, FrontBumper},
                                                        {places_.backBumperCPStartId, bumperNodes, BackBumper}};
    for (const auto& [first, count, part] : ranges)
        if (isIn(index, first, count))
            showDamage(part);

    const std::vector<int>& wheels = places_.wheelsCPStartID;
    constexpr DamagedPart ofFour[] = {WheelFL, WheelFR, WheelRL, WheelRR, WheelRL, WheelRR};
    constexpr DamagedPart ofMore[] = {WheelFL, WheelFR, WheelRR, WheelRL, WheelRR, WheelRL};
    if (const std::size_t wheel = std::ranges::find(wheels, index) - wheels.begin();
        wheel < std::min(wheels.size(), std::size(ofFour)))
        showDamage(wheels.size() == 4 ? ofFour[wheel] : ofMore[wheel]);
}

void CollisionManager::pushCarBack(int index, const Collider& obstacle, Vec3 normal, float overlap, const Tick& tick) {
    const Vec3 at = allControlPoints[index]->position();
    const bool wheel = useWaveForceForHood && std::ranges::count(places_.wheelsCPStartID, index) > 0;
    float forcePerSpeed = tick.speed > minVel ? coefVel * overlap : coefVel2;
    if (wheel)
        forcePerSpeed = coefVel2 / (std::abs(dot(normal, tick.right)) > sideCosine ? wheelSideEase : 1);
    // What gives way under the car takes its blow through the car's body; the structure's own law is for what does not.
    const Rigidbody* body = obstacle.body();
    if (tick.speed <= minVel || (body && !body->isKinematic())) {
        rigid->addForceAtPosition(normal * (forcePerSpeed * tick.speed / collisionForce / multiplierForceDynamic), at);
        return;
    }
    // Above a walk each node's own push-back only weighs its share of what the structure bears (below). Pushed back by
    // its overlap and the speed alone, each node for itself, the car would pass through a pole at 60 to 100 km/h: the
    // few nodes that touch a pole cannot stop it as the many that touch a wall do.
    const float crushed = crushAt(index);
    const float room = std::max(crushed, dot(rigid->worldCenterOfMass() - at, normal) + crushed);
    pushes_.push_back({.index = index,
                       .normal = normal,
                       .weight = forcePerSpeed * tick.speed,
                       .obstacle = velocityOf(obstacle, at),
                       .crushed = crushed <= 0 ? 0 : std::min(crushed / room, deepestCrush)});
}

/// A truck that drives into the car pushes it as fast as it goes where it touches it, spin and all.
Vec3 CollisionManager::velocityOf(const Collider& obstacle, Vec3 at) const {
    const Rigidbody* body = obstacle.body();
    if (body && body->isKinematic() && body->velocityAt(at) != Vec3(0))
        return body->velocityAt(at);
    for (std::size_t i = 0; i < collisionChecker->penetrateDynamicCollidersInstanceID.size(); ++i)
        if (collisionChecker->penetrateDynamicCollidersInstanceID[i] == obstacle.instanceId())
            if (const Ref<dynamicCollider>& tracker = collisionChecker->penetrateDynamicColliders.at(i))
                return tracker->velocity;
    return body ? body->velocityAt(at) : Vec3(0);
}

float CollisionManager::crushAt(int index) const {
    for (const Ref<SimulateCloth>& part : allCloth)
        if (isIn(index, part->pointStartInColManager, part->nodeCount()))
            return part->displacement(index - part->pointStartInColManager);
    return 0;
}

/// The structure resists the crash with a force that does not depend on the speed, so that a faster crash crushes
/// deeper. Each tick pushes the car back by what that force gives over the time since the last, shared by the nodes
/// as they weigh, but no node by more than stops it closing on what it touches, so that the car stops against it
/// rather than bounces off it. Each node is stopped along its own normal: a nose wrapped round a pole, touched from the
/// front and both sides at once, is stopped by the front and only held by the sides.
void CollisionManager::shareCrushForce() {
    float weights = 0, deepest = 0;
    for (const Push& push : pushes_) {
        weights += push.weight;
        deepest = std::max(deepest, push.crushed);
    }
    if (weights <= 0)
        return;
    // It softens with `collisionForce` at speed, and where the step is not matched to the tick, as in the scenes of a
    // fixed tick rate. It needs no hardening at a walk, as a push-back that grows with speed does.
    const float softening = std::max(collisionForce, 1.f) * multiplierForceDynamic * partsStep / Time::stepLength();
    const float strength = crushStrength / ((1 - deepest) * (1 - deepest)) * latestInvokeTime / softening;
    const float perWeight = rigid->mass() * strength / weights;

    // A tick that the tick-rate check restarts at once may come in the same step as the last, whose push is not yet
    // felt.
    if (std::exchange(queuedAt_, Time::physics()) != Time::physics())
        queuedVelocity_ = queuedSpin_ = Vec3(0);
    const Vec3 middle = rigid->worldCenterOfMass();
    const Vec3 feltVelocity = rigid->velocity() + queuedVelocity_, feltSpin = rigid->angularVelocity() + queuedSpin_;
    Vec3 velocity = feltVelocity, spin = feltSpin;
    const Transform& car = rigid->transform();
    for (Push& push : pushes_) {
        push.arm = allControlPoints[push.index]->position() - middle;
        push.spin = car.directionToWorld(car.directionToLocal(cross(push.arm, push.normal)) / rigid->inertia());
        push.yielding = 1 / rigid->mass() + dot(cross(push.arm, push.normal), push.spin);
        push.impulse = 0;
    }
    // Each node in turn takes what stops it closing, within its share, as the others have left the car moving; a few
    // rounds settle what they do to each other.
    constexpr int rounds = 6;
    for (int round = 0; round < rounds; ++round)
        for (Push& push : pushes_) {
            const float closing = -dot(velocity + cross(spin, push.arm) - push.obstacle, push.normal);
            const float impulse = std::clamp(push.impulse + closing / push.yielding, 0.f, push.weight * perWeight);
            velocity += push.normal * ((impulse - push.impulse) / rigid->mass());
            spin += push.spin * (impulse - push.impulse);
            push.impulse = impulse;
        }
    queuedVelocity_ += velocity - feltVelocity;
    queuedSpin_ += spin - feltSpin;
    // As an impulse, so that it comes out the same if the tick-rate check changes the step before it is felt.
    for (const Push& push : pushes_)
        if (push.impulse > 0)
            rigid->addForceAtPosition(push.normal * push.impulse, allControlPoints[push.index]->position(),
                                      ForceMode::Impulse);
}

void CollisionManager::keepHoodOffEngine(int index) {
    const auto probe =
        CheckSphereExtra(*engineCollider, allControlPoints[index]->position(), radiusCheckEngineCollider);
    if (probe && probe->distance < radiusCheckEngineCollider)
        pushNode(index, probe->normal * (probe->distance - radiusCheckEngineCollider));
}

} // namespace game
