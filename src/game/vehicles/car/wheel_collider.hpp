#pragma once

#include "engine/physics/wheel_controller.hpp"
#include "game/vehicles/car/driving_core.hpp"
#include "game/vehicles/car/ground_materials.hpp"

namespace engine {
class ParticleSystem;
class Rigidbody;
} // namespace engine

namespace game {

class bodyMesh;
class QVL_SkidmarksManager;

/// Tells a hard bump from the rise and fall of a wheel.
class BumpDetector {
public:
    float minMoment = 0.6f; ///< The mean speed in m/s that a rise must exceed.

    /// Gives the metres that the wheel rose, in the step in which a hard rise ends.
    std::optional<float> follow(float height, float seconds);

private:
    bool moveUP = false;
    float saveMovePoint = 0; ///< The height at the last turn.
    float latestY = 0;
    float timeMove = 0; ///< Seconds since the last turn.
};

/// Stands between the car controller and one wheel's simulation. It passes the motor, brake and steering commands on,
/// finds the ground under the tyre, and makes its marks and smoke.
class QVL_WheelCollider : public QVL_Core {
public:
    /// What a plain wheel stands on. It stays all zeros on a `WheelController`, which leaves the helpers that read it
    /// idle.
    struct WheelHit {
        engine::Wheel::Hit contact;
        float forwardSlip = 0;
        float sidewaysSlip = 0; ///< Positive when sliding right.
    };

    bool useWheels3D = false; ///< It runs on the object's `WheelController`, not on its `SimpleWheel`.
    engine::Ref<engine::SimpleWheel> _wheelCollider;
    engine::Ref<engine::WheelController> _wheelController;
    engine::Ref<QVL_CarControllerV3> _carController;
    engine::Ref<engine::Rigidbody> _rigid;
    engine::Ref<bodyMesh> meshBody;
    engine::Ref<engine::Transform> wheelModel; ///< From the start on, the pivot that the model hangs from.
    int idWheel = 0;                           ///< 0 front left, 1 front right, 2 rear left, 3 rear right.
    engine::Vec3 originalPos{0};               ///< Its local position at creation.
    bool isGarage = false;                     ///< The scene is not one to drive in.

    // Roles, each with a factor on what it is told.
    bool canPower = false;
    float powerMultiplier = 1;
    bool canSteer = false;
    float steeringMultiplier = 1;
    bool canBrake = false;
    float brakingMultiplier = 1;
    bool canHandbrake = false;
    float handbrakeMultiplier = 1;

    float width = 0.275f; ///< Metres, of its skid marks.
    float offset = 0.05f; ///< Metres that the model stands outwards.
    float massMulti = 1;  ///< A factor on its share of the car's mass.

    // Alignment in degrees.
    float camber = 0;
    float caster = 0;
    float toe = 0;
    float damagedCamber = 0;
    float damagedCaster = 0;
    float damagedToe = 0;
    float casterRandom = 0; ///< What a fully broken axle gives.
    float toeRandom = 0;    ///< Likewise.

    // What it found in the last physics step.
    WheelHit wheelHit;
    bool isGrounded = false;
    int groundIndex = 0;               ///< Into the ground table.
    float wheelRPM2Speed = 0;          ///< km/h at the tread; 0 when it turns backwards.
    float wheelSlipAmountForward = 0;  ///< Without its sign.
    float wheelSlipAmountSideways = 0; ///< Likewise.
    float totalSlip = 0;               ///< Their mean, smoothed.
    bool stopPreset = false;           ///< It holds the car still, as no pedal is pressed.

    // The friction of a plain wheel.
    float tractionHelpedSidewaysStiffness = 1; ///< The traction helper's factor on its side grip.
    float minForwardStiffness = 0.75f;         ///< The most grip of a sliding tyre, in a drifting behaviour.
    float maxForwardStiffness = 1;             ///< The most at its peak.
    float minSidewaysStiffness = 0.75f;
    float maxSidewaysStiffness = 1;

    // A burst tyre.
    bool deflated = false;
    float defRadius = -1; ///< Metres before it burst; -1 until then.
    float deflateRadiusMultiplier = 0.8f;
    float deflatedStiffnessMultiplier = 0.5f; ///< Of a plain wheel.

    std::vector<engine::Ref<engine::ParticleSystem>> allWheelParticles; ///< By ground index.

    /// The one of its two wheels that it runs on.
    engine::Wheel& wheel() const;
    bool isLeft() const { return transform().localPosition().x < 0; }
    bool isFrontCorner() const;
    bool isRearCorner() const;

    /// N m.
    void ApplyMotorTorque(float torque);
    /// N m.
    void ApplyBrakeTorque(float torque);
    /// `steerInput` is -1..1 and `angle` the car's lock in degrees. The inner wheel turns further than the outer.
    void ApplySteering(float steerInput, float angle);
    /// Pulls the handbrake for a driver who lets the car roll to a halt. A plain wheel does not.
    void holdAtStandstill();
    /// The motor must not drive: the car is too fast for itself or its gear, or the engine is off.
    bool OverTorque() const;
    /// Some wheel of the car slips more than this one's ground allows.
    bool isSkidding() const;
    int GetGroundMaterialIndex() const;

    void Deflate();
    void Inflate();

    /// Draws the angles that a front wheel's axle bends to.
    void axleBroke();
    /// Bends it by that share of them.
    void axleBroking(float amount);
    void axleRepair();

    /// A plain wheel takes the friction curves of the selected behaviour.
    void CheckBehavior();

private:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onPhysicsStep() override;
    void onDisable() override;

    // wheel_collider.cpp
    bool isOnlyForShow() const;
    /// Makes the wheel a node of the soft body.
    void addNode();
    void takeMass();
    void hangModelFromPivot();
    void takeRoles();
    void takeDriveRole();
    void holdMountHeight();
    void readContact();
    void WheelAlign();
    void brakeForStability();
    float limitWheelSpin(float torque);

    // wheel_ground.cpp
    const GroundMaterialFrictions& ground() const;
    void createGroundEffects();
    void reportBumps();
    void showBrakeHeat();
    void Frictions();
    void Drift();
    void measureSlip();
    void SkidMarks();
    void Particles();

    std::shared_ptr<const QVL_GroundMaterials> QVLGroundMaterialsInstance;
    engine::Ref<QVL_SkidmarksManager> skidmarksManager;
    BumpDetector bumps_;
    int lastSkidmark = -1;     ///< The mark that its strip goes on from; -1 for none.
    int latestGroundIndex = 0; ///< The ground that a plain wheel's friction is set for.
};

} // namespace game
