/*
 * Tears a hinged part off a bot car when a hard hit lands near it, and hangs it back on when the
 * car is repaired. Both events come from the soft deformation, to which the component listens only
 * while it is enabled. Init stores the pose, limits and axis that repair later writes back, so it
 * has to run while the part still hangs in its place.
 */
#include "game/vehicles/bots/joint_controller.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/damage/bots/soft_deformation.hpp"
#include "game/softbody/skinning/fast_node.hpp"

namespace game {

using namespace engine;

namespace {

constexpr float hitReach = 0.5f;        ///< Metres from a control point of the part.
constexpr float tearingSpeed = 10;      ///< m/s: a hit must be faster to tear the part off.
constexpr float hingeSpring = 50;       ///< N m per radian.
constexpr float hingeSpringDamper = 50; ///< N m per rad/s.

} // namespace

void JointController::onEnable() {
    if (_softDeformation) {
        _softDeformation->OnGetDamage.add(this, &JointController::takeHit);
        _softDeformation->OnRepair.add(this, &JointController::repair);
    }
}

void JointController::onDisable() {
    if (_softDeformation) {
        _softDeformation->OnGetDamage.remove(this, &JointController::takeHit);
        _softDeformation->OnRepair.remove(this, &JointController::repair);
    }
}

void JointController::Init() {
    // A later call could store the pose of a torn-off part, and repair would then put it back
    // there.
    if (_inited)
        return;
    _inited = true;
    _rigidbody = object().get<Rigidbody>();
    _meshCollider = object().get<MeshCollider>();
    _parent = transform().parent();
    _localPosition = transform().localPosition();
    _startRotation = transform().localRotation();
    if (_hingeJoint) {
        _connectedAnchor = _hingeJoint->connectedAnchor();
        // Kept because repair sets the anchor by hand only if the hinge did not work it out by
        // itself.
        autoConfigureConnectedAnchor = _hingeJoint->connectedAnchorIsAutomatic();
        _minLimit = _hingeJoint->limits.min;
        _maxLimit = _hingeJoint->limits.max;
        _axis = _hingeJoint->axis();
    }
}

// Without a fast node no hit counts as close, so takeHit leaves the part on.
bool JointController::IsCloseHit(Vec3 point) const {
    if (!_fastNode)
        return false;
    return std::ranges::any_of(_fastNode->controlPoints, [&](const Ref<Transform>& node) {
        return node && glm::distance(node->position(), point) < hitReach;
    });
}

void JointController::takeHit(const DamageData& data) {
    if (_breaked || !_hingeJoint)
        return;
    // Both tests are strict: a hit of exactly 10 m/s, such as (6, 0, 8), does not tear the part
    // off.
    if (IsCloseHit(data.DamagePoint) && glm::length(data.DamageForce) > tearingSpeed)
        Break();
}

void JointController::Break() {
    if (_meshCollider)
        _meshCollider->setEnabled(true);
    if (_hingeJoint) {
        _hingeJoint->collideConnected = true;
        // With zero break limits the hinge can carry no load, so the physics lets the part go.
        _hingeJoint->breakForce = 0;
        _hingeJoint->breakTorque = 0;
        _hingeJoint->useSpring = false;
    }
    _breaked = true;
    transform().setParent(nullptr);
}

void JointController::repair() {
    if (_meshCollider)
        _meshCollider->setEnabled(false);
    if (_rigidbody) {
        _rigidbody->setVelocity(Vec3(0));
        _rigidbody->setAngularVelocity(Vec3(0));
    }
    // The parent comes first, because the stored position and rotation are relative to it.
    transform().setParent(_parent.get());
    transform().setLocalPosition(_localPosition);
    transform().setLocalRotation(_startRotation);
    // The hinge may be gone after a break. A new one knows nothing of the old settings, so they
    // are all written again below.
    if (!_hingeJoint)
        _hingeJoint = object().add<HingeJoint>();
    HingeJoint& hinge = *_hingeJoint;
    hinge.setConnectedBody(_softDeformation ? _softDeformation->object().get<Rigidbody>() : nullptr);
    hinge.spring = {.stiffness = hingeSpring, .damping = hingeSpringDamper, .targetAngle = 0};
    hinge.breakForce = infinity;
    hinge.breakTorque = infinity;
    hinge.limits = {.min = _minLimit, .max = _maxLimit};
    hinge.useSpring = true;
    hinge.useLimits = true;
    hinge.setAxis(_axis);
    if (!autoConfigureConnectedAnchor)
        hinge.setConnectedAnchor(_connectedAnchor);
    hinge.collideConnected = false;
    _breaked = false;
}

} // namespace game
