/*
 * Gives a car whose record allows flight its flying component, and makes a folding wing of each of
 * its two wing parts, driven through the part's existing door joint.
 */
#include "content/cars/player/player_car.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/layers.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/flying/flying_car.hpp"
#include "game/vehicles/parts/door_joint.hpp"

namespace content {

using namespace engine;
using namespace game;

void addFlight(const PlayerCar& car) {
    if (!car.model.record->flight)
        return;
    auto& flying = car.root.add<FlyingCar>();
    flying._car = car.controller;
    flying._mainRb = car.root.require<Rigidbody>();
    flying._groundCheckMask = layers::solidWorld; // Or the ceiling would rise with the car.
    for (const char* name : {"wing_L", "wing_R"}) {
        Object& part = car.part(name);
        auto& wing = part.add<Wing>();
        wing._joint = part.require<doorJoint>();
        const float folded = wing._joint->maxLimit;
        wing._openLimits = {0, 0}; // Spread is where the wing was made.
        // Equal lower and upper limits pin the joint at one angle: a joint with a maxLimit of 80
        // is held at 80 when folded and at 0 when spread.
        wing._closedLimits = {folded, folded};
        flying._wings.push_back(wing);
    }
}

} // namespace content
