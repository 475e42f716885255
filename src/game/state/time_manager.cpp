/*
 * Puts a pause lock in front of the engine's time scale.
 */
#include "game/state/time_manager.hpp"

#include "engine/core/time.hpp"

namespace game {

void TimeManager::SetTimeScale(float timeScale) {
    if (!_pauseLocked)
        engine::Time::setScale(timeScale);
}

float TimeManager::GetTimeScale() {
    return engine::Time::scale();
}

void TimeManager::HoldPause() {
    // Must come before the lock, which would make SetTimeScale ignore it.
    SetTimeScale(0);
    _pauseLocked = true;
}

void TimeManager::ReleasePause(float timeScale) {
    // Unlocks first, so the new scale gets through.
    if (std::exchange(*_pauseLocked, false))
        SetTimeScale(timeScale);
}

} // namespace game
