#pragma once

#include "engine/animation/ease.hpp"
#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"

#include <string>
#include <vector>

namespace engine {
class ParticleSystem;
}

/// Sparks where a spinning saw disk meets the ground: the lower the disk sits, the more.
class SawDepthSparks : public engine::Component {
public:
    float diskRadius = 0.5f;
    float diskThickness = 0.1f;
    engine::Ref<engine::Transform> rayOrigin;
    engine::Ref<engine::ParticleSystem> sparksLeft, sparksRight;
    engine::LayerMask groundLayer = 0;
    float rayDistance = 1;
    float minPenetration = 0.02f;
    float maxSparkRate = 40; ///< Particles a second.

private:
    void onCreate() override;
    void onUpdate() override;
    void setRates(float rate);
};

/// A map part that jumps or turns when a tagged thing touches it or comes near.
class CarWheelDetect : public engine::Component {
public:
    enum class AnimationType { Move, Rotate };

    AnimationType animationType = AnimationType::Move;
    float delayTime = 0.1f;
    float duration = 1;
    engine::Vec3 targetMove{0, 1, 0};
    engine::Vec3 targetRotate{0, 45, 0}; ///< Degrees.
    engine::Ease easeType = engine::Ease::OutBounce;
    std::vector<std::string> triggerTags;
    bool useDistanceDetection = false;
    engine::Ref<engine::Transform> proximityPivot; ///< The part itself, if not set.
    float detectionRadius = 2;

    bool IsProcessing() const { return _isProcessing; }

private:
    void onTriggerEnter(engine::Collider& other) override;
    void onPhysicsStep() override;
    void onDisable() override { _isProcessing = false; }
    void startAnimation();

    bool _isProcessing = false;
};

/// Lets its object fall off a moving carrier: a tagged thing entering its trigger detaches it from its parent.
class DisableParenting : public engine::Component {
public:
    engine::Ref<engine::Collider> _triggerCollider; ///< Its own collider, if not set.
    std::vector<std::string> _triggerTags;

private:
    void onCreate() override;
    void onTriggerEnter(engine::Collider& other) override;
};

/// A pick-up that fixes a bonus to the player's car for a while, then comes back.
class ArenaBonusActivator : public engine::Component {
public:
    /// Keeps a loose bonus on its car.
    class BonusFollower : public engine::Component {
    public:
        engine::Ref<engine::Transform> Target;

    private:
        void onPhysicsStep() override;
    };

    engine::Prefab _bonusObject;
    engine::Ref<engine::Collider> _triggerCollider; ///< Its own collider, if not set.
    float _deactivationTime = 16;                   ///< Seconds that the bonus lasts.
    float _scaleDuration = 0.5f;
    bool _attachToParent = false;

    bool IsCooldown() const { return _isCooldown; }
    engine::Object* SpawnedBonus() const { return _spawnedBonus.get(); }

private:
    void onCreate() override;
    void onStart() override;
    void onTriggerEnter(engine::Collider& other) override;
    void activate(engine::Object& player);
    static engine::Transform& centreOfMass(engine::Object& player);
    engine::Routine cooldown();
    engine::Routine scaleTo(engine::Vec3 target, float duration);
    void show(bool shown);

    engine::Ref<engine::Object> _spawnedBonus;
    bool _isCooldown = false;
    engine::Vec3 _initialScale{1};
};
