#pragma once

#include "engine/core/object.hpp"
#include "game/cameras/camera_state.hpp"

#include <array>
#include <optional>

namespace engine {
class Camera;
class MeshCollider;
class Rigidbody;
struct PointerEvent;
struct RayHit;
} // namespace engine

namespace game {

class QVL_CarControllerV3;
class QVL_CinematicCamera;
class QVL_FixedCamera;
class QVL_HoodCamera;
class QVL_WheelCamera;

/// The rig that chases the player's car: this object, a pivot below it, and the main camera below that. In the hood and
/// driver views the view switcher takes the camera away, and the rig runs on without it.
///
/// It eases on unscaled time, so that it stays lively in slow motion.
class QVL_Camera : public engine::Component {
public:
    enum class CameraMode { TPS, FPS, WHEEL, FIXED, CINEMATIC, TOP };

    using onQZNCameraSpawned = engine::Delegate<engine::Object&>;
    /// Raised with the rig's object when it is enabled.
    static inline engine::StaticEvent<engine::Object&> OnQZNCameraSpawned;
    /// The camera of the rig that was created last.
    static inline engine::Ref<engine::Camera> Camera;

    // Target.
    engine::Ref<QVL_CarControllerV3> playerCar;
    engine::Ref<engine::Rigidbody> playerRigid;
    float playerSpeed = 0;          ///< km/h, smoothed.
    engine::Vec3 playerVelocity{0}; ///< m/s along the car's own axes.

    // Rig.
    engine::Ref<engine::Camera> thisCam;
    engine::Ref<engine::Object> pivot; ///< Between the rig and the camera.
    bool isRendering = true;           ///< Off: the camera's object is kept inactive.
    bool cannonCam = false;            ///< Mounted on a cannon: keeps its car and a fixed field of view.

    // Modes.
    CameraMode cameraMode = CameraMode::TPS;
    CameraMode lastCameraMode = CameraMode::TPS;         ///< Of the last frame.
    int cameraSwitchCount = 0;                           ///< The place in the cycle of modes.
    CameraState _cameraState = CameraState::CloseCamera; ///< The view last announced.
    bool useHoodCameraMode = true;
    bool useWheelCameraMode = true;
    bool useFixedCameraMode = true;
    bool useCinematicCameraMode = true;
    bool useTopCameraMode = false;
    bool useAutoChangeCamera = false; ///< Steps through the modes by itself.
    float autoChangeCameraTimer = 0;  ///< Seconds since it last did.
    engine::Ref<QVL_HoodCamera> hoodCam;
    engine::Ref<QVL_WheelCamera> wheelCam;
    engine::Ref<QVL_FixedCamera> fixedCam;
    engine::Ref<QVL_CinematicCamera> cinematicCam;

    // Chase.
    float TPSDistance = 6;              ///< Metres behind the car.
    float TPSHeight = 2;                ///< Metres above it.
    float TPSRotationDamping = 0.31f;   ///< The yaw trails the car's by 1 minus this many seconds.
    float TPSPitch = 15;                ///< Degrees that it looks down.
    float TPSYaw = 0;                   ///< Degrees of roll.
    engine::Vec3 TPSOffset{0, 0, 0.1f}; ///< Metres along the car's axes; x and y sway with the g-force.
    engine::Vec3 TPSStartRotation{0};   ///< Degrees of orbit to begin with; used once.
    bool TPSAutoFocus = true;           ///< Fits distance and height to each new car's size.
    bool TPSAutoReverse = true;         ///< Ends the orbit when the car changes between forward and reverse.
    bool fixedTPSDistanse = false;      ///< Someone else is setting the distance.
    int lastDirection = 1;              ///< The car's: 1 forward, -1 reverse.
    bool nowStunt = false;              ///< Follows `savePos` in place of the car.
    engine::Vec3 savePos{0};

    // Field of view, in degrees.
    float targetFieldOfView = 60; ///< What the camera eases to; in the top mode, its orthographic size.
    float TPSMinimumFOV = 50;     ///< At rest.
    float TPSMaximumFOV = 70;     ///< At 150 km/h and above.
    float hoodCameraFOV = 60;
    float wheelCameraFOV = 60;

    // The close (0) and far (1) views.
    std::array<float, 2> modeFowMin{};            ///< Degrees.
    std::array<float, 2> modeFowMax{};            ///< Degrees.
    std::optional<std::array<float, 2>> modeDist; ///< Metres; empty until there has been a car.
    int modeN = 0;                                ///< Which of the two is in use.

    // Orbit, in degrees.
    bool useOrbitInTPSCameraMode = true;
    bool useOrbitInHoodCameraMode = true;
    float orbitX = 0; ///< The yaw asked for, from straight behind.
    float orbitY = 0; ///< The pitch asked for.
    float orbitX_Smoothed = 0;
    float orbitY_Smoothed = 0;
    float oldOrbitX = 0; ///< As of the last frame.
    float oldOrbitY = 0; ///< As of the last frame.
    float minOrbitY = -20;
    float maxOrbitY = 80;
    float orbitXSpeed = 50;    ///< Per 1000 pixels of drag.
    float orbitYSpeed = 50;    ///< Per 1000 pixels of drag.
    float orbitSmooth = 10;    ///< The share of the gap that is closed per second.
    bool orbitReset = false;   ///< Swings back behind a moving car once the player lets it be.
    float orbitResetTimer = 0; ///< Seconds until it may.

    // Throttle distance. The hub sets these flags each frame; the chase view takes no account of the last two.
    bool nowGas = false;
    bool nowBrake = false;
    bool nowGearChange = false;
    bool nowNitro = false;                 ///< Always off: the hub has no nitro to tell of.
    bool nowAddition = false;              ///< The car is in the air, faster than 1 km/h.
    float additiondistanceGas = 0;         ///< Metres added to the distance.
    float maxAdditionDistanceGas = 0.75f;  ///< Metres, either way.
    float dampAdditionDistanceGas = 0.05f; ///< Seconds that it takes to drop back on the throttle.

    // G-force sway.
    bool useEnhanced = true;      ///< Off: no sway, and no `TPSOffset` at all.
    float gForceFactorX = 0.05f;  ///< Metres per m/s² to the right.
    float gForceFactorY = -0.05f; ///< Metres per m/s² upwards.
    float smoothTime = 0.5f;      ///< Seconds that the sway lags by.

    // The player's own preset, from the settings screen.
    bool isCustomCameraPreset = false;
    float customCameraPresetDistance = 0;     ///< Metres added to the car's.
    float customCameraPresetHeight = 0;       ///< Metres added to the car's.
    float customCameraPresetMinFov = 35;      ///< Degrees.
    float customCameraPresetMaxFov = 60;      ///< Degrees.
    float customCameraPresetGforceAffect = 1; ///< A factor on the sway and on the throttle distance.

    // Top mode.
    bool useOrthoForTopCamera = false;
    engine::Vec3 topCameraAngle{45, 45, 0}; ///< Degrees.
    float topCameraDistance = 100;          ///< Metres.
    float minimumOrtSize = 10;              ///< Metres from the centre to the top edge, at rest.
    float maximumOrtSize = 20;              ///< The same at 100 km/h and above.
    float maximumZDistanceOffset = 10;      ///< Metres that it looks ahead at that speed.

    // Occlusion.
    bool useOcclusion = true;                                 ///< Keeps the car in sight.
    engine::LayerMask occlusionLayerMask = engine::allLayers; ///< What the chase camera stays in front of.
    float sightHeight = 0; ///< Metres above the car's origin, of the point that must be in sight.

    /// Starts afresh on the car that it holds, with the distance and height of the current car's record.
    void GetTarget();
    /// Takes the car, unless it holds one.
    void SetTarget(QVL_CarControllerV3& car);
    void SetTarget(engine::Object& car);
    void RemoveTarget();

    /// Changes between the close and the far view.
    void changeMode();
    /// Goes on to the next mode that the scene offers.
    void ChangeCamera();
    void ChangeCamera(CameraMode mode) { cameraMode = mode; }
    void ToggleCamera(bool on) { isRendering = on; }

    void OnDrag(const engine::PointerEvent& pointer);
    /// Orbits by a hundred times as much as a drag of so many pixels.
    void OnDrag(float x, float y);

    // These ease distance and height, over a few seconds, to suit the size of the car or of what is given.
    engine::Routine AutoFocus();
    engine::Routine AutoFocus(const engine::Transform& bounds);
    engine::Routine AutoFocus(const engine::Transform& bounds1, const engine::Transform& bounds2);
    engine::Routine AutoFocus(const engine::Transform& bounds1, const engine::Transform& bounds2,
                              const engine::Transform& bounds3);

private:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;
    void onDisable() override;

    void noteView(CameraState view) { _cameraState = view; }
    void SetTPSDistance(float metres);
    void findShell();
    engine::Routine easeFraming(engine::Vec2 distanceAndHeight, float duration);
    engine::Routine restoreFramingLater();

    // driving_camera_chase.cpp
    void readOrbitInput();
    void orbitBy(engine::Vec2 amount);
    void lookAroundBy(engine::Vec2 amount);
    void limitOrbit();
    void easeThrottleDistance();
    void easeDistance();
    void swayWithGForce();
    void chase();
    bool wasCarPut(const engine::Pose& car);
    void lookFromBehind(const engine::Pose& car);
    float chaseYaw(float carYaw);
    float rigYaw() const;
    void keepInFrontOfWalls();
    void keepOutOfTheCar();
    float downAtTheCar(engine::Vec3 eye) const;
    void riseOverPassersBy(engine::Vec3 eye);
    bool passerByInSight(engine::Vec3 eye) const;
    std::optional<engine::RayHit> obstacleInSight(engine::LayerMask mask) const;

    // driving_camera_modes.cpp
    void ResetCamera();
    void mountOn(engine::Transform& mount, float fieldOfView);
    bool isAvailable(CameraMode mode) const;
    void leaveModeWithoutMount();
    void runMode();
    bool isCarHidden() const;
    void lookFromAbove();

    float yVelocity = 0;
    float refDist = 0;
    float refAdditionDistanceGas = 0;
    engine::Vec3 velocity{0};         ///< Of the sway.
    engine::Vec3 previousVelocity{0}; ///< The car's, a frame ago.
    float passerLift = 0;             ///< Metres that the chase has risen to see the car over what passes.
    float passerLiftSpeed = 0;
    engine::Ref<engine::MeshCollider> carShell; ///< The car's own solid shape.
    std::optional<engine::Pose> lastCarPose;    ///< Drawn, as the chase last saw it.
    float lastCarSpeed = 0;                     ///< m/s, likewise.
};

} // namespace game
