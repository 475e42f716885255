#pragma once

#include "engine/core/component.hpp"
#include "engine/math/vector.hpp"

#include <array>

namespace engine {

class Rigidbody;

/// What joints and wheels share: each step they hand the solver a few rows, each of which asks for one relative speed
/// between two bodies.
class Constraint : public Component {
protected:
    struct Row {
        Vec3 axis;            ///< In the world; zero for a row that sits this step out.
        bool angular = false; ///< About the axis; otherwise along it, at `point`.
        Vec3 point;
        float targetSpeed = 0; ///< Of the first body against the second.
        float softness = 0;    ///< The speed given up per newton; 0 is rigid.
        float minForce = -infinity;
        float maxForce = infinity;
        float force = 0; ///< What it took in the last step, and the first guess for the next.

        /// Starts a rigid row that holds still, keeping only the last force.
        Row& along(Vec3 direction, Vec3 at) { return *this = {.axis = direction, .point = at, .force = force}; }
        Row& about(Vec3 direction) { return *this = {.axis = direction, .angular = true, .force = force}; }
        /// Makes it an implicit spring that is `stretch` beyond its rest: stable at any stiffness and step.
        void makeSpring(float stretch, float stiffness, float damping, float dt);
    };

    Constraint() = default;

    void onEnable() override;
    void onDisable() override;

    Rigidbody* first_ = nullptr;  ///< Valid during a step.
    Rigidbody* second_ = nullptr; ///< Null for the world.
    std::array<Row, 7> rows_;

private:
    friend class Simulation;
    friend class Solver;

    /// Sets the bodies and the rows; false to sit the step out. Velocities are still those of the last step's end.
    virtual bool prepare(float dt) = 0;
    /// Sees the solved forces and velocities, before the bodies move.
    virtual void conclude(float dt) = 0;

    int priority() const override { return enginePriority + 1; }
};

} // namespace engine
