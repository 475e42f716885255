#include "game/modes/arena/lava.hpp"

#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/damage/bots/health_controller.hpp"
#include "game/hud/survival_chance.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"

using namespace engine;
using game::HealthController;

void LavaDamage::onTriggerEnter(Collider& other) {
    if (!useTrigger || !other.body())
        return;
    Object& owner = other.body()->object();
    HealthController* health = owner.get<HealthController>();
    if (health) {
        if (std::ranges::find(_botHealthConttrollers, Ref<HealthController>(*health)) != _botHealthConttrollers.end())
            return;
        _botHealthConttrollers.emplace_back(*health);
    }
    if (owner.get<game::QVL_CarControllerV3>())
        _isPlayerInLava = true;
}

void LavaDamage::onTriggerExit(Collider& other) {
    if (!useTrigger || !other.body())
        return;
    Object& owner = other.body()->object();
    if (HealthController* health = owner.get<HealthController>()) {
        const auto listed = std::ranges::find(_botHealthConttrollers, Ref<HealthController>(*health));
        if (listed == _botHealthConttrollers.end())
            return;
        _botHealthConttrollers.erase(listed);
    }
    if (owner.get<game::QVL_CarControllerV3>())
        _isPlayerInLava = false;
}

void LavaDamage::onUpdate() {
    // A bot that died in the lava is switched off without leaving it: it is dropped, or it would burn wherever it
    // comes back.
    std::erase_if(_botHealthConttrollers, [](const Ref<HealthController>& health) {
        return !health || !health->object().isActiveInHierarchy();
    });
    if (_timer < damageInterval) {
        _timer += Time::delta();
        return;
    }
    for (const Ref<HealthController>& health : std::vector(_botHealthConttrollers))
        if (health)
            health->TakeDamage(damageAmount, &transform());
    if (_isPlayerInLava && game::CollisionManager::instance && game::CollisionManager::instance->chanceSurvival) {
        game::survivalChance& chance = *game::CollisionManager::instance->chanceSurvival;
        chance.SetCurrentChance(chance.curChance - damageAmount);
    }
    _timer = 0;
}
