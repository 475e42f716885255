/*
 * Turns processed hits of the soft body into lost hit points and announces the changes. The
 * component listens to `OnGetDamage` only while enabled, and every way to die ends in `endLife`,
 * where `_die` keeps the death event to one per life.
 */
#include "game/damage/bots/health_controller.hpp"

#include "game/damage/bots/soft_deformation.hpp"

namespace game {

using namespace engine;

void HealthController::onCreate() {
    if (!object().get<SoftDeformation>())
        object().add<SoftDeformation>();
}

void HealthController::onEnable() {
    if (!_softDeformation)
        _softDeformation = object().get<SoftDeformation>();
    if (_softDeformation)
        _softDeformation->OnGetDamage.add(this, &HealthController::takeHit);
}

void HealthController::onDisable() {
    if (_softDeformation)
        _softDeformation->OnGetDamage.remove(this, &HealthController::takeHit);
}

void HealthController::InitializeHealth() {
    _currentHealth = _maxHealth;
    OnHealthChanged.raise(_maxHealth, _maxHealth);
}

void HealthController::takeHit(const DamageData& data) {
    // A relative velocity of (3, 0, 4) has length 5, so a multiplier of 0.5 costs 2.5 points.
    if (_currentHealth > 0)
        TakeDamage(glm::length(data.DamageForce) * _damageMultiplier, data.DamagedObjectRoot.get());
}

void HealthController::TakeDamage(float damage, Transform* damageFrom) {
    if (damage <= 0 || _currentHealth <= 0)
        return;
    _currentHealth = std::max(0.f, _currentHealth - damage);
    // Listeners hear of the new health first, then of the damage, and of a death last.
    OnHealthChanged.raise(_currentHealth, _maxHealth);
    OnTakeDamage.raise(damage, damageFrom);
    if (_currentHealth <= 0)
        endLife(damageFrom);
}

void HealthController::Die(Transform* damageFrom) {
    endLife(damageFrom);
}

void HealthController::endLife(Transform* damageFrom) {
    if (_die)
        return;
    _currentHealth = 0;
    // Set before the event, so a listener that calls `Die` again returns at the check above.
    _die = true;
    OnDeath.raise(damageFrom);
}

void HealthController::Heal(float amount) {
    if (amount <= 0 || _currentHealth <= 0)
        return;
    _currentHealth = std::min(_maxHealth, _currentHealth + amount);
    OnHealthChanged.raise(_currentHealth, _maxHealth);
}

void HealthController::SetHealth(float health) {
    _currentHealth = std::clamp(health, 0.f, _maxHealth);
    OnHealthChanged.raise(_currentHealth, _maxHealth);
    if (_currentHealth <= 0)
        endLife(nullptr);
}

void HealthController::ResetHealth() {
    // Cleared first, so listeners to the health change already find the car alive.
    _die = false;
    InitializeHealth();
}

} // namespace game
