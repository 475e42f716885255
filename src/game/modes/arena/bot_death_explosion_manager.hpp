#pragma once

#include "engine/core/object.hpp"

namespace qtx {
class ObjectPool;
}

namespace game {

class BotManager;

/// Sets off an explosion from the scene's pool where a bot dies: every bot's, or only the listed ones'.
class BotDeathExplosionManager : public engine::Component {
public:
    static constexpr const char* EXPLOSION_POOL_TAG = "Explosion";

    engine::Ref<qtx::ObjectPool> _objectPool;
    /// Shared with whoever made the list; bots added after the manager is enabled are not covered.
    std::shared_ptr<std::vector<engine::Ref<BotManager>>> _botManagers;

    /// Takes that list itself and wakes the manager's object.
    void Init(std::shared_ptr<std::vector<engine::Ref<BotManager>>> botManagers);

private:
    void onEnable() override;
    void onDisable() override;
    void Item_OnDeath(BotManager& bot, engine::Transform* source);

    std::vector<engine::Ref<BotManager>> _watched;
    bool _watchesAll = false;
};

} // namespace game
