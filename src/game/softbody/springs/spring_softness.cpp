/*
 * Lets a part go limp by handing its nodes to the physics engine. At start each node gets a
 * kinematic body and each beam a spring, so the net is ready but still. Updates then compare the
 * two end nodes, and a fender's pull node, with their rest places. An end that has gone too far
 * frees the net and pins the opposite end, and `breaked` stops further checks of the ends until
 * `repair`. The quick net is separate: its proxies have their own bodies and springs, and
 * `onLateUpdate` copies their places to the nodes they lead.
 */
#include "game/softbody/springs/spring_softness.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/layers.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/softbody/net/simulate_cloth.hpp"
#include "game/softbody/skinning/fast_node.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/time_manager.hpp"
#include "game/vehicles/parts/door_joint.hpp"

#include <ranges>

namespace game {
namespace {

using namespace engine;

constexpr float beamTolerance = 0.01f;      // m
constexpr float nodeRadius = 0.1f;          // m
constexpr float panelOffsetToEnable = 0.3f; // m
constexpr int pullNode = 2;

constexpr int quickNodes[] = {0, 3, 6, 13, 10, 7};
constexpr float quickStiffness = 100000; // N/m
// The numbers are places in `quickNodes`, not nodes: {0, 4} joins the proxies of nodes 0 and 10.
// Each pair is listed both ways, so two springs act between its proxies.
constexpr std::pair<int, int> quickSprings[] = {{0, 1}, {0, 4}, {0, 5}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 0},
                                                {2, 3}, {2, 4}, {2, 1}, {3, 4}, {3, 1}, {3, 2}, {4, 3}, {4, 2},
                                                {4, 1}, {4, 0}, {4, 5}, {5, 4}, {5, 1}, {5, 0}};

Rigidbody& addKinematicBody(Object& object) {
    Rigidbody& body = object.add<Rigidbody>();
    body.setKinematic(true);
    return body;
}

} // namespace

Rigidbody& makeSpringNode(Object& node) {
    node.setLayer(layers::springNode);
    Rigidbody& body = addKinematicBody(node);
    // A node is a point. A ball that turned would swing round it the anchors of the springs that hang on it, and a
    // light one turns far more readily than it moves: rubbed along a wall, it would spin the net apart in a few steps.
    body.freezeRotation = glm::bvec3(true);
    node.add<SphereCollider>(nodeRadius);
    return body;
}

void restSpring(SpringJoint& spring) {
    spring.setConnectedAnchor(Vec3(0));
    // Equal limits leave the spring no slack, so it resists being squeezed as well as stretched.
    spring.minDistance = spring.maxDistance =
        distance(spring.transform().position(), spring.connectedBody()->transform().position());
}

void springSoftness::onCreate() {
    if (!gameplayManager::instance) {
        setEnabled(false);
        return;
    }
    cloth = object().require<SimulateCloth>();
    cloth->TOLERANCE = beamTolerance;
    checkTransformInitPos = placeOf(pullNode);
    jointMain = object().require<doorJoint>();
    jointMain->cantEnabledMesh = true;
    jointMain->col->setEnabled(false);
}

void springSoftness::onStart() {
    findSides(isFender ? 2 : 0);
    // Must have its full size before anything goes limp, as `setNodesMoving` and `checkSides`
    // index it with `at`.
    cloth->isPositionLocked.assign(cloth->nodeCount(), false);
    createSoftnessNet();
    jointMain->setEnabled(false);
    if (!isFender)
        offsetToEnable = panelOffsetToEnable;
    CollisionManager::instance->GetSpringSoftness(*this);
}

Vec3 springSoftness::placeOf(int node) const {
    return cloth->controlPoints.at(node)->localPosition();
}

// Takes the nodes lying lowest and highest along the axis as the ends, and their present places as
// the rest that `checkSides` measures from. There must be at least one node, since an empty range
// has no least or greatest.
void springSoftness::findSides(int axis) {
    const auto nodes = std::views::iota(0, cloth->nodeCount());
    const auto along = [&](int node) { return placeOf(node)[axis]; };
    sides[0].node = std::ranges::min(nodes, {}, along);
    sides[1].node = std::ranges::max(nodes, {}, along);
    for (End& end : sides)
        end.rest = placeOf(end.node);
}

void springSoftness::createSoftnessNet() {
    for (const Ref<Transform>& node : cloth->controlPoints)
        rigids.push_back(makeSpringNode(node->object()));
    // A second pass, because a beam may lead to a node with a higher number, whose body has to
    // exist before it can be joined.
    for (std::size_t node = 0; node < cloth->beams.size(); ++node)
        for (const int other : cloth->beams[node].b)
            allJoint.push_back(join(*rigids.at(node), *rigids.at(other)));
    updateAllSoftness();
}

SpringJoint& springSoftness::join(Rigidbody& holder, Rigidbody& connected) const {
    SpringJoint& spring = holder.object().add<SpringJoint>();
    spring.setConnectedBody(&connected);
    restSpring(spring);
    return spring;
}

// Reaches the springs of the beams only; those of the quick net keep what `AddFastJoint` gave
// them. Changing one of the three values has no effect on existing springs until this is called.
void springSoftness::updateAllSoftness() {
    for (const Ref<SpringJoint>& spring : allJoint) {
        spring->tolerance = toleranceValue;
        spring->damping = dampValue;
        spring->stiffness = springValue;
    }
}

void springSoftness::updateUnchorePositions() {
    for (const Ref<SpringJoint>& spring : allJoint)
        restSpring(*spring);
}

void springSoftness::onUpdate() {
    if (nowSoftness)
        followSlowMotion();
    // Goes before the check of the ends: a fender that is pulled off here sets `breaked`, and its
    // ends are then left alone.
    if (isFender)
        checkPull();
    if (!breaked)
        checkSides();
}

/// With the performance setting, a limp net moves only in slow motion.
void springSoftness::followSlowMotion() {
    const bool slowMotionOnly = GameContext::Instance->PlayerProgress().SettingsData.EPM == 1;
    setNodesMoving(!slowMotionOnly || TimeManager::GetTimeScale() != 1);
}

/// A moving node is the physics engine's: neither the part's solver nor a collision's push may move it as well, or it
/// would be put into what it touches.
void springSoftness::setNodesMoving(bool moving) {
    for (int node = 0; node < std::ssize(rigids); ++node) {
        const bool pinned =
            std::ranges::any_of(sides, [&](const End& end) { return end.isPinned && end.node == node; });
        // A pinned end stays kinematic and locked whatever `moving` says. The other nodes are
        // either free bodies that are locked for the solver, or kinematic ones that it may move.
        rigids[node]->setKinematic(!moving || pinned);
        cloth->isPositionLocked.at(node) = moving || pinned;
    }
}

void springSoftness::checkPull() {
    // The flag is set further down, when the part comes off, so this happens once, in the
    // following update.
    if (std::exchange(firstFrameRecalculate, false))
        retakeCollider();
    if (pulled || distance(placeOf(pullNode), checkTransformInitPos) <= distOffsetCheckToPull)
        return;
    pulled = breaked = firstFrameRecalculate = true;
    jointMain->breakExternal();
    retakeCollider();
}

void springSoftness::retakeCollider() const {
    MeshCollider& collider = object().require<MeshCollider>();
    collider.setMesh(object().require<MeshFilter>().mesh());
    collider.setEnabled(true);
}

void springSoftness::checkSides() {
    for (std::size_t side = 0; side < sides.size(); ++side) {
        End& end = sides[side];
        // For a panel, whose threshold is 0.3 m, an end that has moved 0.3 m still holds, and one
        // at 0.31 m gives way.
        if (distance(placeOf(end.node), end.rest) <= offsetToEnable)
            continue;
        end.isOffset = breaked = true;
        enableSoftness();
        End& other = sides[1 - side];
        // `enableSoftness` may just have freed this node, as it was not yet marked as pinned. It
        // is therefore held by hand here; later calls of `setNodesMoving` respect the mark.
        other.isPinned = true;
        cloth->isPositionLocked.at(other.node) = true;
        rigids[other.node]->setKinematic(true);
    }
    // Both ends can be marked only in the same pass, since `breaked` prevents another one.
    if (sides[0].isOffset && sides[1].isOffset && jointMain->hinge)
        jointMain->hinge->destroyNow();
}

void springSoftness::enableSoftness() {
    // Later calls change nothing, so the springs keep the lengths they had when the part first
    // went limp.
    if (std::exchange(nowSoftness, true))
        return;
    cloth->blockPartPointsForForce();
    // Has to come before the bodies are freed. Otherwise the springs would still have their old
    // lengths and would drag a dented part back towards its earlier shape.
    updateUnchorePositions();
    setNodesMoving(true);
    keepSkinning(true);
}

void springSoftness::keepSkinning(bool always) const {
    cloth->nodeController->ignoreColSoft = cloth->nodeController->shouldUpd = always;
}

// Moves no node: the springs take their lengths from where the nodes lie at the time of the call.
// The pins are cleared first, because `setNodesMoving` reads them and would keep those ends
// locked.
void springSoftness::repair() {
    for (End& end : sides)
        end.isOffset = end.isPinned = false;
    if (isFender)
        jointMain->col->setEnabled(false);
    pulled = nowSoftness = breaked = firstFrameRecalculate = false;
    keepSkinning(false);
    updateUnchorePositions();
    setNodesMoving(false);
}

void springSoftness::createFastConnections() {
    for (const int index : quickNodes) {
        const Transform& node = *cloth->controlPoints.at(index);
        // A proxy shares its node's parent, so that local positions can be copied from one to the
        // other unchanged. Call this once, as `onLateUpdate` pairs proxies with `quickNodes` by
        // their order.
        Object& proxy = node.parent()->object().addChild("fP");
        proxy.transform().setLocalPose(node.localPose());
        fastJointsRigids.push_back(addKinematicBody(proxy));
    }
    for (const auto& [holder, connected] : quickSprings)
        AddFastJoint(holder, connected);
}

void springSoftness::AddFastJoint(int holder, int connected) {
    SpringJoint& spring = join(*fastJointsRigids.at(holder), *fastJointsRigids.at(connected));
    spring.stiffness = quickStiffness;
    spring.damping = 0;
}

void springSoftness::enableFastJoints() {
    nowFastJoints = true;
    // The first proxy stays kinematic, and the others hang from it.
    for (std::size_t i = 0; i < fastJointsRigids.size(); ++i)
        fastJointsRigids[i]->setKinematic(i == 0);
}

void springSoftness::disablaeFastJoints() {
    nowFastJoints = false;
    for (const Ref<Rigidbody>& proxy : fastJointsRigids)
        proxy->setKinematic(true);
}

void springSoftness::onLateUpdate() {
    // Proxy 3, for instance, leads node 13. Once the quick net is off, the nodes are no longer
    // written.
    for (std::size_t i = 0; nowFastJoints && i < fastJointsRigids.size(); ++i)
        cloth->controlPoints[quickNodes[i]]->setLocalPosition(fastJointsRigids[i]->transform().localPosition());
}

} // namespace game
