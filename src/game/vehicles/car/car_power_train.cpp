/*
 * Turns pedals, clutch and gear into engine revs, and those revs into torque, steering and braking
 * at the wheels. linkDrivenWheels gathers the count and total rpm of the powered wheels, Engine
 * derives engineRPM from them, and Wheels looks that rpm up on the torque curve and shares out the
 * result. The totals therefore have to be fresh before the other two run. Starting and stopping
 * work through fuelInput: without fuel the target rpm is zero, so the engine runs down rather than
 * stopping dead.
 */
#include "engine/core/time.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/driving_settings.hpp"
#include "game/vehicles/car/wheel_collider.hpp"
#include "game/vehicles/parts/engine_joint.hpp"

namespace game {

using namespace engine;

namespace {

constexpr float overRev = 500;           ///< rpm that the engine can reach beyond its maximum.
constexpr float torqueFallOff = 1.5f;    ///< Peak torque over the torque at maximum rpm.
constexpr float revLimiterReset = 0.95f; ///< The share of maximum rpm at which the throttle opens again.
constexpr float crankingTime = 0.2f;     ///< Seconds.
constexpr float reverseBelowSpeed = 5;   ///< km/h.
constexpr float handbrakeBite = 0.5f;    ///< Of the lever's travel.
constexpr float brakeBite = 0.05f;       ///< Of the pedal's travel.

} // namespace

void QVL_CarControllerV3::KillEngine() {
    fuelInput = 0;
    engineRunning = false;
}

void QVL_CarControllerV3::StartEngine(bool instantStart) {
    if (instantStart) {
        fuelInput = 1;
        engineRunning = true;
    } else if (!engineRunning) {
        // engineRunning stays false while the routine waits; fuel comes only when it calls
        // StartEngine(true) after crankingTime.
        startRoutine(StartEngineDelayed());
    }
}

Routine QVL_CarControllerV3::StartEngineDelayed() {
    co_await seconds(crankingTime);
    StartEngine(true);
}

void QVL_CarControllerV3::KillOrStartEngine() {
    // Without an engineJoint instance the engine counts as sound. A wrecked one goes to KillEngine
    // whether or not it was running.
    const bool isWrecked = engineJoint::instance && engineJoint::instance->engineKilled;
    SetEngine(!engineRunning && !isWrecked);
}

void QVL_CarControllerV3::SetEngine(bool running) {
    if (running)
        StartEngine();
    else
        KillEngine();
}

void QVL_CarControllerV3::CreateEngineCurve() {
    // Level at the peak, so that the curve never rises above it.
    const float firstSlope = 2 * maxEngineTorque / maxEngineTorqueAtRPM;
    // The first slope is twice the average climb to the peak. For a torque of 400 at 4000 rpm it
    // is 0.2 per rpm, and the last key holds 400 / 1.5, about 267.
    engineTorqueCurve = {{0, 0, firstSlope, firstSlope},
                         {maxEngineTorqueAtRPM, maxEngineTorque},
                         {maxEngineRPM, maxEngineTorque / torqueFallOff}};
    curveSource_ = {maxEngineTorque, maxEngineTorqueAtRPM, minEngineRPM, maxEngineRPM};
}

void QVL_CarControllerV3::refreshEngineCurve() {
    if ((autoGenerateEngineRPMCurve && maxEngineTorque != curveSource_.torque) ||
        maxEngineTorqueAtRPM != curveSource_.torqueAtRPM || minEngineRPM != curveSource_.minRPM ||
        maxEngineRPM != curveSource_.maxRPM)
        CreateEngineCurve();
    curveSource_.torque = maxEngineTorque;
}

void QVL_CarControllerV3::linkDrivenWheels() {
    poweredWheels = 0;
    rpmWheels = 0;
    for (const Ref<QVL_WheelCollider>& wheel : allWheelColliders) {
        if (!wheel->canPower)
            continue;
        ++poweredWheels;
        rpmWheels += wheel->wheel().rpm();
        if (wheel->useWheels3D) {
            wheel->_wheelController->motorRPM = engineRPM;
            wheel->_wheelController->transmissionRatio = finalRatio;
        }
    }
}

float QVL_CarControllerV3::meanDrivenRpm() const {
    // With no powered wheel the total is zero too, so dividing by 1 gives a mean of zero.
    return rpmWheels / static_cast<float>(std::max(poweredWheels, 1));
}

void QVL_CarControllerV3::Engine() {
    speed = rigid->speed() * kmhPerMetreASecond;
    // The lock narrows with speed: from 40 degrees at rest to 10 at 120 km/h, it is 25 at 60 km/h.
    steerAngle = lerp(orgSteerAngle, highspeedsteerAngle, speed / highspeedsteerAngleAtspeed);

    const float ceiling = maxEngineRPM + overRev;
    const float freeRevs = (ceiling - minEngineRPM) * clamp01(clutchInput * throttleInput);
    const float gearedRevs = (1 - clutchInput) * finalRatio * std::abs(meanDrivenRpm()) * gear().maxRatio;
    // With revs from 1000 to 7000, an open clutch and full throttle aim at 1000 + 6500 = 7500, the
    // ceiling. With the clutch closed, wheels at 500 rpm through ratios of 2 and 3.5 aim at 1000 +
    // 3500 = 4500, whatever the throttle.
    const float target = fuelInput * (minEngineRPM + freeRevs + gearedRevs);
    // Zero again on each call, so smoothDamp carries no rate of change over from the last frame.
    float fromRest = 0;
    engineRPM = clamp(smoothDamp(engineRPM, target, fromRest, engineInertia * valFactor, Time::delta()), 0, ceiling);

    // Between the two conditions the flag keeps its value, so a car that coasts faster than
    // reverseBelowSpeed changes nothing until it brakes while moving forward.
    if (QVL_Settings::Instance()->autoReverse || externalController || speed < reverseBelowSpeed)
        canGoReverseNow = true;
    else if (brakeInput > 0 && localVelocity().z > 1)
        canGoReverseNow = false;
}

void QVL_CarControllerV3::RevLimiter() {
    // The gap between the two thresholds stops the throttle from flickering: with a maximum of
    // 7000 rpm it is cut at 7000 and opens again only below 6650.
    if (useRevLimiter && engineRPM >= maxEngineRPM)
        cutGas = true;
    else if (engineRPM < revLimiterReset * maxEngineRPM)
        cutGas = false;
}

void QVL_CarControllerV3::Wheels() {
    currentSteerAngle = steerInput * allWheelColliders.front()->steeringMultiplier * steerAngle;
    // Asked for here, since the next frame's inputs would undo a hold that came after the brake commands.
    for (const Ref<QVL_WheelCollider>& wheel : allWheelColliders)
        wheel->holdAtStandstill();
    for (const Ref<QVL_WheelCollider>& wheel : allWheelColliders) {
        wheel->ApplyMotorTorque(wheel->canPower ? driveTorque(*wheel) : 0);
        wheel->ApplySteering(wheel->canSteer ? steerInput * wheel->steeringMultiplier : 0, steerAngle);
        brakeWheel(*wheel);
    }
}

float QVL_CarControllerV3::driveTorque(const QVL_WheelCollider& wheel) const {
    constexpr float leastCut = 0.001f;
    // Torque fades in proportion to slip: half of maxLNGSLIP leaves half the torque, and slip at
    // or beyond it leaves none.
    const float traction =
        useTCS ? 1 - clamp(std::abs(wheel.wheel().forwardFriction.slip) / maxLNGSLIP, leastCut, 1) : 1;
    const float atClutch = engineTorqueCurve.evaluate(engineRPM) * throttleInput * (1 + boostInput) * (1 - clutchInput);
    const float atAxles = atClutch * gear().maxRatio * finalRatio * static_cast<float>(direction);
    // A curve torque of 400 at full throttle, with no boost, the clutch closed and ratios of 2 and
    // 3.5, makes 2800 at the axles. Two powered wheels then get 1400 each, before traction and
    // powerMultiplier. A direction of -1 turns the sign round.
    return traction * wheel.powerMultiplier * atAxles / static_cast<float>(std::max(poweredWheels, 1));
}

void QVL_CarControllerV3::brakeWheel(QVL_WheelCollider& wheel) const {
    // The order decides: a wheel that can't brake is released even under the handbrake, and the
    // handbrake goes before the pedal.
    if (!wheel.canBrake) {
        wheel.ApplyBrakeTorque(0);
    } else if (handbrakeInput > handbrakeBite) {
        // The other wheels keep the torque that they had.
        if (wheel.canHandbrake)
            wheel.ApplyBrakeTorque(handbrakeInput * brakeTorque * wheel.handbrakeMultiplier);
    } else if (brakeInput >= brakeBite) {
        wheel.ApplyBrakeTorque(brakeInput * brakeTorque * wheel.brakingMultiplier);
    } else if (!ESPAct) {
        // While ESPAct is set, the torque already on the wheel is left alone, as clearing it here
        // would undo it.
        wheel.ApplyBrakeTorque(0);
    }
}

} // namespace game
