#include "game/modes/arena/bot_manager.hpp"

#include "engine/physics/rigidbody.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "game/damage/bots/health_controller.hpp"
#include "game/damage/bots/soft_deformation.hpp"
#include "game/vehicles/bots/joint_controller.hpp"

namespace game {

using namespace engine;

void BotManager::onEnable() {
    if (!_healthController)
        _healthController = object().get<HealthController>();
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

void BotManager::Repair(bool forceRepairAllFastNodes) {
    if (!_rb)
        return;
    _rb->setVelocity(Vec3(0));
    if (_softDeformation)
        _softDeformation->Repair(forceRepairAllFastNodes);
    if (_healthController)
        _healthController->ResetHealth();
    if (_smokeParticle)
        _smokeParticle->stop();
}

} // namespace game
