/*
 * Ties a wheel to the ground under it: grip, slip, skid marks, particles, bump sounds and brake
 * glow. The shared key is groundIndex, a position in the common list of grounds, through which
 * ground() supplies stiffness, damping and the slip limit. GetGroundMaterialIndex only returns
 * such a position and stores nothing. measureSlip condenses the tyre's two slips into totalSlip,
 * which isSkidding, SkidMarks and Particles then compare with a ground's limit, so they depend on
 * both values being current.
 */
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/driving_settings.hpp"
#include "game/vehicles/car/skidmarks_manager.hpp"
#include "game/vehicles/car/wheel_collider.hpp"

namespace game {

using namespace engine;

// Follows the height in one direction until it reverses, and reports only the end of a rise that
// was fast enough. A climb from 0.10 to 0.30 in 0.1 s has a travel of 0.2 and a speed of 2, so it
// is returned if minMoment is below 2. An unchanged height counts as going on, so its time is
// added too.
std::optional<float> BumpDetector::follow(float height, float seconds) {
    const bool turns = moveUP ? height < latestY : height > latestY;
    if (!turns) {
        latestY = height;
        timeMove += seconds;
        return std::nullopt;
    }
    // The exchange leaves the height of this call as the start of the next stroke, while latestY
    // still holds the extreme that the finished stroke reached.
    const float travel = std::abs(latestY - std::exchange(saveMovePoint, height));
    const float duration = std::exchange(timeMove, 0.f);
    moveUP = !moveUP;
    // moveUP has just been flipped, so false here means that the finished stroke went up. The
    // duration test guards the division when a stroke reverses before any time was added.
    if (!moveUP && duration > 0 && travel / duration > minMoment)
        return travel;
    return std::nullopt;
}

const GroundMaterialFrictions& QVL_WheelCollider::ground() const {
    return QVLGroundMaterialsInstance->frictions.at(groundIndex);
}

// Falls back to the default ground when the wheel touches nothing, when the contact point is the
// exact origin, and throughout the one scene named here.
int QVL_WheelCollider::GetGroundMaterialIndex() const {
    const Wheel::Hit& hit = wheel().hit();
    if (!hit.collider || hit.point == Vec3(0) || Scene::active().name() == "EndlesCity")
        return QVL_GroundMaterials::defaultGround;
    const auto& grounds = QVLGroundMaterialsInstance->frictions;
    // Searching from the end makes the last entry win if two grounds share a material.
    for (int index = static_cast<int>(grounds.size()) - 1; index >= 0; --index)
        if (grounds[index].groundMaterial == hit.collider->material)
            return index;
    return QVL_GroundMaterials::defaultGround;
}

// Measures every wheel of the car against the limit of this wheel's ground, so the answer can be
// true while this wheel itself grips.
bool QVL_WheelCollider::isSkidding() const {
    return std::ranges::any_of(_carController->allWheelColliders,
                               [limit = ground().slip](auto& other) { return other->totalSlip > limit; });
}

void QVL_WheelCollider::createGroundEffects() {
    const QVL_Settings& settings = *QVL_Settings::Instance();
    if (!settings.dontUseSkidmarks) {
        // One manager serves the scene: a wheel creates it only if none is found, and later wheels
        // then find that one.
        skidmarksManager = Object::findAny<QVL_SkidmarksManager>();
        if (!skidmarksManager)
            skidmarksManager = settings.skidmarksManager.instantiate().require<QVL_SkidmarksManager>();
    }
    if (settings.dontUseAnyParticleEffects)
        return;
    // One particle system is added for each ground, in list order, because Particles matches them
    // to groundIndex by position. Skipping an entry would shift all those after it.
    for (const GroundMaterialFrictions& entry : QVLGroundMaterialsInstance->frictions) {
        Object& spray = entry.groundParticles.instantiate(&transform());
        spray.transform().setLocalPose({});
        allWheelParticles.push_back(spray.require<ParticleSystem>());
        allWheelParticles.back()->emission.enabled = false;
    }
}

void QVL_WheelCollider::reportBumps() {
    constexpr float deepBump = 0.16f; // Metres.
    // The detector is fed before the manager is checked, so its stroke stays continuous even while
    // there is nobody to play the sound.
    const std::optional<float> rise = bumps_.follow(wheel().localPosition().y, Time::delta());
    if (rise && gameplayManager::instance)
        gameplayManager::instance->playSuspensionSfx(*rise >= deepBump ? 1 : 0);
}

void QVL_WheelCollider::showBrakeHeat() {
    constexpr float movingSpeed = 0.5f; // km/h
    constexpr float heatingSpeed = 30;  // km/h
    if (!meshBody || meshBody->isStore)
        return;
    const float speed = _carController->speed;
    bool& glows = meshBody->discGlow.at(idWheel);
    // Braking lights the disc only above 30 km/h, but a lit disc keeps glowing down to 0.5 km/h.
    // Braking from 50 still glows at 20; letting go at 20 and braking again leaves it dark.
    glows = speed > movingSpeed && wheel().brakeTorque > 0 && (glows || speed > heatingSpeed);
}

void QVL_WheelCollider::holdAtStandstill() {
    constexpr float walkingSpeed = 6; // km/h
    if (!useWheels3D || !isRunning())
        return;
    QVL_CarControllerV3& car = *_carController;
    // Any pedal clears stopPreset. With no pedal and more than 6 km/h neither branch runs, so a
    // rolling car keeps its earlier state.
    if (car.throttleInput != 0 || car.brakeInput != 0) {
        stopPreset = false;
    } else if (car.speed <= walkingSpeed) {
        stopPreset = true;
        car.handbrakeInput = 1;
    }
}

void QVL_WheelCollider::CheckBehavior() {
    const QVL_Settings::BehaviorType* preset = QVL_Settings::Instance()->selectedBehaviorType();
    if (useWheels3D || !preset)
        return;
    wheel().forwardFriction.curve = {preset->forwardExtremumSlip, preset->forwardExtremumValue,
                                     preset->forwardAsymptoteSlip, preset->forwardAsymptoteValue};
    wheel().sideFriction.curve = {preset->sidewaysExtremumSlip, preset->sidewaysExtremumValue,
                                  preset->sidewaysAsymptoteSlip, preset->sidewaysAsymptoteValue};
}

/// A plain wheel's friction is worked out as it comes onto another ground.
void QVL_WheelCollider::Frictions() {
    // The exchange records the new ground even as it compares, so the work below runs once per
    // change. Handbrake, tyre and traction values are those of that moment.
    if (std::exchange(latestGroundIndex, groundIndex) == groundIndex)
        return;
    constexpr float handbrakePulled = 0.75f;
    constexpr float gripUnderHandbrake = 0.5f;
    const float handbrake = isRearCorner() && _carController->handbrakeInput > handbrakePulled ? gripUnderHandbrake : 1;
    const float tyre = deflated ? deflatedStiffnessMultiplier : 1;
    _wheelCollider->forwardFriction.grip = ground().forwardStiffness * tyre;
    _wheelCollider->sideFriction.grip = ground().sidewaysStiffness * handbrake * tractionHelpedSidewaysStiffness * tyre;
    _wheelCollider->dampingRate = ground().damp;

    const QVL_Settings::BehaviorType* preset = QVL_Settings::Instance()->selectedBehaviorType();
    // Comes after the grip is set, and changes only the curve values, not the grip or damping.
    if (preset && preset->applyExternalWheelFrictions)
        Drift();
}

/// The more the car slides, the less its tyres hold; the rear ones keep their drive.
void QVL_WheelCollider::Drift() {
    constexpr float slideSpeedSquared = 50; // (m/s)² sideways at which the most grip is lost.
    constexpr float lossPerSpin = 1.5f;
    // Squaring makes the direction of the slide irrelevant. At 5 m/s sideways and a forward slip
    // of 0.2 the loss is 25 / 50 + 0.04 * 1.5 = 0.56, giving 0.44 at the peak and 0.47 when
    // sliding, before the clamps.
    const float loss =
        square(_carController->localVelocity().x) / slideSpeedSquared + square(wheelHit.forwardSlip) * lossPerSpin;
    const auto lower = [loss](FrictionCurve& curve, float floor, float mostAtPeak, float mostSliding) {
        curve.extremumValue = clamp(1 - loss, floor, mostAtPeak);
        curve.asymptoteValue = clamp(0.75f - loss / 2, floor, mostSliding);
    };
    const bool front = isFrontCorner();
    lower(wheel().forwardFriction.curve, front ? 0.1f : 1, maxForwardStiffness, minForwardStiffness);
    lower(wheel().sideFriction.curve, front ? 0.5f : 0.4f, maxSidewaysStiffness, minSidewaysStiffness);
}

void QVL_WheelCollider::measureSlip() {
    constexpr float followRate = 5; // 1/s
    wheelSlipAmountForward = isGrounded ? std::abs(wheel().forwardFriction.slip) : 0;
    wheelSlipAmountSideways = isGrounded ? std::abs(wheel().sideFriction.slip) : 0;
    const float slip = (wheelSlipAmountForward + wheelSlipAmountSideways) / 2;
    // Eases towards the new slip instead of jumping, so a single rough step does not start marks.
    // In a step of 0.02 s it covers a tenth of the gap: from 0 towards 0.3 it reaches 0.03. In the
    // air the target is 0 and the value fades, whereas without canBrake it drops at once.
    totalSlip = canBrake ? lerp(totalSlip, slip, Time::delta() * followRate) : 0;
}

void QVL_WheelCollider::SkidMarks() {
    constexpr float markingSpeed = 1; // m/s
    constexpr float clearOfAxes = 1;  // Metres from the world's x and z axes in which no marks are laid.
    constexpr float stepsOfLead = 2;  // The contact was found a step ago, and the car is about to move again.
    const Wheel::Hit& hit = wheel().hit();
    const Vec3 point = hit.point + _rigid->velocity() * (stepsOfLead * Time::delta());
    const float excess = totalSlip - ground().slip;
    const bool marks = skidmarksManager && excess > 0 && isGrounded && _rigid->speed() > markingSpeed &&
                       std::abs(point.x) > clearOfAxes && std::abs(point.z) > clearOfAxes;
    // The returned index is handed back on the next call to continue the strip. Storing -1 breaks
    // it, so the next mark does not join up with the old one across a gap.
    lastSkidmark =
        marks ? skidmarksManager->AddSkidMark(point, hit.normal, excess, width, lastSkidmark, groundIndex) : -1;
}

void QVL_WheelCollider::Particles() {
    // An empty list also skips the burnout effect below.
    if (allWheelParticles.empty())
        return;
    const bool slipping = totalSlip > ground().slip;
    // index++ stands first in the condition so that it advances for each system, slipping or not.
    // The systems of other grounds are switched off in the same pass.
    for (int index = 0; const Ref<ParticleSystem>& spray : allWheelParticles)
        spray->emission.enabled = index++ == groundIndex && slipping;
    if (ParticleSystem* burnout = meshBody ? meshBody->burnoutCircles.at(idWheel).get() : nullptr)
        burnout->emission.enabled = slipping && groundIndex == QVL_GroundMaterials::defaultGround;
}

} // namespace game
