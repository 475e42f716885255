#pragma once

#include "engine/core/object.hpp"

#include <deque>
#include <string>
#include <vector>

/// A barrel that a matching car sets off: after a short delay, a series of invisible solid spheres grows out of it one
/// after another, each larger than the last, pushing away what is near; then it blows up and is gone.
class BarelExplode : public engine::Component {
public:
    /// Passes the contacts of a trigger on another object to its barrel.
    class TriggerForwarder : public engine::Component {
    public:
        engine::Ref<BarelExplode> _owner;

        void Initialize(BarelExplode& owner) { _owner = owner; }

    private:
        void onTriggerEnter(engine::Collider& other) override;
        void onCollisionEnter(const engine::Collision& collision) override;
    };

    engine::Ref<engine::Collider> _triggerCollider; ///< Its own collider, if not set.
    engine::LayerMask _triggerLayers = ~engine::LayerMask(0);
    std::vector<std::string> _triggerTags; ///< Without any, nothing sets it off.
    float _initialDelay = 0.5f;
    float _spawnInterval = 0.5f;
    float _sphereBaseScale = 0.5f;
    float _scaleMultiplier = 2;
    float _scaleMultiplierIncrease = 1.2f; ///< Sphere k grows to base × multiplier × this to the power k.
    float _scaleDuration = 0.5f;
    int _initialPoolSize = 8; ///< Also the number of spheres in one blast.
    std::string _particlePoolName = "Explosion";
    bool _destroyOnComplete = true;
    engine::Event<> _onComplete;

    bool IsTriggered() const { return _triggered; }
    const std::vector<engine::Ref<engine::Object>>& ActiveSpheres() const { return _activeSpheres; }

    void HandleTriggerInternal(engine::Collider& collider);

private:
    void onCreate() override;
    void onDestroy() override;
    void onTriggerEnter(engine::Collider& other) override { HandleTriggerInternal(other); }
    void onCollisionEnter(const engine::Collision& collision) override;

    void InitializePool(int capacity);
    engine::Object& makeSphere();
    bool IsTagMatch(const engine::Object& object) const;
    engine::Routine MainSequence();
    engine::Routine SpawnSpheresCoroutine();
    void SpawnOneSphere(int index);
    engine::Object& GetSphereFromPool();
    engine::Routine ScaleAndRemoveColliderAndReturn(engine::Ref<engine::Object> sphere, engine::Vec3 targetScale,
                                                    float duration);
    void ReturnSphereToPool(engine::Object& sphere);
    void CancelSequence();

    bool _triggered = false;
    bool _cancelled = false;
    std::deque<engine::Ref<engine::Object>> _spherePool;
    std::vector<engine::Ref<engine::Object>> _activeSpheres;
    engine::RoutineHandle _mainRoutine;
    engine::RoutineHandle _spawnRoutine;
    bool _spawning = false;
    engine::Vec3 _triggerPosition{};
    engine::Quat _triggerRotation{1, 0, 0, 0};
    int _triggerLayer = 0;
};
