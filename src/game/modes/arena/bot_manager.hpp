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

/// Wraps one bot car: it readies the car's soft damage and hinged parts, and restores them for a respawn.
class BotManager : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> _smokeParticle; ///< The wreck's smoke.
    std::vector<engine::Ref<JointController>> _jointControllers;
    engine::Ref<engine::Rigidbody> _rb;
    engine::Ref<SoftDeformation> _softDeformation;
    engine::Ref<HealthController> _healthController;

    HealthController* GetHealthController() const { return _healthController.get(); }

    /// Readies a freshly created bot.
    void Init();
    /// Stops the car and mends its body, parts and hit points; with the flag, also every skinner's mesh.
    void Repair(bool forceRepairAllFastNodes);

private:
    void onEnable() override;
    void onStart() override { findParts(); }
    void findParts();
};

} // namespace game
