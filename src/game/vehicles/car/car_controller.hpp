#pragma once

#include "engine/math/curve.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/vehicles/car/driving_core.hpp"
#include "game/vehicles/car/gear.hpp"
#include "game/vehicles/input/player_controls.hpp"

#include <array>
#include <optional>

namespace engine {
class Joint;
class MeshFilter;
class ParticleSystem;
} // namespace engine

namespace game {

class bodyMesh;
class QVL_WheelCollider;
class simulateDirt;
struct CarData;

inline constexpr float kmhPerMetreASecond = 3.6f;
/// The friction preset that every car gets on the endless roads.
inline constexpr const char* easyFrictionPresetPath = "frictionPresets/easyAllWheel";

/// The driving core of a player's car, on its root beside the rigid body. Once a frame it reads the driver's inputs,
/// and once a physics step it turns them into motor, brake and steering commands for the wheels.
///
/// Speeds are km/h, torques N m, angles degrees and times seconds.
class QVL_CarControllerV3 : public QVL_Core {
public:
    enum class WheelType { FWD, RWD, AWD, BIASED };
    enum class SteeringWheelRotateAround { XAxis, YAxis, ZAxis };
    enum class IndicatorsOn { Off, Right, Left, All };
    enum class WheelDamage { Off, Visual, Mechanical };

    using Gear = game::Gear;

    struct originalMeshVerts {
        std::vector<engine::Vec3> meshVerts;
    };

    // Of the body, when it is not in mud.
    static constexpr float freeDrag = 0.01f;
    static constexpr float freeAngularDrag = 0.5f;

    static inline engine::Ref<QVL_CarControllerV3> instance; ///< The one created last: the player's car.
    /// At the end of the frame in which a car is enabled, unless something else drives it.
    static inline engine::StaticEvent<QVL_CarControllerV3&> OnQVLPlayerSpawned;
    static inline engine::StaticEvent<QVL_CarControllerV3&> OnQVLPlayerDestroyed;

    // Control.
    bool canControl = true;          ///< False: the pedals and steering are let go and the handbrake is on.
    bool externalController = false; ///< Another component writes the inputs, and the gearbox is automatic.
    bool isGrounded = false;         ///< Every wheel touches the ground.
    bool preWaitMode = false;        ///< At a start line: it can only rev against the handbrake.
    engine::Ref<engine::Rigidbody> rigid;
    engine::Ref<engine::Transform> COM; ///< Marks the centre of mass.
    engine::Ref<bodyMesh> meshBody;
    engine::Ref<simulateDirt> dirt; ///< The mud that it is in.

    // Wheels: the models, and the components that drive them.
    engine::Ref<engine::Transform> FrontLeftWheelTransform;
    engine::Ref<engine::Transform> FrontRightWheelTransform;
    engine::Ref<engine::Transform> RearLeftWheelTransform;
    engine::Ref<engine::Transform> RearRightWheelTransform;
    std::vector<engine::Ref<engine::Transform>> ExtraRearWheelsTransform;
    engine::Ref<QVL_WheelCollider> FrontLeftWheelCollider;
    engine::Ref<QVL_WheelCollider> FrontRightWheelCollider;
    engine::Ref<QVL_WheelCollider> RearLeftWheelCollider;
    engine::Ref<QVL_WheelCollider> RearRightWheelCollider;
    std::vector<engine::Ref<QVL_WheelCollider>> ExtraRearWheelsCollider;
    std::vector<engine::Ref<QVL_WheelCollider>> allWheelColliders; ///< Every one under the car, found at creation.
    bool overrideWheels = true; ///< The wheels take their drive, steer and brake roles from the controller.
    int poweredWheels = 0;      ///< How many are driven.
    WheelType wheelTypeChoise = WheelType::RWD;

    // The steering wheel in the cabin.
    engine::Ref<engine::Transform> SteeringWheel;
    std::optional<engine::Quat> orgSteeringWheelRot; ///< Its rest rotation, taken when it is first turned.
    SteeringWheelRotateAround steeringWheelRotateAround = SteeringWheelRotateAround::XAxis;
    float steeringWheelAngleMultiplier = 11;

    // Chassis.
    float brakeTorque = 2000;               ///< Of each wheel, at full pedal.
    float steerAngle = 20;                  ///< The present lock, which falls with speed.
    float orgSteerAngle = 0;                ///< The lock at rest.
    float highspeedsteerAngle = 5;          ///< The lock at the speed below and beyond.
    float highspeedsteerAngleAtspeed = 200; ///< km/h.
    float antiRollFrontHorizontal = 1000;   ///< N per full travel between the front wheels.
    float antiRollRearHorizontal = 1000;    ///< The same at the rear.
    float antiRollVertical = 0;             ///< The same between front and rear.
    float downForce = 25;                   ///< N per km/h.
    float speed = 0;                        ///< In the last physics step.
    float maxspeed = 240;                   ///< Above it the engine stops pulling.
    float resetTime = 0;                    ///< Spent lying on its side or roof.

    // Engine.
    engine::Curve engineTorqueCurve;        ///< Torque over rpm.
    bool autoGenerateEngineRPMCurve = true; ///< The curve follows `maxEngineTorque`.
    float maxEngineTorque = 300;
    float maxEngineTorqueAtRPM = 5500;
    float minEngineRPM = 1000;
    float maxEngineRPM = 7000;
    float engineRPM = 0;
    float engineInertia = 0.15f; ///< Times `valFactor`: the seconds that the revs take to follow.
    float valFactor = 0.2f;
    bool useRevLimiter = true; ///< Switched off at creation.
    bool engineRunning = false;
    bool hydroShock = false;  ///< The engine has drowned.
    bool useBackfire = false; ///< The exhaust pops.
    float rpmWheels = 0;      ///< The sum over the driven wheels.
    bool useTCS = false;      ///< The drive torque falls as a wheel spins.
    float maxLNGSLIP = 2;     ///< The forward slip at which none is left.

    // Gearbox.
    std::vector<Gear> gears;
    int totalGears = 6;  ///< Of the table that it makes if it has none.
    int currentGear = 0; ///< From 0; also 0 in reverse.
    int direction = 1;   ///< 1 forward, -1 reverse, 0 neutral.
    bool NGear = false;  ///< In neutral.
    float finalRatio = 3.23f;
    float gearShiftingDelay = 0.35f;     ///< That a shift takes.
    float gearShiftingThreshold = 0.75f; ///< The share of a gear's top speed at which its own table shifts up.
    float clutchInertia = 0.25f;         ///< How far the clutch slips when pulling away.
    float gearShiftUpRPM = 6500;
    float gearShiftDownRPM = 3500;
    bool changingGear = false;
    bool canGoReverseNow = false;
    float launched = 0;             ///< 0..1; grows with the throttle and falls without it.
    bool semiAutomaticGear = false; ///< Shifts by itself, but not into or out of reverse.

    // Inputs, each 0..1 but for steering. The gamepad adds to them, so they can reach 2.
    float throttleInput = 0;
    float brakeInput = 0;
    float steerInput = 0; ///< -1 left to 1 right.
    float clutchInput = 0;
    float handbrakeInput = 0;
    float boostInput = 0;
    float fuelInput = 0;         ///< 0 stops the engine.
    float currentSteerAngle = 0; ///< Of the first wheel, before the steering geometry.
    bool cutGas = false;         ///< The rev limiter holds the throttle shut.
    bool permanentGas = false;   ///< The throttle is held wide open.
    bool lowBeamHeadLightsOn = false;
    bool highBeamHeadLightsOn = false;
    IndicatorsOn indicatorsOn = IndicatorsOn::Off;
    float indicatorTimer = 0;

    // The gamepad, as last reported.
    PlayerControls controls; ///< Bound at creation, and on while the car is enabled.
    engine::Vec2 gamepadLStick{0};
    engine::Vec2 gamepadRStick{0};
    float gamepadRTrigger = 0;
    float gamepadLTrigger = 0;
    float gamepadEButton = 0; ///< The handbrake.
    bool pressedGamepadDPadUp = false;
    bool pressedGamepadDPadDown = false;
    bool pressedGamepadL1 = false;
    bool pressedGamepadR1 = false;

    // Steering aids.
    bool useSteeringLimiter = true;       ///< The lock shrinks as the tyres slide.
    bool useCounterSteering = true;       ///< It steers into a slide.
    bool useSteeringSensitivity = false;  ///< The steering follows the driver gradually.
    float counterSteeringFactor = 1;      ///< The strength of the first two.
    float steeringSensitivityFactor = 15; ///< The rate per second of the third.

    // Driving helpers: switches, strengths, and what they found in the last step.
    bool ABS = true;
    bool TCS = true;
    bool ESP = true;
    bool steeringHelper = true;
    bool tractionHelper = true;
    bool angularDragHelper = false;
    float ABSThreshold = 0.35f; ///< The forward slip at which a brake lets go.
    float TCSStrength = 1;
    float ESPThreshold = 0.5f; ///< The side slip of an axle at which it steps in.
    float ESPStrength = 0.25f;
    float steerHelperLinearVelStrength = 0.1f;
    float steerHelperAngularVelStrength = 0.1f;
    float tractionHelperStrength = 0.1f;
    float angularDragHelperStrength = 0.1f;
    bool ABSAct = false;
    bool TCSAct = false;
    bool ESPAct = false;
    float frontSlip = 0; ///< Sideways, summed over the axle.
    float rearSlip = 0;  ///< Likewise.
    bool underSteering = false;
    bool overSteering = false;
    bool driftingNow = false;
    float sideslip = 0;   ///< The mean of the rear wheels', without its sign.
    float driftAngle = 0; ///< What counter-steering adds to the steering.

    // Turbo and nitrous.
    bool useTurbo = false;
    float turboBoost = 0; ///< 0..30; only heard.
    bool useNOS = false;
    float NoS = 100;              ///< What is left in the bottle, 0..100.
    float NoSConsumption = 25;    ///< Per second.
    float NoSRegenerateTime = 10; ///< Since it was last used.

    /// The hitch of a trailer that hangs on the car: a joint on the trailer whose connected body is the car's. The
    /// game hitches none.
    engine::Ref<engine::Joint> attachedTrailer;

    // Damage.
    bool useDamage = true;
    WheelDamage wheelDamage = WheelDamage::Off;
    float damageMultiplier = 1;
    /// If empty at creation, every mesh under the car but the wheels'.
    std::vector<engine::Ref<engine::MeshFilter>> deformableMeshFilters;
    std::vector<originalMeshVerts> originalMeshData; ///< Their vertices at creation.
    int maximumContactSparkle = 5;
    std::vector<engine::Ref<engine::ParticleSystem>> contactSparkeList;
    engine::Ref<engine::Object> allContactParticles; ///< Their holder.

    /// Takes a catalogue record's tuning, for itself and its wheels.
    void loadData(const CarData& record);
    /// The reverse, for authoring.
    void setPresetData(CarData& record) const;

    void SetCanControl(bool state) { canControl = state; }
    void SetExternalControl(bool state) { externalController = state; }
    /// Lets an attached trailer go, where it stands; without one, nothing.
    void DetachTrailer();

    /// Front left, front right, rear left, rear right: by `idWheel`.
    std::array<engine::Ref<QVL_WheelCollider>, 4> cornerWheels() const {
        return {FrontLeftWheelCollider, FrontRightWheelCollider, RearLeftWheelCollider, RearRightWheelCollider};
    }
    std::array<engine::Ref<engine::Transform>, 4> cornerWheelModels() const {
        return {FrontLeftWheelTransform, FrontRightWheelTransform, RearLeftWheelTransform, RearRightWheelTransform};
    }
    /// Metres a second along its own axes.
    engine::Vec3 localVelocity() const;

    // The engine stops at once, and takes a moment to start.
    void KillEngine();
    void StartEngine(bool instantStart = false);
    void KillOrStartEngine();
    void SetEngine(bool running);
    void CreateEngineCurve();

    /// The one that is engaged; first gear in reverse and neutral.
    const Gear& gear() const { return gears.at(currentGear); }
    bool isAutomaticGear() const;
    void GearShiftUp();
    void GearShiftDown();
    /// -1 is reverse.
    void GearShiftTo(int gear);
    /// `ckickDown` marks a shift that is refused in reverse.
    engine::Routine ChangeGear(int gear, bool ckickDown);
    /// Makes a table of `totalGears` gears.
    void InitGears();

    void placeAtRest(const engine::Pose& pose);
    /// Stops it, puts it at `spawnPos` if that is given, and makes it wait for the start.
    void ResetCar(const engine::Transform* spawnPos);

    // What the gamepad's buttons do; each does nothing in a scene that lacks its counterpart on the screen.
    void changeCam();
    void clickReset();
    void clickSlowMo();
    void clickUpSlowMo();
    void clickNodesShow();
    void clickBeamsShow();
    void clickCinematic();

private:
    /// What the torque curve was last built from.
    struct CurveSource {
        float torque = 0;
        float torqueAtRPM = 0;
        float minRPM = 0;
        float maxRPM = 0;
    };

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onPhysicsStep() override;
    void onDisable() override;
    void onDestroy() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    // car_controller.cpp
    void wireWheels();
    void setUpDamage();
    void CheckBehavior();
    engine::Routine announceSpawn();
    void turnSteeringWheel();
    void pressOntoRoad();

    // car_inputs.cpp
    void bindGamepad();
    void Inputs();
    void readDriver();
    void limitInputs();
    void addGamepad();

    // car_power_train.cpp
    void refreshEngineCurve();
    void Engine();
    void RevLimiter();
    void linkDrivenWheels();
    void Wheels();
    float meanDrivenRpm() const;
    float driveTorque(const QVL_WheelCollider& wheel) const;
    void brakeWheel(QVL_WheelCollider& wheel) const;
    engine::Routine StartEngineDelayed();

    // car_gearbox.cpp
    void Clutch();
    float clutchTarget() const;
    void AutomaticGearbox();
    void AutomaticReverse();
    void adaptShiftTime();

    // car_helpers.cpp
    void runHelpers();
    void LimitSteering();
    void CounterSteering();
    void AntiRollBars();
    void SteerHelper();
    void TractionHelper();
    void AngularDragHelper();
    void ESPCheck();
    void Turbo();
    void NOS();

    // car_commands.cpp
    void flipBack();
    void checkPressedDPads();

    CurveSource curveSource_;
    float oldRotation = 0;                            ///< The yaw at the steering helper's last step.
    engine::Ref<engine::Transform> velocityDirection; ///< Where the steering helper sees the car turning.
    engine::Ref<engine::Transform> steeringDirection; ///< Where it sees the driver steering.
};

} // namespace game
