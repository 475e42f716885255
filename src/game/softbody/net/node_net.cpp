/*
 * Builds and edits a net of nodes joined by beams. Nodes have two numberings: their index in
 * `controlPoints`, and a slot that `vertIndicesSorted` maps to that index. Beams, triangles and
 * rest lengths go by slot, so a change of the mapping changes what they join. `prepareNet` has to
 * run before `prepareInitSort`, which uses its `restLength` and `sqrtVertCount`, and rest lengths
 * are measured once the beams exist.
 */
#include "game/softbody/net/node_net.hpp"

#include "engine/core/object.hpp"
#include "engine/render/mesh.hpp"
#include "game/softbody/net/simulate_cloth.hpp"

namespace game {

using namespace engine;

void deleteBeamBetween(int a, int b, std::vector<bm>& beams, std::vector<dst>& initDist) {
    for (const auto& [from, to] : {std::pair(a, b), std::pair(b, a)}) {
        std::vector<int>& row = beams.at(from).b;
        const std::ptrdiff_t index = std::ranges::find(row, to) - row.begin();
        if (index == std::ssize(row))
            continue;
        // Rest lengths stand in the same order as the row, so both lose the same index; lengths
        // not yet measured are skipped.
        row.erase(row.begin() + index);
        if (from < std::ssize(initDist) && index < std::ssize(initDist[from].d))
            initDist[from].d.erase(initDist[from].d.begin() + index);
    }
}

// ---- Building.

std::vector<Vec3> NodeNet::gridPlaces(int side, float width) {
    std::vector<Vec3> places;
    // Needs a `side` of at least 2. With 4 and a width of 1 the step is 1/3, and node 5 lies at x
    // and z -0.167.
    const float step = width / static_cast<float>(side - 1);
    for (int i = 0; i < side * side; ++i)
        places.push_back(Vec3(i / side, 0, i % side) * step - Vec3(width, 0, width) / 2.f);
    return places;
}

void NodeNet::replaceNodes(const std::vector<Vec3>& places) {
    // The list is emptied before a node is added, so names and slots count from 0 again.
    for (const Ref<Transform>& node : std::exchange(controlPoints, {}))
        if (node)
            node->object().destroyNow();
    vertIndicesSorted.clear();
    selectedNodeHandle = 0;
    for (const Vec3 place : places)
        addNode(place);
}

Transform& NodeNet::addNode(Vec3 place, std::string_view namePrefix) {
    Transform& node = netOwner().object().addChild(std::string(namePrefix) + std::to_string(nodeCount())).transform();
    node.setLocalPosition(place);
    // Taken before the node joins the list, so the count equals its own index, and slot and index
    // agree until a sort.
    vertIndicesSorted.push_back(nodeCount());
    controlPoints.push_back(node);
    return node;
}

void NodeNet::notePositions() {
    positions.clear();
    for (const Ref<Transform>& node : controlPoints)
        positions.push_back(node->position());
}

void NodeNet::prepareNet() {
    notePositions();
    sqrtVertCount = static_cast<int>(std::sqrt(nodeCount()));
    // Nodes 0 and 1 are neighbours along z in `gridPlaces`, so their distance is the grid's step.
    // With fewer than two nodes `at` throws.
    restLength = std::abs(netOwner().directionToLocal(positions.at(1) - positions.at(0)).z);
}

void NodeNet::prepareInitSort() {
    notePositions();
    const Transform& owner = netOwner();
    const float half = restLength * static_cast<float>(sqrtVertCount) / 2;
    for (int node = 0; node < nodeCount(); ++node) {
        // Nodes fall in the middle of their cells, so small errors do not change the truncated
        // result. With step 1/3 and side 4, x -0.5 gives (-0.5 + 0.667) / 0.333 = 0.5, cell 0.
        // Node 1, one step along z, goes to slot 4.
        const Vec3 cell = (owner.directionToLocal(positions[node] - owner.position()) + half) / restLength;
        vertIndicesSorted.at(truncateToInt(cell.x) + sqrtVertCount * truncateToInt(cell.z)) = node;
    }
    renameBySort();
}

void NodeNet::calculateInitDistances() {
    notePositions();
    initDist.clear();
    for (int slot = 0; slot < nodeCount(); ++slot)
        nodesDistCalculate(slot);
}

void NodeNet::nodesDistCalculate(int slot) {
    // The row is appended, so slots have to be measured in order from 0.
    dst& lengths = initDist.emplace_back();
    for (const int other : beams.at(slot).b)
        lengths.d.push_back(distIds(slot, other));
}

float NodeNet::distIds(int a, int b) const {
    return distance(positions.at(vertIndicesSorted.at(a)), positions.at(vertIndicesSorted.at(b)));
}

std::shared_ptr<Mesh> NodeNet::meshOfTriangles() const {
    const auto mesh = std::make_shared<Mesh>();
    std::vector<int> indices;
    for (const TriangleSoft& triangle : triangles)
        for (const int slot : triangle.p) {
            // Triangles share no vertices, so each face gets its own normals.
            indices.push_back(mesh->vertexCount());
            mesh->editVertices().push_back(nodeInSlot(slot).localPosition());
        }
    mesh->setTriangles(indices);
    mesh->recalculateNormals();
    return mesh;
}

// ---- Editing.

void NodeNet::minusNodeToLatest(int slot) {
    if (const auto pick = std::ranges::find(nodeToLatest, slot); pick != nodeToLatest.end())
        nodeToLatest.erase(pick);
}

void NodeNet::AddBeamToLatestNode() {
    // This row has to land at the latest node's slot, so the nodes before it need their rows
    // already.
    beams.push_back({nodeToLatest});
    for (const int slot : std::exchange(nodeToLatest, {}))
        beams.at(slot).b.push_back(nodeCount() - 1);
}

void NodeNet::deleteBeams() {
    if (nodeToLatest.size() == 2)
        deleteBeamBetween(nodeToLatest[0], nodeToLatest[1], beams, initDist);
    nodeToLatest.clear();
}

void NodeNet::createSingleNode() {
    addNode().setPosition(sceneCamPos);
}

void NodeNet::createSingleNodeToSelectNode() {
    const Vec3 place = nodeInSlot(selectedNodeHandle).position();
    addNode().setPosition(place);
}

void NodeNet::saveY() {
    ySave = nodeInSlot(selectedNodeHandle).localPosition().y;
}

void NodeNet::applyY() {
    Transform& node = nodeInSlot(selectedNodeHandle);
    node.setLocalPosition({node.localPosition().x, ySave, node.localPosition().z});
}

void NodeNet::saveInverted() {
    invertedCopy = nodeInSlot(selectedNodeHandle).localPosition();
}

void NodeNet::applyInverted() {
    nodeInSlot(selectedNodeHandle).setLocalPosition(invertedCopy * Vec3(-1, 1, 1));
}

void NodeNet::renameBySort() {
    // On a sorted grid from `gridPlaces` the mapping swaps rows and columns and is its own
    // inverse, so this number is also the node's slot.
    for (int i = 0; i < nodeCount(); ++i)
        controlPoints[i]->object().name = "controlPoint" + std::to_string(vertIndicesSorted.at(i));
}

void NodeNet::createTriangle() {
    if (nodeToLatest.size() != 3)
        return;
    triangles.push_back({{nodeToLatest[0], nodeToLatest[1], nodeToLatest[2]}});
    nodeToLatest.clear();
}

// The present distances become the link's initial ones, in the order of `bodySlots`. Callers check
// `mainSoft` first.
void NodeNet::linkToBody(int slot, const std::vector<int>& bodySlots) {
    constraintSoft link{slot, bodySlots};
    for (const int bodySlot : bodySlots)
        link.connectedNodesDistInit.push_back(
            distance(nodeInSlot(slot).position(), mainSoft->nodeInSlot(bodySlot).position()));
    constraintsConnect.push_back(link);
}

void NodeNet::createConstraint() {
    if (nodeToLatest.empty() || !mainSoft)
        return;
    // The first pick here is tied to the picks made on the body; further picks here are dropped.
    linkToBody(nodeToLatest[0], std::exchange(mainSoft->nodeToLatest, {}));
    nodeToLatest.clear();
}

} // namespace game
