/*
 * Pushes a car's control points out of the octrees it has run into, and passes the resulting
 * forces to a rigid body. Each tree is handled in turn, either by a job that fills shared buffers
 * or by a checker component, as useGPUComputing decides. Both paths end in applyLightResult, which
 * moves the node at once, so the next tree starts from the places that the last one left.
 */
#include "engine/physics/rigidbody.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/softbody/collision/soft_collision_checker.hpp"
#include "game/softbody/light/collision_check_one.hpp"
#include "game/softbody/light/light_collision.hpp"

namespace game {

using namespace engine;

namespace {

constexpr float lightRadius = 0.2f; // Metres: every node's, on this path.
// As a length this is 1e-5 m, a hundredth of a millimetre.
constexpr float unmoved = 1e-10f;   // Squared metres: a result this near the origin means the node stays.

} // namespace

void CollisionManager::lightCollision(const Tick& tick) {
    // Both loops below dereference every entry, so the empty ones go first.
    std::erase(collisionChecker->penetrateOctrees, nullptr);
    if (useGPUComputing) {
        for (const Ref<octreeHolderNative>& tree : collisionChecker->penetrateOctrees)
            checkOnDevice(*tree, tick);
        return;
    }
    for (const Ref<octreeHolderNative>& tree : collisionChecker->penetrateOctrees) {
        // Taken again for each tree, or the next one would put back what this one pushed.
        lightPositions.resize(allControlPoints.size());
        for (std::size_t i = 0; i < allControlPoints.size(); ++i)
            lightPositions[i] = allControlPoints[i]->position();
        jobsDoing(*tree, tick);
        lateJobsDoing();
    }
}

// Fills lightResults, forceDirs and forceP, one entry per control point under the same index.
// lateJobsDoing reads them straight afterwards, so the results have to be there when this returns.
void CollisionManager::jobsDoing(const octreeHolderNative& tree, const Tick& tick) {
    const std::size_t count = allControlPoints.size();
    lightResults.resize(count);
    forceDirs.resize(count);
    forceP.resize(count);
    const testOcTreeCollision job{.radius = lightRadius,
                                  .controlPoints = lightPositions,
                                  .tree = OctreeArrays::of(tree),
                                  .rigidUp = tick.up,
                                  .rigidRight = tick.right,
                                  .rigidVelNorm = tick.heading,
                                  .rigidVelMagnitude = tick.speed,
                                  .resultControlPoints = lightResults,
                                  .forceDirs = forceDirs,
                                  .forceP = forceP};
    job.Schedule();
}

void CollisionManager::lateJobsDoing() {
    // Bounded by both sizes, as the index is used in the results and in the control points.
    for (std::size_t i = 0; i < lightResults.size() && i < allControlPoints.size(); ++i)
        applyLightResult(static_cast<int>(i), lightResults[i], forceDirs[i], forceP[i]);
}

void CollisionManager::checkOnDevice(const octreeHolderNative& tree, const Tick& tick) {
    if (!checkerOne)
        checkerOne = object().add<collisionCheckOne>();
    collisionCheckOne& checker = *checkerOne;
    const std::size_t count = allControlPoints.size();
    // Two trees may well have as many vertices as each other, so the checker remembers which one it holds.
    if (checker.sPos.size() != count || checkerTree != tree.instanceId()) {
        checker.sPos.assign(count, Vec3());
        forceDirs.assign(count, Vec3());
        forceP.assign(count, Vec3());
        checker.nodes = tree.nodes;
        checker.worldVertices = tree.worldVertices;
        checker.triangles = tree.triangles;
        checker.trianglesIds = tree.trianglesIds;
        checker.forceDirs = forceDirs;
        checker.forceP = forceP;
        checker.init();
        checkerTree = tree.instanceId();
    }
    // sPos carries positions in and results out, so it has to be filled again before each Tick.
    for (std::size_t i = 0; i < count; ++i)
        checker.sPos[i] = allControlPoints[i]->position();
    checker.rigidUp = tick.up;
    checker.rigidRight = tick.right;
    checker.rigidVelNorm = tick.heading;
    checker.rigidVelMagnitude = tick.speed;
    // Without a result from Tick, the nodes stay where they are and no force is applied.
    if (!checker.Tick())
        return;
    for (std::size_t i = 0; i < count; ++i)
        if (lengthSquared(checker.sPos[i]) >= unmoved)
            applyLightResult(static_cast<int>(i), checker.sPos[i], checker.forceDirs[i], checker.forceP[i]);
}

void CollisionManager::applyLightResult(int index, Vec3 place, Vec3 force, Vec3 at) {
    allControlPoints[index]->setPosition(place);
    // The body may be unset, in which case the node still moves. Only a force of exactly zero is
    // skipped.
    if (collisionChecker->rigid && force != Vec3())
        collisionChecker->rigid->addForceAtPosition(force, at);
}

} // namespace game
