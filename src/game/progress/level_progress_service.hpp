#pragma once

#include "engine/core/component.hpp"
#include "game/state/save/tuning_tables.hpp"

namespace game {

class PlayerProgressService;

/// The player's level, which is worked out from their finish points and the level table whenever it is asked for.
class LevelProgressService : public engine::Component {
public:
    struct LevelProgress {
        int level = 1;
        float progress = 0; ///< Towards the next level, 0..1; 1 at the top.
    };

    /// With the new level: once, however many were passed, and before the save.
    engine::Event<int> OnLevelChanged;

    int LastAnimatedRewardLevelIndex = 0; ///< The level up to which the result screen has shown rewards unlocking.
    int LastAnimatedFinishPoints = 0;     ///< The total that its level bar last showed.

    /// Takes a copy of the level table: later changes to the saved one wait for the next start.
    void Initialize(PlayerProgressService& progress);

    /// Sorted by level.
    const std::vector<LevelProgressStepData>& GetLevels() const { return _levels; }
    int GetTotalFinishPoints() const;
    int GetFinishPointsPerRace() const;
    int GetCurrentLevel() const { return GetLevelProgress().level; }
    LevelProgress GetLevelProgress() const { return GetLevelProgress(GetTotalFinishPoints()); }
    LevelProgress GetLevelProgress(int totalFinishPoints) const;
    /// The total at which the next level is reached; at the top, the present total.
    int GetRequiredFinishPointsForNextLevel() const;
    int GetFinishPointsToNextLevel() const;

    /// Saves, unless `amount` is 0 or less. True if the level rose.
    bool AddFinishPoints(int amount);
    bool AddFinishPointsForRace() { return AddFinishPoints(GetFinishPointsPerRace()); }

    void MarkLevelViewAnimated() { LastAnimatedFinishPoints = GetTotalFinishPoints(); }

private:
    engine::Ref<PlayerProgressService> _progress;
    std::vector<LevelProgressStepData> _levels;
};

} // namespace game
