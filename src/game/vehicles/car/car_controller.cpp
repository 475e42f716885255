/*
 * Runs the life of the player's car: creation wires wheels, damage and engine, and the frame and
 * physics hooks then call the driving steps in a fixed order. The frame reads the driver and works
 * the gearbox; the physics step turns the results into forces. The two share their state through
 * the fields, such as `throttleInput`, `steerInput` and `speed`.
 */
#include "game/vehicles/car/car_controller.hpp"

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/cameras/driving_camera.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/driving_scene_manager.hpp"
#include "game/vehicles/car/driving_settings.hpp"
#include "game/vehicles/car/wheel_collider.hpp"

namespace game {

using namespace engine;

namespace {

constexpr float minShiftingThreshold = 0.25f;
constexpr float minEngineInertia = 0.02f;
constexpr float maxEngineInertia = 0.4f;
constexpr float usualEngineInertia = 0.15f; ///< Replaces one above the maximum.
constexpr float launchThrottle = 0.1f;      ///< From here on the driver means to pull away.

} // namespace

Vec3 QVL_CarControllerV3::localVelocity() const {
    return transform().directionToLocal(rigid->velocity());
}

void QVL_CarControllerV3::onCreate() {
    // A car that is disabled at creation sets up nothing and does not take over `instance`.
    if (!isEnabled())
        return;
    instance = this;
    const QVL_Settings& settings = *QVL_Settings::Instance();
    // The step length belongs to the whole simulation, not just to this car.
    if (settings.overrideFixedTimeStep)
        Time::setStepLength(settings.fixedTimeStep);
    rigid = object().require<Rigidbody>();
    rigid->maxAngularSpeed = settings.maxAngularVelocity;

    gearShiftingThreshold = std::max(gearShiftingThreshold, minShiftingThreshold);
    // Thus 0.5 becomes 0.15, 0.01 becomes 0.02, and 0.3 stays.
    engineInertia = engineInertia > maxEngineInertia ? usualEngineInertia : std::max(engineInertia, minEngineInertia);
    if (autoGenerateEngineRPMCurve)
        CreateEngineCurve();
    useRevLimiter = false;

    wireWheels();
    // Taken before driving starts, because `steerAngle` itself changes with speed.
    orgSteerAngle = steerAngle;
    // setUpDamage hangs the sparks under this object, so it has to exist first.
    allContactParticles = object().addChild("All Contact Particles");
    if (useDamage)
        setUpDamage();
    CheckBehavior();
    if (settings.runEngineAtAwake || externalController)
        StartEngine(true);
    bindGamepad();
}

void QVL_CarControllerV3::wireWheels() {
    const auto found = object().getAllInChildren<QVL_WheelCollider>();
    allWheelColliders.assign(found.begin(), found.end());
    // All four corner colliders must be set. The ids follow the order of cornerWheels(): 0 front
    // left to 3 rear right.
    for (int id = 0; const Ref<QVL_WheelCollider>& wheel : cornerWheels()) {
        wheel->wheelModel = cornerWheelModels()[id];
        wheel->idWheel = id++;
    }
    // Extra wheels are paired by index, and those without a partner are passed over.
    for (std::size_t i = 0; i < std::min(ExtraRearWheelsCollider.size(), ExtraRearWheelsTransform.size()); ++i)
        ExtraRearWheelsCollider[i]->wheelModel = ExtraRearWheelsTransform[i];
}

void QVL_CarControllerV3::setUpDamage() {
    const auto isOfWheel = [models = cornerWheelModels()](const MeshFilter& filter) {
        return std::ranges::any_of(models, [&](auto& model) { return model && filter.transform().isUnder(*model); });
    };
    // A list filled in beforehand is kept as it is, even if it names wheel meshes.
    if (deformableMeshFilters.empty())
        for (MeshFilter* filter : object().getAllInChildren<MeshFilter>())
            if (filter->mesh() && !isOfWheel(*filter))
                deformableMeshFilters.push_back(filter);
    // Entry i holds its own copy of the vertices of filter i, so the two lists must keep the same
    // order.
    for (const Ref<MeshFilter>& filter : deformableMeshFilters)
        originalMeshData.push_back({filter->mesh()->vertices()});

    const Prefab& sparks = QVL_Settings::Instance()->contactParticles;
    for (int i = 0; sparks && i < maximumContactSparkle; ++i) {
        Object& spark = sparks.instantiate({transform().position(), {}}, &allContactParticles->transform());
        contactSparkeList.push_back(spark.require<ParticleSystem>());
        contactSparkeList.back()->emission.enabled = false;
    }
}

// Also the handler of OnBehaviorChanged, so an enabled car follows a change of behaviour while it
// drives.
void QVL_CarControllerV3::CheckBehavior() {
    SetBehavior(*this);
}

void QVL_CarControllerV3::onEnable() {
    changingGear = false;
    startRoutine(announceSpawn());
    QVL_SceneManager::OnBehaviorChanged.add(this, &QVL_CarControllerV3::CheckBehavior);
    controls.Gameplay().Enable();
}

Routine QVL_CarControllerV3::announceSpawn() {
    // The wait gives whoever spawns the car the rest of the frame to set `externalController`,
    // which is read only afterwards.
    co_await endOfFrame();
    if (!externalController)
        OnQVLPlayerSpawned.raise(*this);
}

void QVL_CarControllerV3::onStart() {
    // A car in a garage or a menu is only there to be looked at.
    if (!gameplayManager::instance)
        KillEngine();
}

void QVL_CarControllerV3::onDisable() {
    QVL_SceneManager::OnBehaviorChanged.remove(this, &QVL_CarControllerV3::CheckBehavior);
    controls.Gameplay().Disable();
}

void QVL_CarControllerV3::onDestroy() {
    // Listeners are told while the camera is still attached to the car.
    OnQVLPlayerDestroyed.raise(*this);
    if (QVL_Camera* camera = canControl ? object().getInChildren<QVL_Camera>() : nullptr)
        camera->transform().setParent(nullptr);
}

void QVL_CarControllerV3::onUpdate() {
    if (canControl && isAutomaticGear())
        AutomaticGearbox();
    if (QVL_Settings::Instance()->useAutomaticClutch)
        Clutch();
    checkPressedDPads();
    adaptShiftTime();
    Inputs();
    AutomaticReverse();
    flipBack();
    turnSteeringWheel();
    indicatorTimer += Time::delta();
    // Full throttle fills this in one second and half throttle in two; below 0.1 it drains at one
    // per second.
    launched = clamp01(launched + (throttleInput >= launchThrottle ? throttleInput : -1) * Time::delta());
}

void QVL_CarControllerV3::turnSteeringWheel() {
    if (!SteeringWheel)
        return;
    // Each turn starts from this rest rotation, so the angles do not add up from frame to frame.
    if (!orgSteeringWheelRot)
        orgSteeringWheelRot = SteeringWheel->localRotation();
    // In the order of SteeringWheelRotateAround, whose value is the index.
    constexpr std::array axes{Axis::right, Axis::up, Axis::forward};
    constexpr float turnPerLock = -1.5f;
    // At full right lock with the defaults: 1 * 20 * -1.5 * 11 = -330 degrees.
    const float angle = steerInput * steerAngle * turnPerLock * steeringWheelAngleMultiplier;
    SteeringWheel->setLocalRotation(*orgSteeringWheelRot *
                                    rotationAbout(axes[static_cast<int>(steeringWheelRotateAround)], angle));
}

void QVL_CarControllerV3::onPhysicsStep() {
    refreshEngineCurve();
    // Must come before the drive steps, since gear() throws on an empty table.
    if (gears.empty()) {
        Log::info("Gear can not be 0! Recreating gears...");
        InitGears();
    }
    linkDrivenWheels();
    Engine();
    Wheels();
    AntiRollBars();
    // Renewed after the wheels have been driven and before the helpers run.
    isGrounded = std::ranges::all_of(allWheelColliders, [](auto& wheel) { return wheel->wheel().isGrounded(); });
    RevLimiter();
    runHelpers();
    pressOntoRoad();
}

void QVL_CarControllerV3::pressOntoRoad() {
    // Read anew in each step, so moving the marker shifts the centre of mass at once.
    rigid->setCenterOfMass(transform().pointToLocal(COM->position()));
    // Acts along the car's own down axis: 2500 N at 100 km/h with the default of 25.
    rigid->addRelativeForce(-Axis::up * speed * downForce);
}

} // namespace game
