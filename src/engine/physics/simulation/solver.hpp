#pragma once

#include "engine/physics/constraint.hpp"
#include "engine/physics/simulation/collision_world.hpp"

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <deque>

namespace engine {

/// Bullet's impulse solver, fed with our bodies, contacts and rows for the length of one step.
///
/// Bullet's own world is not used: it visits every piece of scenery in each step, ties the centre of mass to the shape,
/// and has no place for changing a persistent contact or for a soft row that is stable at any stiffness.
class Solver : private btSequentialImpulseConstraintSolver {
public:
    /// Changes the bodies' velocities, nudges overlapping ones apart, and writes the forces back to their sources.
    void solve(std::span<ColliderPair* const> pairs, std::span<Constraint* const> constraints, float dt);

private:
    btRigidBody& standInFor(Rigidbody* body);
    void addManifold(ColliderPair& pair, float stepRatio);
    void convertJoints(btTypedConstraint**, int, const btContactSolverInfo& info) override;
    void addRow(Constraint::Row& row, btRigidBody& first, btRigidBody& second, const btContactSolverInfo& info);
    btScalar solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int count,
                                           const btContactSolverInfo& info) override;
    static void readImpulses(ColliderPair& pair, const btPersistentManifold& solved);
    void readBodies();

    btRigidBody immovable_{0, nullptr, nullptr};
    std::deque<btRigidBody> standIns_; ///< Index for index with `bodies_`, and kept for the next step.
    std::vector<Rigidbody*> bodies_;
    std::vector<btCollisionObject*> objects_;
    std::deque<btPersistentManifold> manifoldPool_;
    std::vector<btPersistentManifold*> manifolds_;
    std::span<Constraint* const> constraints_;
    std::vector<Constraint::Row*> rows_;
    float lastStep_ = 0;
};

} // namespace engine
