#include "game/modes/scenario/scenario_speed_win_lose.hpp"

#include "engine/core/object.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/state/game_context.hpp"

namespace game {

void ScenarioSpeedWinLose::showVerdict(bool reached) {
    if (GameContext::Instance->SessionData.ScenarioArgs->LevelIndex != _index)
        return;
    _finish->setActive(reached);
    (reached ? _reachSpeed : _notRaeachSpeed)->setActive(true);
    (reached ? _notRaeachSpeed : _reachSpeed)->setActive(false);
}

} // namespace game
