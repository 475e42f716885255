/*
 * Turns springs into solver rows and keeps enabled constraints enlisted with the simulation.
 */
#include "engine/physics/constraint.hpp"

#include "engine/physics/simulation/simulation.hpp"

namespace engine {

void Constraint::Row::makeSpring(float stretch, float stiffness, float damping, float dt) {
    const float resistance = damping + stiffness * dt;
    if (resistance <= 0) {
        axis = Vec3(0);
        return;
    }
    // Solves force = -stiffness * (stretch + speed * dt) - damping * speed for the speed.
    softness = 1 / resistance;
    targetSpeed = -stiffness * stretch / resistance;
}

void Constraint::onEnable() {
    rows_ = {};
    engineSystem<Simulation>().add(*this);
}

void Constraint::onDisable() {
    engineSystem<Simulation>().remove(*this);
}

} // namespace engine
