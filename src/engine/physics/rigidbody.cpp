/*
 * Holds a rigid body's motion between steps of the simulation. Pushes gather as accelerations and
 * velocity changes until integrateVelocity uses them up, and integratePose then moves pose_ by the
 * resulting velocity. A kinematic body takes no pushes; its velocity is derived from the moves
 * made since the last step, or from its carrier. pose_ is the simulation's own copy of the
 * transform: readTransform brings outside changes in, writeTransform puts results back, and
 * transformPose_ shows whether the two have parted.
 */
#include "engine/physics/rigidbody.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/simulation/simulation.hpp"

namespace engine {
namespace {

constexpr float smallestMass = 1e-4f;
constexpr float restSpeed = 0.05f;        // m/s
constexpr float restAngularSpeed = 0.08f; // rad/s

bool isUsable(Vec3 value, const Component& body) {
    if (!isFinite(value))
        Log::error("A force or velocity for \"{}\" is not a number", body.name());
    return isFinite(value);
}

bool dependsOnMass(ForceMode mode) {
    return mode == ForceMode::Force || mode == ForceMode::Impulse;
}

Vec3 withoutFrozen(Vec3 value, glm::bvec3 frozen) {
    return mix(value, Vec3(0), frozen);
}

} // namespace

void Rigidbody::setMass(float mass) {
    // The floor keeps divisions by the mass finite. With the arguments in this order NaN also
    // gives the floor, since std::max returns its first argument when the comparison fails.
    mass_ = std::max(smallestMass, mass);
}

void Rigidbody::setKinematic(bool kinematic) {
    if (std::exchange(kinematic_, kinematic) == kinematic)
        return;
    if (kinematic)
        velocity_ = angularVelocity_ = Vec3(0);
    // Pushes and moves gathered in the old mode must not act in the new one.
    linearPush_ = angularPush_ = {};
    previousPose_ = moveStart_ = std::nullopt;
    wakeUp();
    for (Collider* collider : colliders_)
        collider->refilter();
}

void Rigidbody::setVelocity(Vec3 velocity) {
    // The exchange comes last, so a rejected value is never stored. Setting the same velocity
    // again does not wake a sleeper.
    if (!kinematic_ && isUsable(velocity, *this) && std::exchange(velocity_, velocity) != velocity)
        wakeUp();
}

void Rigidbody::setAngularVelocity(Vec3 angularVelocity) {
    if (!kinematic_ && isUsable(angularVelocity, *this) &&
        std::exchange(angularVelocity_, angularVelocity) != angularVelocity)
        wakeUp();
}

// Works out the centre of mass and the inertia per kilogram from the colliders, weighted by
// volume, and keeps them until distribution_ is cleared.
const Rigidbody::Distribution& Rigidbody::distribution() const {
    if (distribution_)
        return *distribution_;

    // Each collider counts as the solid box round it. Triggers count only on a body that has nothing else.
    const bool anySolid = std::ranges::any_of(colliders_, [](const Collider* c) { return !c->isTrigger(); });
    float volume = 0;
    Vec3 mean, meanSquare;
    for (const Collider* collider : colliders_) {
        const ColliderProxy& proxy = collider->proxy();
        if (!proxy.shape || (anySolid && collider->isTrigger()))
            continue;
        const Bounds box = proxy.shape->bounds().transformed((transform().pose().inverse() * proxy.pose).matrix());
        // A flat collider still needs some thickness, or it would have no volume and so no weight.
        const Vec3 size = glm::max(box.size(), 0.02f);
        const float weight = size.x * size.y * size.z;
        volume += weight;
        mean += weight * box.center();
        // The mean square about the body's origin: the box centre squared plus the shape's own
        // spread about that centre.
        meanSquare += weight * (box.center() * box.center() + size * size * proxy.shape->spread());
    }
    // With nothing to weigh, the centre is the body's origin, and the inertia is still above zero
    // because torques are divided by it.
    if (volume == 0)
        return distribution_.emplace(Vec3(0), Vec3(1 / 6.f));
    mean /= volume;
    const Vec3 variance = glm::max(meanSquare / volume - mean * mean, 1e-5f);
    // The inertia about an axis is the sum of the variances along the other two: variances of 1, 2
    // and 3 give 5, 4 and 3.
    return distribution_.emplace(mean, Vec3(variance.x + variance.y + variance.z) - variance);
}

Vec3 Rigidbody::centerOfMass() const {
    return customCenter_ ? *customCenter_ : distribution().center;
}

Vec3 Rigidbody::worldCenterOfMass() const {
    return transform().pose().toWorld(centerOfMass());
}

Vec3 Rigidbody::inertia() const {
    // A custom inertia is taken as it is; only the derived one scales with the mass.
    return glm::max(customInertia_ ? *customInertia_ : distribution().inertiaPerKg * mass_, 1e-9f);
}

// Expects an amount already divided by mass or inertia. For a mass of 2, a Force of 10 arrives as
// an acceleration of 5 and adds 0.1 m/s over a step of 0.02 s, whereas an Impulse of 10 adds 5 m/s
// at once.
void Rigidbody::add(Push& push, Vec3 amount, ForceMode mode) {
    if (kinematic_ || !isRunning() || amount == Vec3(0) || !isUsable(amount, *this))
        return;
    (mode == ForceMode::Force || mode == ForceMode::Acceleration ? push.acceleration : push.velocityChange) += amount;
    wakeUp();
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    add(linearPush_, dependsOnMass(mode) ? force / mass_ : force, mode);
}

void Rigidbody::addRelativeForce(Vec3 force, ForceMode mode) {
    addForce(transform().directionToWorld(force), mode);
}

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
    // The lever arm yields a torque only from a real force, so modes that ignore mass are first
    // scaled up; addForce divides the mass out again.
    if (!dependsOnMass(mode)) {
        force *= mass_;
        mode = mode == ForceMode::Acceleration ? ForceMode::Force : ForceMode::Impulse;
    }
    addForce(force, mode);
    addTorque(cross(position - worldCenterOfMass(), force), mode);
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    addRelativeTorque(transform().directionToLocal(torque), mode);
}

void Rigidbody::addRelativeTorque(Vec3 torque, ForceMode mode) {
    // The inertia is given per local axis, so the division must happen before the torque is turned
    // into the world.
    add(angularPush_, transform().directionToWorld(dependsOnMass(mode) ? torque / inertia() : torque), mode);
}

void Rigidbody::noteMove() {
    // Only the first move since the last step records the start, so several moves add up to one
    // velocity.
    if (kinematic_ && !moveStart_)
        moveStart_ = transform().pose();
}

void Rigidbody::movePosition(Vec3 position) {
    noteMove();
    transform().setPosition(position);
}

void Rigidbody::moveRotation(Quat rotation) {
    noteMove();
    transform().setRotation(rotation);
}

void Rigidbody::onEnable() {
    watchTransform();
    pose_ = transformPose_ = transform().pose();
    wakeUp();
    engineSystem<Simulation>().add(*this);
    rebindColliders();
}

void Rigidbody::onDisable() {
    linearPush_ = angularPush_ = {};
    previousPose_ = moveStart_ = std::nullopt;
    transform().setDrawShift(std::nullopt);
    engineSystem<Simulation>().remove(*this);
    // The loop runs over a copy, which stays valid if binding edits colliders_.
    for (Collider* collider : std::vector(colliders_))
        collider->bindToBody();
}

void Rigidbody::onParentChanged() {
    engineSystem<Simulation>().hierarchyChanged();
}

void Rigidbody::onTransformChanged() noexcept {
    transformChanged_ = true;
    transform().setDrawShift(std::nullopt);
}

void Rigidbody::rebindColliders() {
    for (Collider* collider : object().getAllInChildren<Collider>())
        collider->bindToBody();
}

bool Rigidbody::isRestless() const {
    return lengthSquared(velocity_) > square(restSpeed) || lengthSquared(angularVelocity_) > square(restAngularSpeed);
}

void Rigidbody::readTransform() {
    // The flag is cleared even if the pose turns out the same, so a change that was undone neither
    // wakes the body nor counts as a move.
    if (!std::exchange(transformChanged_, false) || transform().pose() == transformPose_)
        return;
    if (!isFinite(transform().position()) || !std::isfinite(transform().rotation().w)) {
        Log::error("The pose of \"{}\" is not a number", name());
        // pose_ still holds the last good pose, which replaces the broken one.
        writeTransform();
        return;
    }
    pose_ = transformPose_ = transform().pose();
    // A body that was placed elsewhere should appear there, not glide over. For a kinematic move,
    // deriveKinematicVelocity sets the start again from moveStart_.
    previousPose_.reset();
    wakeUp();
}

void Rigidbody::integrateVelocity(float dt, Vec3 gravity) {
    const auto pushed = [dt](Vec3 velocity, Push& push, float damping) {
        // Taking the push empties it, so it acts in one step only.
        const Push taken = std::exchange(push, {});
        // Without the floor strong damping would reverse the motion: a drag of 60 at dt = 0.02
        // gives a factor of -0.2.
        return (velocity + taken.acceleration * dt + taken.velocityChange) * std::max(0.f, 1 - damping * dt);
    };
    velocity_ =
        withoutFrozen(pushed(velocity_ + (useGravity ? gravity * dt : Vec3(0)), linearPush_, drag), freezePosition);
    angularVelocity_ = withoutFrozen(pushed(angularVelocity_, angularPush_, angularDrag), freezeRotation);
    angularVelocity_ = clampLength(angularVelocity_, maxAngularSpeed);
}

// Needs pose_ to hold the end of the move already, so readTransform has to come first.
void Rigidbody::deriveKinematicVelocity(float dt) {
    velocity_ = angularVelocity_ = Vec3(0);
    previousPose_ = std::exchange(moveStart_, std::nullopt);
    if (previousPose_) {
        const Quat turn = pose_.rotation * conjugate(previousPose_->rotation);
        velocity_ = (pose_.position - previousPose_->position) / dt;
        // Twice the vector part is twice the sine of half the angle, close to the angle itself for
        // the small turns of one step: 0.1 rad gives 0.09996.
        angularVelocity_ = Vec3(turn.x, turn.y, turn.z) * (2 * signOf(turn.w) / dt);
    } else if (carrier_) {
        velocity_ = carrier_->velocityAt(worldCenterOfMass());
        angularVelocity_ = carrier_->angularVelocity();
    }
}

void Rigidbody::integratePose(float dt) {
    const Vec3 center = centerOfMass();
    const Vec3 oldArm = pose_.rotation * center;
    if (const float spin = length(angularVelocity_); spin > 0)
        pose_.rotation = normalize(glm::angleAxis(spin * dt, angularVelocity_ / spin) * pose_.rotation);
    // The velocity is that of the centre of mass, so the origin shifts to keep the turn about that
    // point. With the centre at x = 1, half a turn about z moves the origin by 2 along x and
    // leaves the centre in place.
    pose_.position += velocity_ * dt + (oldArm - pose_.rotation * center);
}

void Rigidbody::countRest(float dt) {
    // A weightless body stays awake: nothing would tell it that its gravity is back.
    restTime_ = isRestless() || !useGravity ? 0 : restTime_ + dt;
    // Clears the slow creep that still counts as rest, so a sleeper stands still.
    if (isSleeping())
        velocity_ = angularVelocity_ = Vec3(0);
}

void Rigidbody::writeTransform() {
    transform().setPose(pose_);
    // Read back rather than copied, because a trip through the transform may round the pose, and
    // readTransform would take the difference for an outside change.
    transformPose_ = transform().pose();
    transformChanged_ = false;
}

void Rigidbody::interpolate(float share) {
    if (!previousPose_) {
        // A sleeper must not inherit the shift of a parent that drives on without it.
        transform().setDrawShift(isSleeping() ? std::optional(Pose()) : std::nullopt);
        return;
    }
    const Pose drawn{lerp(previousPose_->position, pose_.position, share),
                     lerpRotation(previousPose_->rotation, pose_.rotation, share)};
    // The shift leads from the current pose to the drawn one. Moving from x = 1 to 3 without
    // turning, a share of 0.25 draws the body at 1.5, a shift of -1.5.
    transform().setDrawShift(drawn * pose_.inverse());
}

} // namespace engine
