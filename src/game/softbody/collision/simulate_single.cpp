/*
 * Runs a car part that collides as a single node, and takes a wheel off when it has been pushed
 * too far. onStart settles the node's radius and rest position and hands the part to the
 * CollisionManager. From then on a wheel is checked in two places: each physics step may lift it
 * off the ground, and each frame measures its offset from rest. Too great an offset leads through
 * pullWheel to setAttached, which repair later calls the other way round.
 */
#include "game/softbody/collision/simulate_single.hpp"

#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_controller.hpp"
#include "engine/text/strings.hpp"
#include "game/damage/deformation_test.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/softbody/collision/soft_collision_checker.hpp"
#include "game/softbody/views/interior_holder.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/wheel_collider.hpp"
#include "game/vehicles/parts/tire_cap.hpp"

namespace game {
namespace {

using namespace engine;

// A wheel comes off when the car has nearly stopped, so it is thrown with a multiple of what motion is left.
constexpr float throwSpeedFactor = 7;
constexpr float throwSpinFactor = 95;

} // namespace

void simulateSingle::onCreate() {
    // A flag that is already set stays set, whatever the name.
    isEngine |= contains(name(), "Engine");
    isRadiator |= contains(name(), "Radiator");
    if (!gameplayManager::instance)
        setEnabled(false);
}

void simulateSingle::assignWheel() {
    // wheelPhys gets its value only here, so this must have run before pullWheel or repair uses
    // the loose wheel.
    wheelModel = deformationTest::instance->wheelModels.at(idWheel);
    wheelPhys = gameplayManager::instance->WheelPhys.at(idWheel);
    drivingWheel_ = deformationTest::instance->car->allWheelColliders.at(idWheel);
    rangeNode = CollisionManager::standardNodeRadius;
}

void simulateSingle::onStart() {
    const GameContext& context = *GameContext::Instance;
    if (isWheel)
        rangeNode = context.CarsData->GetCarData(context.SessionData.CurCar).wheelsNodeRadius;
    else if (const WheelController* wheel = object().get<WheelController>())
        rangeNode = wheel->radius;
    rigid = gameplayManager::instance->car->rigid;
    // Both checkPool and repair rely on this position, so it must be taken before anything pushes
    // the part.
    initPosition = transform().localPosition();
    if (CollisionManager::instance)
        CollisionManager::instance->GetCollisions(*this);
    // Wheels 0 and 1 belong to the first suspension, higher ids to the second.
    if (const std::size_t axle = idWheel < 2 ? 0 : 1;
        isWheel && interiorHolder::instance && axle < interiorHolder::instance->suspensions.size())
        suspensionWholePart = interiorHolder::instance->suspensions[axle];
}

void simulateSingle::onUpdate() {
    if (!isWheel || !CollisionManager::instance)
        return;
    if (!assignedCapTire) {
        // Set before the search, so the list is gone through once even when no cap has this
        // wheel's id.
        assignedCapTire = true;
        for (const Ref<tireCap>& cap : CollisionManager::instance->allTireCap)
            if (cap && cap->id == idWheel)
                capTire = cap;
    }
    checkPool();
}

/// In each step, after the wheel has put its mount back to its height, so that a lift holds for the step whatever the
/// frame rate.
void simulateSingle::onPhysicsStep() {
    if (isWheel && CollisionManager::instance)
        checkYPosRay();
}

void simulateSingle::checkYPosRay() {
    if (!canCheckY || !softCollisionChecker::instance->penetrating || !CollisionManager::instance->isCollisionAboveCar)
        return;
    const Ray down{transform().position(), -transform().up()};
    if (const auto ground = Physics::raycast(down, rangeNode, GameContext::Instance->CarsData->wheelMask))
        transform().setLocalPosition(transform().localPosition() +
                                     Axis::up * ((rangeNode - ground->distance) * deformationMultiplyer));
}

void simulateSingle::checkPool() {
    if (!canPool || pooled)
        return;
    // Height is left out: a wheel pushed 0.36 m sideways, 0.48 m back and 0.2 m up has an offset
    // of 0.6 m, which is over the default limit of 0.5 m.
    offset = length(projectOnPlane(transform().localPosition() - initPosition, Axis::up));
    if (capTire && offset > poolCapDist)
        capTire->pull(rigid->velocity());
    if (offset > poolDist)
        pullWheel();
}

void simulateSingle::pullWheel() {
    if (CollisionManager::instance)
        CollisionManager::instance->showDamage(wheelPart(idWheel), DamageLevel::Lost);
    if (suspensionWholePart)
        suspensionWholePart->setActive(false);
    if (!wheelModel)
        assignWheel();

    // The loose wheel copies the model's pose and scale before setAttached hides the model, so it
    // appears just where the fixed wheel was.
    wheelPhys->transform().setPose(wheelModel->transform().pose());
    wheelPhys->transform().setLocalScale(wheelModel->transform().scale());
    wheelPhys->setKinematic(false);
    // With the car at 1.5 m/s the wheel leaves at 10.5 m/s. A car at a complete stop gives it no
    // speed at all.
    wheelPhys->setVelocity(rigid->velocity() * throwSpeedFactor);
    wheelPhys->setAngularVelocity(rigid->angularVelocity() * throwSpinFactor);
    setAttached(false);
}

void simulateSingle::setAttached(bool attached) {
    // The same state is kept here and in deformationTest, and both must change together. While
    // pooled is set, checkPool does nothing, so a wheel comes off once until it is repaired.
    pooled = deformationTest::instance->pooledWheel.at(idWheel) = !attached;
    if (drivingWheel_) {
        drivingWheel_->canBrake = attached;
        drivingWheel_->object().require<WheelController>().setEnabled(attached);
    }
    for (const Ref<Object>& shown : {wheelModel, wheelModel2, Caliper})
        if (shown)
            shown->setActive(attached);
}

void simulateSingle::repair() {
    offset = 0;
    transform().setLocalPosition(initPosition);
    if (!isWheel)
        return;
    setAttached(true);
    // A kinematic body is not moved by gravity or blows, so the loose wheel stays where it is
    // parked.
    wheelPhys->setKinematic(true);
    wheelPhys->transform().setPosition(gameplayManager::looseWheelParking);
}

} // namespace game
