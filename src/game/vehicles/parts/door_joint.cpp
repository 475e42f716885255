/*
 * Holds a part to the car by a hinge, swings it by moving the hinge's limits, and lets it go when
 * it is torn off. The kind is read from the object's name and the rest state stored on creation,
 * the part is joined to its body at start, and each update sets limits and thresholds before it
 * checks the watched points. A part comes off when its hinge breaks, when a watched point strays
 * too far, or on a call from outside; each way passes through `loosen` and sets `breaked`. A
 * repair then puts back what was stored on creation.
 */
#include "game/vehicles/parts/door_joint.hpp"
#include "game/vehicles/parts/target_follower.hpp"

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/text/strings.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/layers.hpp"
#include "game/modes/challenges/scenario_manager.hpp"
#include "game/paint/paint_manager.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/softbody/collision/soft_collision_checker.hpp"
#include "game/softbody/net/simulate_cloth.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/parts/part_companions.hpp"
#include "game/vehicles/parts/steps/move_toggle.hpp"
#include "game/vehicles/parts/steps/rotate_toggle.hpp"

namespace game {
namespace {

using namespace engine;

constexpr float HOOD_COLISSION_FORCE_TO_BREAK = 0.3f;
constexpr float hoodWindow = 1;              // s
constexpr float hoodFreeze = 0.08f;          // s
constexpr float hoodBreakDistance = 0.15f;   // m
constexpr float engineBreakDistance = 2;     // m
// Further than a dent is expected to push a node, so a locked hood does not tear off by its nodes.
constexpr float lockedBreakDistance = 555;   // m
constexpr float standardBreakForce = 100000; // N, and N m.
constexpr float animatedBreakDistance = 10;  // m
constexpr float animatedStrength = 5;        // Times the hinge's own break force while an animation plays.

constexpr float openSpeed = 55;   // Degrees per second.
constexpr float swingPlay = 0.1f; // Degrees.
constexpr float movingSpeed = 1;  // m/s above which an open part is no longer held open.

constexpr int doorHandleNode = 8, hoodHandleNode = 7, bumperMiddleNode = 10;
// The values are indices into the catalogue's `openableBoxes`, so the order here must match the
// order there.
enum TapBox { PositiveDoorBox, NegativeDoorBox, HoodBox };

// Compared with the whole name. A rear door reports to the same indicator as the front door on its
// side, and a part that is not listed, such as the hood, reports nothing.
constexpr std::pair<std::string_view, DamagedPart> indicatorParts[] = {
    {"door_FL", DamagedPart::LeftDoor},        {"door_RL", DamagedPart::LeftDoor},
    {"door_FR", DamagedPart::RightDoor},       {"door_RR", DamagedPart::RightDoor},
    {"fender_FL", DamagedPart::LeftFender},    {"fender_FR", DamagedPart::RightFender},
    {"frontBumper", DamagedPart::FrontBumper}, {"backBumper", DamagedPart::BackBumper}};

} // namespace

void doorJoint::onCreate() {
    // In the paint shop the car is only to be looked at, but it keeps its hinges and bodies as they are.
    if (paintManager::instance) {
        setEnabled(false);
        return;
    }
    // This comes first, because the choice of break points and of the tap box below depends on the
    // kind.
    recogniseKind();
    col = object().get<Collider>();
    hinge = object().get<HingeJoint>();
    rigid = object().get<Rigidbody>();
    if (isEngine)
        col->setTrigger(true);
    if (!gameplayManager::instance) {
        removeHinge();
        rigid->destroyNow();
        setEnabled(false);
        return;
    }

    cloth = object().get<SimulateCloth>();
    chooseBreakPoints();
    addTapBox();
    // Parent, pose, axis, anchor and spring are taken while the part is still in place; `repair`
    // and `rebuildHinge` have no other source for them.
    saveParent = transform().parent();
    initPose_ = transform().localPose();
    axisJoint = hinge->axis();
    _initHingeAnchor = hinge->anchor();
    if (hinge->useSpring)
        initSpring_ = hinge->spring;
    if (!haveGlass)
        findMaterialSlots();
}

void doorJoint::recogniseKind() {
    for (const auto& [partName, part] : indicatorParts)
        if (name() == partName)
            indicatorPart_ = part;
    isDoor_ = indicatorPart_ == DamagedPart::LeftDoor || indicatorPart_ == DamagedPart::RightDoor;
    isBumper_ = indicatorPart_ == DamagedPart::FrontBumper || indicatorPart_ == DamagedPart::BackBumper;
    isHood = contains(name(), "hood");
    // Only the exact name counts here, whereas `isHood` accepts any name that contains it. Other
    // parts get a delay of 0 and are released in the first update after the break.
    useCurVel = name() == "hood";
    delayBrakeTimeMax = useCurVel ? hoodFreeze : 0;
    // Limits of 0 and 60 open the part towards plus, limits of -60 and 0 towards minus. The swing
    // code takes its sign and its choice of limit from this.
    plusValOpen = maxLimit != 0;
}

void doorJoint::chooseBreakPoints() {
    // The rest position is local, so driving does not count as movement; only a shift against the
    // point's parent does.
    const auto watch = [this](Transform& point) { breakPoints_.push_back({point, point.localPosition()}); };
    if (isHood) {
        brakePointN = {0, 12};
    } else if (contains(name(), "Bumper")) {
        // The clamp keeps the index inside a small net: with 9 nodes the bumper watches node 8
        // instead of 10.
        brakePointN = {std::min(bumperMiddleNode, cloth->nodeCount() - 1)};
    } else if (!contains(name(), "door")) {
        // Such a part, a fender for example, watches no node and depends on its hinge alone. Doors
        // skip all three branches and keep the nodes they were set up with.
        brakePointN.clear();
    }
    for (const int node : brakePointN)
        watch(*cloth->controlPoints.at(node));
    if (isEngine) {
        brakePointDistMax = engineBreakDistance;
        if (breakPoints_.empty())
            watch(*transform().parent());
    }
}

// A custom object wins over the catalogue, and on a door even over `dontHaveOpenable`. A bumper
// gets a box only if `uniqueDoorOpenable` is set.
void doorJoint::addTapBox() {
    const std::vector<Prefab>& boxes = GameContext::Instance->CarsData->openableBoxes;
    const auto add = [this](const Prefab& box, int usualNode) {
        Transform& node = *cloth->controlPoints.at(uniqueDoorOpenable ? controlPointOpenableN : usualNode);
        box.instantiate(&node).require<openPartBox>().joint = this;
    };
    if (isHood) {
        add(openableCustomObject ? openableCustomObject : boxes.at(HoodBox), hoodHandleNode);
    } else if (contains(name(), "door")) {
        const int usualBox = maxLimit > 0 ? PositiveDoorBox : NegativeDoorBox;
        if (openableCustomObject)
            add(openableCustomObject, doorHandleNode);
        else if (!dontHaveOpenable)
            add(boxes.at(uniqueDoorOpenable ? doorOpenableN : usualBox), doorHandleNode);
    } else if (contains(name(), "Bumper") && uniqueDoorOpenable) {
        add(boxes.at(doorOpenableN), controlPointOpenableN);
    }
}

// If several names match, the last slot wins; if none does, the slot keeps its value. Without a
// glass material `haveGlass` stays false, and `takeCarMaterials` then leaves the glass alone.
void doorJoint::findMaterialSlots() {
    const auto& materials = object().require<MeshRenderer>().materials();
    for (int slot = 0; slot < std::ssize(materials); ++slot) {
        if (contains(materials[slot]->name, "body"))
            bodyMatId = slot;
        if (contains(materials[slot]->name, "glass")) {
            glassMatId = slot;
            haveGlass = true;
        }
    }
}

void doorJoint::takeCarMaterials() {
    MeshRenderer& renderer = object().require<MeshRenderer>();
    const bodyMesh& body = *bodyMesh::instance;
    renderer.setMaterial(body.bodyMat, bodyMatId);
    if (haveGlass)
        renderer.setMaterial(body.glassBodyMat, glassMatId);
}

Rigidbody* doorJoint::GetParentRigidbody() const {
    // The search starts at the parent, since the part has a body of its own that would be found
    // first.
    return object().parent() ? object().parent()->getInParents<Rigidbody>() : nullptr;
}

void doorJoint::onStart() {
    // A door without a body set by hand skips the search and hangs on the car's main body.
    // `parentRigid` must be filled by the end of this, because swinging, release and repair all
    // use it.
    if (!parentRigid && !isDoor_)
        parentRigid = GetParentRigidbody();
    if (!parentRigid)
        parentRigid = gameplayManager::instance->car->rigid;
    hinge->setConnectedBody(parentRigid.get());
    CollisionManager::instance->GetDoorJoint(*this);
    enableJoint();
    isJointWork = true;
}

void doorJoint::onUpdate() {
    // A lost hood must stay solid, or it would sink through the ground as soon as the car stood still.
    if (isHood && !_isBrokenNow && !breaked)
        updateHoodWindow();
    if (steersHinge())
        swing();
    // This must run before the offsets are checked, so that the wider limit for animations already
    // holds in the same frame.
    guardAnimation();
    checkBrakingOffset();
    if (nowDelayingBrake)
        releaseAfterDelay();
    if (!isEngine && !std::exchange(firstFrame, true))
        takeCarMaterials();
}

void doorJoint::enableJoint() {
    if (!hinge)
        return;
    if (isDoor_)
        showDamage(DamageLevel::Hit);
    if (!cantEnabledMesh)
        col->setEnabled(true);
    hinge->limits = {minLimit, maxLimit};
}

void doorJoint::onCollisionEnter(const Collision&) {
    // The exchange lets only the first contact after a repair arm the part. Until then a repaired
    // door is held at limits of 0.
    if (!paintManager::instance && !std::exchange(isJointWork, true))
        enableJoint();
}

void doorJoint::showDamage(DamageLevel level) const {
    if (indicatorPart_)
        CollisionManager::instance->showDamage(*indicatorPart_, level);
}

/// The hood is locked and meets nothing, except for a while after the hull has touched something.
void doorJoint::updateHoodWindow() {
    const CollisionManager& manager = *CollisionManager::instance;
    const bool hardHit = manager.collisionChecker && manager.collisionChecker->penetrating &&
                         manager.collisionForce > HOOD_COLISSION_FORCE_TO_BREAK;
    // In a scene of the older challenges whose force stays fixed, anything moving that the hull meets opens it.
    const bool movingTouch = scenarioManager::instance && !scenarioManager::instance->useDynamicCollision &&
                             manager.collisionChecker && !manager.collisionChecker->penetrateDynamicColliders.empty();
    const bool canBreak = hardHit || movingTouch;
    // A hood that has been swung open, or is driven by something else, keeps its limits, so
    // locking does not slam it shut.
    const bool setsLimits = steersHinge() && openVal == 0;
    if (!canBreak) {
        if (!col->isTrigger()) {
            col->setTrigger(true);
            brakePointDistMax = lockedBreakDistance;
        }
        if (setsLimits)
            hinge->limits = {0, 0};
        return;
    }

    // Only a hard hit starts the timer, and `onUpdate` does not call this method while it runs.
    // With a force of 0.35 during penetration the hood stays loose for 1 s; after a mere moving
    // touch it locks again in the first frame without one.
    if (hardHit) {
        _isBrokenNow = true;
        callAfter(hoodWindow, &doorJoint::closeHoodWindow);
    }
    if (!col->isTrigger())
        return;
    col->setTrigger(false);
    brakePointDistMax = isEngine ? engineBreakDistance : hoodBreakDistance;
    if (setsLimits) {
        hinge->limits = {minLimit, maxLimit};
        Log::info("<color=green> 1 = {0}, 2 = {1}</color>", manager.collisionForce, HOOD_COLISSION_FORCE_TO_BREAK);
    }
}

void doorJoint::swing() {
    // With the shut side back at 0 the part can flap between shut and `openVal`. Needs a hinge,
    // which `onUpdate` has checked.
    if (!isBumper_ && rigid->speed() > movingSpeed)
        shutSideLimit() = 0;

    const float step = Time::delta() * openSpeed * (plusValOpen ? 1.f : -1.f);
    if (nowOpen) {
        // The limit is tested before the step, so the part may end up to one step beyond it, about
        // 0.9 degrees at 60 frames a second.
        nowOpen = plusValOpen ? openVal < maxLimit : openVal > minLimit;
        if (nowOpen)
            moveSwing(step);
        else
            settleSwing();
    }
    if (nowClose) {
        nowClose = plusValOpen ? openVal > 0 : openVal < 0;
        if (nowClose) {
            moveSwing(-step);
        } else {
            openVal = 0;
            settleSwing();
        }
    }
}

// The hinge is led by two limits that lie 0.1 degrees apart and leave the part no other place to
// be. At 20 degrees they are 19.9 and 20; for a part that opens towards minus, at -20, they are
// -20 and -19.9.
void doorJoint::moveSwing(float degrees) {
    openVal += degrees;
    openSideLimit() = openVal;
    shutSideLimit() = plusValOpen ? openVal - swingPlay : openVal + swingPlay;
}

void doorJoint::settleSwing() {
    openSideLimit() = openVal;
    if (parentRigid->speed() > movingSpeed)
        shutSideLimit() = 0;
}

void doorJoint::guardAnimation() {
    const MoveToggle* move = object().get<MoveToggle>();
    const RotateToggle* rotate = object().get<RotateToggle>();
    if ((move && move->IsPlaying()) || (rotate && rotate->IsPlaying())) {
        brakePointDistMax = animatedBreakDistance;
        // The negative value marks that nothing is saved yet. Without this test the force would
        // grow fivefold in every frame of the animation; with it, 100000 becomes 500000 once.
        if (hinge && _savedBreakForce < 0) {
            _savedBreakForce = hinge->breakForce;
            _savedBreakTorque = hinge->breakTorque;
            hinge->breakForce *= animatedStrength;
            hinge->breakTorque *= animatedStrength;
        }
    } else if (_savedBreakForce >= 0) {
        // The hinge may have gone during the animation; the saved values are cleared all the same,
        // so that a later hinge does not receive them.
        if (hinge) {
            hinge->breakForce = _savedBreakForce;
            hinge->breakTorque = _savedBreakTorque;
        }
        _savedBreakForce = _savedBreakTorque = -1;
    }
}

void doorJoint::PauseAnimations() {
    for (StepAnimation* animation : object().getAll<StepAnimation>())
        animation->Pause();
}

void doorJoint::checkBrakingOffset() {
    for (const auto& [point, rest] : breakPoints_) {
        // A point that no longer exists counts as unmoved.
        const float offset = point ? distance(point->localPosition(), rest) : 0;
        if (offset <= brakePointDistMax)
            continue;
        Log::info("<color=orange>[doorJoint]</color> checkBrakingOffset: {0} offset={1:.3f} max={2}", name(), offset,
                  brakePointDistMax);
        // `loosen` runs only on the first break. The two calls after it may repeat for further
        // points and frames: without a hinge or a parent they find nothing left to undo.
        if (!std::exchange(breaked, true))
            loosen();
        removeHinge();
        dropFromCar();
    }
}

void doorJoint::onJointBreak(float load) {
    Log::info("<color=red>[doorJoint]</color> OnJointBreak: {0} breakForce={1}", name(), load);
    // A step animation must not carry the part on while it is held still.
    PauseAnimations();
    showDamage(DamageLevel::Lost);
    nowDelayingBrake = breaked = true;
    delayBrakeTime = delayBrakeTimeMax;
    // The motion has to be read before the body becomes kinematic, as the freeze takes it away.
    saveVel = rigid->velocity();
    saveAngularVel = rigid->angularVelocity();
    rigid->setKinematic(true);
}

void doorJoint::releaseAfterDelay() {
    // At 60 frames a second the hood's 0.08 s are used up after five updates, and the sixth
    // releases it.
    if (delayBrakeTime > 0) {
        delayBrakeTime -= Time::delta();
        return;
    }
    nowDelayingBrake = false;
    loosen();
    dropFromCar();
    // This follows `dropFromCar`, which ends the freeze; a velocity is of use only to a body that
    // moves freely again.
    rigid->setVelocity(useCurVel ? parentRigid->velocity() : saveVel);
    rigid->setAngularVelocity(useCurVel ? parentRigid->angularVelocity() : saveAngularVel);
}

void doorJoint::breakExternal() {
    Log::info("<color=red>[doorJoint]</color> breakExternal: {}", name());
    removeHinge();
    loosen();
    breaked = true;
    showDamage(DamageLevel::Lost);
}

/// From here on it is a thing of its own, which no longer holds the car back.
void doorJoint::loosen() {
    PauseAnimations();
    if (cloth)
        cloth->blockPartPointsForForce();
    // Hoods and engines may be triggers while on the car and would otherwise fall through the
    // ground.
    col->setTrigger(false);
    if (!looseCollider)
        return;
    col->setEnabled(false);
    looseCollider->setMesh(object().require<MeshFilter>().mesh());
    looseCollider->setEnabled(true);
}

void doorJoint::dropFromCar() {
    transform().setParent(nullptr);
    rigid->setKinematic(false);
}

void doorJoint::removeHinge() {
    if (hinge)
        hinge->destroyNow();
}

void doorJoint::setHingeForceHoodMission() {
    if (name() != "hood")
        return;
    rigid->setKinematic(true);
    removeHinge();
}

void doorJoint::repair() {
    if (MoveToggle* move = object().get<MoveToggle>())
        move->ResetPosition();
    if (RotateToggle* rotate = object().get<RotateToggle>())
        rotate->ResetRotation();
    if (breaked) // A hinge that broke in this very frame is still there, but doomed.
        removeHinge();
    disableTransformControl = breaked = nowDelayingBrake = isJointWork = false;
    openVal = 0;

    // The parent comes first, since the stored pose is relative to it.
    transform().setParent(saveParent.get());
    transform().setLocalPose(initPose_);
    object().setLayer(layers::car);
    rigid->setKinematic(false);
    rigid->setVelocity(Vec3(0));
    rigid->setAngularVelocity(Vec3(0));
    if (isEngine)
        col->setTrigger(true);
    if (looseCollider) {
        looseCollider->setEnabled(false);
        col->setEnabled(!cantEnabledMesh);
    }
    // Joined only now, when the part is back in its rest pose and motionless.
    rebuildHinge();
    if (TargetFollower* follower = object().get<TargetFollower>())
        follower->Repair();
}

void doorJoint::rebuildHinge() {
    if (!hinge)
        hinge = object().add<HingeJoint>();
    hinge->setAxis(axisJoint);
    hinge->setAnchor(_initHingeAnchor);
    hinge->setConnectedBody(parentRigid.get());
    hinge->useLimits = hinge->collideConnected = true;
    // A door stays shut until the next contact arms it; other parts are free between their limits
    // at once.
    hinge->limits = isDoor_ ? HingeJoint::Limits{0, 0} : HingeJoint::Limits{minLimit, maxLimit};
    hinge->breakForce = hinge->breakTorque = manualForce ? force : standardBreakForce;
    if (initSpring_) {
        hinge->useSpring = true;
        hinge->spring = *initSpring_;
    }
}

} // namespace game
