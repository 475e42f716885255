/*
 * Turns the player's input into two track rates, one for the left belt and one for the right, and
 * into throttle, brake and direction for the car controller. The frame update reads input first
 * and then ramps the rates. The physics step uses those results to hold the parked hull, damp
 * sideways slip and turn the hull through its body's yaw speed, because the wheels' own steering
 * is switched off. Two further components scale the wheels' power multipliers when they slip,
 * working from the multipliers recorded at start. Left input rates are stored negated, so driving
 * forward is a negative L_Input_Rate and a positive R_Input_Rate.
 */
#include "game/vehicles/tank/tank_drive_control.hpp"

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/driving_scene_manager.hpp"
#include "game/vehicles/car/wheel_collider.hpp"
#include "game/vehicles/input/input_manager.hpp"
#include "game/vehicles/tank/turret.hpp"

#include <limits>

namespace game {

using namespace engine;

namespace {

/// A straight line from (0, 0) to (1, 1), for a curve that was left unset.
Curve straightCurve() {
    return Curve{{0, 0, 1, 1}, {1, 1, 1, 1}};
}

/// The hull's pitch in -180..180 degrees.
float pitchOf(const Transform& hull) {
    const float pitch = hull.euler().x;
    // An angle of 350 becomes -10, so a caller can compare the absolute tilt in both directions.
    return pitch > 180 ? pitch - 360 : pitch;
}

} // namespace

void TankDriveControl::SetRotationActive(bool active) {
    if (_turretRotator)
        _turretRotator->SetRotationActive(active);
}

// Takes rates where positive is forward for both sides and negates the left one for storage. The
// next onUpdate overwrites all four values, so they last until then.
void TankDriveControl::Set_Track_Input_Values(float left, float right, float turnBrakeRate, bool stop) {
    L_Input_Rate = -clamp(left, -1, 1);
    R_Input_Rate = clamp(right, -1, 1);
    Turn_Brake_Rate = clamp(turnBrakeRate, -1, 1);
    Stop_Flag = stop;
}

// The result is in degrees per second, whatever the fields are called: applyTurnTorque converts it
// to radians and compares it with the body's yaw speed. A pivot turn takes precedence over a
// coasting one.
float TankDriveControl::targetYawRate() const {
    const float rate = currentPivotTurn      ? _pivotTurnTorque
                       : currentCoastingTurn ? _coastingTurnTorque
                                             : _movingTurnTorque;
    return currentSteerInput * rate;
}

void TankDriveControl::onCreate() {
    if (!_carController)
        _carController = object().getInParents<QVL_CarControllerV3>();
    if (_carController)
        _carController->externalController = true;
}

void TankDriveControl::onStart() {
    thisTransform = transform();
    thisRigidbody = object().get<Rigidbody>();
    if (Acceleration_Flag) {
        // The times are seconds for a rate to change by 1, so 4 s gives a step of 0.25 per second.
        acceleRate = 1 / Acceleration_Time;
        deceleRate = 1 / Deceleration_Time;
    }
    if (Use_Downforce && Downforce_Curve.keys().size() <= 1) {
        Log::warning("TankDriveControl: 'Downforce_Curve' is not set correctly; a straight line is used.");
        Downforce_Curve = straightCurve();
    }
    if (Acceleration_Flag && Acceleration_Curve.keys().size() <= 1) {
        Log::warning("TankDriveControl: 'Acceleration_Curve' is not set correctly; a straight line is used.");
        Acceleration_Curve = straightCurve();
    }
    if (_carController) {
        _cachedWheelColliders = _carController->allWheelColliders;
        if (_registerAsPlayerVehicle)
            QVL_SceneManager::Instance()->RegisterPlayer(*_carController, _carController->canControl);
    }
    disableWheelSteering();
}

// Called from onStart and again from every onUpdate, since the controller may be assigned late.
// The first pass that finds a controller sets the flag, and wheels added after that are not
// touched.
void TankDriveControl::disableWheelSteering() {
    if (wheelSteeringDisabled || !_disableQVLWheelSteering || !_carController)
        return;
    std::vector<QVL_WheelCollider*> wheels;
    for (const Ref<QVL_WheelCollider>& wheel : _carController->allWheelColliders)
        if (wheel)
            wheels.push_back(&*wheel);
    // The controller's list held no live wheel, so its child objects are searched instead.
    if (wheels.empty())
        wheels = _carController->object().getAllInChildren<QVL_WheelCollider>();
    for (QVL_WheelCollider* wheel : wheels) {
        wheel->canSteer = false;
        wheel->steeringMultiplier = 0;
        // Clears the angle already applied as well as the settings; otherwise a wheel could stay
        // turned while the hull is steered through its body.
        wheel->ApplySteering(0, 0);
        wheel->wheel().steerAngle = 0;
    }
    wheelSteeringDisabled = true;
}

void TankDriveControl::onUpdate() {
    // The order matters: input sets the flags and rates that Set_Driving_Values reads in the same
    // frame.
    disableWheelSteering();
    Read_QVL_Input();
    Set_Driving_Values();
}

// Leaves the ramped speed rates alone. Set_Driving_Values still runs afterwards and, with
// acceleration on, brings them to zero at the tenfold braking rate because Apply_Brake is set.
void TankDriveControl::setStopState() {
    Turn_Brake_Rate = 0;
    currentSteerInput = 0;
    Stop_Flag = true;
    Pivot_Turn_Flag = false;
    Apply_Brake = true;
    L_Input_Rate = R_Input_Rate = 0;
    currentPivotTurn = currentCoastingTurn = false;
}

void TankDriveControl::Read_QVL_Input() {
    if (!_carController)
        return setStopState();
    QVL_CarControllerV3& car = *_carController;
    if (!car.canControl) {
        car.throttleInput = car.brakeInput = car.steerInput = car.boostInput = 0;
        car.handbrakeInput = 1;
        return setStopState();
    }

    inputs = &QVL_InputManager::GetInputs();
    const float dz = _inputDeadZone;
    const float throttle = clamp01(inputs->throttleInput + car.gamepadRTrigger);
    const float brake = clamp01(inputs->brakeInput + car.gamepadLTrigger);
    float steer = clamp(inputs->steerInput, -1, 1);
    if (std::abs(car.gamepadLStick.x) > dz)
        steer = clamp(car.gamepadLStick.x, -1, 1);
    // Closes part of the gap from last frame's steering: at 0.02 s and a factor of 5, a tenth of
    // it. The clamp keeps a long frame from overshooting.
    if (_useSteeringSensitivity)
        steer = currentSteerInput + (steer - currentSteerInput) * clamp01(Time::delta() * _steeringSensitivityFactor);
    const float handbrake = clamp01(inputs->handbrakeInput + car.gamepadEButton);
    const float boost = clamp01(inputs->boostInput);

    const bool gas = throttle > dz;
    const bool braking = brake > dz;
    const float forwardSpeed = thisRigidbody ? dot(thisRigidbody->velocity(), transform().forward()) : 0;
    float drive = gas && !braking ? throttle : 0;
    float activeBrake = braking ? brake : 0;
    bool applyBrake = handbrake > dz || braking;
    // The brake doubles as reverse. With no throttle and the hull slow or already rolling
    // backwards, a brake of 0.6 becomes a drive of -0.6 and stops counting as braking. Above the
    // threshold it brakes as usual.
    if (braking && !gas && forwardSpeed <= _movingPivotSpeedThreshold) {
        drive = -brake;
        activeBrake = 0;
        applyBrake = handbrake > dz;
    }

    // Uses the speed from the last physics step that touched the ground. It has no sign, so
    // reversing counts as moving too.
    const bool moving = Current_Velocity > _movingPivotSpeedThreshold;
    const bool noDrive = std::abs(drive) <= dz;
    const bool steering = std::abs(steer) > dz;
    const bool pivotTurn = steering && noDrive && !moving && !applyBrake;
    const bool coastingTurn = steering && noDrive && moving && !applyBrake;

    float left = 0;
    float right = 0;
    if (pivotTurn) {
        // The tracks run against each other at equal rates, so the hull turns on the spot.
        left = -steer;
        right = steer;
    } else if (!(noDrive && applyBrake)) {
        // A drive of 0.8 with a steer of 0.5 gives 0.3 on the left and 1 on the right, as 1.3 is
        // clamped. Braking without drive skips this and leaves both at zero.
        left = clamp(drive - steer, -1, 1);
        right = clamp(drive + steer, -1, 1);
    }
    L_Input_Rate = -left;
    R_Input_Rate = right;

    // Steering alone keeps this false, which stops the parking brake from freezing a hull that is
    // turning on the spot.
    Stop_Flag = noDrive && !steering;
    Turn_Brake_Rate = 0;
    Pivot_Turn_Flag = currentPivotTurn = pivotTurn;
    currentCoastingTurn = coastingTurn;
    Apply_Brake = applyBrake;
    currentSteerInput = steer;
    Set_QVL_Input_Values(drive, activeBrake, handbrake, boost, pivotTurn);
}

void TankDriveControl::Set_QVL_Input_Values(float drive, float activeBrake, float handbrake, float boost,
                                            bool pivotTurn) {
    QVL_CarControllerV3& car = *_carController;
    const float dz = _inputDeadZone;
    // Inside the dead zone neither branch runs, so the controller keeps its last direction while
    // coasting.
    if (drive < -dz)
        car.direction = -1;
    else if (drive > dz)
        car.direction = 1;
    if (activeBrake > dz) {
        car.throttleInput = 0;
        car.brakeInput = clamp01(activeBrake);
    } else {
        // The sign of the drive went into the direction above, so only its size is passed on. A
        // pivot turn gets no throttle, as applyTurnTorque does the turning.
        car.throttleInput = pivotTurn ? 0 : std::min(std::abs(drive), 1.0f);
        car.brakeInput = 0;
    }
    car.steerInput = 0;
    car.handbrakeInput = handbrake;
    car.boostInput = boost;
}

void TankDriveControl::Set_Driving_Values() {
    if (Acceleration_Flag) {
        if (Sync_Speed_Rate)
            synchroniseRates();
        leftSpeedRate = rateStep(leftSpeedRate, -L_Input_Rate);
        rightSpeedRate = rateStep(rightSpeedRate, R_Input_Rate);
        // Both tracks are asked for the same rate, so they share their average and the hull runs
        // straight: 0.4 and 0.6 both become 0.5.
        if (!Stop_Flag && approximately(-R_Input_Rate, L_Input_Rate))
            leftSpeedRate = rightSpeedRate = (leftSpeedRate + rightSpeedRate) / 2;
    } else {
        leftSpeedRate = -L_Input_Rate;
        rightSpeedRate = R_Input_Rate;
    }
    Speed_Rate = Acceleration_Curve.evaluate(std::max(std::abs(leftSpeedRate), std::abs(rightSpeedRate)));
    if (Pivot_Turn_Flag)
        Speed_Rate = clamp(Speed_Rate, 0, Pivot_Turn_Rate);
}

// Moves one track's rate towards its target. Braking and reversing use ten times the deceleration,
// a growing rate uses the acceleration, and easing off, such as 0.5 to 0.3, uses the plain
// deceleration.
float TankDriveControl::rateStep(float current, float target) {
    // The flag is shared, so a pause begun by one track holds both at zero, and they ramp up from
    // zero afterwards.
    if (switchDirectionTimerFlag)
        return 0;
    if (current == target)
        return current;
    const bool reversing = target != 0 && (target > 0) != (current > 0) && current != 0;
    float rate = deceleRate;
    if (Apply_Brake) {
        rate = deceleRate * 10;
    } else if (reversing) {
        rate = deceleRate * 10;
    } else if (target != 0 && std::abs(target) > std::abs(current)) {
        rate = acceleRate;
    }
    const float next = moveTowards(current, target, rate * Time::delta());
    // The rate has passed through zero on its way to the other direction, so the pause before the
    // new direction begins here.
    if (reversing && ((current > 0 && next <= 0) || (current <= 0 && next > 0)))
        startRoutine(directionPause());
    return next;
}

Routine TankDriveControl::directionPause() {
    switchDirectionTimerFlag = true;
    co_await seconds(Switch_Direction_Lag);
    switchDirectionTimerFlag = false;
}

// Pulls the rates down to the real speed when they have run ahead of it, as when the tank pushes
// against an obstacle. Speed_Rate is still last frame's value here. Max_Speed must not be zero and
// must share Current_Velocity's unit.
void TankDriveControl::synchroniseRates() {
    if (Stop_Flag || Pivot_Turn_Flag || Turn_Brake_Rate != 0)
        return;
    const float actual = Current_Velocity / Max_Speed;
    // With an offset rate of 1, a Speed_Rate of 0.8, an actual share of 0.3 and a tolerance of
    // 0.2, the lead of 0.5 is large enough to go on.
    if (Speed_Rate * Actual_Speed_Offset_Rate - actual <= Actual_Speed_Tolerance_Rate)
        return;
    // On slopes steeper than 5 degrees a lower real speed is expected, so the rates are left
    // alone.
    if (std::abs(pitchOf(transform())) > 5)
        return;
    const float step = 40 * Time::delta();
    // A track at zero stays there, and the others keep their own sign.
    for (float* rate : {&leftSpeedRate, &rightSpeedRate})
        if (*rate != 0)
            *rate = moveTowards(*rate, actual * signOf(*rate), step);
}

void TankDriveControl::onPhysicsStep() {
    if (!_carController || !thisRigidbody || !_carController->canControl || !_carController->engineRunning)
        return;
    // With no wheel on the ground the hull is neither steered nor pushed, and Current_Velocity
    // keeps its last value.
    if (std::ranges::none_of(_cachedWheelColliders,
                             [](const Ref<QVL_WheelCollider>& wheel) { return wheel && wheel->isGrounded; }))
        return;
    Current_Velocity = thisRigidbody->speed();
    holdParkingBrake();
    if (!Pivot_Turn_Flag && Turn_Brake_Rate == 0) {
        Vec3 spin = thisRigidbody->angularVelocity();
        // Removes a tenth of the yaw spin per step, leaving about 35 percent after ten. It comes
        // before applyTurnTorque, which then corrects from the damped spin.
        spin.y *= 0.9f;
        thisRigidbody->setAngularVelocity(spin);
    }
    if (Use_AntiSlip)
        removeSlip();
    if (Use_Downforce)
        thisRigidbody->addForce(-transform().up() * Downforce * Downforce_Curve.evaluate(Current_Velocity / Max_Speed));
    supportTurning();
    applyTurnTorque();
}

// Freezes horizontal movement and yaw but leaves height, pitch and roll free, so the suspension
// can still settle. Applying the brake prevents a freeze from starting but does not end one.
void TankDriveControl::holdParkingBrake() {
    Rigidbody& body = *thisRigidbody;
    const float spin = length(body.angularVelocity());
    const auto freeze = [&](bool frozen) {
        Parking_Brake = frozen;
        body.freezePosition = {frozen, false, frozen};
        body.freezeRotation = {false, frozen, false};
    };
    if (Parking_Brake) {
        if (!Stop_Flag || Current_Velocity > Parking_Brake_Velocity || spin > Parking_Brake_Angular_Velocity)
            freeze(false);
    } else if (Stop_Flag && !Apply_Brake && Current_Velocity < Parking_Brake_Velocity &&
               spin < Parking_Brake_Angular_Velocity) {
        freeze(true);
        leftSpeedRate = rightSpeedRate = 0;
    }
}

void TankDriveControl::removeSlip() {
    Rigidbody& body = *thisRigidbody;
    const Transform& hull = transform();
    if (!Physics::raycast({hull.position(), -hull.up()}, Ray_Distance, AntiSlip_Layer_Mask, Triggers::Ignore))
        return;
    Vec3 velocity = body.velocity();
    // No drive is wanted, so horizontal drift is bled off; the vertical part is left to gravity
    // and the suspension.
    if (Speed_Rate == 0) {
        velocity.x *= 0.9f;
        velocity.z *= 0.9f;
    } else {
        const float sign = dot(velocity, hull.forward()) >= 0 ? 1.0f : -1.0f;
        const Vec3 target = hull.forward() * Current_Velocity * sign;
        // The correction is strongest at rest, where it equals AntiSlip_Max_Speed, and falls to
        // AntiSlip_Min_Speed at full speed. With 30 and 10, half speed gives 20.
        const float rate =
            AntiSlip_Max_Speed + (AntiSlip_Min_Speed - AntiSlip_Max_Speed) * clamp01(Current_Velocity / Max_Speed);
        velocity = moveTowards(velocity, target, Time::delta() * rate);
    }
    body.setVelocity(velocity);
}

void TankDriveControl::supportTurning() {
    if (!Support_Turning || Turn_Brake_Rate == 0 || (L_Input_Rate == 0 && R_Input_Rate == 0))
        return;
    const Transform& hull = transform();
    Vec3 push = hull.forward() * Support_Turning_Force * (1 - Speed_Rate);
    // The left rate is stored negated, so this difference is minus the sum of the two track
    // commands. Left -0.5 and right -1 give 1.5, a backward command, and the push is reversed.
    if (L_Input_Rate - R_Input_Rate >= 0)
        push = -push;
    // The push acts 8 units to the hull's right for a negative brake rate and to its left
    // otherwise; that offset is what creates the turn.
    const float arm = Turn_Brake_Rate < 0 ? -8.0f : 8.0f;
    thisRigidbody->addForceAtPosition(push, hull.position() - hull.right() * arm);
}

void TankDriveControl::applyTurnTorque() {
    if (std::abs(currentSteerInput) <= _inputDeadZone)
        return;
    Rigidbody& body = *thisRigidbody;
    const Transform& hull = transform();
    const float localYawRate = hull.directionToLocal(body.angularVelocity()).y;
    // Corrects a share of the yaw error per step by changing the spin directly, so mass plays no
    // part. For a target of 0.8 rad/s, a present rate of 0.3 and a sensitivity of 0.5, the change
    // is 0.25 before the limit.
    const float change = clamp((targetYawRate() * degToRad - localYawRate) * clamp01(_turnTorqueSensitivity),
                               -_maxAngularVelocityCorrection, _maxAngularVelocityCorrection);
    if (std::abs(change) > std::numeric_limits<float>::min())
        body.setAngularVelocity(body.angularVelocity() + hull.up() * change);
}

// The slip components.

bool QVL_SlipTorqueLimiter::isManaged(const WheelPowerData& data) {
    return data.Wheel && data.Wheel->canPower && data.Wheel->_wheelController;
}

void QVL_SlipTorqueLimiter::setPower(QVL_WheelCollider& wheel, float multiplier) {
    if (!approximately(wheel.powerMultiplier, multiplier))
        wheel.powerMultiplier = multiplier;
}

// Records the multipliers before they are altered. Later steps scale these recorded values and not
// the current ones, so reductions do not compound.
void QVL_SlipTorqueLimiter::onStart() {
    // Before the first physics step, once the wheels have found their package wheels.
    if (!_carController)
        return;
    for (const Ref<QVL_WheelCollider>& wheel : _carController->allWheelColliders)
        if (wheel && wheel->useWheels3D && wheel->_wheelController)
            _poweredWheelsData.push_back({wheel, wheel->powerMultiplier});
}

// Unlocking restores the recorded multipliers at once; locking takes effect at the next physics
// step.
void QVL_SlipTorqueLimiter::SetLockState(bool locked) {
    _isLocked = locked;
    if (!locked)
        restoreAll();
}

void QVL_SlipTorqueLimiter::onDisable() {
    restoreAll();
}

void QVL_SlipTorqueLimiter::restoreAll() {
    for (const WheelPowerData& data : _poweredWheelsData)
        if (data.Wheel)
            data.Wheel->powerMultiplier = data.InitialPowerMultiplier;
}

void QVL_SlipTorqueLimiter::onPhysicsStep() {
    if (!_isLocked)
        return;
    for (const WheelPowerData& data : _poweredWheelsData) {
        if (!isManaged(data))
            continue;
        const float slip = std::abs(data.Wheel->_wheelController->forwardFriction.slip);
        setPower(*data.Wheel, data.InitialPowerMultiplier * (slip > _slipThreshold ? _slipTorqueMultiplier : 1.0f));
    }
}

// Needs two passes, because a gripping wheel's share depends on totals over all managed wheels.
void QVL_TorqueRedistributionHelper::onPhysicsStep() {
    if (!_isLocked)
        return;
    _runtimeStatesCache.clear();
    float taken = 0;
    float grippingTotal = 0;
    for (const WheelPowerData& data : _poweredWheelsData) {
        if (!isManaged(data))
            continue;
        const float slip = std::abs(data.Wheel->_wheelController->forwardFriction.slip);
        const bool slipping = slip > _slipThreshold;
        _runtimeStatesCache.push_back({data, slip, slipping});
        if (slipping)
            taken += data.InitialPowerMultiplier * (1 - _slipTorqueMultiplier);
        else
            grippingTotal += data.InitialPowerMultiplier;
    }
    for (const WheelRuntimeState& state : _runtimeStatesCache) {
        const float initial = state.Data.InitialPowerMultiplier;
        if (state.IsSlipping) {
            setPower(*state.Data.Wheel, initial * _slipTorqueMultiplier);
        } else {
            // With four wheels at 1, one slipping and a slip multiplier of 0.4, 0.6 is taken and
            // each gripping wheel rises to 1.2. Whatever exceeds the clamp is lost. The zero test
            // covers gripping wheels whose recorded multipliers add up to nothing.
            const float share = grippingTotal == 0 ? 0 : taken * initial / grippingTotal;
            setPower(*state.Data.Wheel, std::min(initial + share, _maxPowerMultiplierClamp));
        }
    }
}

void AdditionalWheel::onUpdate() {
    if (_referenceWheel)
        transform().setRotation(_referenceWheel->rotation());
}

} // namespace game
