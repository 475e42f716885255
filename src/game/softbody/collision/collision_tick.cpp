#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/softbody/collision/collision_manager.hpp"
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
    if (!collisionChecker->penetrating)
        return;
    const Transform& car = rigid->transform();
    const Tick tick{car.up(), car.right(), normalized(rigid->velocity()), rigid->speed(),
                    useAABBTest && TimeManager::GetTimeScale() == 1};
    if (useDeravuCollision) {
        lightCollision(tick);
        return;
    }
    checkInertion();

    if (tick.speed < (-tick.up.y > onRoofCosine ? slowestTickOnRoof : slowestTick))
        return;
    std::erase(collisionChecker->penetrateMeshes, nullptr);
    for (int index = 0; index < std::ssize(allControlPoints); ++index)
        meshCollisionConstraints(index, tick);
}

void CollisionManager::meshCollisionConstraints(int index, const Tick& tick) {
    const Transform& point = *allControlPoints[index];
    const float radius = radiuses[index];
    for (const Ref<Collider>& collider : collisionChecker->penetrateMeshes) {
        if (tick.skipsDistantNodes && radius == standardNodeRadius &&
            !collider->bounds().grown(boundsMargin).contains(point.position()))
            continue;
        const std::optional<Probe> probe = CheckSphereExtra(*collider, point.position(), radius);
        const float overlap = probe ? radius * radiusesMultiplier - probe->distance : 0;
        if (overlap <= 0 || !isAvaibleCollision(*collider, probe->normal, tick))
            continue;

        deform(index, -probe->normal * overlap);
        latestNormalCollision = probe->normal;
        latestPointCollision = probe->point;
        if (!allControlPointsBlockForceList[index])
            pushCarBack(index, probe->normal, overlap, tick);
    }
    if (engineCollider && isHoodNode(index))
        keepHoodOffEngine(index);
}

/// The ground that the car rides over does not dent it; whatever moves, and whatever it drives into, does.
bool CollisionManager::isAvaibleCollision(const Collider& collider, Vec3 normal, const Tick& tick) const {
    return collisionChecker->isMoving(collider) || softCollisionChecker::opposes(normal, tick.heading) ||
           !softCollisionChecker::carriesCar(normal, tick.up);
}

bool CollisionManager::isHoodNode(int index) const {
    return isIn(index, places_.hoodCPStardId, hoodNodes);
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

void CollisionManager::pushCarBack(int index, Vec3 normal, float overlap, const Tick& tick) {
    float forcePerSpeed = tick.speed > minVel ? coefVel * overlap : coefVel2;
    if (useWaveForceForHood && std::ranges::count(places_.wheelsCPStartID, index) > 0)
        forcePerSpeed = coefVel2 / (std::abs(dot(normal, tick.right)) > sideCosine ? wheelSideEase : 1);
    rigid->addForceAtPosition(normal * (forcePerSpeed * tick.speed / collisionForce / multiplierForceDynamic),
                              allControlPoints[index]->position());
}

void CollisionManager::keepHoodOffEngine(int index) {
    const auto probe =
        CheckSphereExtra(*engineCollider, allControlPoints[index]->position(), radiusCheckEngineCollider);
    if (probe && probe->distance < radiusCheckEngineCollider)
        pushNode(index, probe->normal * (probe->distance - radiusCheckEngineCollider));
}

} // namespace game
