/*
 * Shows the soft body's nodes as markers and its beams as lines, within a view distance that grows
 * and shrinks. The create methods build them, clickShowNodesOn switches them on at once, and
 * nodeShowing moves the distance a little on each call and switches them off at the end.
 */
#include "engine/core/time.hpp"
#include "engine/render/material.hpp"
#include "game/environment/line_world_two_pos.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/softbody/net/simulate_cloth.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"

namespace game {
namespace {

using namespace engine;

constexpr float speedShowXRay = 10; // m/s at which the view spreads and shrinks.

} // namespace

void CollisionManager::createShowNodes() {
    for (const Ref<SimulateCloth>& part : allCloth)
        for (const Ref<Transform>& point : part->controlPoints)
            nodes.push_back(node.instantiate(point.get()));
}

void CollisionManager::createShowBeams() {
    beamsHolder = object().addChild("beamsHolder");
    for (const Ref<SimulateCloth>& part : allCloth)
        for (int slot = 0; slot < std::ssize(part->beams); ++slot)
            for (const int other : part->beams[slot].b)
                beam.instantiate(&beamsHolder->transform())
                    .require<lineWorldTwoPos>()
                    .assign(part->nodeInSlot(slot), part->nodeInSlot(other));
}

void CollisionManager::showSkeleton(bool shown) {
    // The holder's active state stands for the markers' as well, so the two must be switched
    // together.
    if (!beamsHolder || beamsHolder->isActive() == shown)
        return;
    beamsHolder->setActive(shown);
    for (const Ref<Object>& marker : nodes)
        marker->setActive(shown);
}

void CollisionManager::clickShowNodes() {
    if (visibleNodes)
        clickHideNodes();
    else
        clickShowNodesOn();
}

void CollisionManager::clickShowNodesOn() {
    visibleNodes = true;
    showSkeleton(true);
}

void CollisionManager::nodeShowing() {
    if (nodes.empty() || !beamsHolder->isActive())
        return;
    const carsData& catalogue = *GameContext::Instance->CarsData;
    catalogue.lineMat->setFloat("_EndDistance", xRayDistVal);
    catalogue.nodeMat->setFloat("_EndDistance", xRayDistVal);
    // The skeleton goes only once a distance of 0 has been written to both materials, so the view
    // shrinks fully first. The exact test works because moveTowards stops on its target.
    if (!visibleNodes && xRayDistVal == 0)
        showSkeleton(false);
    // Unscaled time keeps the pace in slow motion: a frame of 0.02 s moves the distance by 0.2 m.
    xRayDistVal = moveTowards(xRayDistVal, visibleNodes ? _xrayMatTarget : 0, Time::unscaledDelta() * speedShowXRay);
}

} // namespace game
