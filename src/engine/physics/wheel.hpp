#pragma once

#include "engine/physics/collider.hpp"
#include "engine/physics/constraint.hpp"

namespace engine {

inline constexpr float standardGravity = 9.81f; ///< m/s².

/// Grip against slip: it climbs to a peak, then falls to the value of a sliding tyre.
struct FrictionCurve {
    float extremumSlip = 0.14f;
    float extremumValue = 1; ///< Force per unit of load.
    float asymptoteSlip = 0.7f;
    float asymptoteValue = 0.82f;

    float evaluate(float slip) const;
};

/// A wheel that is a ray: suspension, spin and tyre, for the nearest rigid body above it.
///
/// Its object sits at the top of the suspension's travel, and the wheel hangs below it. Spring, bump stop and both
/// tyre forces are rows of the body's solve, which keeps a car steady at any step length, parked or flat out.
class Wheel : public Constraint {
public:
    struct Spring {
        float maxLength = 0.25f; ///< Metres of travel.
        float sag = 0.35f;       ///< The share of it that this wheel's part of the car's weight takes up.
    };

    /// Below a division velocity (m/s) the rate counts times `slow`, above it times `fast`.
    struct Damper {
        float bumpRate = 2800;    ///< N per m/s.
        float reboundRate = 3400; ///< N per m/s.
        float slowBump = 1;
        float fastBump = 0.7f;
        float bumpDivisionVelocity = 0.3f;
        float slowRebound = 1;
        float fastRebound = 0.7f;
        float reboundDivisionVelocity = 0.3f;

        /// N per m/s at that speed of compression.
        float rateAt(float compressionSpeed) const;
    };

    struct Friction {
        FrictionCurve curve;
        float grip = 1;      ///< Multiplies the force.
        float stiffness = 1; ///< Multiplies the slip, so the force builds sooner.
        /// Read only. Forward: -1 locked to 1 spinning. Side: the slip angle in radians, positive when sliding right.
        float slip = 0;
    };

    /// All zeros while the wheel is in the air.
    struct Hit {
        Ref<Collider> collider;
        Vec3 point;
        Vec3 normal;
        Vec3 forwardDirection;
        Vec3 sideDirection;
    };

    float motorTorque = 0; ///< N m.
    float brakeTorque = 0; ///< N m.
    float steerAngle = 0;  ///< Degrees, positive to the right.

    float radius = 0.33f;               ///< Metres.
    float width = 0.22f;                ///< Metres.
    float mass = 20;                    ///< kg; it only resists spin.
    float rollingResistanceTorque = 15; ///< N m.
    float loadRating = 2.5f;            ///< Grip grows with load up to this many times the standing load.
    LayerMask layerMask = allLayers;    ///< What it can stand on. Triggers and its own body never count.
    Spring spring;
    Damper damper;
    Friction forwardFriction;
    Friction sideFriction;
    Ref<Transform> colliderTransform; ///< When set, a transform that gets `hubPose` every frame.

    bool isGrounded() const { return hit_.normal != Vec3(0); }
    const Hit& hit() const { return hit_; }
    /// N on the ground.
    float load() const { return load_; }
    float rpm() const { return spin_ * 30 / pi; }
    /// Sets it spinning, as when a car is put down at speed.
    void setRpm(float rpm) { spin_ = rpm * pi / 30; }

    /// The wheel's centre in its object's space.
    Vec3 localPosition() const { return -Axis::up * springLength(); }
    Vec3 worldPosition() const { return transform().pose().toWorld(localPosition()); }
    /// The centre, steered but not spun.
    Pose hubPose() const;
    /// The centre, steered and spun.
    Pose worldPose() const;

protected:
    /// What a kind of wheel adds to the common model.
    struct Traits {
        FrictionCurve forwardCurve;
        FrictionCurve sideCurve;
        float grip = 1;                 ///< Multiplies both forces.
        float loadSensitivity = 0;      ///< 0 for grip in step with the load, towards 1 for less than that.
        float driveInertia = 0;         ///< kg m² that spin with the wheel.
        float maxDrivenSpin = infinity; ///< rad/s.
        float spinDamping = 0;          ///< N m per rad/s.
        float lean = 0;                 ///< Degrees about the forward axis.
    };

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    enum RowName { SpringRow, BumpStopRow, SideRow, ForwardRow };

    virtual Traits traits() const = 0;

    bool prepare(float dt) override;
    void conclude(float dt) override;
    void findBody();
    void findGround();
    void applyMotor(const Traits& traits, float groundSpeed, float dt);
    void buildSuspensionRows(float dt);
    void buildTyreRows(const Traits& traits, Vec2 slipVelocity, float rollingSpeed, float dt);
    void brakeThrough(Row& row, float dt);
    Vec3 contactVelocity() const;
    float standingLoad() const;
    float springLength() const;

    Ref<Rigidbody> body_;
    Hit hit_;
    std::optional<float> length_; ///< From the top of its travel; below 0 past the bump stop. None before a step.
    float load_ = 0;
    float spin_ = 0;    ///< rad/s.
    float turned_ = 0;  ///< Radians.
    float inertia_ = 1; ///< kg m², in this step.
    bool held_ = false; ///< The brake keeps it still in this step.
};

/// The wheel of bots and traffic.
class SimpleWheel final : public Wheel {
public:
    float dampingRate = 0.25f; ///< N m per rad/s.

private:
    Traits traits() const override {
        return {.forwardCurve = forwardFriction.curve, .sideCurve = sideFriction.curve, .spinDamping = dampingRate};
    }
};

} // namespace engine
