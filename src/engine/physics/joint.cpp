/*
 * Turns joints into solver rows. takeRestPose records how the two bodies lie, frames later
 * rebuilds that pose from each side, and whatever separates the two frames is the error to
 * correct. In a step, prepare picks the bodies and lets the concrete joint fill the rows through
 * buildRows; once the forces are solved, conclude averages them and reports a joint that broke.
 * The rows persist between steps because their last force is reused, so a row that is not needed
 * must be given a zero axis.
 */
#include "engine/physics/joint.hpp"

#include "engine/core/object.hpp"
#include "engine/physics/simulation/simulation.hpp"

namespace engine {
namespace {

constexpr float loadAveragingTime = 0.02f; // s
constexpr float lockedRange = 0.004f;      // Metres or radians: limits closer than this act as one.

/// The speed that closes an error without overshoot, and gently enough that a sudden limit does not fling the body.
float correctionSpeed(float error, float dt) {
    constexpr float maxSpeed = 6; // m/s or rad/s
    // At dt = 0.02 the rate is 15 per second, so 30 % of the error goes each step: 0.1 m asks for
    // -1.5 m/s, and 1 m is capped at -6. Steps shorter than 0.0075 s use the rate of 40.
    return clamp(-error * std::min(0.3f / dt, 40.f), -maxSpeed, maxSpeed);
}

/// The turn from one rotation to the other as an axis in the world, as long as the angle.
Vec3 turnBetween(Quat from, Quat to) {
    const Quat turn = to * conjugate(from);
    // A quaternion and its negative are the same rotation; the sign picks the one that turns the
    // shorter way.
    const Vec3 axis = Vec3(turn.x, turn.y, turn.z) * signOf(turn.w);
    return normalized(axis) * 2.f * std::atan2(length(axis), std::abs(turn.w));
}

} // namespace

void Joint::setConnectedBody(Rigidbody* body) {
    connected_ = body;
    takeRestPose();
}

void Joint::setAnchor(Vec3 anchor) {
    anchor_ = anchor;
    takeRestPose();
}

void Joint::setConnectedAnchor(Vec3 anchor) {
    connectedAnchor_ = anchor;
    // takeRestPose now leaves this point alone. The rest rotation stays as it was.
    anchorIsAutomatic_ = false;
}

void Joint::takeRestPose() {
    const Transform* other = connected_ ? &connected_->transform() : nullptr;
    const Vec3 point = transform().pointToWorld(anchor_);
    if (anchorIsAutomatic_)
        connectedAnchor_ = other ? other->pointToLocal(point) : point;
    restRotation_ = other ? conjugate(other->rotation()) * transform().rotation() : transform().rotation();
    // The stored forces belong to the old pose and would be a wrong first guess.
    rows_ = {};
}

Joint::Frames Joint::frames() const {
    const Pose own{transform().pointToWorld(anchor_), transform().rotation()};
    // Without a connected body the anchor and rest rotation were stored in world space and need no
    // conversion.
    if (!connected_)
        return {own, {connectedAnchor_, restRotation_}};
    const Transform& other = connected_->transform();
    return {own, {other.pointToWorld(connectedAnchor_), other.rotation() * restRotation_}};
}

void Joint::onCreate() {
    takeRestPose();
}

void Joint::onEnable() {
    body_ = object().getOrAdd<Rigidbody>();
    body_->joints_.push_back(this);
    force_ = torque_ = Vec3(0);
    Constraint::onEnable();
}

void Joint::onDisable() {
    Constraint::onDisable();
    if (body_) {
        std::erase(body_->joints_, this);
        // The body may have come to rest hanging from this joint, so it has to wake to fall.
        body_->wakeUp();
    }
    if (connected_)
        connected_->wakeUp();
}

bool Joint::prepare(float dt) {
    first_ = body_.get();
    second_ = connected_.get();
    // A null pointer alone cannot tell the world from a destroyed body; an id of 0 means that none
    // was set.
    const bool toWorld = connected_.instanceId() == 0;
    if (!first_ || !first_->isRunning() || !(toWorld || (second_ && second_->isRunning())))
        return false;
    if (first_->isKinematic() && (toWorld || second_->isKinematic()))
        return false;
    if (Simulation::oneCarriesTheOther(first_, second_))
        return false;

    buildRows(frames(), dt);
    // A sleeper stirs when it is asked to move: by a motor, a spring, new limits, or a partner that was carried off.
    const auto stirs = [](const Row& row) {
        constexpr float stirringSpeed = 0.05f;
        // Takes off what the spring already yields under its last force. With stiffness 100 and
        // stretch 0.1, a settled spring carries -10 N, both terms equal -10 / resistance, and the
        // sleeper is left alone.
        const float speed = row.targetSpeed - row.softness * row.force;
        return row.axis != Vec3(0) &&
               ((speed > stirringSpeed && row.maxForce > 0) || (speed < -stirringSpeed && row.minForce < 0));
    };
    for (Rigidbody* body : {first_, second_})
        if (body && body->isSleeping() && std::ranges::any_of(rows_, stirs))
            body->wakeUp();
    return true;
}

void Joint::conclude(float dt) {
    Vec3 force, torque;
    for (const Row& row : rows_)
        (row.angular ? torque : force) += row.axis * row.force;
    // A running average: at dt = 0.005 a quarter of the new load enters each step, at 0.02 all of
    // it.
    force_ = lerp(force_, force, dt / loadAveragingTime);
    torque_ = lerp(torque_, torque, dt / loadAveragingTime);
    if (length(force_) >= breakForce || length(torque_) >= breakTorque)
        engineSystem<Simulation>().events().jointBroke(*this);
}

void Joint::hold(Row& row, float error, float dt) {
    row.targetSpeed = correctionSpeed(error, dt);
}

void Joint::limit(Row& row, float value, float low, float high, float dt) {
    const float middle = (low + high) / 2;
    // The code below resists on one side only, so a locked range needs a row that pushes both
    // ways.
    if (high - low < lockedRange) {
        hold(row, value - middle, dt);
        return;
    }
    const float past = value - (value < middle ? low : high);
    const bool inside = value >= low && value <= high;
    // Inside the range the row allows just the speed that reaches the limit in this step. With
    // limits -1..1 and a value of 0.9, past is -0.1 and the target 0.1 / dt; maxForce of 0 means
    // that the row can slow the approach but never pull towards the limit. At 1.2 it pushes back
    // at the correction speed.
    row.targetSpeed = inside ? -past / dt : correctionSpeed(past, dt);
    (value < middle ? row.minForce : row.maxForce) = 0;
}

void Joint::holdAnchorsTogether(const Frames& frames, float dt) {
    const Mat3 axes = mat3_cast(frames.connected.rotation);
    for (int i = 0; i < 3; ++i)
        hold(rows_[i].along(axes[i], frames.own.position),
             dot(frames.own.position - frames.connected.position, axes[i]), dt);
}

void HingeJoint::setAxis(Vec3 axis) {
    axis_ = normalized(axis) == Vec3(0) ? Axis::right : normalized(axis);
    takeRestPose();
}

float HingeJoint::angleOf(const Frames& frames) const {
    const Quat turn = conjugate(frames.connected.rotation) * frames.own.rotation;
    // Only the part of the turn about the axis counts, so tilt does not matter much. A turn of 90
    // degrees gives atan2(0.71, 0.71) * 2 = 90, and one of 270 comes out as -90.
    return 2 * std::atan2(dot(Vec3(turn.x, turn.y, turn.z), axis_) * signOf(turn.w), std::abs(turn.w));
}

void HingeJoint::buildRows(const Frames& frames, float dt) {
    holdAnchorsTogether(frames, dt);

    const Vec3 pin = frames.connected.rotation * axis_;
    // Points along the axis of the tilt, and its length is the sine of the angle. It has no part
    // along the pin, so two rows can remove it and leave the hinge free to turn.
    const Vec3 tilt = cross(pin, frames.own.rotation * axis_);
    const Vec3 across = frames.connected.rotation * perpendicularTo(axis_);
    hold(rows_[3].about(across), dot(tilt, across), dt);
    hold(rows_[4].about(cross(pin, across)), dot(tilt, cross(pin, across)), dt);

    const float radians = angleOf(frames);
    Row& drive = rows_[5].about(useMotor || useSpring ? pin : Vec3(0));
    if (useMotor) {
        drive.targetSpeed = motor.speed * degToRad;
        // The row is rigid, so this cap alone decides how hard the motor may work to reach its
        // speed.
        drive.maxForce = std::abs(motor.maxTorque);
        drive.minForce = -drive.maxForce;
    } else if (useSpring) {
        drive.makeSpring(radians - spring.targetAngle * degToRad, spring.stiffness, spring.damping, dt);
    }

    const auto [low, high] = std::minmax(limits.min, limits.max);
    limit(rows_[6].about(useLimits ? pin : Vec3(0)), radians, low * degToRad, high * degToRad, dt);
}

void SpringJoint::buildRows(const Frames& frames, float dt) {
    const Vec3 offset = frames.own.position - frames.connected.position;
    if (maxDistance + tolerance <= 0) {
        // With no length the spring has no direction of its own, so it acts along all three.
        for (int i = 0; i < 3; ++i)
            rows_[i].along(Mat3(1)[i], frames.own.position).makeSpring(offset[i], stiffness, damping, dt);
        return;
    }
    const float span = length(offset);
    // For a range of 1..2 with tolerance 0.1, a span of 2.5 gives 0.4 and pulls, 0.5 gives -0.4
    // and pushes, and 0.95 gives 0, which switches off the damping too.
    const float stretch = span - clamp(span, minDistance - tolerance, maxDistance + tolerance);
    // The three-way case above may have filled these in an earlier step, as the distances can
    // change at any time.
    rows_[1] = rows_[2] = {};
    rows_[0]
        .along(stretch != 0 ? normalized(offset) : Vec3(0), frames.own.position)
        .makeSpring(stretch, stiffness, damping, dt);
}

void ConfigurableJoint::constrain(Row& row, float value, float reach, const Freedom& freedom, float dt) {
    const bool sprung = freedom.stiffness > 0 || freedom.damping > 0;
    // Without a limit, stiffness or damping, makeSpring clears the axis and the direction is free.
    // A reach of 0 never takes this branch, even when sprung, and limit then locks the row.
    if (reach == infinity || (sprung && std::abs(value) < reach))
        row.makeSpring(value, freedom.stiffness, freedom.damping, dt);
    else
        limit(row, value, -reach, reach, dt);
}

void ConfigurableJoint::buildRows(const Frames& frames, float dt) {
    const Mat3 axes = mat3_cast(frames.connected.rotation);
    const Vec3 offset = frames.own.position - frames.connected.position;
    const Vec3 turn = turnBetween(frames.connected.rotation, frames.own.rotation);
    for (int i = 0; i < 3; ++i) {
        constrain(rows_[i].along(axes[i], frames.own.position), dot(offset, axes[i]), linear[i].limit, linear[i], dt);
        constrain(rows_[3 + i].about(axes[i]), dot(turn, axes[i]), angular[i].limit * degToRad, angular[i], dt);
    }
}

} // namespace engine
