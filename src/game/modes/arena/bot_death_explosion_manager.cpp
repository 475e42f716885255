/*
 * Turns bot deaths into pooled explosions. Enabling subscribes to the listed bots, or to the
 * static event of all bots when there is no list or an empty one, and disabling undoes whichever
 * was done.
 */
#include "game/modes/arena/bot_death_explosion_manager.hpp"

#include "framework/utils/object_pool.hpp"
#include "game/modes/arena/bot_manager.hpp"

namespace game {

using namespace engine;

void BotDeathExplosionManager::Init(std::shared_ptr<std::vector<Ref<BotManager>>> botManagers) {
    _botManagers = std::move(botManagers);
    // The list must be stored first, because onEnable reads it to choose what to listen to.
    object().setActive(true);
}

void BotDeathExplosionManager::onEnable() {
    if (!_botManagers || _botManagers->empty()) {
        BotManager::OnDeathStatic.add(this, &BotDeathExplosionManager::Item_OnDeath);
        _watchesAll = true;
        return;
    }
    // A copy is kept so that onDisable unsubscribes from the same bots, whatever has happened to
    // the shared list since.
    _watched = *_botManagers;
    for (const Ref<BotManager>& bot : _watched)
        if (bot)
            bot->OnDeath.add(this, &BotDeathExplosionManager::Item_OnDeath);
}

void BotDeathExplosionManager::onDisable() {
    if (_watchesAll)
        BotManager::OnDeathStatic.remove(this, &BotDeathExplosionManager::Item_OnDeath);
    _watchesAll = false;
    for (const Ref<BotManager>& bot : _watched)
        if (bot)
            bot->OnDeath.remove(this, &BotDeathExplosionManager::Item_OnDeath);
    _watched.clear();
}

void BotDeathExplosionManager::Item_OnDeath(BotManager& bot, Transform*) {
    if (_objectPool)
        _objectPool->SpawnFromPool(EXPLOSION_POOL_TAG, bot.transform().position() + Vec3(0, 0.5f, 0), Quat(1, 0, 0, 0));
}

} // namespace game
