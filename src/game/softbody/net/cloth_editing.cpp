#include "engine/core/log.hpp"
#include "engine/render/effects/debug_draw.hpp"
#include "game/softbody/net/simulate_cloth.hpp"

namespace game {

using namespace engine;

void SimulateCloth::minusNodeToLatest(int slot) {
    if (const auto pick = std::ranges::find(nodeToLatest, slot); pick != nodeToLatest.end())
        nodeToLatest.erase(pick);
}

void SimulateCloth::AddBeamToLatestNode() {
    addBeamsNs(0, nodeToLatest, true);
    for (const int slot : std::exchange(nodeToLatest, {}))
        addBeamsNs(slot, {nodeCount() - 1}, false);
}

void deleteBeamBetween(int a, int b, std::vector<bm>& beams, std::vector<dst>& initDist) {
    for (const auto& [from, to] : {std::pair(a, b), std::pair(b, a)}) {
        std::vector<int>& row = beams.at(from).b;
        const std::ptrdiff_t index = std::ranges::find(row, to) - row.begin();
        if (index == std::ssize(row))
            continue;
        row.erase(row.begin() + index);
        if (from < std::ssize(initDist) && index < std::ssize(initDist[from].d))
            initDist[from].d.erase(initDist[from].d.begin() + index);
    }
}

void SimulateCloth::deleteBeams() {
    if (nodeToLatest.size() == 2)
        deleteBeamBetween(nodeToLatest[0], nodeToLatest[1], beams, initDist);
    nodeToLatest.clear();
}

void SimulateCloth::createSingleNodeToSelectNode() {
    const Vec3 place = nodeInSlot(selectedNodeHandle).position();
    addNode().setPosition(place);
}

void SimulateCloth::applyY() {
    Transform& node = nodeInSlot(selectedNodeHandle);
    node.setLocalPosition({node.localPosition().x, ySave, node.localPosition().z});
}

void SimulateCloth::renameBySort() {
    for (int i = 0; i < nodeCount(); ++i)
        controlPoints[i]->object().name = "controlPoint" + std::to_string(vertIndicesSorted.at(i));
}

void SimulateCloth::makeLightBeams() {
    for (bm& row : beams) {
        row.b.shrink_to_fit();
        for (std::size_t i = 0; i < row.b.size(); ++i)
            Log::info("fine");
    }
}

void SimulateCloth::createTriangle() {
    if (nodeToLatest.size() != 3)
        return;
    triangles.push_back({{nodeToLatest[0], nodeToLatest[1], nodeToLatest[2]}});
    nodeToLatest.clear();
}

void SimulateCloth::linkToBody(int slot, const std::vector<int>& bodySlots) {
    constraintSoft link{slot, bodySlots};
    for (const int bodySlot : bodySlots)
        link.connectedNodesDistInit.push_back(
            distance(nodeInSlot(slot).position(), mainSoft->nodeInSlot(bodySlot).position()));
    constraintsConnect.push_back(link);
}

void SimulateCloth::createConstraint() {
    const int slot = nodeToLatest.at(0);
    linkToBody(slot, std::exchange(mainSoft->nodeToLatest, {}));
    nodeToLatest.clear();
}

void SimulateCloth::createHoodConstraints() {
    if (!mainSoft)
        return;
    linkToBody(0, {44});
    linkToBody(3, {46});
}

void SimulateCloth::drawNet() const {
    constexpr Color netColor{1, 0.92156863f, 0.015686275f};
    constexpr float linkRadius = 0.05f, nodeRadius = 0.02f;
    for (const constraintSoft& link : constraintsConnect)
        for (const int bodySlot : link.connectedNodes) {
            const Vec3 from = nodeInSlot(link.node).position(), to = mainSoft->nodeInSlot(bodySlot).position();
            DebugDraw::sphere(from, linkRadius, Color::blue);
            DebugDraw::sphere(to, linkRadius, Color::blue);
            DebugDraw::line(from, to, Color::blue);
        }
    for (int slot = 0; slot < std::ssize(beams); ++slot) {
        DebugDraw::sphere(nodeInSlot(slot).position(), nodeRadius, netColor);
        for (const int other : beams[slot].b)
            DebugDraw::line(nodeInSlot(slot).position(), nodeInSlot(other).position(), netColor);
    }
}

} // namespace game
