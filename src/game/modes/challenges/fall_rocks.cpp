/*
 * Hurls a set of rocks and gives the player's car a set velocity at each restart. The start
 * records where the rocks lie, and repair puts them back there with a new size and rotation before
 * pushing them.
 */
#include "game/modes/challenges/fall_rocks.hpp"

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/cameras/camera_change.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {

using namespace engine;

void fallRocksScenario::takeCar() {
    if (!car && gameplayManager::instance && gameplayManager::instance->car)
        car = gameplayManager::instance->car->rigid;
}

void fallRocksScenario::onStart() {
    initPos.clear();
    // An empty slot still gets an entry, so that rocks and initPos keep matching indices.
    for (const Ref<Rigidbody>& rock : rocks)
        initPos.push_back(rock ? rock->object().transform().position() : Vec3());
    takeCar();
    if (car)
        car->setVelocity(carVelocity);
}

void fallRocksScenario::onUpdate() {
    // With frameCam at 3 the view changes on the third update, after which clickedCam stops the
    // countdown for good.
    if (!clickedCam && --frameCam <= 0) {
        clickedCam = true;
        if (cameraChange::instance)
            cameraChange::instance->change();
    }
    // The car may turn up after the start; once one is held, this changes nothing.
    takeCar();
}

void fallRocksScenario::repair() {
    takeCar();
    if (car)
        car->setVelocity(carVelocity);
    // The push is given over one step, so that it comes to the same whatever the step length.
    const float k = 100 / (torqueVal * Time::stepLength());
    for (std::size_t i = 0; i < rocks.size() && i < initPos.size(); ++i) {
        Rigidbody* rock = rocks[i].get();
        if (!rock)
            continue;
        // Motion left from the last throw would otherwise add to the new push.
        rock->setVelocity({});
        rock->setAngularVelocity({});
        Transform& place = rock->object().transform();
        place.setPosition(initPos[i]);
        const float size = Random::global().range(minSize, maxSize);
        place.setLocalScale({size, size, 3 * size});
        place.setRotation(Random::global().rotation());
        // With the defaults k is 0.002 / step, so the force is 40 / step per unit of mass and
        // direction, and one step adds 40 m/s to a rock of any mass.
        rock->addForce(forceVal * k * forceDir * rock->mass());
        rock->addTorque(torqueVal * k * torqueDir * rock->mass());
    }
}

} // namespace game
