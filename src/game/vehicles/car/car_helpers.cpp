/*
 * Works out the driving aids, from steering limits to forces on the body. LimitSteering and
 * CounterSteering rewrite steerInput from the wheels' sideways slip, and readDriver calls them in
 * that order. runHelpers picks the remaining aids by the car's switches; some push the body
 * directly, while others leave their result in fields such as turboBoost or the ESP flags.
 * AntiRollBars stands apart and ties pairs of wheels together. Several aids carry state from one
 * call to the next, such as the last yaw or the refill timer.
 */
#include "engine/core/time.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/driving_settings.hpp"
#include "game/vehicles/car/wheel_collider.hpp"

namespace game {

using namespace engine;

namespace {

constexpr float steeringAidSpeed = 5; ///< km/h below which the driver steers unaided.

/// 0 with the spring fully compressed, to 1 with the wheel hanging free.
float travelOf(const QVL_WheelCollider& corner) {
    const Wheel& wheel = corner.wheel();
    if (!wheel.isGrounded())
        return 1;
    // The hit point lies below the corner, so its local y is negative, and taking off the radius
    // leaves the spring's present length. With y = -0.5, a radius of 0.3 and a maxLength of 0.4
    // the result is 0.5.
    return (-corner.transform().pointToLocal(wheel.hit().point).y - wheel.radius) / wheel.spring.maxLength;
}

/// Lifts the body at the more compressed wheel and pulls it down at the other.
void tieTogether(Rigidbody& body, const QVL_WheelCollider& first, const QVL_WheelCollider& second, float stiffness) {
    const auto push = [&](const QVL_WheelCollider& corner, float force) {
        if (corner.wheel().isGrounded())
            body.addForceAtPosition(corner.transform().up() * force, corner.transform().position());
    };
    // With travels of 0.3 and 0.7 and a stiffness of 5000 the force is -2000, so the first wheel's
    // corner is pushed up by 2000 and the second's down by as much. A wheel off the ground counts
    // as 1 here but gets no push itself.
    const float force = (travelOf(first) - travelOf(second)) * stiffness;
    push(first, -force);
    push(second, force);
}

Transform& addDirectionMarker(Object& car, std::string name, float side) {
    Transform& marker = car.addChild(std::move(name)).transform();
    marker.setLocalPosition({side, 2, 0});
    marker.setLocalScale({0.1f, 0.1f, 3});
    return marker;
}

} // namespace

void QVL_CarControllerV3::LimitSteering() {
    if (speed < steeringAidSpeed)
        return;
    float slip = 0;
    for (const Ref<QVL_WheelCollider>& wheel : allWheelColliders)
        slip += wheel->wheelSlipAmountSideways / static_cast<float>(allWheelColliders.size());
    // An average slip of 0.5 with a factor of 0.5 leaves a margin of 0.75, so full lock is cut to
    // about that.
    const float margin = clamp(1 - slip * counterSteeringFactor, -1, 1);

    // With no margin left the car is sliding broadside, and is steered the way that it goes.
    constexpr float catchShare = 0.5f;
    const float limited =
        margin > 0 ? clamp(steerInput, -margin, margin) : catchShare * -margin * signOf(localVelocity().x);
    steerInput = limited + (limited - steerInput) * Time::delta();
}

void QVL_CarControllerV3::CounterSteering() {
    constexpr float driftSlip = 0.25f;
    constexpr float counterSteerSpeed = 10; // km/h
    constexpr float steerPerSlip = 0.75f;
    if (speed < steeringAidSpeed) {
        sideslip = 0;
        return;
    }
    sideslip = (RearLeftWheelCollider->wheelSlipAmountSideways + RearRightWheelCollider->wheelSlipAmountSideways) / 2;
    driftingNow = sideslip > driftSlip;
    // The slip keeps its sign here, which gives the correction its side: 0.4 adds 0.3 times
    // counterSteeringFactor to the steering. limitInputs later brings the sum back within -1 to 1.
    driftAngle = speed > counterSteerSpeed ? RearRightWheelCollider->wheelHit.sidewaysSlip * steerPerSlip : 0;
    steerInput += driftAngle * counterSteeringFactor;
}

void QVL_CarControllerV3::AntiRollBars() {
    if (allWheelColliders.front()->useWheels3D)
        return;
    tieTogether(*rigid, *FrontLeftWheelCollider, *FrontRightWheelCollider, antiRollFrontHorizontal);
    tieTogether(*rigid, *RearLeftWheelCollider, *RearRightWheelCollider, antiRollRearHorizontal);
    // These two pairs run front to rear, so they resist pitch as the pairs above resist roll.
    tieTogether(*rigid, *FrontLeftWheelCollider, *RearLeftWheelCollider, antiRollVertical);
    tieTogether(*rigid, *FrontRightWheelCollider, *RearRightWheelCollider, antiRollVertical);
}

void QVL_CarControllerV3::runHelpers() {
    if (useTurbo)
        Turbo();
    if (useNOS)
        NOS();
    if (steeringHelper && isGrounded)
        SteerHelper();
    if (tractionHelper && isGrounded)
        TractionHelper();
    if (angularDragHelper)
        AngularDragHelper();
    if (ESP)
        ESPCheck();

    const QVL_Settings::BehaviorType* behavior = QVL_Settings::Instance()->selectedBehaviorType();
    if (behavior && behavior->applyRelativeTorque && isGrounded) {
        // A direction of 0 cancels the torque, and -1 turns it round for reverse.
        const float turn = steerInput * throttleInput * static_cast<float>(direction);
        rigid->addRelativeTorque(Axis::up * turn * lerp(1.5f, 0.5f, speed / 100), ForceMode::Acceleration);
    }
}

/// Turns the body towards where the driver steers, and its path after the body.
void QVL_CarControllerV3::SteerHelper() {
    // The markers double as memory: velocityDirection's local rotation holds the smoothed heading
    // between calls. The call that creates them does nothing else.
    if (!steeringDirection || !velocityDirection) {
        steeringDirection = addDirectionMarker(object(), "Steering Direction", 1);
        velocityDirection = addDirectionMarker(object(), "Velocity Direction", -1);
        return;
    }
    if (std::ranges::any_of(allWheelColliders, [](auto& wheel) { return wheel->wheelHit.contact.normal == Vec3(0); }))
        return;

    constexpr float degreesPerYawRate = 1 / 3.f; // Of steering, for each degree a second.
    constexpr float widestAngle = 45;            // Degrees.
    constexpr float followRate = 20;             // 1/s
    constexpr float fullEffectSpeed = 10;        // m/s
    const float forwardSpeed = localVelocity().z;
    // Forward speed fades the yaw rate out below 1 m/s and flips its sign in reverse. At 10 m/s,
    // 0.5 rad/s is about 28.6 degrees a second, which makes `turning` about 9.5 degrees.
    const float yawRate = rigid->angularVelocity().y * clamp(forwardSpeed, -1, 1) * radToDeg;
    const Quat turning = rotationAbout(Axis::up, clamp(yawRate * degreesPerYawRate, -widestAngle, widestAngle));
    const Quat going = lerpRotation(velocityDirection->localRotation(), turning, Time::delta() * followRate);
    const Quat steered = rotationAbout(Axis::up, FrontLeftWheelCollider->wheel().steerAngle);
    velocityDirection->setLocalRotation(going);
    steeringDirection->setLocalRotation(steered);

    // angleBetween is given its side here: both rotations are about the up axis, so the larger y
    // belongs to the larger angle.
    const float angle = angleBetween(going, steered) * (steered.y > going.y ? 1.f : -1.f);
    const float spin = angle * clamp(forwardSpeed, -fullEffectSpeed, fullEffectSpeed) / 1000;
    rigid->addRelativeTorque(Axis::up * spin * steerHelperAngularVelStrength, ForceMode::VelocityChange);

    constexpr float widestYawStep = 10; // Degrees; any more is a jump, or the angle wrapping round.
    const float yaw = transform().euler().y;
    // The new yaw is stored even when the step is then rejected, so one jump does not spoil the
    // next call. Going from 359 to 1 degree reads as -358 and is skipped.
    const float turned = yaw - std::exchange(oldRotation, yaw);
    if (std::abs(turned) < widestYawStep)
        rigid->setVelocity(rotationAbout(Axis::up, turned * steerHelperLinearVelStrength / 2) * rigid->velocity());
}

/// Takes side grip from a front wheel that is steered into a slide, so that the car does not snap back.
void QVL_CarControllerV3::TractionHelper() {
    const Vec3 up = transform().up();
    const float slideToLeft = -dot(cross(transform().forward(), normalized(projectOnPlane(rigid->velocity(), up))), up);
    const float relaxed = 1 - clamp01(tractionHelperStrength * std::abs(rigid->angularVelocity().y));
    // The value is written on both wheels each time, so full grip returns as soon as the condition
    // ends. At a strength of 0.1 and 2 rad/s, `relaxed` is 0.8.
    for (const Ref<QVL_WheelCollider>& corner : {FrontLeftWheelCollider, FrontRightWheelCollider})
        corner->tractionHelpedSidewaysStiffness = slideToLeft * corner->wheel().steerAngle < 0 ? relaxed : 1;
}

void QVL_CarControllerV3::AngularDragHelper() {
    constexpr float mostDrag = 10;
    constexpr float atSpeed = 1000; // km/h, at strength 1.
    rigid->angularDrag = mostDrag * clamp01(speed * angularDragHelperStrength / atSpeed);
}

void QVL_CarControllerV3::ESPCheck() {
    // Left and right slips are added with their signs, so opposite slips cancel before the
    // threshold is tested.
    frontSlip = FrontLeftWheelCollider->wheelHit.sidewaysSlip + FrontRightWheelCollider->wheelHit.sidewaysSlip;
    rearSlip = RearLeftWheelCollider->wheelHit.sidewaysSlip + RearRightWheelCollider->wheelHit.sidewaysSlip;
    underSteering = std::abs(frontSlip) >= ESPThreshold;
    overSteering = std::abs(rearSlip) >= ESPThreshold;
    ESPAct = underSteering || overSteering;
}

void QVL_CarControllerV3::Turbo() {
    constexpr float fullBoost = 30;
    constexpr float lateness = 10;  // The power to which throttle and revs are raised: boost comes only near the top.
    constexpr float spoolRate = 10; // 1/s
    // Throttle at 0.9 gives 0.35 and revs at 0.8 of the maximum give 0.11, so the boost heads for
    // about 13.7 of 30. Either one at its full value is enough for full boost.
    const float demand = std::pow(throttleInput, lateness) + std::pow(engineRPM / maxEngineRPM, lateness);
    turboBoost = lerp(turboBoost, fullBoost * clamp01(demand), Time::delta() * spoolRate);
}

void QVL_CarControllerV3::NOS() {
    constexpr float pressed = 0.8f;
    constexpr float dregs = 5;
    constexpr float full = 100;
    constexpr float refillDelay = 3;       // Seconds.
    constexpr float refillSlowness = 1.5f; // Against the rate of use.
    // Use resets the refill timer, so even a short burst starts the wait again. At a consumption
    // of 25 a second, a full bottle reaches the dregs in 3.8 seconds and then refills at about
    // 16.7 a second.
    if (boostInput >= pressed && throttleInput >= pressed && NoS > dregs) {
        NoS -= NoSConsumption * Time::delta();
        NoSRegenerateTime = 0;
        return;
    }
    if (NoS < full && NoSRegenerateTime > refillDelay)
        NoS = std::min(full, NoS + NoSConsumption / refillSlowness * Time::delta());
    NoSRegenerateTime += Time::delta();
}

} // namespace game
