#pragma once

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"

namespace game {

class SoftDeformation;
struct DamageData;

/// The hit points of a bot car. Every hit that its `SoftDeformation` processes costs the hit's speed times a
/// multiplier. A life ends once, by damage or by `Die`, and only `ResetHealth` starts another.
class HealthController : public engine::Component {
public:
    engine::Event<float /*damage*/, engine::Transform* /*damageFrom*/> OnTakeDamage; ///< With the full amount asked.
    engine::Event<float /*current*/, float /*maximum*/> OnHealthChanged;
    engine::Event<engine::Transform* /*damageFrom*/> OnDeath; ///< Once per life.

    float _maxHealth = 100;
    float _damageMultiplier = 1;                   ///< On hits of the soft damage.
    engine::Ref<SoftDeformation> _softDeformation; ///< Its own object's, unless set.

    float CurrentHealth() const { return _currentHealth; }
    float MaxHealth() const { return _maxHealth; }
    /// 0..1; 0 without any hit points to have.
    float HealthPercentage() const { return _maxHealth > 0 ? _currentHealth / _maxHealth : 0; }
    bool IsAlive() const { return _currentHealth > 0; }
    /// From the end of a life to the next `ResetHealth`.
    bool IsDead() const { return _die; }

    void InitializeHealth();
    void TakeDamage(float damage, engine::Transform* damageFrom);
    void Die(engine::Transform* damageFrom);
    /// The dead are not healed.
    void Heal(float amount);
    void SetHealth(float health);
    /// Starts a new life at full health.
    void ResetHealth();
    float CalculateDamage(float force) const { return std::abs(force) * _damageMultiplier; }
    /// Clamped to 0.1..1.
    void SetDeformationStrength(float value) { _damageMultiplier = std::clamp(value, 0.1f, 1.f); }

private:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override { InitializeHealth(); }
    void takeHit(const DamageData& data);
    void endLife(engine::Transform* damageFrom);

    float _currentHealth = 0;
    bool _die = false;
};

} // namespace game
