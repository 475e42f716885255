#pragma once

#include "engine/core/runtime_scoped.hpp"

namespace game {

/// How the arena's bots retreat, for one run of the game. Their brains copy these when they are built, so a change
/// reaches later bots only.
struct BotAISettingsContext {
    static inline engine::PerRun<float> RetreatDistanceToTarget{
        6};                                                    ///< Metres from the target at which a bot turns away.
    static inline engine::PerRun<float> CooldownForRetreat{0}; ///< Seconds between two retreats.
    static inline engine::PerRun<float> RetreatDuration{6};    ///< Seconds that a retreat lasts.
};

} // namespace game
