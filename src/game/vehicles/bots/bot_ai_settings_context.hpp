#pragma once

namespace game {

/// How the arena's bots retreat. Their brains copy these when they are built, so a change reaches later bots only.
struct BotAISettingsContext {
    static inline float RetreatDistanceToTarget = 6; ///< Metres from the target at which a bot turns away.
    static inline float CooldownForRetreat = 0;      ///< Seconds between two retreats.
    static inline float RetreatDuration = 6;         ///< Seconds that a retreat lasts.
};

} // namespace game
