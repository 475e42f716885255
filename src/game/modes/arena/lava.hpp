#pragma once

#include "engine/core/object.hpp"

#include <vector>

namespace game {
class HealthController;
}

/// A pool of lava: every second it takes hit points from each bot car in it and survival chance from the player's.
class LavaDamage : public engine::Component {
public:
    bool useTrigger = true;
    float damageAmount = 10;  ///< Per tick, to each bot inside, and points of the player's survival chance.
    float damageInterval = 1; ///< Seconds between ticks.

    bool IsPlayerInLava() const { return _isPlayerInLava; }

private:
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onUpdate() override;

    float _timer = 0;
    std::vector<engine::Ref<game::HealthController>> _botHealthConttrollers;
    bool _isPlayerInLava = false;
};
