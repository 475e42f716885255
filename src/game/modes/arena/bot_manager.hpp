#pragma once

#include "engine/core/object.hpp"

namespace engine {
class ParticleSystem;
class Rigidbody;
} // namespace engine

namespace game {

class HealthController;
class JointController;
class SoftDeformation;

/// Wraps one bot car: it readies the car's soft damage and hinged parts, kills it when it falls out of the arena,
/// lets the wreck smoke for a while before announcing the death, and restores it all for a respawn.
class BotManager : public engine::Component {
public:
    /// With the transform that the killing damage came from, if known; `_deathDelay` after the hit points ran out.
    engine::Event<BotManager&, engine::Transform*> OnDeath;
    static inline engine::StaticEvent<BotManager&, engine::Transform*> OnDeathStatic; ///< For every bot.

    engine::Ref<engine::ParticleSystem> _smokeParticle; ///< The wreck's smoke.
    bool _disableAfterDeath = true;
    float _deathDelay = 3; ///< Seconds from the last hit point to the death's announcement.
    std::vector<engine::Ref<JointController>> _jointControllers;
    engine::Ref<engine::Rigidbody> _rb;
    engine::Ref<SoftDeformation> _softDeformation;
    engine::Ref<HealthController> _healthController;
    float _groundLevel = -20; ///< World height below which a bot counts as knocked out of the arena.

    HealthController* GetHealthController() const { return _healthController.get(); }
    HealthController& healthController() const;

    /// Readies a freshly created bot.
    void Init();
    /// Stops the car, ends a death under way, and mends its body, parts and hit points; with the flag, also every
    /// skinner's mesh.
    void Repair(bool forceRepairAllFastNodes);
    /// Moves the body and the bot to the point.
    void SetPosition(engine::Vec3 position);

private:
    void onEnable() override;
    void onDisable() override;
    void onStart() override { findParts(); }
    void onUpdate() override;
    void findParts();
    void healthDeath(engine::Transform* damageFrom);
    engine::Routine announceDeath(engine::Ref<engine::Transform> damageFrom);

    engine::RoutineHandle _dying;
};

} // namespace game
