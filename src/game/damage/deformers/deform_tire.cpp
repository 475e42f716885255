/*
 * Builds a cylinder of nodes round the wheel and, each frame, resets it and pushes tread nodes
 * away from whatever the tyre touches. The trigger callbacks keep the list of touching colliders,
 * and onUpdate tests each tread node against it with a movable probe sphere. A node's index is its
 * ring times countLine plus its place in the ring, and allLines, controlPoints, beams, initDist
 * and deformableLines all rely on that numbering. In the update the beams only tell waveForce
 * which neighbours share a push; their rest lengths serve the separate distance corrections.
 */
#include "game/damage/deformers/deform_tire.hpp"

#include "engine/physics/collider.hpp"
#include "engine/render/effects/debug_draw.hpp"
#include "game/layers.hpp"

#include <numbers>

namespace game {

using namespace engine;

namespace {

constexpr float probeRadius = 0.1f; // Metres.
// The player's car and what belongs to it: a tyre is not squashed by its own car.
constexpr int ownLayers[] = {layers::car, layers::paintMask, 25};
constexpr float shortestBeam = 1e-5f; // Metres.

/// The rings beside each ring.
std::vector<int> adjacentRings(int ring) {
    switch (ring) {
    case 0:
        return {1};
    case DeformTire::rings - 1:
        return {DeformTire::rings - 2};
    default:
        return {ring - 1, ring + 1};
    }
}

} // namespace

// ---- Building.

void DeformTire::calculateAllPoints() {
    // The exchange empties allLines before the rings are rebuilt, so names and indices start from
    // 0 again.
    for (const Ref<Transform>& node : std::exchange(allLines, {}))
        if (node)
            node->object().destroyNow();
    deformableLines.clear();
    calculatePointsLine(-sideWidth, true);
    calculatePointsLine(-wheelWidth, false);
    calculatePointsLine(0, false);
    calculatePointsLine(wheelWidth, false);
    calculatePointsLine(sideWidth, true);
    controlPoints = allLines;
}

void DeformTire::calculatePointsLine(float offset, bool side) {
    points.clear();
    const float r = side ? sideRadius : radius;
    for (int i = 0; i < countLine; ++i) {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(countLine);
        const Vec3 outward(0, std::cos(angle), std::sin(angle));
        Transform& node = object().addChild("pTire" + std::to_string(allLines.size())).transform();
        // The ring is laid out along world axes with the axle on x, however the tyre is turned.
        // The offset is scaled by the tread radius even for sidewalls: radius 0.3 and offset 0.5
        // put the ring 0.15 m to the side.
        node.setPosition(transform().position() + Vec3(radius * offset, 0, 0) + outward * r);
        node.setRotation(lookRotation(outward, Axis::right));
        points.push_back(node);
        allLines.push_back(node);
        deformableLines.push_back(!side);
    }
}

void DeformTire::buildVars() {
    beams.clear();
    initDist.clear();
}

void DeformTire::createBeams() {
    for (int ring = 0; ring < rings; ++ring)
        addBeamLine(ring);
}

void DeformTire::addBeamLine(int lineN) {
    const int n = countLine, base = lineN * n;
    for (int i = 0; i < n; ++i) {
        // Its two neighbours round the ring, then the three nearest of each ring beside it.
        const int next = i == n - 1 ? 0 : i + 1, previous = i == 0 ? n - 1 : i - 1;
        // Rows must be added in node order from an empty list, so that beams[k] belongs to node k.
        // With 8 nodes a ring, node 8 (ring 1, place 0) gets 9 and 15 from its own ring, then 0,
        // 1, 7 and 16, 17, 23 from the rings beside it.
        std::vector<int>& row = beams.emplace_back().b;
        if (i == n - 1)
            row = {base, base + i - 1};
        else
            row = {base + next, base + previous};
        for (const int ring : adjacentRings(lineN)) {
            const int other = ring * n;
            row.insert(row.end(), {other + i, other + next, other + previous});
        }
    }
}

void DeformTire::calculateInitDistances() {
    initDist.clear();
    for (int index = 0; index < std::ssize(beams); ++index)
        nodesDistCalculate(index);
}

void DeformTire::nodesDistCalculate(int index) {
    dst& lengths = initDist.emplace_back();
    // Lengths run parallel to the row of beams, so the nodes must stand at rest when this is
    // measured and the beams must not be reordered afterwards.
    for (const int other : beams.at(index).b)
        lengths.d.push_back(distIds(index, other));
}

float DeformTire::distIds(int id1, int id2) const {
    return distance(controlPoints.at(id1)->localPosition(), controlPoints.at(id2)->localPosition());
}

// ---- Running.

void DeformTire::onCreate() {
    controlPoints = allLines;
    controlPointsOriginal.clear();
    // This copy is the shape to which onUpdate returns, so the nodes must be built and undeformed
    // by now.
    for (const Ref<Transform>& node : controlPoints)
        controlPointsOriginal.push_back(node->localPosition());
}

void DeformTire::onStart() {
    if (!singleSphereTransform)
        return;
    singleSphere = singleSphereTransform->object().add<SphereCollider>(probeRadius);
    singleSphere->setTrigger(true);
}

void DeformTire::onTriggerEnter(Collider& other) {
    const int layer = other.object().layer();
    // The trigger test also keeps out the tyre's own probe, which onStart makes a trigger.
    if (other.isTrigger() || other.object().tag == "Player" || std::ranges::count(ownLayers, layer) > 0 ||
        std::ranges::count(meshes, &other, &Ref<Collider>::get) > 0)
        return;
    meshes.push_back(other);
}

void DeformTire::onTriggerExit(Collider& other) {
    std::erase(meshes, &other);
}

void DeformTire::onUpdate() {
    std::erase(meshes, nullptr);
    // All back to rest first, so that no node's reset wipes out what a neighbour before it has pushed.
    for (int k = 0; k < std::ssize(controlPoints) && k < std::ssize(controlPointsOriginal); ++k)
        if (controlPoints[k]->localPosition() != controlPointsOriginal[k])
            controlPoints[k]->setLocalPosition(controlPointsOriginal[k]);
    if (meshes.empty() || !singleSphereTransform)
        return;
    for (int k = 0; k < std::ssize(controlPoints); ++k) {
        if (!isTread(k))
            continue;
        // Read after earlier nodes have spread their pushes, so a neighbour already moved clear
        // needs less of its own. Every collider is tested from this one position, and their pushes
        // add up.
        const Vec3 node = controlPoints[k]->position();
        singleSphereTransform->setPosition(node);
        for (const Ref<Collider>& collider : meshes) {
            // What the probe cannot reach needs no closer look; most of the tread is far from most of what touches.
            if (!collider->bounds().grown(probeRadius).contains(node) ||
                !CheckSphereExtra(collider.get(), singleSphere.get(), timedN, timedP))
                continue;
            // The offset is negative along the normal and waveForce negates it again, so the node
            // moves outward. With rangeNode 0.1 and d 0.04 it moves 0.06 m, and its tread
            // neighbours 0.054 m at maxReduce 0.9.
            if (const float d = distance(node, timedP); d < rangeNode)
                waveForce((d - rangeNode) * timedN, k, 0, maxDepth);
        }
    }
}

bool DeformTire::CheckSphereExtra(const Collider* target, const SphereCollider* sphere, Vec3& surfaceNormal,
                                  Vec3& closestPoint) {
    surfaceNormal = closestPoint = Vec3();
    if (!target || !sphere)
        return false;
    const Transform& probe = sphere->transform();
    const float r = sphere->radius() * maxComponent(abs(probe.scale()));
    const Vec3 centre = probe.pointToWorld(sphere->center());
    const std::optional<Penetration> found = target->penetration(centre, r);
    if (!found)
        return false;
    // The target would leave the sphere the other way.
    const Vec3 d = -found->normal;
    // The radius less the overlap is the distance from the centre to the surface: radius 0.1 and
    // depth 0.06 put the point 0.04 m away.
    closestPoint = centre + d * (r - found->depth);
    surfaceNormal = -d;
    return true;
}

void DeformTire::waveForce(Vec3 offset, int cp, int depth, int maxDepthHere) {
    if (!isTread(cp))
        return;
    controlPoints.at(cp)->translate(-offset);
    // With a limit of 2, the node moves at depth 0 and its neighbours at depth 1, where the spread
    // ends. A higher limit would come back to the first node, since beams run both ways, and the
    // calls multiply with each level. Sidewall nodes neither move nor pass a push on.
    if (depth + 1 >= maxDepthHere || cp >= std::ssize(beams))
        return;
    for (const int neighbour : beams[cp].b)
        waveForce(offset * maxReduce, neighbour, depth + 1, maxDepthHere);
}

// Each node's forward axis was turned outward when it was built, so a positive value draws the
// tread in. onUpdate undoes the change unless it was made before onCreate copied the rest shape.
void DeformTire::AddRadius() {
    for (int k = 0; k < std::ssize(controlPoints); ++k)
        if (isTread(k))
            controlPoints[k]->translate(-addRadiusVal * controlPoints[k]->forward());
}

void DeformTire::SatisfyClothConstraints(int index) {
    const bm& row = beams.at(index);
    for (int k = 0; k < std::ssize(row.b); ++k)
        SatisfyDistanceConstraint(index, row.b[k], initDist.at(index).d.at(k));
}

void DeformTire::SatisfyDistanceConstraint(int indexA, int indexB, float rest) {
    Transform& a = *controlPoints.at(indexA);
    Transform& b = *controlPoints.at(indexB);
    const Vec3 apart = a.position() - b.position();
    const float length = glm::length(apart);
    if (length <= shortestBeam || std::abs(rest - length) <= TOLERANCE)
        return;
    // Each end takes only the share f1 of the error, so one call barely moves a beam: at rest 0.2,
    // length 0.4 and f1 0.005, each end moves 0.001 m.
    const Vec3 move = apart / length * (rest - length) * f1;
    a.translate(move);
    b.translate(-move);
}

void DeformTire::onLateUpdate() {
    if (!drawGizmos || !DebugDraw::isEnabled())
        return;
    for (int k = 0; k < std::ssize(controlPoints); ++k) {
        if (drawNodes)
            DebugDraw::sphere(controlPoints[k]->position(), gizmosRad, gizmosCol);
        if (k < std::ssize(beams))
            for (const int other : beams[k].b)
                DebugDraw::line(controlPoints[k]->position(), controlPoints.at(other)->position());
    }
}

} // namespace game
