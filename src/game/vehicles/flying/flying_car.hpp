#pragma once

#include "engine/core/object.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigidbody.hpp"

namespace game {

class doorJoint;
class QVL_CarControllerV3;

/// A wing of a flying car: a hinged part that swings to its spread limits while flight is armed and to its folded
/// limits while it is not, holding them once its two-second swing is over.
class Wing final : public engine::Component {
public:
    static constexpr float swingTime = 2; ///< Seconds of game time.

    engine::Ref<doorJoint> _joint;
    engine::Vec2 _openLimits{1, 1};   ///< (min, max) degrees held while flight is armed.
    engine::Vec2 _closedLimits{1, 1}; ///< Held while it is not.

    void SetFlightEnabled(bool enabled);
    bool animating() const { return _animation; }

private:
    void onUpdate() override;

    engine::HingeJoint::Limits _selectedLimit;
    bool _animation = false;
    engine::RoutineHandle _coroutine;
};

/// Lets a car fly. Once armed, it takes off when driven faster than the take-off speed and lands when it slows to the
/// landing speed. In flight the throttle pushes it forwards and climbs, the brake descends and the steering turns and
/// banks it; gravity is off, and a ceiling a fixed height above the ground under it limits the climb.
///
/// Speeds are km/h unless they say otherwise; accelerations m/s².
class FlyingCar final : public engine::Component {
public:
    static constexpr float ceilingAboveGround = 6; ///< Metres.

    engine::Ref<QVL_CarControllerV3> _car;
    engine::Ref<engine::Rigidbody> _mainRb; ///< The own object's at creation when empty.
    float _takeOffSpeedKmh = 50;
    float _landingSpeedKmh = 45;
    float _liftAcceleration = 9;              ///< m/s of upward velocity given once at take-off.
    float _forwardAcceleration = 10;          ///< At full throttle.
    float _verticalControlAcceleration = 5;   ///< At full climb or descent.
    float _takeoffSmoothDuration = 1.2f;      ///< Seconds over which the climb authority ramps up.
    float _takeoffStartVerticalFactor = 0.2f; ///< Climb authority at take-off, 0..1.
    float _maxVerticalSpeed = 20;             ///< m/s.
    float _maxFlightAltitude = 120;           ///< World height of the ceiling.
    float _altitudeSoftZone = 4;              ///< Metres below the ceiling in which the climb fades.
    float _altitudeReturnAcceleration = 8;    ///< Pulls the car back down above the ceiling.
    float _groundCheckDistance = 1000;        ///< Metres.
    engine::LayerMask _groundCheckMask = ~engine::layerMask(2);
    bool _disableGravityInFlight = true;
    float _maxPitchAngle = 8;              ///< Degrees at full vertical input.
    float _maxRollAngle = 12;              ///< Degrees at full steering.
    float _yawTurnSpeed = 60;              ///< Degrees a second at full steering.
    float _directionAlignSpeed = 3;        ///< Per second: how fast the course turns to the heading.
    float _rotationStabilizationSpeed = 5; ///< Per second.
    float _angularDamping = 4;             ///< Per second.
    std::vector<engine::Ref<Wing>> _wings;
    bool _isFlying = false; ///< It has taken off.

    float TakeOffSpeedKmh() const { return _takeOffSpeedKmh; }
    void TakeOffSpeedKmh(float value) { _takeOffSpeedKmh = std::max(0.0f, value); }
    float TakeoffSmoothDuration() const { return _takeoffSmoothDuration; }
    void TakeoffSmoothDuration(float value) { _takeoffSmoothDuration = std::max(0.0f, value); }
    float MaxFlightAltitude() const { return _maxFlightAltitude; }
    void MaxFlightAltitude(float value) { _maxFlightAltitude = std::max(0.0f, value); }
    float VerticalControlAcceleration() const { return _verticalControlAcceleration; }
    void VerticalControlAcceleration(float value) { _verticalControlAcceleration = std::max(0.0f, value); }
    float TakeoffStartVerticalFactor() const { return _takeoffStartVerticalFactor; }
    void TakeoffStartVerticalFactor(float value) { _takeoffStartVerticalFactor = engine::clamp01(value); }
    bool FlightEnabled() const { return _flightEnabled; }
    bool IsFlying() const { return _isFlying; }

    void SetFlightEnabled(bool enabled);
    void ToggleFlightEnabled() { SetFlightEnabled(!_flightEnabled); }
    void StopFlight();

private:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onPhysicsStep() override;
    void onDisable() override;

    void updateWings();
    void probeGround();
    void updateFlightState();
    void takeOff();
    void applyFlightForces();
    void steadyAttitude(float pitchInput, float steer, float dt);

    bool _flightEnabled = true;
    bool _cachedUseGravity = true; ///< The body's gravity before flight.
    float _flightTime = 0;         ///< Seconds since take-off.
};

} // namespace game
