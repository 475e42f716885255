/*
 * Derives the player's level from the total of finish points by paying for the steps of a sorted
 * table one after another. The standing is worked out afresh from the total on each query, so
 * progress and missing points cannot drift apart. `Initialize` has to run first, as it supplies
 * both the table and the progress that points are added to.
 */
#include "game/progress/level_progress_service.hpp"

#include "engine/core/log.hpp"
#include "engine/math/scalar.hpp"
#include "game/services/game_analytics.hpp"
#include "game/state/save/player_progress_service.hpp"

namespace game {
namespace {

using namespace engine;

/// Where a total of points stands in the table. Sums are wide, since a remote table may ask for any number.
struct Standing {
    int level = 1;
    const LevelProgressStepData* nextStep = nullptr; ///< Null at the top.
    std::int64_t pointsIntoStep = 0;

    std::int64_t missingPoints() const { return nextStep ? nextStep->RequiredFinishPoints - pointsIntoStep : 0; }
};

// Each requirement is the cost of that step alone, not a running total. With level 2 at 100 and
// level 3 at 200, a total of 250 pays 100, and the remaining 150 falls short of 200: level 2, 150
// points into the step, 50 missing. The step pointer refers into the given table and lasts only as
// long as that does.
Standing standingOf(int total, const std::vector<LevelProgressStepData>& steps) {
    Standing standing{.pointsIntoStep = total};
    for (const LevelProgressStepData& step : steps) {
        if (standing.pointsIntoStep < step.RequiredFinishPoints) {
            standing.nextStep = &step;
            break;
        }
        standing.level = step.Level;
        standing.pointsIntoStep -= step.RequiredFinishPoints;
    }
    return standing;
}

int cappedToInt(std::int64_t points) {
    // The minimum is taken while still 64 bits wide, so a sum beyond the range of `int` becomes
    // its largest value instead of wrapping.
    return static_cast<int>(std::min<std::int64_t>(points, std::numeric_limits<int>::max()));
}

} // namespace

void LevelProgressService::Initialize(PlayerProgressService& progress) {
    _progress = progress;
    _levels = progress.Progress->LevelProgressSettingsData.Levels;
    // The walk pays for steps in table order, so they must ascend. Duplicates are reported but
    // kept, in their configured order, and each still costs its points.
    std::ranges::stable_sort(_levels, {}, &LevelProgressStepData::Level);
    for (std::size_t i = 1; i < _levels.size(); ++i)
        if (_levels[i].Level == _levels[i - 1].Level)
            Log::error("[LevelProgressService] Duplicate level {} in LevelProgress config.", _levels[i].Level);

    LastAnimatedRewardLevelIndex = GetCurrentLevel();
    MarkLevelViewAnimated();
}

int LevelProgressService::GetTotalFinishPoints() const {
    return _progress && _progress->Progress ? _progress->Progress->TotalFinishPoints : 0;
}

int LevelProgressService::GetFinishPointsPerRace() const {
    return _progress->Progress->LevelProgressSettingsData.FinishPointsPerRace;
}

LevelProgressService::LevelProgress LevelProgressService::GetLevelProgress(int totalFinishPoints) const {
    const Standing standing = standingOf(totalFinishPoints, _levels);
    // No next step means the top, shown as a full bar; an empty table gives level 1 with an empty
    // bar.
    if (!standing.nextStep)
        return {standing.level, _levels.empty() ? 0.f : 1.f};
    const auto required = static_cast<float>(standing.nextStep->RequiredFinishPoints);
    // In the example of 150 points into a step of 200, the share is 0.75. A step that costs
    // nothing gives 0 instead of a division by zero.
    return {standing.level, required > 0 ? clamp01(static_cast<float>(standing.pointsIntoStep) / required) : 0};
}

int LevelProgressService::GetRequiredFinishPointsForNextLevel() const {
    const int total = GetTotalFinishPoints();
    // This is the total at which the next level begins, 250 + 50 = 300 in the same example, while
    // `GetFinishPointsToNextLevel` gives just the 50. At the top nothing is missing, so the
    // present total comes back.
    return cappedToInt(total + standingOf(total, _levels).missingPoints());
}

int LevelProgressService::GetFinishPointsToNextLevel() const {
    return cappedToInt(standingOf(GetTotalFinishPoints(), _levels).missingPoints());
}

bool LevelProgressService::AddFinishPoints(int amount) {
    if (amount <= 0)
        return false;
    // The level is read before and after the points go in. A gain that passes several levels
    // raises the event once, with the last level reached.
    const int previous = GetCurrentLevel();
    addToCounter(_progress->Progress->TotalFinishPoints, amount);
    const int level = GetCurrentLevel();
    GameAnalytics::SendOpenCarAnalytics(previous, level);
    // A listener that fails must not cost the player the points, nor the result screen that follows.
    if (level > previous)
        guard([&] { OnLevelChanged.raise(level); });
    _progress->Save();
    return level > previous;
}

} // namespace game
