#pragma once

#include "engine/core/component.hpp"

#include <optional>

namespace game {

class LevelProgressService;
enum class RewardType;

/// Which cars and maps the player's level has unlocked. One that no level rewards is never unlocked here.
class RewardUnlockService : public engine::Component {
public:
    /// A second call does nothing.
    void Initialize(LevelProgressService& levelProgress);

    bool IsLevelRewardUnlocked(int rewardLevel) const { return _currentLevel >= rewardLevel; }
    bool IsCarUnlocked(int carId) const { return isReached(TryGetCarUnlockLevel(carId)); }
    bool IsMapUnlocked(std::string_view mapKey) const { return isReached(TryGetMapUnlockLevel(mapKey)); }

    std::optional<int> TryGetCarUnlockLevel(int carId) const;
    std::optional<int> TryGetMapUnlockLevel(std::string_view mapKey) const;

private:
    void onDestroy() override;
    void onLevelChanged(int level) { _currentLevel = level; }

    bool isReached(std::optional<int> level) const { return level && IsLevelRewardUnlocked(*level); }
    std::optional<int> TryGetRewardUnlockLevel(RewardType type, int carId, std::string_view mapKey) const;

    engine::Ref<LevelProgressService> _levelProgress;
    int _currentLevel = 0;
    bool _isInitialized = false;
};

} // namespace game
