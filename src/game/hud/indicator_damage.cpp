#include "game/hud/indicator_damage.hpp"

#include "engine/core/time.hpp"
#include "engine/ui/graphics/graphic.hpp"
#include "game/softbody/collision/collision_manager.hpp"

namespace game {

using namespace engine;

void indicatorDamage::onStart() {
    damage.assign(damageParts.size(), DamageLevel::Intact);
    if (CollisionManager::instance)
        CollisionManager::instance->damageIndicator = this;
    object().setActive(false);
}

void indicatorDamage::onUpdate() {
    if (!_deactivationActive)
        return;
    if (time > 0) {
        time -= Time::delta();
        return;
    }
    time = max;
    object().setActive(false);
}

void indicatorDamage::setPartDamage(DamagedPart part, DamageLevel level) {
    if (levelOf(part) >= level)
        return;
    damage[static_cast<int>(part)] = level;
    damageParts[static_cast<int>(part)]->setColor(damageCol[static_cast<int>(level)]);
    object().setActive(true);
}

void indicatorDamage::repair() {
    std::ranges::fill(damage, DamageLevel::Intact);
    for (const Ref<Graphic>& image : damageParts)
        image->setColor(damageCol.front());
    object().setActive(false);
    _deactivationActive = true;
}

} // namespace game
