/*
 * Fits turret, gun and tracks to a car whose record has a tank layout, and leaves others alone.
 * The turret moves from the shell to the root and gets a muzzle, a shot effect and a rotator,
 * which the gun and the drive control on the root then refer to. The track belts are strung on the
 * wheel hubs held by the car controller, so the wheels must have been added first.
 */
#include "content/cars/player/player_car.hpp"
#include "content/cars/special/tank_gear.hpp"
#include "content/cars/special/tank_shapes.hpp"
#include "content/cars/tyre_effects.hpp"
#include "engine/render/effects/effect_materials.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "game/layers.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/tank/tank_drive_control.hpp"
#include "game/vehicles/tank/turret.hpp"

namespace content {

using namespace engine;
using namespace game;

namespace {

// Two one-shot bursts at time 0: 14 particles of fire, and 10 puffs of smoke that outlast them,
// living 1.2 to 2.2 against 0.14 at most.
void addMuzzleFlash(Object& effect) {
    auto& flash = effect.add<ParticleSystem>();
    flash.duration = 0.1f;
    flash.loops = false;
    flash.emission = {.perSecond = 0, .bursts = {{0, 14}}};
    flash.shape.kind = ParticleShape::Kind::Cone;
    flash.shape.angle = 12;
    flash.shape.radius = 0.05f;
    flash.start = {.lifetime = {0.06f, 0.14f},
                   .speed = {4, 14},
                   .size = {0.4f, 0.9f},
                   .color = Color::hex(0xFFF1B0),
                   .otherColor = Color::hex(0xFF8A2A)};
    flash.life = {.drag = 6, .size = Curve::linear({{0, 1}, {1, 0.3f}})};
    flash.setMaterial(engineSystem<EffectMaterials>().softDot);

    // The smoke starts from the tyre cloud's settings; what is set below replaces them, and the
    // rest stays as the cloud has it.
    ParticleSystem& smoke = addTyreCloud(effect.addChild("Smoke"), Color::hex(0xBDB8AE));
    smoke.duration = 0.2f;
    smoke.loops = false;
    smoke.emission = {.perSecond = 0, .bursts = {{0, 10}}};
    smoke.shape.kind = ParticleShape::Kind::Cone;
    smoke.shape.angle = 20;
    smoke.start.lifetime = {1.2f, 2.2f};
    smoke.start.speed = {1, 6};
    smoke.start.size = {0.6f, 1.3f};
    smoke.life.drag = 2;
    smoke.life.gravity = -0.2f;
}

/// The turret leaves the shell, so that it can turn on the hull; the gun fires from its muzzle.
void addTurret(const PlayerCar& car) {
    const TankLayout& tank = *car.model.record->tank;
    Object& turret = car.part("turret");
    turret.transform().setParent(&car.root.transform());
    auto& rotator = turret.add<TurretRotator>();
    rotator._root = car.root.transform();

    // In the turret's own space, so the muzzle turns with it: a turret radius of 1 and a gun of 2
    // put it at z 1.05 + 2 = 3.05.
    const Vec3 muzzleAt{0, gunAxisHeight(tank), tank.turretRadius * 1.05f + tank.gunLength};
    Object& muzzle = turret.addChild("Muzzle");
    muzzle.transform().setLocalPosition(muzzleAt);
    Object& effect = muzzle.addChild("Shot effect");
    addMuzzleFlash(effect);

    auto& gun = car.root.add<TurretShot>();
    gun._shotParticle = effect;
    gun._shotOrigin = muzzle.transform();
    gun._tankRigidbody = car.root.require<Rigidbody>();

    auto& drive = car.root.add<TankDriveControl>();
    drive._carController = car.controller;
    drive._turretRotator = rotator;
    drive.Acceleration_Curve = Curve{{0, 0, 1, 1}, {1, 1, 1, 1}};
    // Livelier than a battle tank: the tracks slip on the road, so the hull turns somewhat slower than this.
    drive._pivotTurnTorque = 30;
    drive._coastingTurnTorque = 24;
    drive._movingTurnTorque = 16;
    drive.AntiSlip_Layer_Mask = layers::solidWorld;
}

void addTracks(const PlayerCar& car) {
    // The hubs keep the order of the wheels in the landmarks, the extra ones last, so even places
    // are on one side and odd ones on the other.
    std::vector<Ref<Transform>> hubs{car.controller.FrontLeftWheelTransform, car.controller.FrontRightWheelTransform,
                                     car.controller.RearLeftWheelTransform, car.controller.RearRightWheelTransform};
    std::ranges::copy(car.controller.ExtraRearWheelsTransform, std::back_inserter(hubs));
    addTrackBelts(car.root, car.model, car.materials, hubs, true);

    auto& limiter = car.root.add<QVL_SlipTorqueLimiter>();
    limiter._carController = car.controller;
}

} // namespace

void addTankGear(const PlayerCar& car) {
    if (!car.model.record->tank)
        return;
    addTurret(car);
    addTracks(car);
}

} // namespace content
