/*
 * These effects on a car update themselves as it drives: wheel dust, the tint of debris, a rolling
 * belt texture and a spinning part. The dust finds its car among its parents, tries again in each
 * frame until it has the car's body, and then switches each emitter by ground, speed and water.
 * The spinning part asks the gameplay manager for the car instead, so it follows a change of car.
 */
#include "game/vehicles/parts/part_effects.hpp"

#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "engine/render/material.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/damage/deformation_test.hpp"
#include "game/environment/river_flow.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/wheel_collider.hpp"

namespace game {

using namespace engine;

void improvedParticles::onStart() {
    takeCar();
}

void improvedParticles::takeCar() {
    // The car it is part of.
    const QVL_CarControllerV3* car = object().getInParents<QVL_CarControllerV3>();
    const deformationTest* damage = object().getInParents<deformationTest>();
    if (!car || !car->rigid || !damage)
        return;
    // Filled in only once the car, its body and the damage are all there; while it is null,
    // onUpdate keeps calling this.
    rigid = car->rigid;
    wheelsQvl = car->allWheelColliders;
    for (std::size_t wheel = 0; wheel < particlesSyst.size(); ++wheel)
        if (particlesSyst[wheel] && damage->wheels[wheel]) {
            Transform& dust = particlesSyst[wheel]->transform();
            // The parent comes first, because the zeros below are meant in the wheel's space and
            // put the dust at its origin.
            dust.setParent(damage->wheels[wheel].get());
            dust.setLocalPosition(Vec3(0));
            dust.setLocalEuler(Vec3(0));
        }
}

void improvedParticles::onUpdate() {
    // The car may start after this.
    if (!rigid)
        takeCar();
    const bool inWater = riverFlow::instance && riverFlow::instance->inWater;
    const bool fast = rigid && length(rigid->velocity()) >= minSpeed;
    for (std::size_t wheel = 0; wheel < particlesSyst.size(); ++wheel) {
        if (!particlesSyst[wheel])
            continue;
        // A wheel number beyond the car's colliders gives null, which keeps that wheel's dust off.
        const QVL_WheelCollider* tyre = wheel < wheelsQvl.size() ? wheelsQvl[wheel].get() : nullptr;
        const bool onDirt = tyre && tyre->isGrounded && tyre->groundIndex == groundIndex;
        particlesSyst[wheel]->emission.enabled = onDirt && fast && !inWater;
    }
}

void debrisColor::onStart() {
    if (mat && bodyMesh::instance)
        mat->setColor(bodyMesh::instance->mainCol);
}

void beltUV::onUpdate() {
    Offset.x += Time::delta() * speed;
    if (!mat)
        return;
    mat->setTextureOffset("_MainTex", Offset);
    mat->setTextureOffset("_BumpMap", Offset);
}

void Rotate::onCreate() {
    // onUpdate uses the manager without a check, so without one the component turns itself off.
    if (!gameplayManager::instance)
        setEnabled(false);
}

void Rotate::onUpdate() {
    // The car of the moment, which a car change replaces.
    const QVL_CarControllerV3* car = gameplayManager::instance->car.get();
    engineRunning = car && car->engineRunning;
    // Multiplied on the right, the turn is about the part's own z: 100 degrees a second over a
    // frame of 0.02 s adds 2 degrees.
    if (engineRunning)
        transform().setLocalRotation(transform().localRotation() * fromEuler({0, 0, Time::delta() * rotateZSpeed}));
}

} // namespace game
