/*
 * Ties the engine block to its mount and makes it tremble while it runs. `engineJoint` compares
 * the mount's local position with the one at start, kills the engine beyond one distance and drops
 * the block beyond another, until a repair. `engineShaking` works apart from it, turning the block
 * to and fro and killing the engine after too long in deep water.
 */
#include "game/vehicles/parts/engine_joint.hpp"

#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/environment/river_flow.hpp"
#include "game/hud/indicator_damage.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {
namespace {

using namespace engine;

constexpr float shakeMax = 0.3f; // Degrees.
constexpr float shakeSpeed = 25; // Degrees per second.

} // namespace

void engineJoint::onCreate() {
    instance = this;
    // A car shown in a garage or menu has no collision manager to register with and no engine to kill: the mount
    // rests there, as the tremble does.
    if (!gameplayManager::instance)
        setEnabled(false);
}

void engineJoint::onStart() {
    car = gameplayManager::instance->car;
    rigidEngine = object().require<Rigidbody>();
    parentTr = transform().parent();
    // Both distances are measured from here, so the mount must still be in its undamaged place at
    // this moment.
    initPosParent = parentTr->localPosition();
    initPos = transform().localPosition();
    CollisionManager::instance->GetEngineJoint(*this);
    CollisionManager::instance->engineCollider = object().get<MeshCollider>();
}

void engineJoint::onUpdate() {
    if (breaked)
        return;
    const float offset = distance(parentTr->localPosition(), initPosParent);
    if (!engineKilled && offset > distToKillEngine) {
        car->KillEngine();
        engineKilled = true;
        if (const Ref<indicatorDamage> indicator = CollisionManager::instance->damageIndicator)
            indicator->NotifyKillEngine();
    }
    // Tested apart from the kill, so one heavy blow can do both in the same frame.
    if (offset > distToBreak)
        breakJoint();
}

void engineJoint::breakJoint() {
    showSilhouette(emptyMat);
    rigidEngine->setKinematic(false);
    rigidEngine->setVelocity(car->rigid->velocity());
    transform().setParent(nullptr);
    breaked = true;
}

// The mount itself is not moved back here; the next update measures from wherever it stands.
void engineJoint::repair() {
    engineKilled = breaked = false;
    transform().setParent(parentTr.get());
    transform().setLocalPose({initPos, {}});
    rigidEngine->setKinematic(true);
    showSilhouette(xRayMat);
}

void engineJoint::showSilhouette(std::shared_ptr<Material> material) const {
    if (MeshRenderer* silhouette = parentTr->object().get<MeshRenderer>())
        silhouette->setMaterials({std::move(material)});
}

void engineShaking::onCreate() {
    if (!gameplayManager::instance)
        setEnabled(false);
}

void engineShaking::onStart() {
    car = gameplayManager::instance->car;
}

void engineShaking::onUpdate() {
    if (!car || !car->engineRunning)
        return;
    if (riverFlow::instance)
        checkHydroLock();
    tremble();
}

void engineShaking::checkHydroLock() {
    const riverFlow& water = *riverFlow::instance;
    if (!water.inWater) {
        // Leaving the water refills the wait. While the car is in water that is too shallow, the
        // countdown merely pauses.
        waitHidroLock = waitHidroLockMax;
        return;
    }
    if (water.waterHeight <= transform().position().y + underHeightHydroShock)
        return;
    if (waitHidroLock > 0) {
        waitHidroLock -= Time::delta();
        return;
    }
    car->hydroShock = true;
    car->KillEngine();
    CollisionManager::instance->showDamage(DamagedPart::Engine, DamageLevel::Lost);
}

// The angle may pass the limit for one frame and is then set back to it as the direction turns.
// From 0 going up, at 60 frames a second, it runs 0.42, 0.3, -0.12, -0.53, -0.3.
void engineShaking::tremble() {
    const float way = isUp ? 1 : -1;
    if (shakeAngle * way < shakeMax) {
        shakeAngle += way * Time::delta() * shakeSpeed;
    } else {
        shakeAngle = way * shakeMax;
        isUp = !isUp;
    }
    rot.z = shakeAngle;
    transform().setLocalEuler(rot);
}

} // namespace game
