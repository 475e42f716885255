#pragma once

namespace game {

/// How the arena's bots retreat. Their brains copy these when they are built, so a change reaches later bots only.
struct BotAISettingsContext {
    static inline float RetreatDistanceToTarget = 6; ///< Metres from the target at which a bot turns away.
    // A bot close to its target rams it for the cooldown, then backs off for the retreat's length, and again: with no
    // cooldown it would only ever back off, and never touch a target that stands still.
    static inline float CooldownForRetreat = 2.5f; ///< Seconds between two retreats.
    static inline float RetreatDuration = 1.5f;    ///< Seconds that a retreat lasts.
};

} // namespace game
