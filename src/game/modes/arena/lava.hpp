#pragma once

#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/routine.hpp"
#include "engine/math/color.hpp"
#include "framework/utils/object_pool.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Camera;
class ParticleSystem;
class SpriteImage;
struct Sprite;
} // namespace engine

namespace game {
class HealthController;
}

/// A pool of lava: every second it takes hit points from each bot car in it and survival chance from the player's.
class LavaDamage : public engine::Component {
public:
    bool useTrigger = true;
    float damageAmount = 10;  ///< Per tick, to each bot inside, and points of the player's survival chance.
    float damageInterval = 1; ///< Seconds between ticks.

private:
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onDisable() override;
    void onUpdate() override;

    float _timer = 0;
    std::vector<engine::Ref<game::HealthController>> _botHealthConttrollers;
    bool _isPlayerInLava = false;
};

/// Ends a lava particle copy once its effect has played out.
class PoolReturner : public engine::Component, public qtx::IPoolObject {
public:
    std::function<void()> OnReturn;

    void OnObjectSpawn() override;

private:
    void onCreate() override;
    void onUpdate() override;

    engine::Ref<engine::ParticleSystem> _particleSystem;
};

/// What lava does to the looks of what is in it: small flames along its surface line, a growing burn on its
/// materials, and dents pressed down into its soft body now and then.
class LavaDamageVisuals : public engine::Component {
public:
    bool useTrigger = true; ///< Otherwise contacts.
    engine::LayerMask targetLayers = ~engine::LayerMask(0);
    std::vector<std::string> targetTags;
    bool affectPlayerAlways = true;
    std::vector<engine::Prefab> lavaParticlePrefabs;
    int minPointsPerCycle = 1;
    int maxPointsPerCycle = 3;
    float spawnInterval = 0.1f;    ///< Seconds between spawn cycles of an entity.
    float surfaceTolerance = 0.5f; ///< Metres from the surface that a particle point may lie.
    int maxActiveParticles = 100;
    int maxParticlesPerEntity = 15;
    float minParticleDistance = 0.5f;
    bool applyDeformation = true;
    float deformationInterval = 1;
    float deformationForce = 25;
    float deformationFactor = 0.5f;
    std::string burnShaderProperty = "_BurnAmount"; ///< Empty: no burning.
    float burnRate = 0.1f;                          ///< A second.

    int GlobalActiveParticleCount() const { return globalActiveParticleCount; }
    /// Particles alive on the entity whose root that is.
    int ParticlesOn(const engine::Transform& root) const;

private:
    using Positions = std::vector<engine::Vec3>;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void onCollisionExit(const engine::Collision& collision) override;
    void onCollisionStay(const engine::Collision& collision) override;

    void enter(engine::Collider& collider);
    void exit(engine::Collider& collider);
    void stay(engine::Collider& collider);
    bool matches(const engine::Object& object) const;
    void spawnCycle(engine::Collider& collider, engine::Transform& root);
    void spawnParticle(engine::Vec3 point, const std::shared_ptr<Positions>& positions);
    void burn(engine::Transform& root);
    void dent(engine::Collider& collider, engine::Transform& root);

    std::map<const engine::Transform*, float> entitySpawnTimers, entityDeformTimers;
    /// Shared with the particles' return calls, which may come after the entity has left.
    std::map<const engine::Transform*, std::shared_ptr<Positions>> entityActiveParticles;
    std::map<const engine::Transform*, int> entityColliderCount;
    std::shared_ptr<int> globalCount = std::make_shared<int>(0);
    int& globalActiveParticleCount = *globalCount;
};

/// Styles the HUD's underwater overlay for a map of lava: its colour, a tiled picture, and a scroll of that picture
/// that drifts upward and follows the camera.
class LavaUnderwaterColorChange : public engine::Component {
public:
    engine::Color underwaterColor = engine::Color::white;
    std::shared_ptr<engine::Sprite> underwaterSprite; ///< May be absent.
    float cameraScrollCoefficient = 0.1f;             ///< Texture units per metre that the camera moves.
    float autoVerticalScrollSpeed = 0.05f;            ///< Texture units a second.
    bool invertVertical = true;
    float pixelsPerUnitMultiplier = 1; ///< More makes the tiles smaller.
    float delay = 1;                   ///< Seconds before it looks for the overlay.

    engine::Vec2 CurrentTotalOffset() const { return currentTotalOffset; }

private:
    void onStart() override;
    void onUpdate() override;
    engine::Routine setUp();
    void tile();

    engine::Ref<engine::SpriteImage> targetImage;
    engine::Vec2 currentTotalOffset{0};
    engine::Vec3 lastCameraPosition{0};
    engine::Ref<engine::Camera> mainCamera;
};
