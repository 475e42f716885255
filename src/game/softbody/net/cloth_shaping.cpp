/*
 * Fits a net's nodes to the shape of a part, by placing them at set widths and casting rays at its
 * mesh. `assignPointLines` groups the nodes first, since the body's later steps address them by
 * line. `buildAdditionalNodes` then lengthens the body's lines, and `buildAdditionalNodesBottom`
 * needs that length. A ray that misses leaves its node where it was.
 */
#include "engine/core/resources.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/softbody/collision/soft_collision_checker.hpp"
#include "game/softbody/net/beam_tables.hpp"
#include "game/softbody/net/simulate_cloth.hpp"
#include "game/softbody/skinning/fast_node.hpp"

namespace game {
namespace {

using namespace engine;

constexpr float rayLength = 50;      // m
constexpr float rayStandOff = 10;    // m
constexpr float sideRayStandOff = 5; // m

/// Where the body's lines are in `pointsLines`.
enum BodyLine { Centre, RightTop, RightBelt, RightSill, LeftTop, LeftBelt, LeftSill };

void setCoordinate(Transform& node, int axis, Vec3 world) {
    Vec3 position = node.position();
    position[axis] = world[axis];
    node.setPosition(position);
}

void setLocalCoordinate(Transform& node, int axis, float value) {
    Vec3 position = node.localPosition();
    position[axis] = value;
    node.setLocalPosition(position);
}

void addBeams(SimulateCloth& cloth, const std::vector<BeamAddition>& additions) {
    // A slot past the last row opens a new one. `addBeamsNs` puts that row at the end, so
    // additions for new slots have to come in ascending order without gaps.
    for (const BeamAddition& addition : additions)
        cloth.addBeamsNs(addition.slot, addition.joinedTo, addition.slot >= std::ssize(cloth.beams));
}

} // namespace

std::vector<Ref<Transform>> SimulateCloth::getLinesByN(int first, int count) const {
    std::vector<Ref<Transform>> line;
    for (int i = 0; i < count; ++i)
        line.push_back(controlPoints.at(first + i));
    return line;
}

void SimulateCloth::assignPointLines() {
    pointsLines.clear();
    if (isBody) {
        // The order matches `BodyLine`: the centre, then outwards on the right, then outwards on
        // the left. A column is seven consecutive nodes, so column 3 is nodes 21 to 27, and the
        // net needs at least 49.
        for (const int column : {3, 4, 5, 6, 2, 1, 0})
            pointsLines.push_back(getLinesByN(column * 7, 7));
    } else if (isBumper()) {
        pointsLines.assign(10, {nullptr, nullptr});
        for (int i = 0; i < 5; ++i)
            pointsLines[i] = {controlPoints.at(i), controlPoints.at(i + 5)};
    } else if (isHood || isGlass || isDoor()) {
        for (int column = 0; column < 4; ++column)
            pointsLines.push_back(getLinesByN(column * 4, 4));
    }
}

void SimulateCloth::buildAdditionalNodes() {
    for (int index = Centre; index <= LeftSill; ++index)
        for (int added = 0; added < 2; ++added) {
            auto& line = pointsLines.at(index);
            // Measured from the node added last: a line that ends at z 1.2 with a `restLength` of
            // 0.4 goes on to 1.6 and then 2.0.
            line.push_back(addNode(line.back()->localPosition() + Axis::forward * restLength, ""));
        }
    addBeams(*this, bodyNoseBeams());
    // Measuring reads a row for each node, so a node without beams needs an empty one.
    beams.resize(controlPoints.size());
    calculateInitDistances();
}

void SimulateCloth::buildAdditionalNodesBottom() {
    std::vector<Ref<Transform>> floor;
    const auto addBetween = [&](BodyLine left, BodyLine right, int index) {
        const Vec3 sum =
            pointsLines.at(left).at(index)->localPosition() + pointsLines.at(right).at(index)->localPosition();
        floor.push_back(addNode(sum / 2.f));
    };
    addBetween(LeftBelt, RightBelt, 0);
    for (int index = 0; index < 9; ++index)
        addBetween(LeftSill, RightSill, index);
    addBetween(LeftBelt, RightBelt, 8);
    pointsLines.push_back(floor);
    addBeams(*this, bodyFloorBeams());
}

std::optional<Vec3> SimulateCloth::castAtMesh(Vec3 origin, Vec3 direction) const {
    const auto hit = editorRayCollider ? editorRayCollider->raycast({origin, direction}, rayLength) : std::nullopt;
    return hit ? std::optional(hit->point) : std::nullopt;
}

// Starts 10 m above the node, so that a node inside the mesh still meets its upper side, and
// reaches 40 m below it. The node's world x and z stay as they were.
void SimulateCloth::dropOntoMesh(Transform& node) const {
    if (const auto hit = castAtMesh(node.position() + Axis::up * rayStandOff, -Axis::up))
        setCoordinate(node, 1, *hit);
}

void SimulateCloth::rayCentral() {
    for (const Ref<Transform>& node : pointsLines.at(Centre))
        if (rayY)
            dropOntoMesh(*node);
}

void SimulateCloth::selectCentralWidth() {
    for (const auto& [line, side] : {std::pair(LeftTop, -1.f), std::pair(RightTop, 1.f)})
        for (const Ref<Transform>& node : pointsLines.at(line)) {
            // The width has to be set first, because the height found depends on where the ray
            // goes down.
            setLocalCoordinate(*node, 0, side * centralWidth);
            if (rayY)
                dropOntoMesh(*node);
        }
}

void SimulateCloth::selectMiddlelWidth() {
    for (const auto& [line, side] : {std::pair(LeftBelt, -1.f), std::pair(RightBelt, 1.f)})
        for (const Ref<Transform>& node : pointsLines.at(line)) {
            node->setLocalPosition({side * middlelWidth, middlelHeight, node->localPosition().z});
            const Vec3 outwards = transform().right() * side;
            // Casts inwards from 5 m outside. The hit replaces the world x alone, which fits a
            // body whose right lies along that axis.
            if (const auto hit =
                    rayX ? castAtMesh(node->position() + outwards * sideRayStandOff, -outwards) : std::nullopt)
                setCoordinate(*node, 0, *hit);
        }
}

void SimulateCloth::selectSideWidth() {
    for (const auto& [line, side] : {std::pair(LeftSill, -1.f), std::pair(RightSill, 1.f)})
        for (const Ref<Transform>& node : pointsLines.at(line)) {
            setLocalCoordinate(*node, 0, side * sideWidth);
            if (boundsSideY)
                setLocalCoordinate(*node, 1, sideHeight);
        }
}

void SimulateCloth::assignColSoftFastNodes() {
    collisionChecker->colliderRebuilder->controlPoints = controlPoints;
}

void SimulateCloth::loadDefTriangles() {
    const auto set = Resources::load<trianglesSet>("trianglesSet");
    if (!set)
        throw std::runtime_error("The resource \"trianglesSet\" is missing");
    triangles = set->triangles;
}

void SimulateCloth::assignSoftSmallBounds() {
    if (!editorRayCollider)
        editorRayCollider = object().add<MeshCollider>(object().require<MeshFilter>().mesh(), true);
    const Bounds box = editorRayCollider->mesh()->bounds();
    // Same corner order as `cornerPlaces`: 6 gives the lowest x with the highest y and z. The
    // bounds are the mesh's own, so the object's scale is applied by hand.
    for (int i = 0; i < 8; ++i)
        controlPoints.at(i)->setLocalPosition((box.min + box.size() * Vec3(i & 1, i >> 2, i >> 1 & 1)) *
                                              transform().localScale());
    // Destroyed even if it was there before this call, so steps that read it belong earlier.
    editorRayCollider->destroyNow();
}

void SimulateCloth::rayAllPointsZ() {
    if (!isBumper())
        return;
    const Vec3 outwards = transform().forward() * (isFrontBumper ? 1.f : -1.f);
    for (const Ref<Transform>& node : controlPoints)
        if (const auto hit = castAtMesh(node->position() + outwards * rayStandOff, -outwards))
            setCoordinate(*node, 2, *hit);
}

void SimulateCloth::rayAllPointsY() {
    for (const Ref<Transform>& node : controlPoints)
        dropOntoMesh(*node);
}

void SimulateCloth::moveAllNodesZAxis() {
    for (const Ref<Transform>& node : controlPoints)
        node->setLocalPosition(node->localPosition() + Axis::forward * zPlus);
}

void SimulateCloth::copyFromHolder(Vec3 mirror) {
    // A `mirror` of (-1, 1, 1) swaps left and right. The holder needs at least as many nodes as
    // this net, or `at` throws; without a holder nothing happens.
    for (int i = 0; copyInvertPointsHolder && i < nodeCount(); ++i)
        controlPoints[i]->setLocalPosition(copyInvertPointsHolder->controlPoints.at(i)->localPosition() * mirror);
}

} // namespace game
