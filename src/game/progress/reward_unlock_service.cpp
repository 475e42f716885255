/*
 * Answers whether a reward is unlocked by comparing the level it needs with a cached player level.
 * `Initialize` fills the cache and subscribes to level changes, which keep it current; the needed
 * level is searched in the level table at each query.
 */
#include "game/progress/reward_unlock_service.hpp"

#include "game/progress/level_progress_service.hpp"

namespace game {

void RewardUnlockService::Initialize(LevelProgressService& levelProgress) {
    // Sets the flag and tests its old value in one step, so the handler is never subscribed twice.
    if (std::exchange(_isInitialized, true))
        return;
    _levelProgress = levelProgress;
    _currentLevel = levelProgress.GetCurrentLevel();
    levelProgress.OnLevelChanged.add(this, &RewardUnlockService::onLevelChanged);
}

std::optional<int> RewardUnlockService::TryGetCarUnlockLevel(int carId) const {
    return carId < 0 ? std::nullopt : TryGetRewardUnlockLevel(RewardType::Car, carId, {});
}

std::optional<int> RewardUnlockService::TryGetMapUnlockLevel(std::string_view mapKey) const {
    // The -1 is only a filler: for maps, the search compares keys alone.
    return mapKey.empty() ? std::nullopt : TryGetRewardUnlockLevel(RewardType::Map, -1, mapKey);
}

void RewardUnlockService::onDestroy() {
    if (_levelProgress)
        _levelProgress->OnLevelChanged.remove(this, &RewardUnlockService::onLevelChanged);
}

// The first match in table order wins. Before `Initialize` it finds nothing, so cars and maps
// count as locked.
std::optional<int> RewardUnlockService::TryGetRewardUnlockLevel(RewardType type, int carId,
                                                                std::string_view mapKey) const {
    if (!_levelProgress)
        return std::nullopt;
    for (const LevelProgressStepData& step : _levelProgress->GetLevels()) {
        const LevelProgressRewardData& reward = step.Reward;
        if (reward.Type == type && (type == RewardType::Car ? reward.Car == carId : reward.Map == mapKey))
            return step.Level;
    }
    return std::nullopt;
}

} // namespace game
