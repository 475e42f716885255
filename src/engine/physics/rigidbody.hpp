#pragma once

#include "engine/core/component.hpp"
#include "engine/math/rotation.hpp"

#include <optional>

namespace engine {

class Joint;
class Wheel;

enum class ForceMode {
    Force,         ///< N, over the next step.
    Impulse,       ///< N s.
    Acceleration,  ///< m/s², whatever the mass.
    VelocityChange ///< m/s, whatever the mass.
};

/// Puts its object under the control of physics, with the colliders on and below it. Writing the transform teleports.
class Rigidbody final : public Component {
public:
    float drag = 0;            ///< The share of its speed that it loses per second; may exceed 1.
    float angularDrag = 0.05f; ///< The same for spin.
    float maxAngularSpeed = 7; ///< rad/s.
    bool useGravity = true;
    bool continuous = false;          ///< Sweeps ahead, so that it cannot skip a thin collider.
    glm::bvec3 freezePosition{false}; ///< By world axis.
    glm::bvec3 freezeRotation{false}; ///< By world axis.

    /// kg. Zero becomes a tiny mass.
    float mass() const { return mass_; }
    void setMass(float mass);

    /// A kinematic body follows its transform, pushes others and is never pushed.
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);

    /// Of the centre of mass. A kinematic body has that of its last move, or of the body that carries it.
    Vec3 velocity() const { return velocity_; }
    float speed() const { return length(velocity_); }
    /// rad/s about the world axes.
    Vec3 angularVelocity() const { return angularVelocity_; }
    Vec3 velocityAt(Vec3 point) const { return velocity_ + cross(angularVelocity_, point - worldCenterOfMass()); }
    void setVelocity(Vec3 velocity);
    void setAngularVelocity(Vec3 angularVelocity);

    /// Metres along its own axes, unscaled. Follows from the colliders until it is set; setting it moves nothing.
    Vec3 centerOfMass() const;
    void setCenterOfMass(Vec3 center) { customCenter_ = center; }
    Vec3 worldCenterOfMass() const;
    /// kg m² about its own axes. Follows from the colliders and the mass until it is set.
    Vec3 inertia() const;
    void setInertia(Vec3 inertia) { customInertia_ = inertia; }

    // All of these add up and act in the next step, once. Relative ones are along the body's own axes.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    // From a physics step hook. A kinematic body moved this way has the speed of the move, and is drawn smoothly.
    void movePosition(Vec3 position);
    void moveRotation(Quat rotation);

    /// Where the body itself is: where the last step left it, or its transform's place when it was enabled. A teleport
    /// of the transform reaches it at the next step.
    Vec3 position() const { return pose_.position; }

    /// A body that has lain still for a while costs nothing until it is touched, pushed or moved.
    bool isSleeping() const { return !kinematic_ && restTime_ >= timeToSleep; }
    void wakeUp() { restTime_ = 0; }

    const std::vector<Collider*>& colliders() const { return colliders_; }

private:
    friend class Collider;
    friend class CollisionWorld;
    friend class Joint;
    friend class Simulation;
    friend class Solver;
    friend class Wheel;

    static constexpr float timeToSleep = 0.6f;

    /// What has been added since the last step, for moving or for turning.
    struct Push {
        Vec3 acceleration;
        Vec3 velocityChange;
    };

    /// How the colliders spread the mass.
    struct Distribution {
        Vec3 center;
        Vec3 inertiaPerKg;
    };

    int priority() const override { return enginePriority - 1; }
    void onEnable() override;
    void onDisable() override;
    void onParentChanged() override;
    void onTransformChanged() noexcept override;

    bool isSimulated() const { return !kinematic_ && !isSleeping(); }
    bool isRestless() const;
    const Distribution& distribution() const;
    void rebindColliders();
    void add(Push& push, Vec3 amount, ForceMode mode);
    void noteMove();

    void readTransform();
    void integrateVelocity(float dt, Vec3 gravity);
    void deriveKinematicVelocity(float dt);
    void integratePose(float dt);
    void countRest(float dt);
    void writeTransform();
    void interpolate(float share);

    float mass_ = 1;
    bool kinematic_ = false;
    Vec3 velocity_;
    Vec3 angularVelocity_;
    std::optional<Vec3> customCenter_;
    std::optional<Vec3> customInertia_;
    mutable std::optional<Distribution> distribution_;
    Push linearPush_;
    Push angularPush_;
    float restTime_ = 0;

    Pose pose_;                        ///< The simulated pose, which the transform gets after each step.
    Pose transformPose_;               ///< What the transform last read as, to tell a teleport from rounding.
    std::optional<Pose> previousPose_; ///< Before the last step, if that moved it.
    std::optional<Pose> moveStart_;    ///< Of a kinematic move that waits for its step.
    bool transformChanged_ = true;

    Ref<Rigidbody> carrier_; ///< The nearest body above it.
    std::vector<Collider*> colliders_;
    std::vector<Joint*> joints_;     ///< Those on its own object.
    std::vector<Ref<Wheel>> wheels_; ///< All that it has ever had.
    int solverSlot_ = -1;
};

} // namespace engine
