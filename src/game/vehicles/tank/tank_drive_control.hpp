#pragma once

#include "engine/core/object.hpp"
#include "engine/math/curve.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/vehicles/input/inputs.hpp"

namespace game {

class QVL_CarControllerV3;
class QVL_WheelCollider;
class TurretRotator;

/// Drives a car as a tank. It takes the pedals over from the car controller, turns them into two track commands, and
/// turns the hull itself with yaw in the physics step: it pivots on the spot, turns while coasting or driving, and
/// keeps from sliding sideways, spinning freely or creeping when stopped. The wheels' own steering is switched off.
///
/// Yaw rates are degrees a second, speeds m/s.
class TankDriveControl final : public engine::Component {
public:
    engine::Ref<QVL_CarControllerV3> _carController; ///< Found in the parents at creation when empty.
    engine::Ref<TurretRotator> _turretRotator;       ///< Its camera following is switched by `SetRotationActive`.
    bool _registerAsPlayerVehicle = true;
    bool _disableQVLWheelSteering = true;
    bool _useSteeringSensitivity = true;
    float _steeringSensitivityFactor = 15;   ///< Per second.
    float _inputDeadZone = 0.01f;            ///< Below it every input counts as released.
    float _pivotTurnTorque = 12;             ///< Yaw rate at full steer when turning on the spot.
    float _movingTurnTorque = 8;             ///< While driving.
    float _coastingTurnTorque = 16;          ///< While rolling without drive.
    float _turnTorqueSensitivity = 1;        ///< Share of the yaw-rate error corrected each physics step, 0..1.
    float _maxAngularVelocityCorrection = 2; ///< rad/s, the most yaw rate changed in one physics step.
    float _movingPivotSpeedThreshold = 0.5f; ///< Separates standing from moving.

    float Max_Speed = 8;                 ///< For the anti-slip, the downforce and the rate synchronisation.
    float Switch_Direction_Lag = 0.5f;   ///< Seconds that both track rates rest after a track changes direction.
    float Pivot_Turn_Rate = 0.3f;        ///< The most `Speed_Rate` of a pivot turn.
    bool Acceleration_Flag = false;      ///< Ramp the track rates instead of following the input at once.
    float Acceleration_Time = 4;         ///< Seconds for a full rise.
    float Deceleration_Time = 0.1f;      ///< Seconds for a full fall.
    engine::Curve Acceleration_Curve;    ///< The larger track rate to `Speed_Rate`.
    float Parking_Brake_Velocity = 0.5f; ///< Below it the parking brake engages.
    float Parking_Brake_Angular_Velocity = 0.1f; ///< rad/s; likewise.
    bool Use_AntiSlip = false;
    float Ray_Distance = 1; ///< Of the ground probe.
    engine::LayerMask AntiSlip_Layer_Mask = ~engine::layerMask(2);
    float AntiSlip_Min_Speed = 2;  ///< m/s² of velocity correction at `Max_Speed`.
    float AntiSlip_Max_Speed = 32; ///< m/s² at a standstill.
    bool Use_Downforce = false;
    float Downforce = 25000;       ///< N at curve value 1.
    engine::Curve Downforce_Curve; ///< Over speed / `Max_Speed`.
    bool Sync_Speed_Rate = false;  ///< Pull the track rates towards the real speed.
    float Actual_Speed_Offset_Rate = 1;
    float Actual_Speed_Tolerance_Rate = 0.2f;
    bool Support_Turning = true;
    float Support_Turning_Force = 10000; ///< N of the brake-turn push.

    // The drive state of the frame.
    bool Stop_Flag = true;  ///< Neither drive nor steer.
    float L_Input_Rate = 0; ///< -1..1, stored negated.
    float R_Input_Rate = 0; ///< -1..1.
    float Turn_Brake_Rate = 0;
    bool Pivot_Turn_Flag = false;
    bool Apply_Brake = false;
    float Speed_Rate = 0;
    bool Parking_Brake = false;
    float Current_Velocity = 0; ///< Of the hull in the last physics step.

    float leftSpeedRate = 0;
    float rightSpeedRate = 0;
    bool switchDirectionTimerFlag = false; ///< The pause after a change of direction is running.

    /// Switches the turret's following of the camera.
    void SetRotationActive(bool active);
    /// Sets the four commands until the next input read.
    void Set_Track_Input_Values(float left, float right, float turnBrakeRate, bool stop);

    /// The target yaw rate, degrees a second, that the next physics step turns towards.
    float targetYawRate() const;

private:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onPhysicsStep() override;

    void disableWheelSteering();
    void Read_QVL_Input();
    void setStopState();
    void Set_QVL_Input_Values(float drive, float activeBrake, float handbrake, float boost, bool pivotTurn);
    void Set_Driving_Values();
    float rateStep(float current, float target);
    void synchroniseRates();
    engine::Routine directionPause();

    void holdParkingBrake();
    void removeSlip();
    void supportTurning();
    void applyTurnTorque();

    engine::Ref<engine::Transform> thisTransform;
    engine::Ref<engine::Rigidbody> thisRigidbody;
    float acceleRate = 1.0f / 4;
    float deceleRate = 1.0f / 0.1f;
    bool wheelSteeringDisabled = false;
    float currentSteerInput = 0;
    bool currentPivotTurn = false;
    bool currentCoastingTurn = false;
    QVL_Inputs ownInputs;
    QVL_Inputs* inputs = &ownInputs;
    std::vector<engine::Ref<QVL_WheelCollider>> _cachedWheelColliders;
};

/// Cuts the drive of a wheel that slips.
class QVL_SlipTorqueLimiter : public engine::Component {
public:
    struct WheelPowerData {
        engine::Ref<QVL_WheelCollider> Wheel;
        float InitialPowerMultiplier = 1;
    };

    engine::Ref<QVL_CarControllerV3> _carController;
    float _slipThreshold = 0.8f;        ///< Forward slip above which a wheel counts as slipping.
    float _slipTorqueMultiplier = 0.1f; ///< Share of its power that a slipping wheel keeps.

    bool IsLocked() const { return _isLocked; }
    void SetLockState(bool locked);

protected:
    void onStart() override;
    void onDisable() override;
    void onPhysicsStep() override;
    void restoreAll();
    /// Has a package wheel to read the slip of, and can drive.
    static bool isManaged(const WheelPowerData& data);
    static void setPower(QVL_WheelCollider& wheel, float multiplier);

    bool _isLocked = true;
    std::vector<WheelPowerData> _poweredWheelsData;
};

/// Like the limiter, but hands the power that it cuts to the wheels that grip.
class QVL_TorqueRedistributionHelper final : public QVL_SlipTorqueLimiter {
public:
    float _maxPowerMultiplierClamp = 2; ///< The most any wheel is given.

private:
    struct WheelRuntimeState {
        WheelPowerData Data;
        float CurrentSlip = 0;
        bool IsSlipping = false;
    };

    void onPhysicsStep() override;

    std::vector<WheelRuntimeState> _runtimeStatesCache;
};

/// Makes an extra wheel model turn with a real wheel.
class AdditionalWheel final : public engine::Component {
public:
    engine::Ref<engine::Transform> _referenceWheel;

private:
    void onUpdate() override;
};

} // namespace game
