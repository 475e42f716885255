#include "engine/physics/wheel.hpp"

#include "engine/physics/simulation/simulation.hpp"

namespace engine {
namespace {

constexpr float crawlSpeed = 0.005f;  // m/s. Slip is measured against at least this, so a parked tyre is all but rigid.
constexpr float slipReadoutSpeed = 3; // m/s. Reported slip is measured against at least this, to be quiet at rest.
constexpr float maxWheelspin = 22;    // m/s over the ground's speed at which the motor gives up.
constexpr float bumpStopReturnRate = 12; // 1/s
constexpr float maxBumpStopReturn = 1;   // m/s
constexpr float lightGroundShare = 0.2f; // Of the car's mass. Debris lighter than this is not pushed by the tyre.
constexpr float minGroundSlope = 0.2f;   // The cosine beyond which a surface is a wall, not ground.

} // namespace

float FrictionCurve::evaluate(float slip) const {
    slip = std::abs(slip);
    if (slip < extremumSlip)
        return extremumValue * (1 - square(1 - slip / extremumSlip));
    return smoothStep(extremumValue, asymptoteValue, inverseLerp(extremumSlip, asymptoteSlip, slip));
}

float Wheel::Damper::rateAt(float compressionSpeed) const {
    const bool bump = compressionSpeed > 0;
    const float speed = std::abs(compressionSpeed);
    const float division = bump ? bumpDivisionVelocity : reboundDivisionVelocity;
    const float slowShare = speed > division ? division / speed : 1;
    return bump ? bumpRate * lerp(fastBump, slowBump, slowShare)
                : reboundRate * lerp(fastRebound, slowRebound, slowShare);
}

float Wheel::springLength() const {
    return clamp(length_.value_or(spring.maxLength * (1 - spring.sag)), 0, spring.maxLength);
}

Pose Wheel::hubPose() const {
    return transform().pose() * Pose{localPosition(), fromEuler(0, steerAngle, traits().lean)};
}

Pose Wheel::worldPose() const {
    return hubPose() * Pose{{}, rotationAbout(Axis::right, turned_ * radToDeg)};
}

void Wheel::onEnable() {
    Constraint::onEnable();
    findBody();
}

void Wheel::onDisable() {
    Constraint::onDisable();
    hit_ = {};
    load_ = forwardFriction.slip = sideFriction.slip = 0;
}

void Wheel::onUpdate() {
    if (colliderTransform)
        colliderTransform->setPose(hubPose());
}

void Wheel::findBody() {
    body_ = object().getInParents<Rigidbody>();
    if (body_ && std::ranges::find(body_->wheels_, this) == body_->wheels_.end())
        body_->wheels_.push_back(this);
}

float Wheel::standingLoad() const {
    // Lost wheels still count, or the others would stiffen; so does each object once, whatever it carries.
    int count = 0;
    const Object* last = nullptr;
    for (const Ref<Wheel>& wheel : body_->wheels_)
        count += wheel && std::exchange(last, &wheel->object()) != &wheel->object();
    return body_->mass() * standardGravity / static_cast<float>(count);
}

Vec3 Wheel::contactVelocity() const {
    return first_->velocityAt(hit_.point) - (second_ ? second_->velocityAt(hit_.point) : Vec3(0));
}

void Wheel::findGround() {
    const Pose mount = transform().pose();
    const Vec3 up = mount.rotation * Axis::up;
    // From the top of the tyre, so that ground which has pushed past the bump stop is still found.
    const auto found = engineSystem<Simulation>().collisions().castNearest(
        {mount.position + up * radius, -up}, 0, spring.maxLength + 2 * radius, [this](const Collider& collider) {
            return !collider.isTrigger() && collider.body() != first_ &&
                   (layerMask & engine::layerMask(collider.object().layer()));
        });
    hit_ = {};
    second_ = nullptr;
    length_ = spring.maxLength;
    if (!found || dot(found->normal, up) < minGroundSlope)
        return;

    const Vec3 axle = mount.rotation * fromEuler(0, steerAngle, 0) * Axis::right;
    const Vec3 forward = normalized(cross(axle, found->normal));
    hit_ = {found->collider, found->point, found->normal, forward, cross(found->normal, forward)};
    length_ = found->distance - 2 * radius;
    Rigidbody* ground = found->collider->body();
    if (ground && (ground->isKinematic() || ground->mass() > first_->mass() * lightGroundShare)) {
        second_ = ground;
        Simulation::wakeEachOther(first_, second_);
    }
}

bool Wheel::prepare(float dt) {
    if (!body_)
        findBody();
    first_ = body_.get();
    if (!first_ || !first_->isRunning())
        return false;
    first_->wakeUp(); // Its ground may go without anything touching the body.

    const Traits kind = traits();
    inertia_ = std::max(mass * square(radius) / 2 + kind.driveInertia, 0.01f);
    findGround();
    const Vec3 velocity = isGrounded() ? contactVelocity() : first_->velocity();
    const float groundSpeed = dot(velocity, isGrounded() ? hit_.forwardDirection : transform().forward());
    const Vec2 slipVelocity(spin_ * radius - groundSpeed, dot(velocity, hit_.sideDirection));
    const float rollingSpeed = std::max(std::abs(groundSpeed), std::abs(spin_ * radius));
    forwardFriction.slip = isGrounded() ? clamp(slipVelocity.x / std::max(rollingSpeed, slipReadoutSpeed), -1, 1) : 0;
    sideFriction.slip = std::atan2(slipVelocity.y, std::max(std::abs(groundSpeed), slipReadoutSpeed));

    applyMotor(kind, groundSpeed, dt);
    if (isGrounded()) {
        buildSuspensionRows(dt);
        buildTyreRows(kind, slipVelocity, rollingSpeed, dt);
    } else {
        rows_ = {};
        held_ = false;
        spin_ = moveTowards(spin_, 0, (std::abs(brakeTorque) + rollingResistanceTorque) * dt / inertia_);
    }
    return true;
}

void Wheel::applyMotor(const Traits& traits, float groundSpeed, float dt) {
    const float direction = signOf(motorTorque);
    const float maxSpin = std::min((groundSpeed * direction + maxWheelspin) / radius, traits.maxDrivenSpin);
    if (spin_ * direction < maxSpin)
        spin_ += motorTorque * dt / inertia_;
    spin_ /= 1 + traits.spinDamping * dt / inertia_;
}

void Wheel::buildSuspensionRows(float dt) {
    const float stiffness = standingLoad() / std::max(spring.maxLength * spring.sag, 1e-3f);
    const float damping = damper.rateAt(-dot(contactVelocity(), hit_.normal));
    Row& springRow = rows_[SpringRow].along(hit_.normal, hit_.point);
    springRow.makeSpring(springLength() - spring.maxLength, stiffness, damping, dt);
    springRow.minForce = 0;

    Row& bumpStop = rows_[BumpStopRow].along(hit_.normal, hit_.point);
    bumpStop.targetSpeed = *length_ > 0 ? -*length_ / dt : std::min(-*length_ * bumpStopReturnRate, maxBumpStopReturn);
    bumpStop.minForce = 0;
    // A real stop is rubber: it takes a landing over a few hundredths of a second, not in one step.
    constexpr float maxBumpStopLoad = 12; // Times the standing load.
    bumpStop.maxForce = standingLoad() * maxBumpStopLoad;
}

void Wheel::buildTyreRows(const Traits& traits, Vec2 slipVelocity, float rollingSpeed, float dt) {
    // Both slips share one budget of grip: each is measured in the slip at which its own curve peaks.
    const float reference = std::max(rollingSpeed, crawlSpeed);
    const Vec2 peakVelocity = glm::max(Vec2(traits.forwardCurve.extremumSlip / forwardFriction.stiffness,
                                            traits.sideCurve.extremumSlip / sideFriction.stiffness),
                                       1e-3f) *
                              reference;
    const float combined = std::max(length(slipVelocity / peakVelocity), 1e-3f);
    const float relativeLoad = clamp(load_ / standingLoad(), 0, loadRating);
    const float load = standingLoad() * std::pow(relativeLoad, 1 - traits.loadSensitivity) * traits.grip;

    // The curve becomes a damper that gives its force at the present slip.
    const auto build = [&](Row& row, const FrictionCurve& curve, float grip, float peak) {
        const float force = curve.evaluate(combined * curve.extremumSlip) * grip * load;
        row.softness = combined * peak / std::max(force, 1e-6f);
        row.maxForce = std::max(combined > 1 ? force : curve.extremumValue * grip * load, 0.f);
        row.minForce = -row.maxForce;
    };
    build(rows_[SideRow].along(hit_.sideDirection, hit_.point), traits.sideCurve, sideFriction.grip, peakVelocity.y);
    build(rows_[ForwardRow].along(hit_.forwardDirection, hit_.point), traits.forwardCurve, forwardFriction.grip,
          peakVelocity.x);
    brakeThrough(rows_[ForwardRow], dt);
}

/// The wheel's spin is no body of the solver's, so it is folded into the forward row: either the brake can hold the
/// wheel still against the road, or it slips and the wheel's inertia makes the row softer.
void Wheel::brakeThrough(Row& row, float dt) {
    const float brake = std::abs(brakeTorque) + rollingResistanceTorque;
    const float carriedMass = standingLoad() / standardGravity;
    const float groundSpeed = dot(contactVelocity(), row.axis);
    const float forceIfHeld = clamp(-groundSpeed / (row.softness + dt / carriedMass), row.minForce, row.maxForce);
    const float stoppingTorque = spin_ * inertia_ / dt;
    const float torqueToHold = stoppingTorque - forceIfHeld * radius;

    held_ = std::abs(torqueToHold) <= brake;
    if (held_) {
        row.minForce = std::max(row.minForce, (stoppingTorque - brake) / radius);
        row.maxForce = std::min(row.maxForce, (stoppingTorque + brake) / radius);
        return;
    }
    spin_ -= signOf(torqueToHold) * brake * dt / inertia_;
    row.targetSpeed = spin_ * radius;
    row.softness += square(radius) * dt / inertia_;
}

void Wheel::conclude(float dt) {
    load_ = rows_[SpringRow].force + rows_[BumpStopRow].force;
    spin_ = held_ ? 0 : spin_ - rows_[ForwardRow].force * radius * dt / inertia_;
    turned_ = repeat(turned_ + spin_ * dt, 2 * pi);
}

} // namespace engine
