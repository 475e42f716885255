/*
 * Runs one wheel between the car's controller and whichever of two simulations the object uses,
 * with wheel() making that choice. Creation gathers references, and start sets up mass, model and
 * roles. Each physics step reads the contact, then lets friction, slip, marks and stability
 * braking follow. The controller's commands arrive through the Apply methods, which may reduce
 * them or drop them. Axle damage is drawn once as angles, then applied by degrees.
 */
#include "game/vehicles/car/wheel_collider.hpp"

#include "engine/core/log.hpp"
#include "engine/math/random.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/softbody/collision/simulate_single.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/driving_scene_manager.hpp"
#include "game/vehicles/car/driving_settings.hpp"

namespace game {

using namespace engine;

namespace {

// A car of 1500 kg gives each wheel 1500 / 15 = 100 kg, before massMulti.
constexpr float carMassPerWheelMass = 15;
constexpr float rearBrakeShare = 0.5f;

/// A torque of 1 N m or less counts as none.
float withoutDeadBand(float torque) {
    return std::abs(torque) > 1 ? torque : 0;
}

} // namespace

Wheel& QVL_WheelCollider::wheel() const {
    // The cast gives both branches the common type Wheel; two unrelated derived types would not
    // compile here.
    return useWheels3D ? static_cast<Wheel&>(*_wheelController) : *_wheelCollider;
}

bool QVL_WheelCollider::isFrontCorner() const {
    return _carController->FrontLeftWheelCollider == this || _carController->FrontRightWheelCollider == this;
}

bool QVL_WheelCollider::isRearCorner() const {
    return _carController->RearLeftWheelCollider == this || _carController->RearRightWheelCollider == this;
}

bool QVL_WheelCollider::isOnlyForShow() const {
    // Without a body this is false, as it is until onStart() has set meshBody.
    return meshBody && meshBody->isScreenMaker;
}

void QVL_WheelCollider::onCreate() {
    // holdMountHeight() and axleRepair() put the wheel back here, so it is taken before anything
    // can move it.
    originalPos = transform().localPosition();
    _wheelCollider = object().get<SimpleWheel>();
    _wheelController = object().get<WheelController>();
    _carController = object().getInParents<QVL_CarControllerV3>();
    _rigid = object().getInParents<Rigidbody>();
    QVLGroundMaterialsInstance = QVL_GroundMaterials::Instance();
}

void QVL_WheelCollider::onEnable() {
    // This tells only of later changes; onStart() calls CheckBehavior() itself for the behaviour
    // already selected.
    QVL_SceneManager::OnBehaviorChanged.add(this, &QVL_WheelCollider::CheckBehavior);
}

void QVL_WheelCollider::onDisable() {
    QVL_SceneManager::OnBehaviorChanged.remove(this, &QVL_WheelCollider::CheckBehavior);
}

void QVL_WheelCollider::onStart() {
    wheel().layerMask = GameContext::Instance->CarsData->wheelMask;
    // Settled before the next test, which gives a wheel in a garage no soft body node.
    isGarage = !gameplayManager::instance;
    if (useWheels3D && !isGarage)
        addNode();
    meshBody = bodyMesh::instance;
    CheckBehavior();
    if (isOnlyForShow())
        return;

    if (QVL_Settings::Instance()->useFixedWheelColliders) {
        takeMass();
        if (useWheels3D) {
            _wheelController->idWheel = idWheel;
            _wheelController->originalWheelPosition = _wheelController->localPosition();
        }
    }
    createGroundEffects();
    if (wheelModel)
        hangModelFromPivot();
    if (_carController->overrideWheels)
        takeRoles();
    if (useWheels3D) {
        if (_wheelCollider)
            _wheelCollider->destroy();
        // Comes after hangModelFromPivot(), which replaces wheelModel, so that the controller
        // poses the pivot and not the bare model.
        _wheelController->visualTransform = wheelModel;
    }
}

void QVL_WheelCollider::addNode() {
    const GameContext& context = *GameContext::Instance;
    const CarDamageSettingsData& settings = context.PlayerProgress().CarDamageSettingsData;
    simulateSingle& node = object().add<simulateSingle>();
    node.isWheel = true;
    node.idWheel = idWheel;
    node.canPool = context.CarsData->GetCarData(context.SessionData.CurCar).canPoolWheel && settings.CanPullWheels;
    node.assignWheel();
    node.deformationMultiplyer = settings.DamageMultiplier;
}

void QVL_WheelCollider::takeMass() {
    wheel().mass = _rigid->mass() / carMassPerWheelMass * massMulti;
}

/// The pivot lies at the middle of the model, so that the wheel runs true wherever its meshes have their origin.
void QVL_WheelCollider::hangModelFromPivot() {
    Transform& pivot = wheelModel->parent()->object().addChild("Pivot_" + wheelModel->object().name).transform();
    // The bounds are measured in the wheel's own space, so a turned car does not skew the box.
    const Vec3 middle = transform().pointToWorld(boundsIn(transform(), wheelModel->object()).center());
    pivot.setPose({middle, transform().rotation()});
    // The shift follows the posing of the pivot, which therefore stays at the unshifted middle.
    // With an offset of 0.05 a right wheel's model moves 0.05 along the right axis, and a left
    // one's as far the other way.
    wheelModel->translate(transform().right() * (pivot.localPosition().x > 0 ? offset : -offset));
    wheelModel->setParent(&pivot);
    wheelModel = pivot;
}

void QVL_WheelCollider::takeRoles() {
    // A wheel that is none of the four corners keeps the roles it was given.
    if (isFrontCorner()) {
        canSteer = canBrake = true;
        brakingMultiplier = 1;
    } else if (isRearCorner()) {
        canHandbrake = canBrake = true;
        brakingMultiplier = rearBrakeShare;
    }
}

void QVL_WheelCollider::takeDriveRole() {
    using enum QVL_CarControllerV3::WheelType;
    const auto layout = _carController->wheelTypeChoise;
    // A layout that is neither FWD nor RWD drives every wheel.
    canPower = layout == FWD ? isFrontCorner() : layout == RWD ? isRearCorner() : true;
}

void QVL_WheelCollider::onUpdate() {
    if (isOnlyForShow())
        return;
    // Renewed each frame, so that a change in the car's mass or in massMulti reaches the wheel.
    if (useWheels3D)
        takeMass();
    showBrakeHeat();
    if (!useWheels3D && _carController->isEnabled())
        WheelAlign();
}

/// Poses the model of a plain wheel; a `WheelController` poses its own.
void QVL_WheelCollider::WheelAlign() {
    if (!wheelModel) {
        Log::error("{} wheel of the {} is missing wheel model. This wheel is disabled", name(), _carController->name());
        setEnabled(false);
        return;
    }
    const bool showsDamage = _carController->wheelDamage != QVL_CarControllerV3::WheelDamage::Off;
    // Mirrors the angles, so that one camber value leans the left and right wheels opposite ways.
    const float side = isLeft() ? -1 : 1;
    const Quat lean = rotationAbout(transform().right(), side * (caster + (showsDamage ? damagedCaster : 0))) *
                      rotationAbout(transform().forward(), side * (camber + (showsDamage ? damagedCamber : 0)));
    const Pose pose = _wheelCollider->worldPose();
    // The lean multiplies from the left, so it is applied after the spin, about the mount's axes.
    // The other way round, the tilt would turn with the wheel.
    wheelModel->setPose({pose.position - transform().right() * (side * offset), lean * pose.rotation});
}

void QVL_WheelCollider::onPhysicsStep() {
    holdMountHeight();
    if (useWheels3D && !isGarage)
        reportBumps();
    // The ground index is still that of the previous step, as readContact() runs below.
    if (groundIndex == QVL_GroundMaterials::dirtGround && meshBody && isSkidding())
        meshBody->addDirtToCar();
    // Read before the steps that depend on it: brakeForStability(), for one, ends in
    // ApplyBrakeTorque(), which tests wheelHit.
    readContact();
    if (_carController->overrideWheels)
        takeDriveRole();
    if (!useWheels3D)
        Frictions();
    measureSlip();
    SkidMarks();
    Particles();
    brakeForStability();
}

/// The mount goes back to its height before each step rather than once a frame: a knock from below that the collision
/// tick gave it lowered the car for the rest of the frame's steps, a few centimetres at 10 frames a second.
void QVL_WheelCollider::holdMountHeight() {
    if (isOnlyForShow())
        return;
    const Vec3 position = transform().localPosition();
    if (position.y != originalPos.y)
        transform().setLocalPosition({position.x, originalPos.y, position.z});
}

void QVL_WheelCollider::readContact() {
    // Turns per minute to km/h: about two pi radii a turn, 60 minutes an hour, 1000 metres a
    // kilometre. A radius of 0.35 m at 500 rpm gives about 66 km/h.
    constexpr float kmhPerRpmMetre = 6.28f * 60 / 1000;
    const Wheel& running = wheel();
    isGrounded = running.isGrounded();
    if (!useWheels3D)
        wheelHit = {running.hit(), running.forwardFriction.slip, running.sideFriction.slip};
    groundIndex = GetGroundMaterialIndex();
    wheelRPM2Speed = std::max(0.f, running.radius * running.rpm() * kmhPerRpmMetre);
}

/// Brakes one wheel of the axle that has lost its grip, to turn the car back.
void QVL_WheelCollider::brakeForStability() {
    constexpr float driverBrakes = 0.5f;
    const QVL_CarControllerV3& car = *_carController;
    // A driver who presses either brake halfway or more overrides the stability control.
    if (!car.isEnabled() || !car.ESP || car.brakeInput >= driverBrakes || car.handbrakeInput >= driverBrakes)
        return;
    const auto brakeFor = [&](float slip) {
        // The sign of the slip picks the side: 0.2 brakes the right wheel by a fifth of
        // brakeTorque times ESPStrength and gives the left one 0. That zero is applied too, and
        // replaces the torque set before.
        ApplyBrakeTorque(car.brakeTorque * car.ESPStrength * std::max(0.f, isLeft() ? -slip : slip));
    };
    if (car.underSteering && isFrontCorner())
        brakeFor(car.rearSlip);
    if (car.overSteering && isRearCorner())
        brakeFor(car.frontSlip);
}

void QVL_WheelCollider::ApplyMotorTorque(float torque) {
    // Limited on plain wheels only, since wheelHit holds no slip for the other kind.
    if (!useWheels3D && _carController->TCS)
        torque = limitWheelSpin(torque);
    wheel().motorTorque = OverTorque() ? 0 : withoutDeadBand(torque);
}

float QVL_WheelCollider::limitWheelSpin(float torque) {
    constexpr float rollingRpm = 100;
    const bool rolling = std::abs(wheel().rpm()) >= rollingRpm;
    _carController->TCSAct = rolling && wheelHit.forwardSlip > ground().slip;
    if (!rolling)
        return torque;
    // A slip of 0.4, a torque of 300 N m and a strength of 0.5 make a cut of 60, so an acting
    // control passes on 240 N m. When it is not acting, only a negative cut counts, which comes
    // from slip and torque of opposite signs.
    const float cut = wheelHit.forwardSlip * torque * _carController->TCSStrength;
    return _carController->TCSAct ? torque - std::max(0.f, cut) : torque + std::min(0.f, cut);
}

bool QVL_WheelCollider::OverTorque() const {
    const QVL_CarControllerV3& car = *_carController;
    // High revs alone do not stop the drive; the car must also be faster than its gear allows.
    return car.speed > car.maxspeed || !car.engineRunning ||
           (car.engineRPM > car.maxEngineRPM && car.speed > static_cast<float>(car.gear().maxSpeed));
}

void QVL_WheelCollider::ApplyBrakeTorque(float torque) {
    constexpr float handbrakeTouched = 0.1f;
    QVL_CarControllerV3& car = *_carController;
    // A pulled handbrake bypasses the anti-lock control, so that it can lock the wheels.
    if (car.ABS && car.handbrakeInput <= handbrakeTouched) {
        // Any torque from 1 N m up clamps to 1, so in practice the slip alone is held against the
        // threshold.
        car.ABSAct = clamp01(torque) * std::abs(wheelHit.forwardSlip) >= car.ABSThreshold;
        if (car.ABSAct)
            torque = 0;
    }
    wheel().brakeTorque = withoutDeadBand(torque);
}

void QVL_WheelCollider::ApplySteering(float steerInput, float angle) {
    // Each wheel's share of the lock, for a wheelbase of 2.55 m.
    constexpr float innerShare = 25.90651f * degToRad * 2.55f;
    constexpr float outerShare = 20.69545f * degToRad * 2.55f;
    // Negative input steers left, which makes the left wheel the inner one.
    const bool inner = isLeft() == (steerInput < 0);
    const bool bent = _carController->wheelDamage == QVL_CarControllerV3::WheelDamage::Mechanical;
    const float toeIn = toe + (bent ? damagedToe : 0);
    // The shares come to about 1.153 and 0.921, so full input with a lock of 40 degrees turns the
    // inner wheel by 46.1 and the outer by 36.8. Toe is added with opposite signs, so that both
    // wheels turn towards each other.
    wheel().steerAngle = steerInput * angle * (inner ? innerShare : outerShare) + (isLeft() ? toeIn : -toeIn);
}

void QVL_WheelCollider::Deflate() {
    // A second call does nothing, so the car is not jolted again.
    if (std::exchange(deflated, true))
        return;
    // Recorded at the first burst only and kept after Inflate(), so later bursts shrink from the
    // same full radius: 0.35 m becomes 0.28 m at the default multiplier.
    if (defRadius == -1)
        defRadius = wheel().radius;
    wheel().radius = defRadius * deflateRadiusMultiplier;

    constexpr float hardestJolt = 30; // m/s², for one step.
    _rigid->addForceAtPosition(transform().right() * Random::global().range(-hardestJolt, hardestJolt),
                               transform().position(), ForceMode::Acceleration);
}

void QVL_WheelCollider::Inflate() {
    // A tyre that is not flat keeps its radius.
    if (std::exchange(deflated, false) && defRadius != -1)
        wheel().radius = defRadius;
}

void QVL_WheelCollider::axleBroke() {
    constexpr int widestBend = 50; // Degrees.
    // Wheels 2 and 3 are at the rear, and their axle does not bend.
    if (idWheel > 1)
        return;
    casterRandom = static_cast<float>(Random::global().range(-widestBend, widestBend));
    toeRandom = static_cast<float>(Random::global().range(-widestBend, widestBend));
}

void QVL_WheelCollider::axleBroking(float amount) {
    if (idWheel > 1)
        return;
    // Set from the drawn angle rather than added to, so repeated calls do not pile up: a draw of
    // -30 with an amount of 0.5 gives -15 each time.
    caster = casterRandom * amount;
    toe = toeRandom * amount;
}

void QVL_WheelCollider::axleRepair() {
    // The drawn angles stay, so a later axleBroking() without a new axleBroke() bends the wheel
    // the same way.
    caster = toe = 0;
    transform().setLocalPosition(originalPos);
}

} // namespace game
