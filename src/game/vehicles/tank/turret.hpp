#pragma once

#include "engine/core/component.hpp"
#include "engine/math/rotation.hpp"

namespace engine {
class Camera;
class ParticleSystem;
class Rigidbody;
} // namespace engine

namespace game {

/// Turns a tank's turret, relative to its hull, towards where the gameplay camera looks, or back to rest. The hull's
/// own turn is added to the traverse allowed in a frame, so that the turret can hold its heading while the hull turns.
class TurretRotator final : public engine::Component {
public:
    engine::Ref<engine::Transform> _root; ///< The hull.
    float _rotationSpeed = 45;            ///< Degrees a second of traverse, relative to the hull.
    engine::Ref<engine::Camera> _camera;  ///< The main camera, taken before the first frame when empty.
    bool _rotationActive = true;          ///< Follow the camera; otherwise return to rest.

    void SetRotationActive(bool active) { _rotationActive = active; }
    float currentLocalYaw() const { return _currentLocalYaw; }
    /// Into -180..180.
    static float NormalizeAngle(float angle);

private:
    void onCreate() override;
    void onStart() override;
    void onLateUpdate() override;
    void onDestroy() override;

    void resetToRest();
    std::optional<float> cameraYaw() const;
    void place();
    float rootYaw() const;

    float _initialLocalYaw = 0;
    engine::Vec3 _localPosition{0}; ///< In the hull's space.
    float _currentLocalYaw = 0;
    float _lastRootGlobalYaw = 0;
};

/// The tank's gun. A shot is a recoil kick on the hull, the muzzle effect and the sound; it then cools down for two
/// seconds. There is no shell.
class TurretShot final : public engine::Component {
public:
    static constexpr float cooldown = 2; ///< Seconds.

    engine::Ref<engine::Object> _shotParticle;     ///< Holds the muzzle effect's particle systems.
    engine::Ref<engine::Rigidbody> _tankRigidbody; ///< Found in the parents at creation when empty.
    float _recoilImpulse = 8000;                   ///< N s, backwards at the muzzle.
    float _pitchTorqueImpulse = 1500;              ///< About the hull's cross axis.
    float _rollTorqueImpulse = 600;                ///< Bound of a random kick about the barrel.
    engine::Ref<engine::Transform> _shotOrigin;    ///< The muzzle.

    bool culdown() const { return _culdown; }
    /// Fires unless it is cooling down.
    void Shot();

private:
    void onCreate() override;
    void onStart() override;

    engine::Routine shotRoutine();
    void recoil();
    const engine::Transform& origin() const;

    bool _culdown = false;
    std::vector<engine::Ref<engine::ParticleSystem>> _particleSystems;
};

} // namespace game
