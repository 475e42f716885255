#pragma once

#include "engine/core/routine.hpp"
#include "engine/physics/wheel.hpp"

namespace engine {
class MeshCollider;
} // namespace engine

namespace game {

class HealthController;
class WheelColliderCarController;

/// Gives the four wheels of a bot car firm tyres at start.
class CarWheelStabilitySettings : public engine::Component {
public:
    engine::Ref<WheelColliderCarController> carController;
    float frontSidewaysStiffness = 4;
    float rearSidewaysStiffness = 5;
    float forwardStiffness = 2;

    static engine::Wheel::Friction CreateStiffCurve(float stiffness);
    void ApplyFrictionCurves();

private:
    void onStart() override { ApplyFrictionCurves(); }
};

/// Moves the body's centre of mass to a marker at creation.
class CenterOfMassSetter : public engine::Component {
public:
    engine::Ref<engine::Transform> _centerOfMass;

private:
    void onCreate() override;
};

/// Hurts a bot car while it lies on its roof: at once, and then every `_damageInterval`.
class FlippedDamageDealer : public engine::Component {
public:
    engine::Ref<HealthController> _healthController;
    float _damagePerTick = 10;
    float _flipDotThreshold = -0.5f; ///< Of its up against the world's: below it the car is on its roof.
    float _damageInterval = 1;       ///< Seconds of game time.

    void ApplyDamage(float amount);

private:
    void onUpdate() override;
    engine::Routine dealDamage();

    engine::RoutineHandle _damageCoroutine;
};

/// A slightly smaller top half of a wheel that stops the wheel against a kerb or a wall: it is on only while the wheel
/// touches something that faces its side. The wheel needs a `colliderTransform`, whose turn the half copies.
class WheelDynamicTopCollider : public engine::Component {
public:
    engine::Ref<engine::MeshCollider> _topMeshCollider;
    engine::Ref<engine::Wheel> _wheelController;

private:
    void onCreate() override;
    void onStart() override;
    void onPhysicsStep() override;

    engine::Ref<engine::Transform> _colliderTransform;
    engine::Ref<engine::Transform> _rotationTargetTransform;
};

} // namespace game
