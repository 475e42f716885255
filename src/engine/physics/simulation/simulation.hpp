#pragma once

#include "engine/core/system.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/simulation/physics_events.hpp"
#include "engine/physics/simulation/solver.hpp"

namespace engine {

/// The physics step. This folder is private to physics: only its sources see Bullet.
class Simulation : public System {
public:
    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 gravity);

    CollisionWorld& collisions() { return collisions_; }
    PhysicsEvents& events() { return events_; }

    void add(Rigidbody& body);
    void remove(Rigidbody& body);
    void add(Constraint& constraint) { constraints_.push_back(&constraint); }
    void remove(Constraint& constraint) { std::erase(constraints_, &constraint); }
    void hierarchyChanged() { sorted_ = false; }

    /// Bodies that touch or are joined sleep and wake as one, because the solver takes a sleeper for a wall.
    /// Either may be null. True if one of them woke.
    static bool wakeEachOther(Rigidbody* a, Rigidbody* b);
    /// A kinematic child goes wherever its carrier does, so it can neither push nor hold it.
    static bool oneCarriesTheOther(const Rigidbody* a, const Rigidbody* b);

private:
    void simulate(float dt) override;
    void afterSteps() override;

    void sortParentsFirst();
    void readBodies(float dt);
    void findContacts();
    bool wakeJoinedBodies();
    void moveBodies(float dt);
    Vec3 overshoot(const Rigidbody& body, float dt);

    Vec3 gravity_{0, -9.81f, 0};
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
