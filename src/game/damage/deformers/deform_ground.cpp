/*
 * Treats the ground as a position-based net. Each frame, world positions are rebuilt from the
 * dented local vertices, nodes are pushed out of spheres and boxes, beams are relaxed in repeated
 * sweeps, and the result is stored back as the new dent. onStart must first size the per-node and
 * per-box arrays that the later steps index. Beams and corners are numbered by grid slot, which
 * nodeOfSlot turns into an index into positions and controlPoints. GroundPatchZone switches the
 * work on and off through playerInside and hands over the car's box.
 */
#include "game/damage/deformers/deform_ground.hpp"

#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/effects/debug_draw.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/softbody/net/beam_tables.hpp"
#include "game/softbody/skinning/fast_node.hpp"

#include <cmath>

namespace game {

using namespace engine;

namespace {

constexpr float skin = 0.1f;          // Metres that a node keeps from a box.
constexpr float shortestBeam = 1e-5f; // Metres.

} // namespace

// ---- The grid.

void DeformGround::createNet() {
    replaceNodes(gridPlaces(blockSize, width));
}

void DeformGround::prepareNet() {
    NodeNet::prepareNet();
    oldPositions = positions;
    restLengthDiagonal = restLength * std::sqrt(2.f);
}

void DeformGround::calculateBeams() {
    // Rows are appended, so the list must be empty beforehand: onUpdate and drawNet take a row's
    // index as the slot from which its beams start.
    for (const std::vector<int>& row : gridBeams(sqrtVertCount, nodeCount()))
        beams.push_back({row});
}

void DeformGround::createMeshFromTriangles() {
    trianglesMesh = meshOfTriangles();
    if (colSoft)
        colSoft->setMesh(trianglesMesh);
}

// ---- Running.

std::array<int, 4> DeformGround::cornerSlots() const {
    // lockedPositions and isPositionLocked are matched to this order by index. It holds only for a
    // full square grid: with 7 nodes a side and 49 in all, the slots are 6, 0, 48 and 42.
    const int q = sqrtVertCount, n = nodeCount();
    return {q - 1, 0, n - 1, n - q};
}

void DeformGround::onStart() {
    // Entry 0 is reserved even if no car exists yet, because GroundPatchZone::onTriggerEnter fills
    // it only when the list is not empty. A box already listed there is replaced by the car's.
    if (boxes.empty())
        boxes.emplace_back();
    if (bodyMesh::instance)
        if (BoxCollider* carBox = bodyMesh::instance->object().get<BoxCollider>())
            boxes[0] = carBox;

    const int count = nodeCount();
    refVerts.assign(count, Vec3());
    initVertices.clear();
    for (const Ref<Transform>& node : controlPoints)
        initVertices.push_back(node->localPosition());
    vertices = initVertices;
    positions.clear();
    for (const Ref<Transform>& node : controlPoints)
        positions.push_back(node->position());
    // Sized once the boxes are settled, as pushOutOfBoxes skips a box that has no row here. The
    // normals start at zero, which moves no node until it has been seen outside the box.
    boxLatestNormal.assign(boxes.size(), std::vector<Vec3>(count));

    lockedPositions.clear();
    if (sqrtVertCount * sqrtVertCount == count && count > 0)
        for (const int slot : cornerSlots())
            lockedPositions.push_back(positions.at(nodeOfSlot(slot)));
}

void DeformGround::onUpdate() {
    // Set before the early return, so that the skinner also learns that the player has left.
    if (nodeController)
        nodeController->shouldUpd = playerInside;
    if (!playerInside)
        return;
    const int count = nodeCount();
    for (int i = 0; i < count; ++i) {
        if (autoRepair)
            vertices[i] = smoothDamp(vertices[i], initVertices[i], refVerts[i], dampRepair, Time::delta());
        // Rebuilding from local vertices lets the net follow a patch that moves, while locked
        // corners keep their world places from the start.
        positions[i] = transform().pointToWorld(vertices[i]);
    }
    for (int i = 0; i < count; ++i)
        SatisfyEnvironmentConstraints(i);
    // Mending one beam strains those that share its ends, and each correction is at once the input
    // of the next, so the net needs many sweeps to settle.
    for (int sweep = 0; sweep < iterations; ++sweep) {
        for (int slot = 0; slot < std::ssize(beams) && slot < std::ssize(initDist); ++slot) {
            const std::vector<int>& row = beams[slot].b;
            for (int k = 0; k < std::ssize(row) && k < std::ssize(initDist[slot].d); ++k)
                correctBeam(slot, row[k], initDist[slot].d[k]);
        }
        // Done in every sweep, so that the next one draws the neighbours towards the held corners.
        holdCorners();
    }
    for (int i = 0; i < count; ++i) {
        vertices[i] = transform().pointToLocal(positions[i]);
        controlPoints[i]->setLocalPosition(vertices[i]);
    }
}

void DeformGround::correctBeam(int slotA, int slotB, float rest) {
    Vec3& a = positions.at(nodeOfSlot(slotA));
    Vec3& b = positions.at(nodeOfSlot(slotB));
    const Vec3 apart = a - b;
    const float length = glm::length(apart);
    if (length <= shortestBeam || std::abs(rest - length) <= TOLERANCE)
        return;
    // A beam that is too long gives a negative factor and draws its ends together. At rest 0.5,
    // length 0.7 and f1 0.5, each end moves 0.1 m, which closes the gap exactly.
    const Vec3 move = apart / length * (rest - length) * f1;
    a += move;
    b -= move;
}

void DeformGround::holdCorners() {
    if (lockedPositions.size() < 4 || isPositionLocked.size() < 4)
        return;
    const std::array<int, 4> corners = cornerSlots();
    for (int k = 0; k < 4; ++k)
        if (isPositionLocked[k])
            positions.at(nodeOfSlot(corners[k])) = lockedPositions[k];
}

void DeformGround::SatisfyEnvironmentConstraints(int index) {
    pushOutOfSpheres(index);
    pushOutOfBoxes(index);
}

void DeformGround::pushOutOfSpheres(int node) {
    Vec3& p = positions.at(node);
    for (const Ref<SphereCollider>& sphere : spheres) {
        if (!sphere)
            continue;
        const Transform& at = sphere->transform();
        const Vec3 centre = at.pointToWorld(sphere->center());
        const float r = sphere->radius() * at.localScale().x;
        const float apart = distance(p, centre);
        // A node exactly at the centre has no way out to follow and would divide by zero, so it
        // stays.
        if (apart < r && apart > 0)
            p = centre + (p - centre) / apart * r;
    }
}

void DeformGround::pushOutOfBoxes(int node) {
    Vec3& p = positions.at(node);
    for (int b = 0; b < std::ssize(boxes); ++b) {
        const BoxCollider* box = boxes[b].get();
        if (!box || b >= std::ssize(boxLatestNormal))
            continue;
        Vec3& latest = boxLatestNormal[b].at(node);
        const Vec3 q = box->closestPoint(p);
        const float e = distance(q, p);
        // The way out is stored while the node is outside and reused once it is inside, which
        // sends it back towards the side it came from.
        if (!PointInOABB(p, *box)) {
            latest = normalized(p - q);
            if (e >= skin)
                continue;
        }
        // For a node outside, e is below skin here, so the factor is negative and the node moves
        // away: at e 0.04 it goes 0.06 m, ending 0.1 m from the box.
        p -= (e - skin) * latest;
    }
}

bool DeformGround::PointInOABB(Vec3 point, const BoxCollider& box) {
    // In the box's own space its sides line up with the axes. The comparisons are strict, so a
    // point on a face counts as outside.
    const Vec3 local = box.transform().pointToLocal(point) - box.center();
    const Vec3 half = box.size() * 0.5f;
    return std::abs(local.x) < half.x && std::abs(local.y) < half.y && std::abs(local.z) < half.z;
}

void DeformGround::pointsToVertices() {
    const MeshFilter* filter = object().get<MeshFilter>();
    if (!filter || !filter->mesh())
        return;
    const std::vector<Vec3>& meshVertices = filter->mesh()->vertices();
    // Nodes and mesh vertices are paired by index and any surplus is ignored. Only the nodes move
    // here; onStart is what reads them into the rest shape.
    for (int i = 0; i < std::ssize(meshVertices) && i < nodeCount(); ++i)
        controlPoints[i]->setPosition(transform().pointToWorld(meshVertices[i]));
}

void DeformGround::boxNormalsCalculating() {
    if (!calculateLatestNormals)
        return;
    boxLatestNormal.resize(boxes.size());
    for (int b = 0; b < std::ssize(boxes); ++b) {
        if (!boxes[b])
            continue;
        boxLatestNormal[b].resize(nodeCount());
        for (int i = 0; i < nodeCount() && i < std::ssize(positions); ++i)
            if (!PointInOABB(positions[i], *boxes[b]))
                boxLatestNormal[b][i] = normalized(positions[i] - boxes[b]->closestPoint(positions[i]));
    }
}

void DeformGround::satisfyConnectedConstraints(int index) {
    if (index < 0 || index >= std::ssize(constraintsConnect))
        return;
    for (int b = 0; b < std::ssize(constraintsConnect[index].connectedNodes); ++b)
        SatisfyDistanceConstraintConnected(index, b);
}

void DeformGround::SatisfyDistanceConstraintConnected(int indexA, int indexB) {
    if (!mainSoft)
        return;
    const constraintSoft& link = constraintsConnect.at(indexA);
    const int node = nodeOfSlot(link.node);
    const Vec3 a = positions.at(node);
    const Vec3 b = mainSoft->positions.at(link.connectedNodes.at(indexB));
    const float rest = link.connectedNodesDistInit.at(indexB);
    const float length = distance(a, b);
    if (length <= shortestBeam || std::abs(rest - length) <= TOLERANCE)
        return;
    positions[node] = transform().pointToWorld(initVertices.at(node) + (a - b) / length * (rest - length) * f1);
}

void DeformGround::onLateUpdate() {
    if (!drawGizmos || !DebugDraw::isEnabled())
        return;
    drawNet();
}

void DeformGround::drawNet() const {
    for (const Vec3 point : softCollisionPoint)
        DebugDraw::sphere(point, 0.2f, Color::red);
    for (const constraintSoft& link : constraintsConnect)
        for (const int bodySlot : link.connectedNodes)
            if (mainSoft) {
                const Vec3 from = controlPoints.at(nodeOfSlot(link.node))->position();
                const Vec3 to = mainSoft->nodeInSlot(bodySlot).position();
                DebugDraw::sphere(from, 0.05f, Color::blue);
                DebugDraw::line(from, to, Color::blue);
            }
    for (int slot = 0; slot < std::ssize(beams); ++slot)
        for (const int other : beams[slot].b)
            DebugDraw::line(controlPoints.at(nodeOfSlot(slot))->position(),
                            controlPoints.at(nodeOfSlot(other))->position(), gizmosColor);
}

void GroundPatchZone::onTriggerEnter(Collider& other) {
    if (other.object().tag != "Player" || std::ranges::count(inside_, &other, &Ref<Collider>::get) > 0)
        return;
    inside_.push_back(other);
    if (!patch)
        return;
    // The car may have come after the patch started, or have been changed since.
    if (bodyMesh::instance && !patch->boxes.empty())
        if (BoxCollider* carBox = bodyMesh::instance->object().get<BoxCollider>())
            patch->boxes[0] = carBox;
    patch->playerInside = true;
}

void GroundPatchZone::onTriggerExit(Collider& other) {
    std::erase(inside_, &other);
    // Emptied references are dropped too, or they would keep the list from running empty and the
    // patch from stopping.
    std::erase(inside_, nullptr);
    if (patch && inside_.empty())
        patch->playerInside = false;
}

void GroundPatchZone::onDisable() {
    inside_.clear();
    if (patch)
        patch->playerInside = false;
}

} // namespace game
