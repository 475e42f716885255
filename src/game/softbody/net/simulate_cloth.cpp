/*
 * Runs one deformable part during play. Creation fixes its mounts and picks its stiffness, the
 * start notes the rest shape and copies the beams into the solver, and from then on a repeating
 * tick relaxes the nodes and updates health. The node transforms hold the real state: a relaxing
 * tick reads them, solves on a copy and writes back what changed. Slow motion alters only the
 * stiffness and the tick period.
 */
#include "game/softbody/net/simulate_cloth.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/softbody/collision/soft_collision_checker.hpp"
#include "game/softbody/skinning/fast_node.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {
namespace {

using namespace engine;

// That is 125 ticks a second normally and 500 in slow motion.
constexpr float tickPeriod = 0.008f;           // s
constexpr float slowMotionTickPeriod = 0.002f; // s
constexpr float shellStiffness = 0.01f;        // Of the body and glass.
constexpr float panelStiffness = 0.2f;

constexpr int hoodHinges[] = {0, 12};
constexpr int fenderMounts[] = {4, 5, 6};
constexpr int bodyRearWall[] = {0, 7, 14, 21, 28, 35, 42, 63, 64};

} // namespace

void SimulateCloth::onCreate() {
    lockMounts();
    if (!gameplayManager::instance) {
        setEnabled(false);
        return;
    }
    // Noted before a preset can replace `f1`, because `onSlowMotion` goes back to the authored
    // value.
    savedF1 = f1;
    if (!separateUpdate) {
        if (!useInspectorSettings)
            f1 = isBody || isGlass ? shellStiffness : panelStiffness;
        newF1 = f1;
    }
    if (!triangles.empty())
        createMeshFromTriangles();
}

void SimulateCloth::lockMounts() {
    std::span<const int> mounts;
    if (isBody)
        mounts = bodyRearWall;
    else if (isHood)
        mounts = hoodHinges;
    else if (isFender())
        mounts = fenderMounts;
    // Either empty, meaning no locks, or one flag for each node. A net too small for its mounts
    // throws below: a hood locks nodes 0 and 12, so it needs at least 13.
    isPositionLocked.assign(mounts.empty() ? 0 : controlPoints.size(), false);
    for (const int node : mounts)
        isPositionLocked.at(node) = true;
}

void SimulateCloth::createMeshFromTriangles() {
    colSoft->setMesh(meshOfTriangles());
}

void SimulateCloth::onEnable() {
    CollisionManager::OnColision.add(this, &SimulateCloth::checkNodeDistance);
}

void SimulateCloth::onDisable() {
    CollisionManager::OnColision.remove(this, &SimulateCloth::checkNodeDistance);
}

void SimulateCloth::onStart() {
    constexpr float singleSphereRadius = 1; // m
    if (singleSphereTransform) {
        singleSphereTransform->object().setActive(false);
        singleSphere = singleSphereTransform->object().add<SphereCollider>(singleSphereRadius);
        singleSphere->setTrigger(true);
    }
    colManager = CollisionManager::instance;
    if (!separateUpdate) {
        // With zero sweeps `fUpdate` skips `relax` but still runs the health check.
        if (boxSoft || boxSoftSmall)
            iterations = 0;
        rigid = gameplayManager::instance->car->rigid;
    }
    if (!useInspectorSettings)
        rangeNode = CollisionManager::standardNodeRadius;
    nodeController = object().get<fastNode>();
    for (const Ref<Transform>& node : controlPoints)
        initVertices.push_back(node->localPosition());
    lastHitVertices = initVertices;

    if (colManager) {
        colManager->GetCollisions(*this);
        if (isDoor())
            blockPartPointsForForce();
        if (!separateUpdate)
            colManager->SetFastNode(*nodeController);
    }
    initNative();
    reInvoke(tickPeriod);
}

void SimulateCloth::onLateUpdate() {
    checkGlassNodeDistance();
    if (drawGizmos)
        drawNet();
}

void SimulateCloth::initNative() {
    // Beams are listed by slot while the solver works on `computePositions`, which goes by node,
    // so both ends are translated. Each beam needs a rest length at the same index, or `at`
    // throws.
    for (std::size_t slot = 0; slot < beams.size(); ++slot)
        for (std::size_t k = 0; k < beams[slot].b.size(); ++k)
            jobCollision.addBeam(vertIndicesSorted.at(slot), vertIndicesSorted.at(beams[slot].b[k]),
                                 initDist.at(slot).d.at(k));
    computePositions.resize(controlPoints.size());
}

void SimulateCloth::handOverSettings() {
    jobCollision.configure({TOLERANCE, f1, useRelativeDeformation});
}

void SimulateCloth::fUpdate() {
    // Out of contact the whole tick is skipped, the health check included.
    if (!separateUpdate && !collisionChecker->penetrating)
        return;
    if (iterations != 0)
        relax();
    UpdateHealthFromDeformation();
}

void SimulateCloth::relax() {
    if (!std::exchange(testOne, true))
        handOverSettings();
    // Locked nodes go in as well, and the solver is not told which they are; whatever it does to
    // them is dropped at the write-back.
    for (int i = 0; i < nodeCount(); ++i)
        computePositions[i] = controlPoints[i]->position();
    if (!jobCollision.Execute(computePositions, iterations))
        return;
    // Far from the origin every trip through world space rounds a little, so nodes that did not move are left alone.
    for (int i = 0; i < nodeCount(); ++i)
        if (!isLocked(i) && computePositions[i] != controlPoints[i]->position())
            controlPoints[i]->setPosition(computePositions[i]);
}

void SimulateCloth::reInvoke(float period) {
    // Without this the old period would go on ticking beside the new one.
    cancelCall(&SimulateCloth::fUpdate);
    callEvery(period, &SimulateCloth::fUpdate);
}

void SimulateCloth::onSlowMotion() {
    f1 = savedF1;
    handOverSettings();
    reInvoke(slowMotionTickPeriod);
}

void SimulateCloth::offSlowMotion() {
    f1 = newF1;
    handOverSettings();
    reInvoke(tickPeriod);
}

} // namespace game
