#pragma once

#include "engine/core/object.hpp"
#include "engine/math/color.hpp"

#include <string>
#include <vector>

namespace engine {
class Collider;
class ParticleSystem;
class Rigidbody;
} // namespace engine

namespace game {

class gameplayManager;
class QVL_WheelCollider;

/// Scrape sparks, which the car's hull places where it touches things.
class sparksController final : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> tr; ///< Of each emitter.
    std::vector<engine::Ref<engine::ParticleSystem>> pts;
    engine::Ref<engine::Rigidbody> rigid; ///< The car's.
    bool isPlaying = false;

    /// The sparks fly along with the car.
    void UpdateVel();
    void startEmit();
    void endEmit();

private:
    void onStart() override;
};

/// The smoke of one spinning or sliding tyre, as large as its slip.
class burnoutSize final : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> particle;
    engine::Ref<gameplayManager> manager;
    bool burnoutCircle = false; ///< The smoke that curls round a tyre.
    engine::Ref<QVL_WheelCollider> wc;
    engine::Color whiteColor = engine::Color::white;
    float latestGray = -1;
    float gray = 1;
    float maxSize = 0.5f, sizeCircle = 0.2f, maxCircle = 0.08f, minSize = 0.2f;

private:
    void onStart() override;
    void onUpdate() override;
};

/// A pane of glass that shatters as the car goes through.
class GlassEffect final : public engine::Component {
public:
    engine::Ref<engine::Object> glassEffect; ///< The shards, inactive until then.

private:
    void onTriggerEnter(engine::Collider& other) override;
};

namespace Boltmere {

/// A pooled blast that goes back to its pool after its time.
class Explosion final : public engine::Component {
public:
    float lifetime = 3; ///< Seconds.

private:
    void onEnable() override;
};

} // namespace Boltmere

/// Rubbish that, once hit by the right thing, waits a while and then bursts and is gone.
class TrashParticle final : public engine::Component {
public:
    /// Passes the hits of a collider on another object to its prop.
    class TriggerForwarder final : public engine::Component {
    public:
        engine::Ref<TrashParticle> owner;

    private:
        void onTriggerEnter(engine::Collider& other) override;
        void onCollisionEnter(const engine::Collision& collision) override;
    };

    engine::Ref<engine::Collider> triggerCollider; ///< Its own if not set.
    engine::LayerMask triggerLayers = engine::allLayers;
    std::vector<std::string> triggerTags; ///< What counts; with none, nothing does.
    float initialDelay = 0.5f;            ///< Seconds.
    float spawnInterval = 0.5f;           ///< Seconds of each waiting round.
    int initialPoolSize = 8;              ///< Waiting rounds.
    std::string particlePoolName = "Explosion";
    bool destroyOnComplete = true;
    engine::Event<> onComplete;
    bool triggered = false;
    bool cancelled = false;

    void CancelSequence();
    /// A hit by that collider.
    void hitBy(engine::Collider& other);

private:
    void onCreate() override;
    void onTriggerEnter(engine::Collider& other) override { hitBy(other); }
    void onCollisionEnter(const engine::Collision& collision) override;

    bool counts(const engine::Collider& other) const;
    engine::Routine mainSequence();
    engine::Routine waitingRounds();

    engine::RoutineHandle main_;
    engine::RoutineHandle wait_;
    bool roundsOver = false;
};

} // namespace game
