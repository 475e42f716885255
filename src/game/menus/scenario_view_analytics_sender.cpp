/*
 * Extends the click on a scenario's card: once the base class has handled it, the shown scenario
 * is started through the menu controller.
 */
#include "game/menus/scenario_view_analytics_sender.hpp"

#include "game/menus/menu_controller.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/services/levels_analytics.hpp"
#include "game/state/game_context.hpp"
#include "game/state/session_data_manager.hpp"

namespace game {

void ScenarioViewAnalyticsSender::ClickButton() {
    scenario::ScenarioView::ClickButton();
    const std::shared_ptr<const ScenarioData> data = shownScenario();
    if (!data || !_menuController)
        return;
    _menuController->StartScenario(data);
    SessionDataManager::SetBool(ShowCutsceneKey, true);
    // Read after StartScenario, so the report concerns the new run. An index of 4 is sent as "5".
    const auto& run = GameContext::Instance->SessionData.ScenarioArgs;
    LevelsAnalytics::SendLevelEvent("scenarios", data->LocationAnalyticsName, std::to_string(run->LevelIndex + 1));
}

} // namespace game
