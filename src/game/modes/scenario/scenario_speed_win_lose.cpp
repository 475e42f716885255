/*
 * Shows whether the car was fast enough at a speed marker and opens or closes the level's finish
 * to match, but only when the run's level index equals the marker's own.
 */
#include "game/modes/scenario/scenario_speed_win_lose.hpp"

#include "engine/core/object.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/state/game_context.hpp"

namespace game {

namespace {

void setActive(const engine::Ref<engine::Object>& thing, bool active) {
    if (thing)
        thing->setActive(active);
}

} // namespace

bool ScenarioSpeedWinLose::isOfThisLevel() const {
    const auto& run = GameContext::Instance->SessionData.ScenarioArgs;
    return run && run->LevelIndex == _index;
}

void ScenarioSpeedWinLose::DisableWinLose() {
    // Unlike a verdict, this works for any level and leaves the finish as it is.
    setActive(_reachSpeed, false);
    setActive(_notRaeachSpeed, false);
}

void ScenarioSpeedWinLose::onTriggerEnter(engine::Collider&) {
    if (isOfThisLevel())
        _cam = true;
}

void ScenarioSpeedWinLose::showVerdict(bool reached) {
    if (!isOfThisLevel())
        return;
    // The finish follows the latest verdict, so a failed pass after a good one closes it again.
    setActive(_finish, reached);
    setActive(_reachSpeed, reached);
    setActive(_notRaeachSpeed, !reached);
}

} // namespace game
