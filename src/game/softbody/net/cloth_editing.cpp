/*
 * Serves the editing of a net: trims its beam rows, ties the hood to the body and draws nodes,
 * beams and links as debug shapes. A link names a node of this net and nodes of `mainSoft`, both
 * by slot.
 */
#include "engine/core/log.hpp"
#include "engine/render/effects/debug_draw.hpp"
#include "game/softbody/net/simulate_cloth.hpp"

namespace game {

using namespace engine;

void SimulateCloth::makeLightBeams() {
    for (bm& row : beams) {
        row.b.shrink_to_fit();
        for (std::size_t i = 0; i < row.b.size(); ++i)
            Log::info("fine");
    }
}

void SimulateCloth::createHoodConstraints() {
    if (!mainSoft)
        return;
    // Slots 0 and 3 are the two ends of the first row of a sorted 4 by 4 grid. A second call would
    // add the links again.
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
        // A beam listed in the rows of both its ends is drawn twice.
        for (const int other : beams[slot].b)
            DebugDraw::line(nodeInSlot(slot).position(), nodeInSlot(other).position(), netColor);
    }
}

} // namespace game
