#pragma once

#include "engine/math/rotation.hpp"
#include "engine/physics/constraint.hpp"

#include <optional>

namespace engine {

/// Ties the rigid body on its object to another, or to the world. The rest pose is how the two lie when the joint is
/// created, and again whenever its body, anchor or axis is set.
class Joint : public Constraint {
public:
    // Past either limit the joint raises `onJointBreak` on its object and is destroyed. The load is averaged over
    // 0.02 s, so that the step length does not matter.
    float breakForce = infinity;   ///< N.
    float breakTorque = infinity;  ///< N m.
    bool collideConnected = false; ///< Whether the two bodies' colliders still meet.

    /// Null for the world. While the connected body is inactive, or once it is destroyed, the joint holds nothing.
    Rigidbody* connectedBody() const { return connected_.get(); }
    void setConnectedBody(Rigidbody* body);

    /// In the object's own space.
    Vec3 anchor() const { return anchor_; }
    void setAnchor(Vec3 anchor);
    /// In the connected object's own space; it is where the anchor lay at rest, unless set.
    Vec3 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(Vec3 anchor);
    /// Until a connected anchor is set, it follows the anchor whenever the rest pose is taken.
    bool connectedAnchorIsAutomatic() const { return anchorIsAutomatic_; }

    /// The averaged load on this body.
    Vec3 currentForce() const { return force_; }
    Vec3 currentTorque() const { return torque_; }

protected:
    /// The joint as each of its bodies carries it, in the world; the two coincide at rest.
    struct Frames {
        Pose own;
        Pose connected;
    };

    Frames frames() const;
    void takeRestPose();
    /// Makes the row rigid, closing `error` over the next few steps.
    static void hold(Row& row, float error, float dt);
    /// Keeps `value` from leaving low..high on the side that it is nearer to.
    static void limit(Row& row, float value, float low, float high, float dt);
    /// Uses the first three rows.
    void holdAnchorsTogether(const Frames& frames, float dt);

private:
    virtual void buildRows(const Frames& frames, float dt) = 0;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    bool prepare(float dt) override;
    void conclude(float dt) override;

    Ref<Rigidbody> body_;
    Ref<Rigidbody> connected_;
    Vec3 anchor_;
    Vec3 connectedAnchor_;
    bool anchorIsAutomatic_ = true;
    Quat restRotation_; ///< This body's, in the connected one's frame.
    Vec3 force_;
    Vec3 torque_;
};

class HingeJoint final : public Joint {
public:
    /// Degrees from the rest pose, in either order; equal limits lock it.
    struct Limits {
        float min = 0;
        float max = 0;
    };
    struct Motor {
        float speed = 0;     ///< Degrees per second.
        float maxTorque = 0; ///< N m.
    };
    struct Spring {
        float stiffness = 0;   ///< N m per radian.
        float damping = 0;     ///< N m per rad/s.
        float targetAngle = 0; ///< Degrees.
    };

    // Each may be rewritten every step.
    bool useLimits = false;
    Limits limits;
    bool useMotor = false; ///< Overrides the spring.
    Motor motor;
    bool useSpring = false;
    Spring spring;

    /// In the object's own space.
    Vec3 axis() const { return axis_; }
    void setAxis(Vec3 axis);
    /// Degrees about the axis from the rest pose, -180..180.
    float angle() const { return angleOf(frames()) * radToDeg; }

private:
    void buildRows(const Frames& frames, float dt) override;
    float angleOf(const Frames& frames) const;

    Vec3 axis_ = Axis::right;
};

/// Pulls the two anchors together, or to within a range of each other.
class SpringJoint final : public Joint {
public:
    float stiffness = 10;  ///< N/m.
    float damping = 0.2f;  ///< N per m/s.
    float minDistance = 0; ///< Metres.
    float maxDistance = 0; ///< Metres.
    float tolerance = 0;   ///< Metres beyond the range in which it is still slack.

private:
    void buildRows(const Frames& frames, float dt) override;
};

/// Locks, limits or frees each of the body's three directions and three turns, with an optional pull back to rest.
class ConfigurableJoint : public Joint {
public:
    struct Freedom {
        float limit = infinity; ///< Metres or degrees either way; 0 locks it.
        float stiffness = 0;    ///< N/m, or N m per radian.
        float damping = 0;
    };

    std::array<Freedom, 3> linear;  ///< Along its own x, y and z at rest.
    std::array<Freedom, 3> angular; ///< About them.

private:
    void buildRows(const Frames& frames, float dt) override;
    static void constrain(Row& row, float value, float reach, const Freedom& freedom, float dt);
};

class FixedJoint final : public ConfigurableJoint {
public:
    FixedJoint() {
        linear.fill({.limit = 0});
        angular.fill({.limit = 0});
    }
};

} // namespace engine
