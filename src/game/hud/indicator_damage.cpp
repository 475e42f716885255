/*
 * Shows a picture of the car's parts coloured by damage, and hides it after a countdown. A killed
 * engine stops the countdown and makes the respawn button call for attention, until repair resets
 * the parts, the timer and the call together.
 */
#include "game/hud/indicator_damage.hpp"

#include "engine/core/time.hpp"
#include "engine/ui/graphics/graphic.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/hud/views/button_views.hpp"
#include "game/menus/tweens/bounce_attention.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/vehicles/parts/engine_joint.hpp"

namespace game {

using namespace engine;

void indicatorDamage::onStart() {
    // One level for each image, so a part's number indexes both lists.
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
    // Refilled before hiding, so that the next showing gets its full time.
    time = max;
    object().setActive(false);
}

void indicatorDamage::setPartDamage(DamagedPart part, DamageLevel level) {
    // Damage only climbs between repairs; an equal or milder level neither recolours the part nor
    // shows the panel again.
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
    // Else the first damage after a respawn would show only for what was left of the last showing.
    time = max;
    callForRespawn(false);
}

bool indicatorDamage::IsCanStartEngine() {
    // Without an engine joint the engine counts as able to start.
    return !engineJoint::instance || !engineJoint::instance->engineKilled;
}

void indicatorDamage::NotifyKillEngine() {
    object().setActive(true);
    // The joint's killed flag must be set before this call, or the panel shows without the call
    // for a respawn.
    if (!IsCanStartEngine())
        callForRespawn(true);
}

void indicatorDamage::callForRespawn(bool calling) {
    // While calling, onUpdate returns early and the panel stays up.
    _deactivationActive = !calling;
    if (_engineBounceAttention)
        _engineBounceAttention->setEnabled(calling);
    if (!GameplayUiHolder::Instance)
        return;
    RespawnButtonAnimation& button = *GameplayUiHolder::Instance->RespawnButtonAnimation;
    if (calling)
        button.Activate(*this);
    else
        button.Deactivate(*this);
}

} // namespace game
