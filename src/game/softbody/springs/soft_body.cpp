/*
 * Steps a net of point masses under gravity and spring forces; `mass` and `velocity` need an entry
 * for each node, which `copyData` does not provide.
 */
#include "game/softbody/springs/soft_body.hpp"

#include "engine/core/time.hpp"

namespace game {

using namespace engine;

void softBody::copyData() {
    nodes = cloth->controlPoints;
    beams = cloth->beams;
    distances = cloth->initDist;
}

void softBody::onPhysicsStep() {
    sim(Time::delta());
}

void softBody::sim(float dt) {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        velocity.at(i) += gravity * dt;
        nodes[i]->translate(velocity[i] * dt);
    }
    for (std::size_t i = 0; i < nodes.size(); ++i)
        for (std::size_t k = 0; k < beams.at(i).b.size(); ++k) {
            const int j = beams[i].b[k];
            const Vec3 span = nodes[i]->position() - nodes.at(j)->position();
            // A beam 0.1 m too long, at 1000 N/m and a step of 0.02 s, gives 2 N·s, which draws
            // both ends together.
            const Vec3 impulse = normalized(span) * (stiffness * (length(span) - distances.at(i).d.at(k)) * dt);
            velocity[i] -= impulse / mass.at(i);
            velocity[j] += impulse / mass.at(j);
        }
}

} // namespace game
