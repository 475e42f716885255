/*
 * Bends a mesh after its nodes in two halves of a frame. The start binds the vertices to the
 * nodes; the update compares the nodes with their last places and, if one has moved, computes a
 * bend at once or on a worker; the late update writes the result to the mesh and, where asked, to
 * normals and colliders. The worker reads `skin_` and `currentControlPoints`, so
 * `jobDisplace.finish()` has to come before either is changed.
 */
#include "game/softbody/skinning/fast_node.hpp"

#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/softbody/collision/soft_collision_checker.hpp"
#include "game/softbody/skinning/node_vertex_updater.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/time_manager.hpp"

namespace game {
namespace {

using namespace engine;

constexpr int mainMenuSceneIndex = 1;
/// Handing a bend to a worker wakes the idle ones, which then spin for a while. Below this many influences, which
/// takes in every mesh of a car, that costs more time on the processor than the bend itself.
constexpr std::size_t smallestJob = 1 << 17;
constexpr float standardFalloff = 5;

} // namespace

void fastNode::onCreate() {
    if (Scene::active().index() == mainMenuSceneIndex) {
        setEnabled(false);
        return;
    }
    if (!manualWeight)
        weight = standardFalloff;
    takeChildrenAsNodes();
}

void fastNode::takeChildrenAsNodes() {
    if (noAttachFromChildren)
        return;
    const std::vector<Transform*>& children = (copyVertsInChildChild ? transform().child(0) : transform()).children();
    controlPoints.assign(children.begin(), children.end());
}

void fastNode::onStart() {
    for (const Ref<fastNode>& follower : followers)
        follower->leader_ = this;
    if (useNodeVertexUpdater) {
        object().add<NodeVertexUpdater>();
        setEnabled(false);
    }
    if (!mob)
        collisionChecker = softCollisionChecker::instance;
    // `skin_` stays empty here, which is what makes `onUpdate`, `bendAtOnce` and `repair` leave
    // the mesh alone.
    if (skinnedMesh)
        return;
    takeMesh();
    calculateVertexWeights();
}

void fastNode::takeMesh() {
    if (!filter)
        filter = object().get<MeshFilter>();
    mesh_ = filterCol ? filterCol->mesh() : filter->ownMesh();
    if (MeshCollider* collider = name() == "hood" ? object().get<MeshCollider>() : nullptr)
        collider->setMesh(mesh_);
    overwriteCol2();
}

void fastNode::calculateVertexWeights() {
    if (!mesh_)
        return;
    jobDisplace.finish();
    currentControlPoints.clear();
    for (const Ref<Transform>& node : controlPoints)
        currentControlPoints.push_back(node->localPosition());
    skin_.emplace(*mesh_, currentControlPoints, weight, weightMin);
}

// A node may hang on a wrapper below the owner, whose offset is then added: (0, 1, 0) under a
// wrapper at (0, 0.5, 0) gives (0, 1.5, 0). The wrapper's rotation and scale are not applied. A
// follower compares with its leader's transform, or it would take the leader itself for a wrapper.
Vec3 fastNode::nodePlace(const Transform& node) const {
    const Transform& owner = leader_ ? leader_->transform() : transform();
    const Transform* wrapper = node.parent() != &owner ? node.parent() : nullptr;
    return node.localPosition() + (wrapper ? wrapper->localPosition() : Vec3(0));
}

float fastNode::readMultiplier() const {
    return mob ? 1 : GameContext::Instance->PlayerProgress().CarDamageSettingsData.DamageMultiplier;
}

// A forced bend is used up by one call. Unless `ignoreColSoft` is set, a missing checker makes
// every frame due, as for a mob.
bool fastNode::isDue() {
    if (std::exchange(forceUpd, false))
        return true;
    const bool firstFrame = !std::exchange(initedJobs, true);
    if (ignoreColSoft)
        return shouldUpd;
    return firstFrame || !collisionChecker || collisionChecker->penetrating;
}

void fastNode::onUpdate() {
    if (skin_ && !bentFromSteps && isDue())
        jobsDoing();
}

void fastNode::jobsDoing() {
    jobDisplace.finish();
    if (!deformationMultiplyer)
        deformationMultiplyer = readMultiplier();
    // The hull touches the road all the time, but the nodes move only in a crash.
    bool moved = false;
    // Every place has to be refreshed, so the loop does not stop at the first node that moved;
    // that would leave old places in the bend.
    for (std::size_t i = 0; i < currentControlPoints.size(); ++i) {
        const Vec3 place = nodePlace(*controlPoints.at(i));
        moved |= std::exchange(currentControlPoints[i], place) != place;
    }
    if (!moved)
        return;
    // The limit is 131072 influences: a mesh with one fewer is bent right here, and `bentHere_`
    // then tells `lateJobsDoing` of a result that no pending job announces.
    bentHere_ = skin_->influenceCount() < smallestJob;
    if (bentHere_)
        skin_->bend(currentControlPoints, *deformationMultiplyer);
    else
        jobDisplace.start();
}

void fastNode::lateJobsDoing() {
    if (!jobDisplace.isPending() && !std::exchange(bentHere_, false))
        return;
    jobDisplace.finish();
    skin_->writeVertices(*mesh_);
    normalsStale_ = true;
    if (shouldUpd && filter)
        filter->setMesh(mesh_);
    // In other cases the normals stay stale until `updNormals` is called.
    if (shouldUpdNormals || (!filterCol && TimeManager::GetTimeScale() != 1))
        updNormals();
    if (filterCol && updCol && !filterCol2)
        filterCol->setMesh(mesh_);
}

void fastNode::bendAtOnce() {
    if (!skin_)
        return;
    jobsDoing();
    lateJobsDoing();
}

void fastNode::forceRedraw() {
    // This only gets past `isDue`; if no node has moved, `jobsDoing` still returns without a bend.
    forceUpd = true;
    // A skinner that has handed its work over passes the request on.
    if (NodeVertexUpdater* updater = useNodeVertexUpdater ? object().get<NodeVertexUpdater>() : nullptr)
        updater->redraw();
    for (const Ref<fastNode>& follower : followers)
        follower->forceRedraw();
}

void fastNode::updNormals() {
    for (const Ref<fastNode>& follower : followers)
        follower->updNormals();
    if (std::exchange(normalsStale_, false))
        skin_->writeNormals(*mesh_);
}

void fastNode::overwriteCol2() {
    if (filterCol2 && mesh_)
        filterCol2->setMesh(mesh_);
}

void fastNode::repair() {
    for (const Ref<fastNode>& follower : followers)
        follower->repair();
    if (!skin_)
        return;
    // A bend left waiting would be written over the restored mesh in the late update.
    jobDisplace.finish();
    bentHere_ = false;
    skin_->restore(*mesh_);
    normalsStale_ = false;
    currentControlPoints = skin_->restNodes();
    if (filterCol)
        filterCol->setMesh(mesh_);
    overwriteCol2();
}

// The base version is not called, so an authored `weight` stands without `manualWeight`, and the
// main menu scene does not switch this skinner off.
void fastNodeOld::onCreate() {
    weightMin = 0;
    shouldUpdNormals = !filterCol;
    takeChildrenAsNodes();
}

void fastNodeOld::onUpdate() {
    if (gameplayManager::instance)
        fastNode::onUpdate();
}

} // namespace game
