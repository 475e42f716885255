#pragma once

#include "engine/core/system.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/simulation/physics_events.hpp"
#include "engine/physics/simulation/solver.hpp"

namespace engine {

/// The physics step. This folder is private to physics: only its sources see Bullet.
class Simulation : public System {
public:
    Vec3 gravity{0, -9.81f, 0};

    CollisionWorld& collisions() { return collisions_; }
    PhysicsEvents& events() { return events_; }

    void add(Rigidbody& body);
    void remove(Rigidbody& body) { std::erase(bodies_, &body); }
    void add(Constraint& constraint) { constraints_.push_back(&constraint); }
    void remove(Constraint& constraint) { std::erase(constraints_, &constraint); }
    void hierarchyChanged() { sorted_ = false; }

    /// Whichever of the two is moving keeps the other awake. Either may be null.
    static void wakeEachOther(Rigidbody* a, Rigidbody* b);

private:
    void simulate(float dt) override;
    void afterSteps() override;

    void sortParentsFirst();
    void readBodies(float dt);
    void moveBodies(float dt);
    float freeShareOfTravel(const Rigidbody& body, float dt);

    CollisionWorld collisions_;
    Solver solver_;
    PhysicsEvents events_;
    std::vector<Rigidbody*> bodies_;
    bool sorted_ = true;
    std::vector<Constraint*> constraints_;
    std::vector<Constraint*> acting_;
    float lastStep_ = 1;
};

} // namespace engine
