/*
 * Bends the object's own mesh after its nodes, with a full table of weights. The first update
 * records the rest shape and builds the table; later ones first ask whether work is due, then
 * whether any displacement has changed, and only then rewrite the vertices and normals. `redraw`
 * gets past both questions, as it asks for a pass and clears `drawn_`.
 */
#include "game/softbody/skinning/node_vertex_updater.hpp"

#include "engine/core/jobs.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/text/strings.hpp"
#include "game/softbody/collision/soft_collision_checker.hpp"
#include "game/softbody/skinning/fast_node.hpp"
#include "game/softbody/springs/spring_softness.hpp"
#include "game/state/game_context.hpp"

#include <numeric>
#include <utility>

namespace game {
namespace {

using namespace engine;

constexpr int batchSize = 64; // Vertices.

float damageMultiplier() {
    return GameContext::Instance->PlayerProgress().CarDamageSettingsData.DamageMultiplier;
}

} // namespace

void NodeVertexUpdater::onStart() {
    if (contains(name(), "fender"))
        alwaysUpdate = false;
    softness = object().get<springSoftness>();
}

void NodeVertexUpdater::onUpdate() {
    if (!std::exchange(ready, true))
        bind();
    if (isDue())
        UpdateVerticesJob();
}

void NodeVertexUpdater::bind() {
    if (fastNode* skinner = object().get<fastNode>()) {
        nodes = skinner->controlPoints;
        skinner->setEnabled(false);
    }
    mesh = object().require<MeshFilter>().ownMesh();
    originalVertices = mesh->vertices();
    for (const Ref<Transform>& node : nodes)
        initialNodePositions.push_back(node->localPosition());
    nodeDisplacements.resize(nodes.size());

    // With a radius of 0.5 and a multiplier of 1 this is 2: a node 0.25 m away weighs 0.5, and one
    // at 0.5 m or beyond weighs nothing.
    const float falloff = damageMultiplier() / influenceRadius;
    for (const Vec3 vertex : originalVertices) {
        for (const Vec3 node : initialNodePositions)
            weights.push_back(clamp01(1 - distance(vertex, node) * falloff));
        const std::span row = std::span(weights).last(nodes.size());
        // Weights of 0.5 and 0.25 become 2/3 and 1/3. A vertex out of reach of every node keeps
        // its zeros, and so never moves.
        if (const float total = std::accumulate(row.begin(), row.end(), 0.f); total > 1e-4f)
            for (float& weight : row)
                weight /= total;
    }
}

bool NodeVertexUpdater::isDue() {
    // The exchange stands first so that a request is used up even when another condition would
    // have been enough.
    return std::exchange(redrawPending_, false) || forceUpdate ||
           (alwaysUpdate && (!softness || softness->nowSoftness)) ||
           (softCollisionChecker::instance && softCollisionChecker::instance->penetrating);
}

void NodeVertexUpdater::UpdateVerticesJob() {
    const std::size_t nodeCount = nodeDisplacements.size();
    // The hull touches the road all the time, but the nodes move only in a crash: the same shape is not drawn again.
    bool moved = !drawn_;
    for (std::size_t node = 0; node < nodeCount; ++node) {
        const Vec3 displacement = (nodes.at(node)->localPosition() - initialNodePositions[node]) * damageMultiplier();
        // Every node has to be gone through, even after one has moved, because this also stores
        // the displacements that the vertices are built from.
        moved |= std::exchange(nodeDisplacements[node], displacement) != displacement;
    }
    if (!moved)
        return;
    drawn_ = true;
    std::vector<Vec3>& vertices = mesh->editVertices();
    // Each vertex is rebuilt from its original place, so errors do not add up, and no two batches
    // write the same one. With three nodes, the row of vertex 2 starts at weight 6.
    parallelFor(static_cast<int>(originalVertices.size()), batchSize, [&](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            vertices[i] = originalVertices[i];
            for (std::size_t node = 0; node < nodeCount; ++node)
                vertices[i] += nodeDisplacements[node] * weights[i * nodeCount + node];
        }
    });
    mesh->recalculateNormals();
}

} // namespace game
