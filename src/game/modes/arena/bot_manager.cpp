/*
 * Links a bot's health to the rest of the arena. When the health controller reports a death, by
 * damage or by the fall check in onUpdate, smoke starts and a delayed routine switches the bot
 * off, plays the sound and raises first the bot's own event and then the static one. Repair stops
 * that routine before it restores the bot.
 */
#include "game/modes/arena/bot_manager.hpp"

#include "engine/physics/rigidbody.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "game/damage/bots/health_controller.hpp"
#include "game/damage/bots/soft_deformation.hpp"
#include "game/sound/audio_controller.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/bots/joint_controller.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {

using namespace engine;

HealthController& BotManager::healthController() const {
    // Callers may ask before onEnable has found the controller, so it is then looked up on the
    // object, without being stored.
    if (!_healthController)
        return object().require<HealthController>();
    return *_healthController;
}

void BotManager::onEnable() {
    if (!_healthController)
        _healthController = object().get<HealthController>();
    if (_healthController)
        _healthController->OnDeath.add(this, &BotManager::healthDeath);
}

void BotManager::onDisable() {
    if (_healthController)
        _healthController->OnDeath.remove(this, &BotManager::healthDeath);
}

void BotManager::findParts() {
    if (!_softDeformation)
        _softDeformation = object().get<SoftDeformation>();
    if (!_rb)
        _rb = object().get<Rigidbody>();
}

void BotManager::Init() {
    findParts();
    if (_softDeformation)
        _softDeformation->InitializeDeformationData();
    for (const Ref<JointController>& part : _jointControllers)
        if (part)
            part->Init();
}

void BotManager::onUpdate() {
    if (transform().position().y >= _groundLevel || !_healthController)
        return;
    // A fall has no attacker of its own, so the player's car, if there is one, is passed as the
    // source and can be credited with the kill.
    const gameplayManager* hub = gameplayManager::instance.get();
    _healthController->Die(hub && hub->car ? &hub->car->transform() : nullptr);
}

void BotManager::healthDeath(Transform* damageFrom) {
    if (_smokeParticle)
        _smokeParticle->play();
    _dying = startRoutine(announceDeath(damageFrom));
}

Routine BotManager::announceDeath(Ref<Transform> damageFrom) {
    co_await seconds(_deathDelay);
    // The source is held as a reference during the delay and read only now, as it may have been
    // destroyed meanwhile; listeners must accept null.
    Transform* source = damageFrom.get();
    if (_disableAfterDeath)
        object().setActive(false);
    if (fmodAudioController::instance)
        fmodAudioController::instance->PlayBotExplode();
    OnDeath.raise(*this, source);
    OnDeathStatic.raise(*this, source);
}

void BotManager::Repair(bool forceRepairAllFastNodes) {
    // Without a body nothing below happens, not even the stop of a pending death, so findParts
    // must have run or the body been assigned.
    if (!_rb)
        return;
    // A restarted bot must not go on to explode or vanish from its last life.
    _dying.stop();
    _rb->setVelocity(Vec3(0));
    if (_softDeformation)
        _softDeformation->Repair(forceRepairAllFastNodes);
    if (_healthController)
        _healthController->ResetHealth();
    if (_smokeParticle)
        _smokeParticle->stop();
}

void BotManager::SetPosition(Vec3 position) {
    if (_rb)
        _rb->transform().setPosition(position);
    transform().setPosition(position);
}

} // namespace game
