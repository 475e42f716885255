/*
 * Turns impacts on a soft part into moved nodes, lost health and broken glass, and puts the part
 * back. Movement is measured in two ways: from the rest positions in `initVertices`, which decides
 * about glass, and from `lastHitVertices`, which decides about health. `forgetMoves` has to size
 * the latter before the first health update.
 */
#include "engine/physics/rigidbody.hpp"
#include "game/damage/deformation_test.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/softbody/net/simulate_cloth.hpp"
#include "game/softbody/skinning/fast_node.hpp"

namespace game {
namespace {

using namespace engine;

// Impact forces are in newtons for each kilogram of the car, distances in metres from a node's rest.
constexpr float crackingForce = 202;
constexpr float shatteringForce = 4052;
constexpr float paneBreakForce = 4000;
constexpr float crackingDistance = 0.2f;
constexpr float shatteringDistance = 1;
constexpr float paneBreakDistance = 0.08f;
constexpr float maxBuckling = 0.8f;

} // namespace

float SimulateCloth::displacement(int node) const {
    return distance(controlPoints.at(node)->localPosition(), initVertices.at(node));
}

// Moves a node against `offset` and passes a weakened push along its beams. With `maxDepth` 3 and
// `maxReduce` 0.5, neighbours get half and their neighbours a quarter, and a node reached by
// several paths moves once for each. A locked node stays put but still passes the push on.
void SimulateCloth::waveForce(Vec3 offset, int node, int depth, int maxDepth) {
    if (!isLocked(node)) {
        controlPoints[node]->translate(-offset);
        if (isFender())
            buckleFender(offset, node);
    }
    if (depth + 1 < maxDepth)
        for (const int neighbour : beams[node].b)
            waveForce(offset * maxReduce, neighbour, depth + 1, maxDepth);
}

/// Unless the push comes from the side, the middle of a fender bows outwards.
void SimulateCloth::buckleFender(Vec3 offset, int node) {
    const float outwards = isLFender ? -1 : 1;
    // The inner two of a fender's four columns, in the top row and the bottom row.
    const bool inMiddle = node == 1 || node == 2 || node == 5 || node == 6;
    if (inMiddle && dot(offset * outwards, transform().right()) < 0.5f && displacement(node) < maxBuckling) {
        Transform& point = *controlPoints[node];
        point.setLocalPosition(point.localPosition() + Axis::right * (outwards * length(offset) * fenderReduce));
    }
}

void SimulateCloth::blockPartPointsForForce() {
    if (!colManager)
        return;
    if (isFrontBumper)
        colManager->showDamage(DamagedPart::FrontBumper, DamageLevel::Lost);
    if (isBackBumper)
        colManager->showDamage(DamagedPart::BackBumper, DamageLevel::Lost);
    // This part's nodes start at `pointStartInColManager` in the manager's list.
    for (int i = 0; i < nodeCount(); ++i)
        colManager->allControlPointsBlockForceList.at(pointStartInColManager + i) = true;
}

void SimulateCloth::UpdateHealthFromDeformation() {
    if (isDestroyed)
        return;
    float total = 0;
    int count = 0;
    for (int i = 0; i < nodeCount(); ++i) {
        const Vec3 place = controlPoints[i]->localPosition();
        // The exchange stores the new place even for a small move, so slow drift does not add up
        // over several calls. With a threshold of 0.05, moves of 0.01, 0.1 and 0.3 average 0.2
        // over the two that count.
        if (const float moved = distance(place, std::exchange(lastHitVertices[i], place));
            moved > deformationThreshold) {
            total += moved;
            ++count;
        }
    }
    if (count == 0)
        return;
    currentHealth = std::max(currentHealth - total / static_cast<float>(count) * healthDamageMultiplier, 0.f);
    // The clamp above yields exactly 0, so comparing for equality works.
    isDestroyed = currentHealth == 0;
}

// Takes the present shape as the new starting point, so moves made before this call cost no
// health.
void SimulateCloth::forgetMoves() {
    lastHitVertices.resize(controlPoints.size());
    for (std::size_t i = 0; i < controlPoints.size(); ++i)
        lastHitVertices[i] = controlPoints[i]->localPosition();
}

void SimulateCloth::checkNodeDistance(float force) {
    // For a car of 1000 kg the limit is 202000 N.
    if (isGlass || initVertices.empty() || force < rigid->mass() * crackingForce)
        return;
    deformationTest& damage = *deformationTest::instance;
    for (int i = 0; i < nodeCount(); ++i) {
        const float moved = displacement(i);
        if (moved > crackingDistance && moved < shatteringDistance) {
            damage.glassDestruct();
            if (isHood || isFrontBumper)
                damage.destructFrontGlass();
            else
                damage.destructGlass();
        } else if (moved > shatteringDistance && force > rigid->mass() * shatteringForce) {
            damage.CrashAllGlass();
        }
        OnMeshDeform.raise(moved, force);
    }
}

void SimulateCloth::checkGlassNodeDistance() {
    for (int i = 0; isGlass && i < nodeCount(); ++i)
        if (const float moved = displacement(i); moved > paneBreakDistance) {
            deformationTest::instance->CrashAllGlass();
            // No impact is measured here, so the event carries a nominal force of 4000 N per
            // kilogram.
            OnMeshDeform.raise(moved, rigid->mass() * paneBreakForce);
        }
}

void SimulateCloth::repair() {
    isDestroyed = false;
    currentHealth = maxHealth;
    if (isDoor())
        blockPartPointsForForce();
    if (!isBody && !isHood)
        isPositionLocked.assign(isPositionLocked.size(), false);
    for (int i = 0; i < nodeCount(); ++i)
        controlPoints[i]->setLocalPosition(initVertices.at(i));
    nodeController->repair();
}

} // namespace game
